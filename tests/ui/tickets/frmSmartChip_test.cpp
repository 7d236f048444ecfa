#include "PanelFixture.h"
#include "core/workspace/Workspace.h"

#include "core/lottery/dmLotteryStat.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"
#include "ui/shell/AppHooks.h"
#include "ui/tickets/fraChipCode.h"
#include "ui/tickets/frmSmartChip.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace jdx;
using namespace jdx::ui;

namespace {

// The session's database with ten drawn issues and the undrawn issue on sale.
class SmartChipTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        std::string error;
        ASSERT_TRUE(Workspace->OpenDatabase(&error)) << error;
        ASSERT_EQ(Workspace->CurrentLottery().RuleA.CodeMax, 30);
        const int id = Workspace->CurrentLottery().LotteryID;
        ASSERT_TRUE(Workspace->Lottery().ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ?",
                                                 {int64_t{id}}));
        const char* draws[][2] = {
            {"01 02 03 04 05 06 07", "08"}, {"02 05 09 11 17 22 30", "12"},
            {"03 06 10 14 18 25 29", "01"}, {"01 07 12 13 19 24 28", "30"},
            {"04 08 15 16 20 23 27", "02"}, {"05 09 11 14 21 26 30", "18"},
            {"02 06 12 17 19 22 25", "03"}, {"03 10 13 18 20 24 29", "27"},
            {"01 04 09 15 21 26 28", "06"}, {"07 11 14 16 22 23 30", "25"},
        };
        int seq = 1;
        for (const auto& draw : draws)
            AddIssue(seq++, draw[0], draw[1]);
        AddIssue(seq, "", "");
        Workspace->SetCurrentIssue("2020011");
    }
    void TearDown() override {
        Hooks.BetAssistant = nullptr;
        Workspace->CloseDatabase();
        PanelFixture::TearDown();
    }

    void AddIssue(int seq, const std::string& a1, const std::string& a2) {
        ASSERT_TRUE(Workspace->Lottery().ExecSQL(
            "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2) VALUES "
            "(?, ?, ?, NULLIF(?, ''), NULLIF(?, ''))",
            {int64_t{Workspace->CurrentLottery().LotteryID},
             "2020" + std::string(seq < 10 ? "00" : "0") + std::to_string(seq),
             "2020-01-" + std::string(seq < 10 ? "0" : "") + std::to_string(seq) + " 20:00:00", a1,
             a2}))
            << Workspace->Lottery().LastError();
    }

    QString Spiral(const std::string& draw) {
        return QString::fromStdString(TLtcFunc::SpiralPick(Workspace->CurrentLottery().RuleA,
                                                           TLtcResult::TextToNumbers(draw)));
    }
};

TEST_F(SmartChipTest, GoldenSectionUsesTheIssueCountAndStrength) {
    TfrmSmartChip dialog(*Workspace, Hooks);
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbxIssueCount")->currentText(), "20");
    EXPECT_EQ(dialog.findChild<QSlider*>("tkbChip1")->value(), 5);
    dialog.findChild<QComboBox*>("cbxIssueCount")->setCurrentText("8");
    dialog.findChild<QSlider*>("tkbChip1")->setValue(3);
    TdmLotteryStat stat(*Workspace);
    const std::string expected = stat.GoldenSectionPick("2020011", 30, 7, "1,3,5,7", 8);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(dialog.ComputePick().toStdString(), expected);
    EXPECT_NE(expected, stat.GoldenSectionPick("2020011", 30, 9, "1,3,5,7", 20));
}

TEST_F(SmartChipTest, SpiralPicksFromThePreviousDrawWithOrWithoutItsSpecialNumber) {
    TfrmSmartChip dialog(*Workspace, Hooks);
    auto* params = dialog.findChild<QGroupBox*>("grpParam");
    dialog.findChild<QRadioButton*>("rdbSpiralSpecial")->setChecked(true);
    EXPECT_FALSE(params->isEnabled());
    const QString with = Spiral("07 11 14 16 22 23 30 25");
    EXPECT_EQ(dialog.ComputePick(), with);
    dialog.findChild<QRadioButton*>("rdbSpiralNoSpecial")->setChecked(true);
    const QString without = Spiral("07 11 14 16 22 23 30");
    EXPECT_EQ(dialog.ComputePick(), without);
    EXPECT_NE(with, without);
    dialog.findChild<QRadioButton*>("rdbGolden")->setChecked(true);
    EXPECT_TRUE(params->isEnabled());
}

TEST_F(SmartChipTest, SmartButtonOfThePanelSelectsThePick) {
    TfraChipCode panel(*Workspace, Hooks);
    QString pick;
    WhenModal<TfrmSmartChip>([&pick](TfrmSmartChip* dialog) {
        dialog->findChild<QRadioButton*>("rdbSpiralNoSpecial")->setChecked(true);
        pick = dialog->ComputePick();
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnChip1"), Qt::LeftButton);
    });
    QTest::mouseClick(panel.findChild<QPushButton*>("btnSmart"), Qt::LeftButton);
    ASSERT_FALSE(pick.isEmpty());
    EXPECT_EQ(panel.GetSelected(), pick);
}

TEST_F(SmartChipTest, WithoutHistoryThePickIsRefused) {
    ASSERT_TRUE(Workspace->Lottery().ExecSQL("DELETE FROM LotteryIssue"));
    TfrmSmartChip dialog(*Workspace, Hooks);
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnChip1"), Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "对不起，没有足够的开奖数据，无法进行智能选号！");
    EXPECT_EQ(dialog.Pick(), "");
}

TEST_F(SmartChipTest, HistoryButtonNamesTheMethodForTheBetAssistant) {
    {
        TfrmSmartChip without(*Workspace, Hooks);
        EXPECT_FALSE(without.findChild<QPushButton*>("btnChipHis1")->isEnabled());
    }
    QStringList calls;
    Hooks.BetAssistant = [&calls](const QString& name, const QString& item) {
        calls << name + "|" + item;
    };
    TfrmSmartChip dialog(*Workspace, Hooks);
    auto* history = dialog.findChild<QPushButton*>("btnChipHis1");
    dialog.findChild<QComboBox*>("cbxIssueCount")->setCurrentText("30");
    dialog.findChild<QSlider*>("tkbChip1")->setValue(8);
    QTest::mouseClick(history, Qt::LeftButton);
    dialog.findChild<QRadioButton*>("rdbSpiralSpecial")->setChecked(true);
    QTest::mouseClick(history, Qt::LeftButton);
    dialog.findChild<QRadioButton*>("rdbSpiralNoSpecial")->setChecked(true);
    QTest::mouseClick(history, Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList{"黄金分割选号|[30,8]", "江恩螺旋热码选号|热线码命中(含特码)",
                                  "江恩螺旋热码选号|热线码命中(不含特码)"}));
}

} // namespace
