#pragma once
// A fresh data home with open settings, a scripted prompt for the message boxes, the game
// 7 of 1..30, and a way to answer the modal dialog a click opens.
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/UserPrompt.h"
#include "core/workspace/Workspace.h"

#include "ui/UiHomeFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

class PanelFixture : public UiHomeFixture {
protected:
    PanelFixture() : UiHomeFixture("jdx_ui_tickets_") {}

    void SetUp() override {
        UiHomeFixture::SetUp();
        SetGame(30);
    }
    void TearDown() override { UiHomeFixture::TearDown(); }

    void SetGame(int codeMax) {
        jdx::TLotteryInfo lottery;
        lottery.LotteryID = 1;
        lottery.CodeCountA = 7;
        lottery.RuleA.CodeMin = 1;
        lottery.RuleA.CodeMax = codeMax;
        lottery.RuleA.CodeCount = 7;
        Workspace->SetCurrentLottery(lottery);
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
};
