#pragma once
// A scratch data home with the 30-number game and a scripted prompt for the filter widgets.
#include "core/lottery/CurLottery.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/ShareFunc.h"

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
#include <unistd.h>

namespace jdx::ui::test {

class TFiltersUi : public ::testing::Test {
protected:
    void SetUp() override {
        Root = std::filesystem::temp_directory_path() /
               ("jdx-ui-filters-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root / "work");
        TShareFunc::SetAppFolder(Root);
        TShareFunc::SetPrompt(&Prompt);
        CloseSettings();
        TLotteryInfo info;
        info.LotteryID = 1;
        info.LotteryName = "30选7";
        info.CodeCountA = 7;
        info.RuleA.CodeMin = 1;
        info.RuleA.CodeMax = 30;
        info.RuleA.CodeCount = 30;
        SetCurrentLottery(info);
    }
    void TearDown() override {
        CloseSettings();
        TShareFunc::SetPrompt(nullptr);
        std::filesystem::remove_all(Root);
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

    std::filesystem::path Root;
    TScriptedPrompt Prompt;
};

} // namespace jdx::ui::test
