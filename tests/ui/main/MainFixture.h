#pragma once
// The assembled main window on a fresh data home, with the 30-number game of seven numbers,
// scripted message boxes and file dialogs, and helpers for the modal dialogs it opens.
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/UserPrompt.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"
#include "ui/main/AppExtensions.h"
#include "ui/shell/frmBase.h"
#include "ui/shell/frmMain.h"

#include "ui/UiHomeFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MainFixture : public UiHomeFixture {
protected:
    MainFixture() : UiHomeFixture("jdx_ui_main_") {}

    void SetUp() override {
        UiHomeFixture::SetUp();
        jdx::TLotteryInfo lottery;
        lottery.LotteryID = 1;
        lottery.LotteryName = "30选7";
        lottery.CodeCountA = 7;
        lottery.RuleA.CodeMin = 1;
        lottery.RuleA.CodeMax = 30;
        lottery.RuleA.CodeCount = 7;
        Workspace->SetCurrentLottery(lottery);
        Workspace->ProjectModified = false;
        Start();
    }
    void TearDown() override {
        Main.reset();
        UiHomeFixture::TearDown();
    }

    // A new window, assembled and shown as the program does it; the file dialogs then
    // answer from Files.
    void Start() {
        Main = std::make_unique<jdx::ui::TfrmMain>(*Workspace, Hooks, false);
        jdx::ui::InstallExtensions(*Main);
        Hooks.FileDialog = [this](QWidget*, const jdx::ui::TFileDialogRequest&) {
            jdx::ui::TFileDialogAnswer answer;
            if (!Files.empty()) {
                answer.FileName = QString::fromStdString(Files.front().string());
                Files.pop_front();
            }
            return answer;
        };
        Main->show();
        Main->ApplyLottery();
    }
    void Restart() {
        Main->close();
        Main.reset();
        Start();
    }

    // A wrong name or type records a failure with the name and then returns null to the caller.
    template <class T> T* Find(const char* name) const {
        T* found = Main->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void Trigger(const char* action) { Main->Action(action)->trigger(); }
    void Click(const char* button) { Find<QAbstractButton>(button)->click(); }

    // Runs act on the next modal dialog of type T once it is shown.
    template <class T> static void OnDialog(std::function<void(T*)> act) {
        // Register this before triggering the action: the modal dialog blocks the trigger, and the
        // zero timer then fires inside the dialog's own event loop. The callback has to end the
        // dialog, or the trigger does not return.
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(dialog);
        });
    }

    void WriteStore(const std::vector<std::string>& tickets) { WriteStore(tickets, Store()); }
    static void WriteStore(const std::vector<std::string>& tickets,
                           const std::filesystem::path& file) {
        ASSERT_TRUE(jdx::TChipResult::WriteStore(file, tickets));
    }
    std::vector<std::string> ReadStore() const { return ReadStore(Store()); }
    static std::vector<std::string> ReadStore(const std::filesystem::path& file) {
        std::vector<std::string> tickets;
        EXPECT_TRUE(jdx::TChipResult::ReadStore(file, tickets, false));
        return tickets;
    }
    // count tickets "01 02 03 04 05 06 NN" with NN = 07, 08, ...
    static std::vector<std::string> Tickets(int count) {
        std::vector<std::string> tickets;
        for (int i = 0; i < count; ++i)
            tickets.push_back("01 02 03 04 05 06 " + std::string(i + 7 < 10 ? "0" : "") +
                              std::to_string(i + 7));
        return tickets;
    }

    std::deque<std::filesystem::path> Files; // answers of the file dialogs, in turn
    std::unique_ptr<jdx::ui::TfrmMain> Main;
};
