#include "PanelFixture.h"

#include "ui/shell/AppHooks.h"
#include "ui/shell/frmInput.h"
#include "ui/tickets/fraBitChip.h"
#include "ui/tickets/fraChipCode.h"
#include "ui/tickets/frmSelectBall.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace jdx;
using namespace jdx::ui;

namespace {

class ChipPanelTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        Panel = std::make_unique<TfraChipCode>(*Workspace, Hooks);
        Panel->show();
    }

    // The object name takes the number unpadded: 5 finds lblCode5, although the label itself reads
    // 05.
    QLabel* Label(int n) const { return Panel->findChild<QLabel*>(QString("lblCode%1").arg(n)); }
    void Click(const char* button) const {
        QTest::mouseClick(Panel->findChild<QPushButton*>(button), Qt::LeftButton);
    }
    // Answers the input dialog that button opens with the keys typed.
    void AnswerInput(const char* button, const QString& keys, QString* caption = nullptr) {
        // Registered before the click, because Click returns only once the dialog has closed. The
        // caller's caption string is filled in during that time through the captured pointer.
        WhenModal<TfrmInput>([keys, caption](TfrmInput* dialog) {
            if (caption)
                *caption = dialog->windowTitle();
            // Real key events pass through any validator on the field, which setText would go
            // round.
            QTest::keyClicks(dialog->findChild<QLineEdit*>("edtInput"), keys);
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        });
        Click(button);
    }

    std::unique_ptr<TfraChipCode> Panel;
};

TEST_F(ChipPanelTest, RangeOfTheRuleShowsOnlyItsLabels) {
    EXPECT_TRUE(Label(30)->isVisible());
    EXPECT_FALSE(Label(31)->isVisible());
    EXPECT_FALSE(Label(60)->isVisible());
    EXPECT_EQ(Label(1)->text(), "01");
    Panel->SetSelected("28 29 30");
    TLotBaseRule narrow;
    narrow.CodeMin = 3;
    narrow.CodeMax = 29;
    Panel->SetRange(narrow);
    EXPECT_FALSE(Label(2)->isVisible());
    EXPECT_EQ(Panel->GetSelected(), "28 29"); // 30 left with its label
    Panel->SelectAll(true);
    // 3..29 holds 29 - 3 + 1 = 27 numbers; the hidden 1, 2 and 30 are not counted.
    EXPECT_EQ(Panel->SelectedCount(), 27);
}

TEST_F(ChipPanelTest, SetSelectedReadsDigitPairsOfShownEnabledNumbers) {
    // Only the digits count, read two at a time: "1,3" joins to 13, and the odd last 7 of "07 7"
    // is dropped. 31, 45 and 00 lie outside 1..30, and the result comes back sorted.
    const struct {
        const char* Text;
        const char* Selected;
    } cases[] = {
        {"01,03,06", "01 03 06"},   {"010306", "01 03 06"}, {"06 03 01", "01 03 06"},
        {"01 31 45 00", "01"},      {"1,3", "13"},          {"", ""},
        {"01 02 + 05", "01 02 05"}, {"07 7", "07"},
    };
    for (const auto& c : cases) {
        Panel->SetSelected(c.Text);
        EXPECT_EQ(Panel->GetSelected(), c.Selected) << c.Text;
    }
    // With false the list names the numbers to switch off, so only 03 can be selected from the
    // next text.
    Panel->EnableOnly("01 02", false);
    Panel->SetSelected("01 02 03");
    EXPECT_EQ(Panel->GetSelected(), "03");
}

TEST_F(ChipPanelTest, ClicksToggleWithinTheLimitAndSignalTheChange) {
    QSignalSpy changed(Panel.get(), &TfraChipCode::SelectionChanged);
    QTest::mouseClick(Label(5), Qt::LeftButton);
    QTest::mouseClick(Label(12), Qt::LeftButton);
    EXPECT_EQ(Panel->GetSelected(), "05 12");
    EXPECT_EQ(Label(5)->palette().color(QPalette::Window), TfraChipCode::SelectedColor());
    QTest::mouseClick(Label(5), Qt::LeftButton);
    EXPECT_EQ(Panel->GetSelected(), "12");
    EXPECT_NE(Label(5)->palette().color(QPalette::Window), TfraChipCode::SelectedColor());
    // One signal per click: 5 on, 12 on, 5 off.
    EXPECT_EQ(changed.count(), 3);

    // 12 is still selected, so the click on 1 fills the limit of two and the click on 2 is
    // refused.
    Panel->SetMaxSelected(2);
    QTest::mouseClick(Label(1), Qt::LeftButton);
    QTest::mouseClick(Label(2), Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "对不起，您最多只能选择 2 个号码！");
    EXPECT_EQ(Panel->GetSelected(), "01 12");
    // The accepted click on 1 makes it 3 + 1 = 4; the refused one sends no signal.
    EXPECT_EQ(changed.count(), 4);

    Panel->SetSelected("20"); // calls do not count as the user's changes
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(ChipPanelTest, AQuickSecondClickTogglesAgain) {
    // The second press of two quick clicks comes as a double-click event.
    QTest::mouseClick(Label(7), Qt::LeftButton);
    QTest::mouseDClick(Label(7), Qt::LeftButton);
    EXPECT_EQ(Panel->GetSelected(), "");
}

TEST_F(ChipPanelTest, TheDefaultLimitIsSixtyNumbers) {
    SetGame(60);
    TfraChipCode full(*Workspace, Hooks);
    full.SelectAll(true);
    EXPECT_EQ(full.SelectedCount(), 60);
    full.SetMaxSelected(59);
    full.ClickNumber(60); // unselect is always allowed
    EXPECT_FALSE(full.ClickNumber(60));
    EXPECT_EQ(LastMessage(), "对不起，您最多只能选择 59 个号码！");
}

TEST_F(ChipPanelTest, BallInputSelectsAValidTwoDigitNumberAndAlwaysClears) {
    auto* edit = Panel->findChild<QLineEdit*>("edtBallInput");
    Panel->EnableOnly("09", false);
    // The cases share one panel and build on each other: 07 typed again stays selected instead of
    // toggling, and 12 joins it. In between, 7a is no number, 45 and 00 are out of range and 09 is
    // switched off.
    const struct {
        const char* Keys;
        const char* Selected;
    } cases[] = {{"07", "07"}, {"7a", "07"}, {"45", "07"},   {"00", "07"},
                 {"09", "07"}, {"07", "07"}, {"12", "07 12"}};
    for (const auto& c : cases) {
        QTest::keyClicks(edit, c.Keys);
        // No Enter is sent, so the second character alone has to trigger both the selection and
        // the clearing.
        EXPECT_EQ(edit->text(), "") << c.Keys;
        EXPECT_EQ(Panel->GetSelected(), c.Selected) << c.Keys;
    }
}

TEST_F(ChipPanelTest, EnableOnlyLeavesTheListedNumbersClickableOrNot) {
    Panel->EnableOnly("02 04", true);
    for (int n : {2, 4})
        EXPECT_TRUE(Panel->IsClickable(n)) << n;
    for (int n : {1, 3, 30})
        EXPECT_FALSE(Panel->IsClickable(n)) << n;
    Panel->SelectAll(true);
    EXPECT_EQ(Panel->GetSelected(), "02 04");
    QTest::mouseClick(Label(3), Qt::LeftButton);
    EXPECT_EQ(Panel->GetSelected(), "02 04");

    // The second call replaces the first: 3 is clickable again, while 02 and 04 are locked with
    // their selection still on.
    Panel->EnableOnly("02 04", false);
    EXPECT_FALSE(Panel->IsClickable(2));
    EXPECT_TRUE(Panel->IsClickable(3));
    Panel->SelectAll(false); // unclickable numbers keep their state
    EXPECT_EQ(Panel->GetSelected(), "02 04");
}

TEST_F(ChipPanelTest, InputCommandAppliesTheTypedCompound) {
    const struct {
        const char* Keys;
        const char* Selected;
    } cases[] = {
        {"01-03_06", "01 03 06"}, // separators become blanks
        {"0306", "03 06"},        // no separator: cut into pairs
        {"01a,b03", "01 03"},     // letters dropped
        {"22,28,30", "22 28 30"},
    };
    // The same panel takes all inputs, so each one must replace the previous selection: after 01
    // 03 06, "0306" leaves 03 06 without 01.
    for (const auto& c : cases) {
        QString caption;
        AnswerInput("btnInput", c.Keys, &caption);
        EXPECT_EQ(caption, "输入投注");
        EXPECT_EQ(Panel->GetSelected(), c.Selected) << c.Keys;
    }
}

TEST_F(ChipPanelTest, RandomPicksTheAskedCountAndClearEmpties) {
    QSignalSpy changed(Panel.get(), &TfraChipCode::SelectionChanged);
    Panel->EnableOnly("01 02 03 04 05 06 07 08 09 10", true);
    AnswerInput("btnRandom", "6");
    EXPECT_EQ(Panel->SelectedCount(), 6);
    // Runs past the game's 30 up to 60, so numbers whose labels are hidden are checked as well.
    for (int n = 11; n <= 60; ++n)
        ASSERT_FALSE(Panel->IsSelected(n)) << n;
    AnswerInput("btnRandom", "25"); // more than offered: all of them
    EXPECT_EQ(Panel->SelectedCount(), 10);

    const QString before = Panel->GetSelected();
    // A lone plus sign is no integer; the refusal must leave the ten numbers selected.
    AnswerInput("btnRandom", "+");
    EXPECT_EQ(LastMessage(), "对不起，请输入一个整数！");
    EXPECT_EQ(Panel->GetSelected(), before);

    Click("btnClear");
    EXPECT_EQ(Panel->GetSelected(), "");
    // The inputs 6 and 25 and the clear button signal once each; EnableOnly and the refused input
    // do not.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(Panel->findChild<QPushButton*>("btnRandom")->property("tag").toInt(), 16);
}

TEST_F(ChipPanelTest, ChooserOffersOnlyTheGivenNumbersAndReturnsTheChoice) {
    TfrmSelectBall chooser(*Workspace, Hooks);
    chooser.ChipCode()->EnableOnly("01 05 09 13", true);
    WhenModal<TfrmSelectBall>([](TfrmSelectBall* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "选择号码");
        EXPECT_EQ(dialog->GetSelected(), "05 09"); // 20 is not offered
        dialog->ChipCode()->ClickNumber(13);
        dialog->ChipCode()->ClickNumber(5);
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    QString text = "05 09 20";
    ASSERT_TRUE(chooser.Execute("选择号码", text));
    EXPECT_EQ(text, "09 13");

    WhenModal<TfrmSelectBall>([](TfrmSelectBall* dialog) {
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnSelectAll"), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(chooser.Execute("选择号码", text));
    EXPECT_EQ(text, "09 13");
}

// Adds nothing to the fixture, because each test builds its own TfraBitChip.
class BitChipTest : public PanelFixture {};

TEST_F(BitChipTest, RowsFollowTheTicketSizeAndJoinWithCommas) {
    TfraBitChip panel(*Workspace, Hooks);
    panel.show();
    EXPECT_EQ(panel.RowCount(), 7);
    EXPECT_TRUE(panel.findChild<QLineEdit*>("edtCode7")->isReadOnly());
    panel.SetPositionText("01 02, 03 ,04 05,06,07,08,09 10");
    EXPECT_EQ(panel.GetPositionText(), "01 02,03,04 05,06,07,08,09 10");
    panel.SetRowCount(3);
    EXPECT_FALSE(panel.findChild<QLineEdit*>("edtCode4")->isVisible());
    EXPECT_EQ(panel.GetPositionText(), "01 02,03,04 05,,,,"); // hidden rows add nothing
    panel.SetPositionText("11");
    EXPECT_EQ(panel.GetPositionText(), "11,,,,,,");
}

TEST_F(BitChipTest, SelectButtonOpensTheChooserWithTheRow) {
    TfraBitChip panel(*Workspace, Hooks);
    panel.show();
    panel.SetPositionText("01,02 03");
    QSignalSpy changed(&panel, &TfraBitChip::PositionChanged);
    WhenModal<TfrmSelectBall>([](TfrmSelectBall* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "选择投注号码");
        EXPECT_EQ(dialog->GetSelected(), "02 03");
        dialog->ChipCode()->ClickNumber(30);
        dialog->accept();
    });
    QTest::mouseClick(panel.findChild<QPushButton*>("btnSelect2"), Qt::LeftButton);
    EXPECT_EQ(panel.RowText(2), "02 03 30");
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(BitChipTest, TrendMenuOpensTheFilterAssistantForTheRow) {
    TfraBitChip panel(*Workspace, Hooks);
    QMenu* menu = panel.StatMenu();
    ASSERT_EQ(menu->actions().size(), 6);
    emit menu->aboutToShow();
    EXPECT_FALSE(menu->actions()[2]->isEnabled()); // no assistant installed

    QString name, item;
    int help = -1;
    Hooks.FilterAssistant = [&](const QString& n, const QString& i, int h) {
        name = n;
        item = i;
        help = h;
    };
    panel.ShowStatMenu(panel.findChild<QPushButton*>("btnStat2")->property("tag").toInt(),
                       QPoint(0, 0));
    ASSERT_TRUE(menu->actions()[2]->isEnabled());
    menu->actions()[2]->trigger();
    menu->hide();
    Hooks.FilterAssistant = nullptr;
    EXPECT_EQ(name, "奇偶走势");
    EXPECT_EQ(item, "第2位");
    EXPECT_EQ(help, 0);
}

} // namespace
