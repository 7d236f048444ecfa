#pragma once
// A fresh data home with open settings, a scripted prompt for the message boxes, the game
// 7 of 1..30, and a way to answer the modal dialog a click opens.
#include "core/lottery/unt_CurLottery.h"
#include "core/shell/AppSettings.h"
#include "core/shell/DataHome.h"
#include "core/shell/UserPrompt.h"
#include "core/shell/unt_ShareFunc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Home = std::filesystem::temp_directory_path() /
               (std::string("jdx_ui_tickets_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(Home);
        if (qEnvironmentVariableIsEmpty("JDX_DEFAULTS"))
            qputenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR);
        ASSERT_TRUE(jdx::TDataHome::Resolve(Home.string()).Prepare());
        jdx::OpenSettings();
        jdx::TShareFunc::SetPrompt(&Prompt);
        SetGame(30);
    }
    void TearDown() override {
        jdx::TShareFunc::SetPrompt(nullptr);
        jdx::CloseSettings();
        std::filesystem::remove_all(Home);
    }

    static void SetGame(int codeMax) {
        jdx::TLotteryInfo lottery;
        lottery.LotteryID = 1;
        lottery.CodeCountA = 7;
        lottery.RuleA.CodeMin = 1;
        lottery.RuleA.CodeMax = codeMax;
        lottery.RuleA.CodeCount = 7;
        jdx::SetCurrentLottery(lottery);
    }

    // Runs answer on the next modal dialog as soon as it is shown; the test then triggers
    // what opens it.
    template <class Dialog> static void WhenModal(std::function<void(Dialog*)> answer) {
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, answer] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        });
        poll->start();
    }

    std::string LastMessage() const { return Prompt.LastText(); }

    std::filesystem::path Home;
    jdx::TScriptedPrompt Prompt;
};
