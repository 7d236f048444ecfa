#pragma once
// A fresh data home per test, seeded from the staged defaults, with the lottery database
// open and a scripted prompt that records every message.
#include "core/lottery/LotterySession.h"
#include "core/lottery/CurLottery.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace jdx::test {

// The sample lottery of the seed data, with generated history.
inline constexpr int SampleLotteryID = 99;

class LotteryUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        FHome = std::filesystem::temp_directory_path() /
                ("jdx_lotui_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(FHome);
        TDataHome home = TDataHome::Resolve(FHome.string());
        home.Defaults = JDX_DEFAULTS_BUILD_DIR;
        std::string error;
        ASSERT_TRUE(home.Prepare(&error)) << error;
        OpenSettings();
        Settings().WriteInteger(SysSection, "CurLotteryID", SampleLotteryID);
        ASSERT_TRUE(OpenLotterySession(&error)) << error;
        ASSERT_EQ(CurrentLottery().LotteryID, SampleLotteryID);
        TShareFunc::SetPrompt(&Prompt);
    }

    void TearDown() override {
        TShareFunc::SetPrompt(nullptr);
        CloseLotterySession();
        CloseSettings();
        std::error_code ec;
        std::filesystem::remove_all(FHome, ec);
    }

    std::filesystem::path Home() const { return FHome; }

    template <class T> static T* Child(QWidget* parent, const char* name) {
        T* child = parent->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Click(QWidget* parent, const char* name) {
        if (auto* b = Child<QAbstractButton>(parent, name))
            b->click();
    }
    static void Trigger(QWidget* parent, const char* name) {
        if (auto* a = parent->findChild<QAction*>(name))
            a->trigger();
        else
            ADD_FAILURE() << "no action " << name;
    }

    // Runs act on the next modal dialog of class T once it is open (for dialogs that a
    // command opens with exec()).
    template <class T> static void WhenModal(std::function<void(T*)> act) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                act(dialog);
            }
        });
        timer->start();
    }

    TScriptedPrompt Prompt;

private:
    std::filesystem::path FHome;
};

} // namespace jdx::test
