// The editors of the tail, gap, single-value, number-match and grid filters, opened from
// their rows of the filter panel.
#include "AdvancedUiFixture.h"

#include "core/filters/advanced/IntersectFilter.h"
#include "core/filters/advanced/SupFilter.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"
#include "ui/filters/FilterPanel.h"
#include "ui/filters/advanced/LineAssistants.h"
#include "ui/filters/advanced/fraSelMantissa.h"
#include "ui/filters/advanced/frmDisCountFlt.h"
#include "ui/filters/advanced/frmFltCool.h"
#include "ui/filters/advanced/frmFltHzJo.h"
#include "ui/filters/advanced/frmFltIntersection.h"
#include "ui/filters/advanced/frmFltMantissa.h"
#include "ui/filters/advanced/frmFltRange.h"
#include "ui/filters/advanced/frmFltScrew.h"
#include "ui/filters/advanced/frmGwType.h"
#include "ui/filters/advanced/frmOneValDel.h"
#include "ui/tickets/fraChipCode.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>

using namespace jdx;
using namespace jdx::ui;

namespace {

class AdvancedEditors3 : public test::AdvancedUiTest {
protected:
    // Ticks the counts of the hit-count frame.
    static void TickCounts(QWidget* editor, std::initializer_list<int> counts) {
        auto* list = Child<QListWidget>(editor, "chkValue");
        for (int k : counts)
            list->item(k)->setCheckState(Qt::Checked);
    }
    static void Pick(QWidget* editor, const QString& numbers) {
        Child<TfraChipCode>(editor, "fraChipCode1")->SetSelected(numbers);
    }
    static void Digit(QWidget* editor, int position, int digit) {
        auto* picker = Child<QWidget>(editor, ("FramSelNum" + std::to_string(position)).c_str());
        Click(picker, ("Num" + std::to_string(digit)).c_str());
    }
};

// One row of the table test. Build works inside the open modal editor and must leave it open,
// since the test itself presses btnOK afterwards.
struct TEditorCase {
    const char* Name;
    std::function<void(TfrmFltBase*)> Build;
    // Compared as a substring, so an entry may leave out the start of the condition, as "1*****=1"
    // would do for a tail type line.
    const char* Expected; // in the row's condition text
    bool Simulation;      // the editor offers the simulation page
};

TEST_F(AdvancedEditors3, EveryEditorOpensFromItsRowAndBuildsAConditionItsFilterAccepts) {
    const TEditorCase cases[] = {
        {"遗漏尾数过滤",
         [](auto* e) {
             Child<QLineEdit>(e, "edtMissGW")->setText("2479");
             TickCounts(e, {0, 1});
             Click(e, "btnAdd");
         },
         "D-M0\\2479:0,1", true},
        {"间距个数过滤",
         [](auto* e) {
             Child<QListWidget>(e, "lstSum")->item(0)->setCheckState(Qt::Checked);
             Tick(e, "chkVal2");
             Tick(e, "chkVal3");
             Click(e, "btnAdd");
         },
         "D0|YYYYYYY:0:2,3", true},
        {"单值排除过滤",
         [](auto* e) {
             Click(e, "btnSelectFirst");
             Select(e, "cbxItem", "AC值");
             Select(e, "cbxVal", "6");
             Click(e, "btnAdd");
         },
         "YYYYYYY:AC值:6", true},
        {"尾数匹配过滤",
         [](auto* e) {
             Tick(e, "radDelete");
             Digit(e, 1, 1);
             Digit(e, 7, 9);
             TickCounts(e, {0});
             Click(e, "btnAdd");
         },
         "D|1,#,#,#,#,#,9:0", true},
        {"尾数类型过滤",
         [](auto* e) {
             Select(e, "cbxItem", "号码和值");
             Tick(e, "chk1");
             Tick(e, "chkCount1");
             Click(e, "btnAdd");
         },
         "号码和值|YYYYYYY:1*****=1", true},
        {"和值奇偶过滤",
         [](auto* e) {
             Click(e, "btnSelectFirst");
             Select(e, "cbxFzType", "号码和值");
             Click(e, "btnAdd");
         },
         "K|YYYYYYY:号码和值:奇数", true},
        {"冷号过滤",
         [](auto* e) {
             Pick(e, "03 11 18 24 29");
             Tick(e, "radDelete");
             TickCounts(e, {0, 1});
             Click(e, "btnAdd");
         },
         "D|03 11 18 24 29:0,1", true},
        {"号码匹配过滤",
         [](auto* e) {
             Pick(e, "03 11 18 24 29");
             TickCounts(e, {2, 3});
             Click(e, "btnAdd");
         },
         "K|03 11 18 24 29:2,3", true},
        {"交集滤除",
         [](auto* e) {
             Pick(e, "01 02 03 04 05 06 07 08");
             Click(e, "btnAdd");
         },
         "01 02 03 04 05 06 07 08", false},
        {"交集保留",
         [](auto* e) {
             EXPECT_EQ(Child<QLabel>(e, "lblInfo")->text(), IntersectKeepInfoText);
             Pick(e, "01 02 03 04 05 06 07");
             Click(e, "btnAdd");
         },
         "01 02 03 04 05 06 07", false},
        {"行列组合过滤",
         [](auto* e) {
             Tick(e, "cbxRow3");
             Tick(e, "cbxCol1");
             Select(e, "cbxMax", "0");
             Click(e, "btnAdd");
             Tick(e, "chkRow0");
         },
         "R3C1:0-0\r\nR0:1-3", true},
        {"江恩螺旋过滤",
         [](auto* e) {
             Tick(e, "cbxCol4");
             Select(e, "cbxMax", "2");
             Click(e, "btnAdd");
         },
         "C4:0-2", true},
    };
    QTabWidget tabs;
    QWidget footer;
    TFilterPanel panel(*Workspace, Hooks, &tabs, &footer);
    for (const TEditorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int row = 0;
        for (int k = 1; k <= SupFltRowCount; ++k)
            if (std::string(TFilterPanel::SupFltRows()[static_cast<size_t>(k - 1)].Name) == c.Name)
                row = k;
        ASSERT_GT(row, 0);
        const QString n = QString::number(row);
        Click(&tabs, ("chkSupFlt" + n).toUtf8().constData());
        QString caption;
        int pages = 0;
        WhenModal<TfrmFltBase>([&](TfrmFltBase* e) {
            caption = e->windowTitle();
            pages = Child<QTabWidget>(e, "pageFlt")->count();
            c.Build(e);
            Click(e, "btnOK");
        });
        Click(&tabs, ("btnSupFlt" + n).toUtf8().constData());
        EXPECT_EQ(caption.toStdString(), c.Name);
        EXPECT_EQ(pages, c.Simulation ? 2 : 1);
        const std::string text =
            Child<QLineEdit>(&tabs, ("edtSupFlt" + n).toUtf8().constData())->text().toStdString();
        EXPECT_NE(text.find(c.Expected), std::string::npos) << text;
        TFilter* filter = Registry.FilterByName(c.Name);
        filter->FCondition = text;
        EXPECT_TRUE(filter->ResetAndPrepare()) << text;
    }
}

// Checks the way back: a line is loaded into the controls by a click and then built anew from
// them. Each sample uses settings away from the plain case, such as "Yn" position masks, two
// digits in one place or several counts, so that a control that isn't loaded changes the text.
TEST_F(AdvancedEditors3, LinesLoadBackIntoTheControls) {
    const struct {
        const char* Name;
        const char* Line;
    } cases[] = {
        {"遗漏尾数过滤", "K-H0/13:2,5"},
        {"间距个数过滤", "D0|YnYYYYY:0,3:1,7"},
        {"单值排除过滤", "YYnnnnn:号码和值:40"},
        {"尾数匹配过滤", "K|13,#,#,#,#,#,9:0,2"},
        {"尾数类型过滤", "AC值|YYNNNNN:1***2*=0,2"},
        {"和值奇偶过滤", "D|YYnnnnn:奇号和值:偶数"},
        {"冷号过滤", "D|01 05 09:1,2"},
        {"号码匹配过滤", "K|02 04 06 08:3"},
        {"交集滤除", "01 02 03 04 05 06 07 08"},
        {"行列组合过滤", "R2C3C5:1-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFilter* filter = Registry.FilterByName(c.Name);
        filter->FCondition = c.Line;
        QString rebuilt;
        // ASSERT_EQ leaves only the lambda, not the test. The rebuilt text then stays empty and
        // the comparison after the dialog fails as well.
        ASSERT_TRUE(EditWith(*filter, [&](TfrmFltBase* e) {
            auto* list = Child<QListWidget>(e, "lstFilter");
            ASSERT_EQ(list->count(), 1);
            list->setCurrentRow(0);
            list->item(0)->setSelected(true);
            // Selecting a row from code does not emit itemClicked, so the signal is sent by hand
            // to trigger the loading.
            emit list->itemClicked(list->item(0));
            // The list is emptied before adding, so the line read back can only come from the
            // controls. It also avoids the question about a duplicate line.
            Click(e, "btnDeleteAll");
            Click(e, "btnAdd");
            // value(0) yields an empty string if btnAdd was refused, where an index access would
            // run past the end of the list.
            rebuilt = Lines(e).value(0);
        }));
        EXPECT_EQ(rebuilt.toStdString(), c.Line);
    }
}

// Each action leaves out one thing the line needs. The editor must then show the matching message
// and keep its list empty.
TEST_F(AdvancedEditors3, RefusalsShowTheirMessages) {
    const struct {
        const char* Name;
        std::function<void(TfrmFltBase*)> Act;
        const char* Message;
    } cases[] = {
        {"间距个数过滤", [](auto* e) { Click(e, "btnAdd"); }, "对不起，请至少选择一个间距值！"},
        {"间距个数过滤",
         [](auto* e) {
             // With every gap ticked the first check passes, so the message about the missing
             // counts to keep is the one that appears.
             Click(e, "btnGapAll");
             Click(e, "btnAdd");
         },
         "对不起，请至少选择一个以上保留值！"},
        {"单值排除过滤", [](auto* e) { Click(e, "btnAdd"); }, SupBadParamsText},
        {"交集滤除",
         [](auto* e) {
             // Three numbers are fewer than the seven of a ticket, so the intersection editor
             // refuses them; the table test above shows that seven and eight are accepted.
             Pick(e, "01 02 03");
             Click(e, "btnAdd");
         },
         "对不起，交集复式号码个数不能少于单式投注号码个数！"},
        {"行列组合过滤", [](auto* e) { Click(e, "btnAdd"); },
         "对不起，请选择需要统计过滤的行列号！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        TFilter* filter = Registry.FilterByName(c.Name);
        // The registered filters outlive a single test, so a condition left by an earlier one
        // would fill the list and spoil the check for an empty one.
        filter->FCondition.clear();
        EXPECT_TRUE(EditWith(*filter, [&](TfrmFltBase* e) {
            c.Act(e);
            EXPECT_EQ(Prompt.LastText(), c.Message);
            EXPECT_TRUE(Lines(e).isEmpty());
        }));
    }
}

TEST_F(AdvancedEditors3, GridBodyKeepsTheEmptyLineBoxesApart) {
    TfrmFltRange form(*Workspace, Hooks);
    form.SetCondition("R1C2:0-3;R3:1-2;C0:1-2;R0:1-3");
    EXPECT_EQ(Lines(&form), (QStringList{"R1C2:0-3", "R3:1-2"}));
    EXPECT_TRUE(Child<QCheckBox>(&form, "chkRow0")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(&form, "chkCol0")->isChecked());
    EXPECT_EQ(Child<QComboBox>(&form, "cbxMaxRow0")->currentText(), "3");
    EXPECT_EQ(Child<QComboBox>(&form, "cbxMaxCol0")->currentText(), "2");
    EXPECT_EQ(form.BuildBody(), "R1C2:0-3\r\nR3:1-2\r\nR0:1-3\r\nC0:1-2");

    // "条件修改" inverts the rows and columns of every line, keeping the ranges.
    Click(&form, "FilterChange");
    EXPECT_EQ(Lines(&form),
              (QStringList{"R2R3R4R5R6C1C3C4C5C6:0-3", "R1R2R4R5R6C1C2C3C4C5C6:1-2"}));
    // A 6 x 6 grid: boxes 7 and 8 stay hidden.
    EXPECT_TRUE(Child<QCheckBox>(&form, "cbxRow7")->isHidden());
}

TEST_F(AdvancedEditors3, SpiralHotLinesTickTheCrowdedRowsAndColumns) {
    TfrmFltScrew form(*Workspace, Hooks);
    form.show();
    ASSERT_FALSE(form.ShownIssue().isEmpty());
    const TByteArrayChip draw = TLtcResult::TextToNumbers(form.ShownDraw().toStdString());
    Click(&form, "btnScrewHotLine");
    // The crowded lines come row and column interleaved; the boxes give rows first.
    const std::string crowded = TLtcFunc::CrowdedLines(
        TLtcFunc::LineCounts(draw, TLtcFunc::SpiralGrid(Workspace->CurrentLottery().RuleA)));
    std::string rows;
    std::string cols;
    for (size_t i = 0; i + 1 < crowded.size(); i += 2)
        (crowded[i] == 'R' ? rows : cols) += crowded.substr(i, 2);
    EXPECT_FALSE(crowded.empty());
    EXPECT_EQ(form.ExtraText().toStdString(), rows + cols);
    // The issue buttons walk the history and stop at its end.
    const QString shown = form.ShownIssue();
    ASSERT_TRUE(form.MoveIssue(-1));
    EXPECT_NE(form.ShownIssue(), shown);
    while (form.MoveIssue(1)) {
    }
    EXPECT_EQ(Prompt.LastText(), IssueEndText);
}

TEST_F(AdvancedEditors3, TailTypeCountsFollowTheTickedTypes) {
    TfrmGwType form(*Workspace, Hooks);
    auto visibleCounts = [&] {
        int visible = 0;
        for (int k = 0; k <= 6; ++k)
            visible +=
                !Child<QCheckBox>(&form, ("chkCount" + std::to_string(k)).c_str())->isHidden();
        return visible;
    };
    EXPECT_EQ(visibleCounts(), 1);
    Tick(&form, "chk2");
    Tick(&form, "chk6");
    EXPECT_EQ(visibleCounts(), 3);
    EXPECT_EQ(form.TypePattern(), "*1***2");
    Click(&form, "btnSelectType");
    EXPECT_EQ(form.TypePattern(), "111102");
    EXPECT_EQ(visibleCounts(), 7);
    // The assistant's values: the matches of the draw's last digit, or one type of it.
    form.SetCondition("号码和值|YYYYYYY:111112=0");
    auto* list = Child<QListWidget>(&form, "lstFilter");
    list->setCurrentRow(0);
    list->item(0)->setSelected(true);
    const TByteArrayChip draw = TLtcResult::TextToNumbers("01 02 03 04 05 06 11"); // sum 32
    EXPECT_EQ(form.LineValue(draw), 1); // 2 is "001020": prime only
    form.SetChartRow(5);
    EXPECT_EQ(form.LineValue(draw), 2); // 2 mod 3
}

// The values the filter assistant charts: the selected line over a draw.
TEST_F(AdvancedEditors3, SelectedLinesGiveTheirValueForADraw) {
    const TByteArrayChip draw = TLtcResult::TextToNumbers("01 02 10 15 20 25 30");
    const auto selectFirst = [](TfrmFltBase& form) {
        auto* list = Child<QListWidget>(&form, "lstFilter");
        list->setCurrentRow(0);
        list->item(0)->setSelected(true);
    };
    TfrmFltHzJo parity(*Workspace, Hooks);
    parity.SetCondition("K|YYYYYYY:号码和值:奇数"); // sum 103
    selectFirst(parity);
    EXPECT_EQ(parity.LineValue(draw), 1);
    TfrmDisCountFlt gaps(*Workspace, Hooks);
    gaps.SetCondition("D0|YYYYYYY:0:0");
    selectFirst(gaps);
    EXPECT_EQ(gaps.LineValue(draw), 2);
    TfrmFltMantissa tails(*Workspace, Hooks);
    tails.SetCondition("D|1*,2,#,5:1");
    selectFirst(tails);
    EXPECT_EQ(tails.LineValue(draw), 4); // "1" and "*" both count for the 1 of 01
    TfrmFltCool cold(*Workspace, Hooks);
    cold.SetCondition("K|01 03 30:1");
    selectFirst(cold);
    EXPECT_EQ(cold.LineValue(draw), 2);
}

TEST_F(AdvancedEditors3, HistoryGenerationDescribesTheDraw) {
    const std::string draw = "01 02 10 15 20 25 30";
    std::string lines;
    TfrmFltMantissa tails(*Workspace, Hooks);
    ASSERT_TRUE(tails.HisCondFixed(draw, "YnYnnnY", lines));
    EXPECT_EQ(lines, "K|1,#,0,#,#,#,0:0");
    ASSERT_TRUE(tails.HisCondRun(draw, 6, lines, 7));
    EXPECT_EQ(lines, "K|1,2,0,5,0,5,#:0\r\nK|#,2,0,5,0,5,0:0");
    EXPECT_FALSE(tails.HisCondType(draw, "号码和值", lines, ""));
    EXPECT_EQ(Prompt.LastText(), HisCondUnsupportedText);

    TfrmOneValDel single(*Workspace, Hooks);
    Click(&single, "btnSelectFirst");
    ASSERT_TRUE(single.HisCondType(draw, "号码和值,AC值", lines, ""));
    EXPECT_NE(lines.find("YYYYYYY:号码和值:103\r\nYYYYYYY:AC值:"), std::string::npos) << lines;

    TfrmGwType types(*Workspace, Hooks);
    // No type ticked: only the count 0 is offered.
    Tick(&types, "chkCount2");
    Tick(&types, "chkCount0");
    ASSERT_TRUE(types.HisCondType(draw, "号码和值", lines, "YnYYYY"));
    // 103 ends in 3: "101101", the second type left out
    EXPECT_EQ(lines, "号码和值|YYYYYYY:1*1101=0");
}

TEST_F(AdvancedEditors3, ImportsTurnFilesIntoLines) {
    const std::filesystem::path file = Home() / "tails.txt";
    std::ofstream(file) << "1234567\r\n90\r\n";
    Hooks.FileDialog = [file](QWidget*, const TFileDialogRequest&) -> TFileDialogAnswer {
        return {QString::fromStdString(file.string()), 1};
    };
    TfrmFltMantissa tails(*Workspace, Hooks);
    Click(&tails, "RzButton1");
    EXPECT_EQ(tails.LineList(), (QStringList{"K|1,2,3,4,5,6,7:", "K|9,0,#,#,#,#,#:"}));

    std::ofstream(file, std::ios::trunc) << "03 11 18\r\n05 06\r\n";
    TfrmFltCool cold(*Workspace, Hooks);
    Click(&cold, "RzButton2");
    EXPECT_EQ(cold.LineList(), (QStringList{"K|03 11 18:0", "K|05 06:0"}));
}

TEST_F(AdvancedEditors3, ColdNumbersComeFromTheBetPanel) {
    Hooks.LineAssistants.BetNumbers = [] { return QString("03 05 07"); };
    TfrmFltCool cold(*Workspace, Hooks);
    auto* panel = Child<TfraChipCode>(&cold, "fraChipCode1");
    EXPECT_TRUE(panel->IsClickable(5));
    EXPECT_FALSE(panel->IsClickable(6));
    TfrmFltShotNum match(*Workspace, Hooks);
    EXPECT_TRUE(Child<TfraChipCode>(&match, "fraChipCode1")->IsClickable(6));
}

// Pictures of the grid and spiral editors for the documentation, written only on request:
//   test_ui_advanced --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Screenshot3*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
// The error assistant judges the past draws with the filter the editor edits: a single of
// the compound is an error for "交集滤除" and none for "交集保留".
TEST_F(AdvancedEditors3, IntersectionEditorsHandTheirOwnVariantToTheErrorAssistant) {
    const struct {
        const char* Caption;
        int SingleErrors;
        int OtherErrors;
    } cases[] = {{"交集滤除", 1, 0}, {"交集保留", 0, 1}};
    for (const auto& c : cases) {
        ui::TfrmFltIntersection form(*Workspace, Hooks);
        form.setWindowTitle(c.Caption);
        const std::unique_ptr<TFilter> filter = form.CreateFilter();
        filter->FCondition = "01 02 03 04 05 06 07 08";
        ASSERT_TRUE(filter->ResetAndPrepare()) << c.Caption;
        for (const auto& [ticket, errors] : {std::pair{"01 02 03 04 05 06 08", c.SingleErrors},
                                             std::pair{"01 02 03 04 05 06 09", c.OtherErrors}}) {
            CurTicket() = TLtcResult::TextToNumbers(ticket);
            EXPECT_EQ(filter->ErrorCount(ticket), errors) << c.Caption << " " << ticket;
        }
    }
}

TEST_F(AdvancedEditors3, DISABLED_Screenshot3) {
    const QString dir = qEnvironmentVariableIsEmpty("JDX_SHOT_DIR")
                            ? QString(".")
                            : qEnvironmentVariable("JDX_SHOT_DIR");
    TfrmFltRange range(*Workspace, Hooks);
    range.setWindowTitle("行列组合过滤");
    range.SetCondition("R3C1:0-2;R0:1-3");
    Tick(&range, "cbxRow3");
    Tick(&range, "cbxCol1");
    TfrmFltScrew screw(*Workspace, Hooks);
    screw.setWindowTitle("江恩螺旋过滤");
    screw.SetCondition("C4:0-2;C0:0-2");
    for (auto [form, name] :
         {std::pair<TfrmFltRangeBase*, const char*>{&range, "range"}, {&screw, "screw"}}) {
        form->show();
        if (form == &screw)
            Click(form, "btnScrewHotLine");
        QTest::qWait(200);
        EXPECT_TRUE(form->grab().save(dir + "/editor-" + name + ".png")) << name;
    }
}

} // namespace
