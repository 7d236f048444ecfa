#include "AdvancedUiFixture.h"

#include "core/filters/advanced/CodeCountFilter.h"
#include "core/filters/advanced/SupFilter.h"
#include "core/shell/ExtIniFile.h"
#include "core/tickets/LtcResult.h"
#include "ui/filters/FilterPanel.h"
#include "ui/filters/advanced/fraShotCount.h"
#include "ui/filters/advanced/frmFltCommFz.h"
#include "ui/filters/advanced/frmFltHisItem.h"
#include "ui/filters/advanced/frmFltInherit.h"
#include "ui/filters/advanced/frmFltKjBase.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <fstream>

using namespace jdx;
using namespace jdx::ui;

namespace {

class AdvancedEditors : public test::AdvancedUiTest {
protected:
    static void AddPositionLine(TfrmFltBase* editor, const char* type, const char* min,
                                const char* max, bool remove = false) {
        Click(editor, "btnSelectFirst");
        if (type)
            Select(editor, "cbxFzType", type);
        if (min)
            Select(editor, "cbxMin", min);
        if (max)
            Select(editor, "cbxMax", max);
        if (remove)
            Tick(editor, "radDelete");
        Click(editor, "btnAdd");
    }
};

// One row of the table test. Build only operates the controls; the helper that opened the editor
// closes it. The unnamed namespace keeps this type apart from the one of the same name in the
// other editor test.
struct TEditorCase {
    const char* Name;
    std::function<void(TfrmFltBase*)> Build;
    std::string Expected; // part of the condition the confirmed editor leaves
    bool Simulation;      // the editor offers the simulation page
};

} // namespace

// Each catalogue editor, opened through the registry as the row button opens it, builds a
// line that its filter class accepts.
TEST_F(AdvancedEditors, EveryEditorBuildsAConditionItsFilterAccepts) {
    const TEditorCase cases[] = {
        {CodeCountFilterName, [](auto* e) { AddPositionLine(e, "奇号个数", "2", "4"); },
         "K|YYYYYYY:奇号个数:2-4", true},
        {CodeSumFilterName, [](auto* e) { AddPositionLine(e, nullptr, nullptr, nullptr); },
         "K|YYYYYYY:号码和值:28-180", true}, // 28: the smallest sum of seven of 1..30
        {SeqCodeCountFilterName,
         [](auto* e) { AddPositionLine(e, "最大升序连号", nullptr, nullptr, true); },
         "D|YYYYYYY:最大升序连号:0-4", true},
        {CodeMissFilterName, [](auto* e) { AddPositionLine(e, nullptr, nullptr, nullptr); },
         "K|YYYYYYY:号码遗漏总值:30-80", true},
        {DisperseFilterName, [](auto* e) { AddPositionLine(e, "号码偏度", nullptr, nullptr); },
         "K|YYYYYYY:号码偏度:2-18", true},
        {"历史排除过滤",
         [](auto* e) {
             // A history line names an attribute but has no position mask or range, so the
             // position helper doesn't fit here.
             Select(e, "cbxFzType", "AC值");
             Click(e, "btnAdd");
         },
         "G0:AC值", true},
        {"开奖记录过滤",
         [](auto* e) {
             // There is no line to add in this editor: the ticked boxes are read when the
             // condition is built. The issue range in front of ";D0;D1;" depends on the history
             // and is left out of the comparison.
             Tick(e, "chkDis0");
             Tick(e, "chkDis1");
         },
         ";D0;D1;", false},
        {"冷温热号过滤", [](auto* e) { Tick(e, "chkCode1"); }, "LWR:20\r\nRH:1-4\r\n", false},
        {"遗传号码过滤", [](auto* e) { AddPositionLine(e, nullptr, "1", "3"); },
         "K|YYYYYYY:G1YC:1-3", false},
    };
    for (const TEditorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFilter* filter = Registry.FilterByName(c.Name);
        ASSERT_NE(filter, nullptr);
        QString caption;
        int pages = 0;
        // The condition reaches the filter only when the editor is confirmed, so it is checked
        // after this call. Caption and page count are copied while the editor is open.
        ASSERT_TRUE(EditWith(*filter, [&](TfrmFltBase* editor) {
            caption = editor->windowTitle();
            pages = Child<QTabWidget>(editor, "pageFlt")->count();
            c.Build(editor);
        }));
        EXPECT_EQ(caption.toStdString(), c.Name);
        EXPECT_EQ(pages, c.Simulation ? 2 : 1);
        EXPECT_NE(filter->FCondition.find(c.Expected), std::string::npos) << filter->FCondition;
        // The final check on the text: the filter class itself must be able to parse what the
        // editor wrote.
        EXPECT_TRUE(filter->ResetAndPrepare()) << filter->FCondition;
    }
}

TEST_F(AdvancedEditors, EditingKeepsTheWindowAndLinesAndCancelChangesNothing) {
    TFilter* filter = Registry.FilterByName(CodeSumFilterName);
    const std::string old = "E|0-1\r\nK|YYYYYYY:号码和值:90-130";
    filter->FCondition = old;
    // The last argument false makes the helper cancel. A line is added first, so there is a change
    // that must be thrown away.
    EXPECT_FALSE(EditWith(
        *filter, [](TfrmFltBase* e) { AddPositionLine(e, nullptr, nullptr, nullptr); }, false));
    EXPECT_EQ(filter->FCondition, old);

    QStringList shown;
    // The "E|0-1" line is not among the listed lines; it shows up as the ticked chkCanErr box. The
    // list also proves that the line from the cancelled run is gone.
    ASSERT_TRUE(EditWith(*filter, [&](TfrmFltBase* e) {
        shown = Lines(e);
        EXPECT_TRUE(Child<QCheckBox>(e, "chkCanErr")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(e, "chkCanSupErr")->isHidden());
        AddPositionLine(e, nullptr, nullptr, nullptr);
    }));
    EXPECT_EQ(shown, QStringList{"K|YYYYYYY:号码和值:90-130"});
    // On confirming, the "E|" line goes back to the front, the old line is kept as it was and the
    // new one is appended.
    EXPECT_EQ(filter->FCondition, old + "\r\nK|YYYYYYY:号码和值:28-180");
}

TEST_F(AdvancedEditors, RowButtonOfTheFilterTabsOpensTheEditor) {
    QTabWidget tabs;
    QWidget footer;
    TFilterPanel panel(*Workspace, Hooks, &tabs, &footer);
    int row = 0;
    for (int k = 1; k <= SupFltRowCount; ++k)
        if (std::string(TFilterPanel::SupFltRows()[static_cast<size_t>(k - 1)].Name) ==
            CodeSumFilterName)
            row = k;
    ASSERT_GT(row, 0);
    const QString n = QString::number(row);
    Click(&tabs, ("chkSupFlt" + n).toUtf8().constData());
    WhenModal<TfrmFltBase>([](TfrmFltBase* e) {
        AddPositionLine(e, "号码和值", "90", "130");
        Click(e, "btnOK");
    });
    Click(&tabs, ("btnSupFlt" + n).toUtf8().constData());
    EXPECT_TRUE(Child<QLineEdit>(&tabs, ("edtSupFlt" + n).toUtf8().constData())
                    ->text()
                    .contains("K|YYYYYYY:号码和值:90-130"));
}

TEST_F(AdvancedEditors, LineListCommands) {
    TfrmFltCommFz form(*Workspace, Hooks);
    form.SetKind(0);
    AddPositionLine(&form, nullptr, nullptr, nullptr);
    const QString line = "K|YYYYYYY:奇号个数:0-4";
    ASSERT_EQ(Lines(&form), QStringList{line});

    // A second copy only when the user agrees.
    Prompt.Answers = {TMsgButton::No, TMsgButton::Yes};
    Click(&form, "btnAdd");
    EXPECT_EQ(Prompt.LastText(), SupDuplicateLineText);
    EXPECT_EQ(Lines(&form).size(), 1);
    Click(&form, "btnAdd");
    EXPECT_EQ(Lines(&form), (QStringList{line, line}));
    EXPECT_EQ(Child<QLabel>(&form, "lblFltCountInfo")->text(), "当前序号/总数：2/2");

    // Refusals: no position, a range upside down.
    const size_t messages = Prompt.Messages.size();
    Click(&form, "btnSelectFirst");
    Click(&form, "btnAdd");
    EXPECT_EQ(Prompt.LastText(), SupBadParamsText);
    Click(&form, "btnSelectFirst");
    Select(&form, "cbxMin", "5");
    Select(&form, "cbxMax", "2");
    Click(&form, "btnReplace");
    EXPECT_EQ(Prompt.LastText(), "对不起，最小范围值不能最大范围值，请重新设置！");
    EXPECT_EQ(Prompt.Messages.size(), messages + 2);
    EXPECT_EQ(Lines(&form).size(), 2);

    // Replace the selected line; delete moves the selection to the new last line.
    Select(&form, "cbxMin", "1");
    Click(&form, "btnReplace");
    EXPECT_EQ(Lines(&form), (QStringList{line, "K|YYYYYYY:奇号个数:1-2"}));
    Click(&form, "btnDelete");
    EXPECT_EQ(Lines(&form), QStringList{line});
    EXPECT_EQ(Child<QListWidget>(&form, "lstFilter")->currentRow(), 0);
    Click(&form, "btnDeleteAll");
    EXPECT_TRUE(Lines(&form).isEmpty());
    EXPECT_EQ(Child<QLabel>(&form, "lblFltCountInfo")->text(), "当前序号/总数：0/0");

    // "全加 =>": one line per attribute of the kind with the chosen positions and range.
    Click(&form, "RzButton2");
    const QStringList all = Lines(&form);
    ASSERT_EQ(all.size(), static_cast<int>(TCodeCountFilter::KindAttributes(0).size()));
    EXPECT_EQ(all.last(), "K|YYYYYYY:尾数2路个数:1-2");
    form.SetKind(3);
    EXPECT_TRUE(Child<QPushButton>(&form, "RzButton2")->isHidden());
}

TEST_F(AdvancedEditors, PopupCommandsChangeActionsAndImportLines) {
    TfrmFltCommFz form(*Workspace, Hooks);
    form.SetKind(1);
    form.SetCondition("K|YYYYYYY:号码和值:90-130;G0:AC值;D|YYnnnnn:号码和值:1-2");
    Child<QListWidget>(&form, "lstFilter")->selectAll();
    form.findChild<QAction*>("mnuToDelete")->trigger();
    EXPECT_EQ(form.LineList(),
              (QStringList{"D|YYYYYYY:号码和值:90-130", "G0:AC值", "D|YYnnnnn:号码和值:1-2"}));
    form.findChild<QAction*>("mnuToKeep")->trigger();
    EXPECT_EQ(form.LineList().first(), "K|YYYYYYY:号码和值:90-130");

    form.findChild<QAction*>("mnuPrevIssueItems")->trigger();
    EXPECT_EQ(Prompt.LastText(), SupUnsupportedOpText);

    const std::filesystem::path file = Home() / "lines.txt";
    std::ofstream(file) << "K|YYYYYYY:号码和值:100-110\r\nK|nnnnnnY:号码和值:20-30\r\n";
    Hooks.FileDialog = [file](QWidget*, const TFileDialogRequest&) -> TFileDialogAnswer {
        return {QString::fromStdString(file.string()), 1};
    };
    form.findChild<QAction*>("mnuImportText")->trigger();
    EXPECT_EQ(form.LineList().size(), 5);
    EXPECT_EQ(form.LineList().last(), "K|nnnnnnY:号码和值:20-30");
}

TEST_F(AdvancedEditors, SelectedLineLoadsBackIntoTheControls) {
    TfrmFltCommFz count(*Workspace, Hooks);
    count.SetKind(0);
    TfrmFltCommFz sum(*Workspace, Hooks);
    sum.SetKind(1);
    TfrmFltInherit inherit(*Workspace, Hooks);
    TfrmFltHisItem history(*Workspace, Hooks);
    const struct {
        TfrmSupFltBase* Form;
        QString Line;
    } cases[] = {{&count, "D|YYnnnnn:大号个数:2-2"},
                 {&sum, "K|nnYYYYY:号码和值:90-130"},
                 {&inherit, "D|YnYnYnY:G2JO:3-5"},
                 {&inherit, "K|YYYYYYY:G3ZH:0-7"},
                 {&history, "G1:号码和值"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        c.Form->SetCondition(c.Line);
        auto* list = Child<QListWidget>(c.Form, "lstFilter");
        list->setCurrentRow(list->count() - 1);
        emit list->itemClicked(list->currentItem());
        EXPECT_TRUE(Child<QPushButton>(c.Form, "btnReplace")->isEnabled());
        EXPECT_EQ(c.Form->BuildLine(), c.Line);
    }
}

TEST_F(AdvancedEditors, DrawRecordAndHotCodeBodiesRoundTrip) {
    TfrmFltHotCode hot(*Workspace, Hooks);
    hot.SetCondition("LWR:30;WH:2-3;LH:0-1");
    EXPECT_FALSE(Child<QCheckBox>(&hot, "chkCode1")->isChecked());
    EXPECT_FALSE(Child<QComboBox>(&hot, "cbxMin1")->isEnabled());
    EXPECT_TRUE(Child<QComboBox>(&hot, "cbxMin2")->isEnabled());
    EXPECT_EQ(hot.GetCondition(), "LWR:30\r\nWH:2-3\r\nLH:0-1\r\n");
    hot.show();
    // Every number of the game is hot, warm or cold.
    QStringList numbers;
    for (const char* box : {"edtHotCode", "edtWarmCode", "edtCoolCode"})
        numbers << Child<QLineEdit>(&hot, box)->text().split(' ', Qt::SkipEmptyParts);
    EXPECT_EQ(numbers.size(), Workspace->CurrentLottery().RuleA.CodeMax);
    EXPECT_FALSE(Child<QPushButton>(&hot, "btnSave")->isVisible());

    TfrmFltKjRecord record(*Workspace, Hooks);
    auto* first = Child<QComboBox>(&record, "cbxIssueMin");
    ASSERT_GT(first->count(), 3);
    EXPECT_EQ(Child<QComboBox>(&record, "cbxIssueMax")->currentText().toStdString(),
              Workspace->CurrentIssue());
    const QString body = first->itemText(3) + "-" + first->itemText(1) + ";D2;D5;";
    record.SetCondition("E|0-2\r\n" + body);
    EXPECT_TRUE(Child<QCheckBox>(&record, "chkDis2")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(&record, "chkDis0")->isChecked());
    EXPECT_EQ(record.GetCondition(), "E|0-2\r\n" + body);
    record.show();
    EXPECT_EQ(Child<QTableWidget>(&record, "dbgKJHis")->rowCount(), 3);
}

TEST_F(AdvancedEditors, SimulationRunsTheEditedLines) {
    TfrmFltCommFz form(*Workspace, Hooks);
    form.SetKind(1);
    form.SetCondition("K|YYYYYYY:号码和值:90-130");
    form.show();
    auto* chip = Child<QLineEdit>(&form, "edtAChip");
    const struct {
        const char* Ticket;
        const char* Times;
        const char* Result;
    } cases[] = {{"01 02 03 04 05 06 07", "1", "滤除"}, {"10 12 15 18 20 22 25", "0", "保留"}};
    for (const auto& c : cases) {
        chip->setText(c.Ticket);
        Click(&form, "btnFltValidate");
        EXPECT_EQ(Child<QLabel>(&form, "lblFltTimes")->text(), c.Times) << c.Ticket;
        EXPECT_EQ(Child<QLabel>(&form, "lblFltResult")->text(), c.Result) << c.Ticket;
    }
    auto* list = Child<QListWidget>(&form, "lstFltValidate");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
              "10 12 15 18 20 22 25 - 号码和值过滤 - K|YYYYYYY:号码和值:90-130 - 122");
}

TEST_F(AdvancedEditors, AssistantButtonsWaitForTheirWindowsAndTheBatchAideUpdatesLines) {
    {
        TfrmFltCommFz form(*Workspace, Hooks);
        EXPECT_FALSE(Child<QPushButton>(&form, "btnBatFltAide")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(&form, "RzButton1")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(&form, "btnHisFlt")->isEnabled());
    }
    Hooks.EditorAssistants.BatchAide = [](QWidget*, TBatFltSet& set) {
        set.Samples = {"01 02 03 04 05 06 07", "02 03 04 05 06 07 08"};
        set.CoverageRate = 10000;
        return true;
    };
    TfrmFltCommFz form(*Workspace, Hooks);
    form.SetKind(1);
    Click(&form, "btnBatFltAide");
    EXPECT_EQ(Prompt.LastText(), SupEmptyConditionText);
    form.SetCondition("K|YYYYYYY:号码和值:90-130");
    Click(&form, "btnBatFltAide");
    EXPECT_EQ(form.LineList(), QStringList{"K|YYYYYYY:号码和值:28-35"});
    EXPECT_EQ(Prompt.LastText(), BatchAideDoneText(1));
}

// "调出" reads the value "保存过滤设置" writes (the own window, then ";" and 0x07 for each
// line break): every line is read at its own positions and "保存" writes the same value back,
// however often it goes round through the editor, "确定" and the registry.
TEST_F(AdvancedEditors, LoadingTheOneLineFormKeepsEveryLine) {
    const std::string value = "E|3-7;\x07K|YYYNNNN:号码和值:30-60;\x07"
                              "D|YYYYYYY:号码和值:100-120";
    const std::filesystem::path file = Home() / "sum.flt";
    TFilterFactory saved(*Workspace, Workspace->FilterClasses());
    saved.FilterByName(CodeSumFilterName)->FCondition = FromOneLine(value);
    ASSERT_TRUE(saved.SaveToFile(file));
    const QString path = QString::fromStdString(file.string());
    TFilter& filter = *Registry.FilterByName(CodeSumFilterName);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(EditWith(filter, [&](TfrmFltBase* editor) {
            ASSERT_TRUE(editor->LoadFrom(path));
            EXPECT_EQ(Lines(editor),
                      (QStringList{"K|YYYNNNN:号码和值:30-60", "D|YYYYYYY:号码和值:100-120"}));
            ASSERT_TRUE(editor->SaveTo(path));
        }));
        EXPECT_EQ(TExtIniFile(file).ReadString("过滤", CodeSumFilterName, ""), value);
        EXPECT_EQ(ToOneLine(filter.FCondition), value);
        // "保存方案" of the confirmed condition.
        saved.FilterByName(CodeSumFilterName)->FCondition = filter.FCondition;
        ASSERT_TRUE(saved.SaveToFile(file));
        EXPECT_EQ(TExtIniFile(file).ReadString("过滤", CodeSumFilterName, ""), value);
    }
    // The first body line is read from the first position: 01 + 02 + 03.
    ASSERT_TRUE(filter.ResetAndPrepare());
    CurTicket() = TLtcResult::TextToNumbers("01 02 03 04 05 06 07");
    TDebugResult result;
    filter.DebugTicket("01 02 03 04 05 06 07", true, result);
    ASSERT_EQ(result.Items.size(), 2u);
    EXPECT_EQ(result.Items[0].Value, "6");
}

TEST(ShotCountFrame, TicksByTextRangeAndInversion) {
    TfraShotCount frame;
    EXPECT_EQ(frame.TickedText(), "");
    frame.SetTickedText("0,3");
    EXPECT_EQ(frame.TickedText(), "0,3");
    frame.TickRange(2, 4);
    // A range replaces the earlier ticks, so 0 is gone. Inverting 2, 3, 4 over the eight boxes 0
    // to 7 then leaves 0, 1, 5, 6, 7.
    EXPECT_EQ(frame.TickedText(), "2,3,4");
    frame.InvertAll();
    EXPECT_EQ(frame.TickedText(), "0,1,5,6,7");
    frame.SelectAll();
    EXPECT_EQ(frame.TickedText(), "0,1,2,3,4,5,6,7");
}
