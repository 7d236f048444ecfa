#pragma once
// A scratch data home with the 30-number game and a scripted prompt for the filter widgets.
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"
#include "support/ScratchRoot.h"
#include "ui/shell/AppHooks.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace jdx::ui::test {

// The shared scratch home (tests/support) with the game the filter widgets are shown on.
class TFiltersUi : public jdx::testing::TScratchRoot {
protected:
    // The workspace exists from the start, so that widgets of a fixture can be built on it.
    TFiltersUi()
        : TScratchRoot("jdx-ui-filters-"), Workspace(std::make_unique<TWorkspace>(Session.Home())) {
        TLotteryInfo info;
        info.LotteryID = 1;
        info.LotteryName = "30选7";
        info.CodeCountA = 7;
        info.RuleA.CodeMin = 1;
        info.RuleA.CodeMax = 30;
        info.RuleA.CodeCount = 30;
        Workspace->SetPrompt(&Prompt);
        Workspace->SetCurrentLottery(info);
    }

    template <class T> static T* Find(const QObject* root, const QString& name) {
        T* found = root->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    static void Click(const QObject* root, const QString& name) {
        if (auto* button = Find<QAbstractButton>(root, name))
            button->click();
    }

    std::unique_ptr<TWorkspace> Workspace;
    // The hooks the widgets of a test are built with, empty until the test fills them.
    TAppHooks Hooks;
};

} // namespace jdx::ui::test
