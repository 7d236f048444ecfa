// The lottery edit dialog: a new user lottery with its prize levels, then editing it.
#include "LotteryUiFixture.h"

#include "ui/lottery/frmEditLot.h"

#include "core/lottery/LotteryEdit.h"
#include "core/lottery/LotteryMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace jdx;
using namespace jdx::test;
using jdx::ui::TfrmEditLot;

namespace {

// Drives the editor through its named controls as a user would, then checks the texts in the grid
// and the rows in the database.
class EditLotTest : public LotteryUiTest {
protected:
    // One prize level as the controls take it: a first condition of basic numbers with or without
    // the special one, and a second condition that counts only with Or set.
    struct Level {
        int Grade;
        const char* Name;
        int Basic1;
        bool Special1;
        bool Or;
        int Basic2;
        bool Special2;
        // The amount as typed. "0" stands for a floating prize, any other amount used here for a
        // fixed one.
        const char* Bonus;
    };
    // Fills the controls without storing anything. The caller then clicks insert or save.
    static void EnterLevel(TfrmEditLot& d, const Level& l) {
        Child<QSpinBox>(&d, "edtGrade")->setValue(l.Grade);
        Child<QLineEdit>(&d, "edtBonusName")->setText(l.Name);
        Child<QComboBox>(&d, "cbxShotBase1")->setCurrentText(QString::number(l.Basic1));
        Child<QCheckBox>(&d, "chkShotTM1")->setChecked(l.Special1);
        Child<QCheckBox>(&d, "chkORShot")->setChecked(l.Or);
        Child<QComboBox>(&d, "cbxShotBase2")->setCurrentText(QString::number(l.Basic2));
        Child<QCheckBox>(&d, "chkShotTM2")->setChecked(l.Special2);
        Child<QLineEdit>(&d, "edtBonus")->setText(l.Bonus);
    }
};

TEST_F(EditLotTest, NewLotteryTakesTheFirstUserIdsAndWritesItsPrizeTexts) {
    TfrmEditLot dialog(*Workspace, -1);
    EXPECT_EQ(dialog.windowTitle(), "玩法编辑");
    EXPECT_EQ(dialog.LotteryID(), -1);
    EXPECT_FALSE(Child<QWidget>(&dialog, "btnGradeSave")->isEnabled()); // no levels yet
    EXPECT_FALSE(Child<QWidget>(&dialog, "chkORShot")->isEnabled());

    Child<QLineEdit>(&dialog, "edtLotName")->setText("自选32选7");
    Child<QRadioButton>(&dialog, "rdbSports")->setChecked(true);
    Child<QComboBox>(&dialog, "cbxMinCode")->setCurrentText("1");
    Child<QComboBox>(&dialog, "cbxMaxCode")->setCurrentText("32");
    Child<QComboBox>(&dialog, "cbxCodeCount")->setCurrentText("7");
    Child<QCheckBox>(&dialog, "chkHaveTM")->setChecked(true);
    EXPECT_TRUE(Child<QWidget>(&dialog, "chkORShot")->isEnabled());

    // Levels inserted before the first save start the prize table 1001.
    const Level levels[] = {
        {1, "一等奖", 7, false, false, 0, false, "0"},
        {2, "二等奖", 6, true, true, 7, true, "5000"},
    };
    for (const Level& l : levels) {
        EnterLevel(dialog, l);
        Click(&dialog, "btnGradeInsert");
        EXPECT_EQ(Prompt.LastText(), msg::SaveDone);
    }
    auto* grid = Child<QTableWidget>(&dialog, "grdGrade");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_TRUE(Child<QWidget>(&dialog, "btnGradeSave")->isEnabled());
    EXPECT_EQ(grid->item(0, 2)->text(), "选中7个基本号码");
    EXPECT_EQ(grid->item(0, 3)->text(), "7+0");
    EXPECT_EQ(grid->item(0, 4)->text(), "浮动奖金");
    EXPECT_EQ(grid->item(1, 2)->text(), "选中6个基本号码及特别号码或选中7个基本号码及特别号码");
    EXPECT_EQ(grid->item(1, 3)->text(), "6+1|7+1");
    EXPECT_EQ(grid->item(1, 4)->text(), "固定奖金5000元");

    Click(&dialog, "btnSave");
    EXPECT_EQ(Prompt.LastText(), msg::SaveDone);
    EXPECT_EQ(dialog.LotteryID(), FirstUserLotteryID);
    TLotteryInfo info;
    Workspace->Lottery().GetLotteryInfo(FirstUserLotteryID, info);
    EXPECT_EQ(info.LotteryName, "自选32选7");
    EXPECT_EQ(info.TypeID, 0);
    EXPECT_EQ(info.RuleA.RuleID, FirstUserRuleID);
    EXPECT_EQ(info.RuleA.CodeMax, 32);
    EXPECT_EQ(info.RuleA.KjBaseCodeCount, 7);
    EXPECT_EQ(info.RuleA.KjSpecCodeCount, 1);
    EXPECT_EQ(Workspace->Lottery().GetResultID(FirstUserLotteryID), FirstUserResultID);

    // A second save updates the same lottery instead of adding one.
    Child<QLineEdit>(&dialog, "edtLotName")->setText("自选32选7改");
    Click(&dialog, "btnSave");
    EXPECT_EQ(dialog.LotteryID(), FirstUserLotteryID);
    EXPECT_EQ(Workspace->Lottery().MaxLotteryID(), FirstUserLotteryID);
    EXPECT_EQ(Workspace->Lottery().GetLotteryID("自选32选7改"), FirstUserLotteryID);
}

TEST_F(EditLotTest, ExistingLotteryShowsItsRuleAndEditsItsLevels) {
    int id = 0;
    {
        TfrmEditLot create(*Workspace, -1);
        Child<QLineEdit>(&create, "edtLotName")->setText("自选22选5");
        Child<QComboBox>(&create, "cbxMaxCode")->setCurrentText("22");
        Child<QComboBox>(&create, "cbxCodeCount")->setCurrentText("5");
        EnterLevel(create, {1, "一等奖", 5, false, false, 0, false, "0"});
        Click(&create, "btnGradeInsert");
        Click(&create, "btnSave");
        id = create.LotteryID();
    }
    ASSERT_EQ(id, FirstUserLotteryID);

    TfrmEditLot dialog(*Workspace, id);
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtLotName")->text(), "自选22选5");
    EXPECT_TRUE(Child<QRadioButton>(&dialog, "rdbWelfare")->isChecked());
    EXPECT_EQ(Child<QComboBox>(&dialog, "cbxMaxCode")->currentText(), "22");
    EXPECT_EQ(Child<QComboBox>(&dialog, "cbxCodeCount")->currentText(), "5");
    EXPECT_FALSE(Child<QCheckBox>(&dialog, "chkHaveTM")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(&dialog, "chkActive")->isChecked());

    // The selected level fills the controls, and saving it rewrites its texts.
    auto* grid = Child<QTableWidget>(&dialog, "grdGrade");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtBonusName")->text(), "一等奖");
    EXPECT_EQ(Child<QComboBox>(&dialog, "cbxShotBase1")->currentText(), "5");
    Child<QComboBox>(&dialog, "cbxShotBase1")->setCurrentText("4");
    Child<QLineEdit>(&dialog, "edtBonus")->setText("20");
    Click(&dialog, "btnGradeSave");
    EXPECT_EQ(Prompt.LastText(), msg::SaveDone);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 2)->text(), "选中4个基本号码");
    EXPECT_EQ(grid->item(0, 3)->text(), "4");
    EXPECT_EQ(grid->item(0, 4)->text(), "固定奖金20元");

    Click(&dialog, "btnGradeDelete");
    EXPECT_EQ(Prompt.LastText(), msg::DeleteDone);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(Child<QWidget>(&dialog, "btnGradeSave")->isEnabled());
    EXPECT_EQ(dialog.LotteryID(), id);
}

TEST_F(EditLotTest, RuleThatCannotHoldATicketIsRefusedAndNothingIsStored) {
    struct Case {
        const char* Name;
        const char* Min;
        const char* Max;
        const char* Count;
        bool Saved;
    } cases[] = {
        {"", "1", "30", "7", false},
        {"窄", "10", "15", "7", false},
        {"倒", "30", "1", "1", false},
        {"刚好", "1", "7", "7", true},
    };
    for (const Case& c : cases) {
        Prompt.Messages.clear();
        TfrmEditLot dialog(*Workspace, -1);
        Child<QLineEdit>(&dialog, "edtLotName")->setText(c.Name);
        Child<QComboBox>(&dialog, "cbxMinCode")->setCurrentText(c.Min);
        Child<QComboBox>(&dialog, "cbxMaxCode")->setCurrentText(c.Max);
        Child<QComboBox>(&dialog, "cbxCodeCount")->setCurrentText(c.Count);
        Click(&dialog, "btnSave");
        ASSERT_EQ(Prompt.Messages.size(), 1u) << c.Name;
        EXPECT_EQ(Prompt.Messages[0].MessageKind == TScriptedPrompt::TMessage::Info, c.Saved)
            << c.Name;
        EXPECT_EQ(dialog.LotteryID() > 0, c.Saved) << c.Name;
    }
    EXPECT_EQ(Workspace->Lottery().MaxLotteryID(), FirstUserLotteryID); // only the last one
    EXPECT_EQ(Workspace->Lottery().MaxRuleID(), FirstUserRuleID);
}

} // namespace
