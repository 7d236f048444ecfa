#include "PanelFixture.h"

#include "core/shell/DataHome.h"
#include "core/tickets/LtcChip.h"
#include "ui/shell/frmBase.h"
#include "ui/tickets/fraChipCode.h"
#include "ui/tickets/frmCoolImmit.h"
#include "ui/tickets/frmFZDJSet.h"
#include "ui/tickets/frmWHDJSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace jdx;
using namespace jdx::ui;

namespace {

class SettingDialogTest : public PanelFixture {
protected:
    void TearDown() override {
        Hooks.FileDialog = nullptr;
        PanelFixture::TearDown();
    }

    static void Click(QWidget* dialog, const char* button) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // On a combo box that is not editable, setCurrentText picks the entry with that text and
    // changes nothing when there is none.
    static void SetRange(QWidget* dialog, int min, int max) {
        dialog->findChild<QComboBox*>("cbxMin")->setCurrentText(QString::number(min));
        dialog->findChild<QComboBox*>("cbxMax")->setCurrentText(QString::number(max));
    }
    static QListWidget* List(QWidget* dialog) {
        return dialog->findChild<QListWidget*>("lstFilter");
    }

    // What the bet generator makes of a mode and the dialog's setting text.
    int64_t Bet(const char* compound, const char* mode, const QString& setting) const {
        TLtcChip chip(*Workspace);
        chip.Compound = compound;
        chip.Mode = mode;
        chip.Setting = setting.toStdString();
        chip.OutFile = (Home / "bet.ltc").string();
        EXPECT_TRUE(chip.CheckSettings()) << chip.BetError;
        return chip.Execute();
    }

    // Answers the next file dialog with name in the data home.
    void AnswerFileDialog(const char* name) {
        const QString file = QString::fromStdString((Home / name).string());
        Hooks.FileDialog = [file](QWidget*, const TFileDialogRequest&) {
            TFileDialogAnswer answer;
            answer.FileName = file;
            return answer;
        };
    }
};

constexpr const char* Compound8 = "03 09 15 20 21 22 23 24";

TEST_F(SettingDialogTest, GroupOverlayBuildsNumbersAndRangeForTheGenerator) {
    TfrmFZDJSet dialog(*Workspace, Hooks, Compound8, "");
    auto* panel = dialog.findChild<TfraChipCode*>("fraChipCode1");
    EXPECT_FALSE(panel->IsClickable(4)); // only the compound's numbers
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbxMin")->currentText(), "1");
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbxMax")->currentText(), "4");
    for (int n : {3, 9, 15})
        panel->ClickNumber(n);
    SetRange(&dialog, 1, 2);
    Click(&dialog, "btnAdd");
    ASSERT_EQ(dialog.Lines(), QStringList{"03 09 15:1-2"});
    // 7 of the 8 numbers leave out one; 1 or 2 of the group stay only when it is a group's
    EXPECT_EQ(Bet(Compound8, "分组叠加", dialog.SettingText()), 3);

    panel->SetSelected("20 21");
    SetRange(&dialog, 0, 1);
    Click(&dialog, "btnAdd");
    EXPECT_EQ(dialog.SettingText(), "03 09 15:1-2;20 21:0-1");
    EXPECT_EQ(Bet(Compound8, "分组叠加", dialog.SettingText()), 0);
}

TEST_F(SettingDialogTest, GroupOverlayLoadsLinesBackAndRefusesBadOnes) {
    TfrmFZDJSet dialog(*Workspace, Hooks, Compound8, "03 09:1-2;15 20 21:0-3");
    ASSERT_EQ(dialog.Lines().size(), 2);
    List(&dialog)->setCurrentRow(1);
    EXPECT_EQ(dialog.findChild<TfraChipCode*>("fraChipCode1")->GetSelected(), "15 20 21");
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbxMax")->currentText(), "3");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblFltCountInfo")->text(), "当前序号/总数：2/2");

    SetRange(&dialog, 3, 2);
    Click(&dialog, "btnAdd");
    EXPECT_EQ(LastMessage(), "对不起，最小范围值不能最大范围值，请重新设置！");
    dialog.findChild<TfraChipCode*>("fraChipCode1")->SetSelected("");
    SetRange(&dialog, 0, 2);
    Click(&dialog, "btnReplace");
    EXPECT_EQ(LastMessage(), "对不起，请正确设置条件参数！");
    EXPECT_EQ(dialog.Lines().size(), 2);
}

TEST_F(SettingDialogTest, ListButtonsAddReplaceDeleteAndAskBeforeADuplicate) {
    TfrmFZDJSet dialog(*Workspace, Hooks, Compound8, "03:1-1;09:1-1;15:1-1");
    QListWidget* list = List(&dialog);
    auto* replace = dialog.findChild<QPushButton*>("btnReplace");
    EXPECT_FALSE(replace->isEnabled());
    list->setCurrentRow(1);
    EXPECT_TRUE(replace->isEnabled());
    SetRange(&dialog, 0, 1);
    Click(&dialog, "btnReplace");
    EXPECT_EQ(dialog.SettingText(), "03:1-1;09:0-1;15:1-1");

    Click(&dialog, "btnAdd"); // the same line again: asked, answered No
    EXPECT_EQ(LastMessage(), "该过滤条件已经存在，确实需要再次添加?");
    EXPECT_EQ(dialog.Lines().size(), 3);
    Prompt.Answers.push_back(TMsgButton::Yes);
    Click(&dialog, "btnAdd");
    EXPECT_EQ(dialog.Lines().size(), 4);

    list->clearSelection();
    list->item(2)->setSelected(true);
    list->item(3)->setSelected(true);
    Click(&dialog, "btnDelete");
    EXPECT_EQ(dialog.SettingText(), "03:1-1;09:0-1");
    EXPECT_EQ(list->currentRow(), 1); // the selection fell off the end
    Click(&dialog, "btnDeleteAll");
    EXPECT_EQ(dialog.SettingText(), "");
}

TEST_F(SettingDialogTest, ConditionListSurvivesASaveAndLoad) {
    TfrmFZDJSet saved(*Workspace, Hooks, Compound8, "03 09:1-2;15 20:0-1");
    AnswerFileDialog("groups.flt");
    Click(&saved, "btnSave");
    TfrmFZDJSet loaded(*Workspace, Hooks, Compound8, "");
    Click(&loaded, "btnLoad");
    EXPECT_EQ(loaded.SettingText(), "03 09:1-2;15 20:0-1");

    ASSERT_TRUE(TShareFunc::WriteTextFile(Home / "bad.flt", "[过滤]\n分组叠加投注=garbage\n"));
    AnswerFileDialog("bad.flt");
    Click(&loaded, "btnLoad");
    EXPECT_EQ(LastMessage(), "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！");
    EXPECT_EQ(loaded.SettingText(), "03 09:1-2;15 20:0-1");
}

TEST_F(SettingDialogTest, TailOverlayBuildsTickedDigitsAndRange) {
    TfrmWHDJSet dialog(*Workspace, Hooks, "");
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbxMin")->currentText(), "1");
    dialog.findChild<QCheckBox*>("chkTail3")->setChecked(true);
    dialog.findChild<QCheckBox*>("chkTail8")->setChecked(true);
    SetRange(&dialog, 0, 1);
    Click(&dialog, "btnAdd");
    EXPECT_EQ(dialog.Lines(), QStringList{"38:0-1"});

    SetRange(&dialog, 3, 3);
    Click(&dialog, "btnAdd");
    // the digits stand for 03 13 23 08; leaving out one of them keeps 3
    EXPECT_EQ(Bet("03 08 10 11 12 13 23 24", "尾号叠加", dialog.Lines()[1]), 4);

    Click(&dialog, "btnSelectAll");
    SetRange(&dialog, 0, 7);
    Click(&dialog, "btnAdd");
    EXPECT_EQ(dialog.Lines()[2], "0123456789:0-7");
    Click(&dialog, "btnClearAll");
    Click(&dialog, "btnAdd");
    EXPECT_EQ(LastMessage(), "对不起，请正确设置条件参数！");

    List(&dialog)->setCurrentRow(0);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("chkTail8")->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("chkTail5")->isChecked());
    EXPECT_EQ(dialog.findChild<QComboBox*>("cbxMax")->currentText(), "1");
}

TEST_F(SettingDialogTest, ColdInjectionChoosesOutsideTheCompound) {
    const char* compound = "01 02 03 04 05 06 07";
    TfrmCoolImmit dialog(*Workspace, Hooks, compound, "");
    auto* panel = dialog.findChild<TfraChipCode*>("fraChipCode1");
    EXPECT_FALSE(panel->IsClickable(5));
    EXPECT_TRUE(panel->IsClickable(25));
    EXPECT_EQ(dialog.SettingText(), ":0-2");
    dialog.accept(); // no cold number yet
    EXPECT_EQ(LastMessage(), "对不起，请正确设置条件参数！");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    panel->ClickNumber(25);
    panel->ClickNumber(26);
    SetRange(&dialog, 1, 2);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.SettingText(), "25 26:1-2");
    // 9 numbers: one cold and six of the compound (14) or both and five (21)
    EXPECT_EQ(Bet(compound, "冷号注水", dialog.SettingText()), 35);

    Click(&dialog, "btnSelectAll");
    EXPECT_EQ(panel->SelectedCount(), 23);
    Click(&dialog, "btnClearAll");
    EXPECT_EQ(panel->SelectedCount(), 0);
}

TEST_F(SettingDialogTest, ColdInjectionOpensWithItsSettingAndKeepsCompoundNumbersOut) {
    TfrmCoolImmit dialog(*Workspace, Hooks, "01 02 03 04 05 06 07", "05 25 27:2-3");
    EXPECT_EQ(dialog.SettingText(), "25 27:2-3");
    SetRange(&dialog, 3, 1);
    dialog.accept();
    EXPECT_EQ(LastMessage(), "对不起，最小范围值不能最大范围值，请重新设置！");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
