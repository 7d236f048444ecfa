#include "FiltersUiFixture.h"

#include "core/filters/ReachableValues.h"
#include "ui/filters/frmCommFlt.h"

using namespace jdx;
using namespace jdx::ui;

class CommFltFrame : public jdx::ui::test::TFiltersUi {
protected:
    QCheckBox* Box(const char* kind, int row) {
        return Find<QCheckBox>(&Frame, kind + QString::number(row));
    }
    QComboBox* Combo(const char* kind, int row) {
        return Find<QComboBox>(&Frame, kind + QString::number(row));
    }
    TfrmCommFlt Frame{*Workspace, Hooks};
};

TEST_F(CommFltFrame, RowsStartUntickedWithTheirRanges) {
    for (int i = 1; i <= CommRowCount; ++i) {
        // Rows() is indexed from 0 while widget names start at 1.
        const TCommRowSpec& spec = TfrmCommFlt::Rows()[static_cast<size_t>(i - 1)];
        EXPECT_FALSE(Box("chkComm", i)->isChecked());
        EXPECT_EQ(Box("chkComm", i)->toolTip(), spec.Attribute);
        EXPECT_FALSE(Combo("cbxMin", i)->isEnabled());
        // The list offers every whole number from First to Last, both included.
        EXPECT_EQ(Combo("cbxMin", i)->count(), spec.Last - spec.First + 1);
        EXPECT_EQ(Combo("cbxMin", i)->itemText(0), QString::number(spec.First));
        EXPECT_EQ(Combo("cbxMin", i)->currentText(), QString::number(spec.InitialMin));
        EXPECT_EQ(Combo("cbxMax", i)->currentText(), QString::number(spec.InitialMax));
        EXPECT_EQ(Find<QLabel>(&Frame, "lblCommFlt" + QString::number(i))->text(), spec.Caption);
    }
    EXPECT_EQ(Frame.toolTip(), "常用过滤");
    EXPECT_TRUE(Find<QPushButton>(&Frame, "btnBatFltAide")->isEnabled());
    EXPECT_EQ(Frame.ConditionText(), "");
}

// On a 1..30 game no ticket has a largest number above 30 or a span above 29; a ticked row
// keeps the user's range.
TEST_F(CommFltFrame, InitialRangesFitTheGame) {
    Box("chkComm", 1)->click();
    Combo("cbxMax", 1)->setCurrentText("9");
    TLotBaseRule rule;
    rule.CodeMin = 1;
    rule.CodeMax = 30;
    Frame.FitInitialRanges(TReachableValues(rule, 7));
    // Row 3, the sum, keeps 60-180 because seven numbers of 1..30 can sum to anything from 28 (1
    // to 7) up to 189 (24 to 30). Row 1 was ticked and stays at the user's 9.
    const struct {
        int Row;
        const char *Min, *Max;
    } cases[] = {{1, "2", "9"}, {3, "60", "180"}, {4, "28", "30"}, {9, "22", "29"}, {16, "1", "3"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Combo("cbxMin", c.Row)->currentText(), c.Min) << c.Row;
        EXPECT_EQ(Combo("cbxMax", c.Row)->currentText(), c.Max) << c.Row;
    }
}

TEST_F(CommFltFrame, ConditionAndMayFailTexts) {
    Box("chkComm", 3)->click();
    Box("chkComm", 11)->click();
    EXPECT_TRUE(Combo("cbxMin", 3)->isEnabled());
    EXPECT_FALSE(Box("chkCanErr", 3)->isEnabled()); // total error off
    // Entries follow row order, and each one ends with a semicolon.
    EXPECT_EQ(Frame.ConditionText(), "号码和值:60-180;AC值:6-16;");
    // The tick is stored even while the box is disabled, but it counts in MayFailText() only once
    // total error is on.
    Box("chkCanErr", 3)->setChecked(true);
    EXPECT_EQ(Frame.MayFailText(), "");
    Frame.SetTotalErrOn(true);
    EXPECT_TRUE(Box("chkCanErr", 3)->isEnabled());
    EXPECT_FALSE(Box("chkCanErr", 1)->isEnabled());
    EXPECT_EQ(Frame.MayFailText(), "号码和值|");
}

TEST_F(CommFltFrame, SetConditionTextTicksExactlyTheNamedRows) {
    Box("chkComm", 5)->click();
    Combo("cbxMin", 5)->setCurrentIndex(2);
    // Semicolon and carriage return both separate entries, and the two are mixed here on purpose.
    Frame.SetConditionText("号码和值:70-150;最大号码:29-99;AC值:5-9\r尾数组数:4-5\r");
    EXPECT_TRUE(Box("chkComm", 3)->isChecked());
    EXPECT_EQ(Combo("cbxMin", 3)->currentText(), "70");
    EXPECT_EQ(Combo("cbxMax", 3)->currentText(), "150");
    EXPECT_EQ(Combo("cbxMax", 4)->currentIndex(), -1); // 99 is not offered
    EXPECT_TRUE(Box("chkComm", 14)->isChecked());
    EXPECT_EQ(Combo("cbxMin", 11)->currentText(), "5");
    // A row the text leaves out is unticked and disabled but keeps the range chosen earlier.
    EXPECT_FALSE(Box("chkComm", 5)->isChecked());
    EXPECT_EQ(Combo("cbxMin", 5)->currentIndex(), 2);
    EXPECT_FALSE(Combo("cbxMin", 5)->isEnabled());

    // The names come in another order than the rows, since matching goes by name.
    Frame.SetMayFailText("AC值|号码和值|");
    EXPECT_TRUE(Box("chkCanErr", 11)->isChecked());
    EXPECT_TRUE(Box("chkCanErr", 3)->isChecked());
    EXPECT_FALSE(Box("chkCanErr", 14)->isChecked());
    Frame.ClearRows();
    EXPECT_EQ(Frame.ConditionText(), "");
}

TEST_F(CommFltFrame, SelectButtonsToggleAllRows) {
    Click(&Frame, "btnSelectFltA");
    for (int i = 1; i <= CommRowCount; ++i)
        EXPECT_TRUE(Box("chkComm", i)->isChecked());
    EXPECT_TRUE(Combo("cbxMax", 16)->isEnabled());
    Click(&Frame, "btnSelectFltA");
    EXPECT_FALSE(Box("chkComm", 16)->isChecked());
    // May-fail boxes switch as a group even though no row is ticked and total error is off.
    Click(&Frame, "btnCanErrA");
    EXPECT_TRUE(Box("chkCanErr", 9)->isChecked());
    Click(&Frame, "btnCanErrA");
    EXPECT_FALSE(Box("chkCanErr", 9)->isChecked());
}

TEST_F(CommFltFrame, LabelClickTakesTheAssistantsRange) {
    QString asked;
    Hooks.EditorAssistants.Attribute = [&](QWidget*, const QString& name, const QString& attribute,
                                           int help) {
        asked = name + "/" + attribute + "/" + QString::number(help);
        return QString("3-4");
    };
    QLabel* label = Find<QLabel>(&Frame, "lblCommFlt13");
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    EXPECT_EQ(asked, "常用过滤/质号个数/412");
    EXPECT_EQ(Combo("cbxMin", 13)->currentText(), "3");
    EXPECT_EQ(Combo("cbxMax", 13)->currentText(), "4");
}
