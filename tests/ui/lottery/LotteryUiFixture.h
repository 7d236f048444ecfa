#pragma once
// A fresh data home per test, seeded from the staged defaults, with the lottery database
// open and a scripted prompt that records every message.
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"
#include "support/ScratchWorkspace.h"
#include "support/WhenModal.h"
#include "ui/shell/AppHooks.h"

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

// The shared scratch workspace (tests/support) on the sample lottery.
class LotteryUiTest : public jdx::testing::TScratchWorkspace {
protected:
    LotteryUiTest() : TScratchWorkspace("jdx_lotui_") {}

    void SetUp() override {
        TScratchWorkspace::SetUp();
        Workspace->Settings().WriteInteger(SysSection, "CurLotteryID", SampleLotteryID);
        std::string error;
        ASSERT_TRUE(Workspace->OpenDatabase(&error)) << error;
        ASSERT_EQ(Workspace->CurrentLottery().LotteryID, SampleLotteryID);
    }

    std::filesystem::path Home() const { return TScratchWorkspace::Home; }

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

    // Runs act on the next modal dialog of class T once it is open.
    template <class T> static void WhenModal(std::function<void(T*)> act) {
        jdx::testing::WhenModal<T>(std::move(act));
    }

    // The hooks the dialogs of a test are built with, empty until the test fills them.
    ui::TAppHooks Hooks;
};

} // namespace jdx::test
