// The editors of the position, remainder, section, pair, companion, grade and feature
// filters, opened from their rows of the filter tabs, and the history condition generator.
#include "AdvancedUiFixture.h"

#include "core/shell/SystemOptions.h"
#include "ui/filters/FilterPanel.h"
#include "ui/filters/advanced/frmFltCodeGrade.h"
#include "ui/filters/advanced/frmFltFree.h"
#include "ui/filters/advanced/frmHisCondBase.h"
#include "ui/filters/advanced/frmSupFltBase.h"
#include "ui/tickets/fraChipCode.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

using namespace jdx;
using namespace jdx::ui;

namespace {

// Adds ways to tick list items by their text, choose numbers on the chip panel and find a filter's
// row by its name, so the cases can be written in the words the editors show.
class AdvancedEditors2 : public test::AdvancedUiTest {
protected:
    // Ticks the items of a check list whose text is one of texts.
    static void TickItems(QWidget* root, const char* list, const QStringList& texts) {
        // A text that matches no item is passed over without a failure; it shows up later, as a
        // difference in the condition line.
        auto* widget = Child<QListWidget>(root, list);
        ASSERT_NE(widget, nullptr) << list;
        for (int i = 0; i < widget->count(); ++i)
            if (texts.contains(widget->item(i)->text()))
                widget->item(i)->setCheckState(Qt::Checked);
    }
    static void SelectNumbers(QWidget* root, const QString& numbers) {
        auto* panel = Child<TfraChipCode>(root, "fraChipCode1");
        ASSERT_NE(panel, nullptr);
        panel->SetSelected(numbers);
    }
    // Rows count from 1, as in the control names chkSupFlt1 and btnSupFlt1, while the table is
    // indexed from 0. The answer 0 means no row has that name.
    static int RowOf(const char* name) {
        for (int k = 1; k <= SupFltRowCount; ++k)
            if (std::string(TFilterPanel::SupFltRows()[static_cast<size_t>(k - 1)].Name) == name)
                return k;
        return 0;
    }
};

// Build works the open editor but leaves the OK button to the test. Expected need only be
// contained in the row's condition, not equal it.
struct TEditorCase {
    const char* Name;
    std::function<void(TfrmFltBase*)> Build;
    std::string Expected;
};

} // namespace

TEST_F(AdvancedEditors2, EveryEditorOpensFromItsRowAndLeavesItsCondition) {
    const TEditorCase cases[] = {
        {"定位过滤",
         [](auto* e) {
             Select(e, "cbxTens1", "0");
             Click(e, "btnAdd");
         },
         "K|0* ** ** ** ** ** **"},
        {"余数过滤",
         [](auto* e) {
             Click(e, "rdgDiv3");
             TickItems(e, "ckgMod", {"0"});
             TickItems(e, "chkValue", {"2", "3"});
             EXPECT_EQ(Child<QLineEdit>(e, "edtCodes")->text().left(8), "03 06 09");
             Click(e, "btnAdd");
         },
         "3/0:2,3"},
        {"号码区间过滤",
         [](auto* e) {
             Click(e, "btnSelectFirst");
             Select(e, "cbxSecMin", "01");
             Select(e, "cbxSecMax", "10");
             Select(e, "cbxMin", "3");
             Select(e, "cbxMax", "7");
             Tick(e, "radDelete");
             Click(e, "btnAdd");
         },
         "D|YYYYYYY:01-10:3-7"},
        {"遗漏区间过滤",
         [](auto* e) {
             Click(e, "btnSelectFirst");
             Select(e, "cbxMin", "2");
             Select(e, "cbxMax", "5");
             Click(e, "btnAdd");
         },
         "K|YYYYYYY:0-8:2-5"},
        {"定位余数过滤",
         [](auto* e) {
             Select(e, "cbxDiv", "3");
             for (int k = 1; k <= 7; ++k)
                 TickItems(e, ("lstMod" + std::to_string(k)).c_str(), {"0"});
             TickItems(e, "chkgrpVal", {"3", "4"});
             Click(e, "btnAdd");
         },
         "K|3/0,0,0,0,0,0,0:3,4"},
        {"数字特征过滤",
         [](auto* e) {
             Tick(e, "rdbDelete");
             Select(e, "cbxChip1", "奇号");
             Select(e, "cbxChip2", "奇号");
             Click(e, "btnAdd");
         },
         "D|数字奇偶特征:11*****"},
        {"号码生克过滤",
         [](auto* e) {
             Select(e, "cbxCodeA", "05");
             Tick(e, "rdbXK");
             SelectNumbers(e, "01 12");
             Click(e, "btnAdd");
         },
         "K|05克01 12"},
        {"号码搭配过滤",
         [](auto* e) {
             Select(e, "cbxCodeA", "05");
             SelectNumbers(e, "01 05 12 23");
             TickItems(e, "chkValue", {"1", "2"});
             Click(e, "btnAdd");
         },
         "05|01 12 23:1,2"},
        {"号码等级和过滤",
         [](auto* e) {
             EXPECT_TRUE(Child<QLineEdit>(e, "edtCode0")->text().startsWith("01 02 03"));
             dynamic_cast<TfrmFltCodeGrade*>(e)->SetGradeNumbers(3, "01 02");
         },
         "2-48|0=03 04 05"},
        {"差值组合过滤",
         [](auto* e) {
             Tick(e, "chkSum1");
             Tick(e, "chkSum2");
             TickItems(e, "chkGrpSub", {"1"});
             Tick(e, "radKeep");
             Click(e, "btnAdd");
         },
         "K|YYnnnnn:VAL=01"},
        {"和值组合过滤",
         [](auto* e) {
             EXPECT_TRUE(Child<QLabel>(e, "lblCaption")->text().contains("之和"));
             Tick(e, "chkSum6");
             Tick(e, "chkSum7");
             TickItems(e, "chkGrpSub", {"57"});
             Click(e, "btnAdd");
         },
         "D|nnnnnYY:VAL=57"},
    };
    QTabWidget tabs;
    QWidget footer;
    TFilterPanel panel(*Workspace, Hooks, &tabs, &footer);
    for (const TEditorCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const int row = RowOf(c.Name);
        ASSERT_GT(row, 0);
        const QByteArray n = QByteArray::number(row);
        Click(&tabs, "chkSupFlt" + n);
        QString caption;
        int pages = 0;
        WhenModal<TfrmFltBase>([&](TfrmFltBase* e) {
            caption = e->windowTitle();
            pages = Child<QTabWidget>(e, "pageFlt")->count();
            c.Build(e);
            Click(e, "btnOK");
        });
        Click(&tabs, "btnSupFlt" + n);
        EXPECT_EQ(caption.toStdString(), c.Name);
        EXPECT_EQ(pages, 2);
        const QString shown = Child<QLineEdit>(&tabs, "edtSupFlt" + n)->text();
        EXPECT_TRUE(shown.contains(QString::fromStdString(c.Expected))) << shown.toStdString();
        TFilter* filter = Registry.FilterByName(c.Name);
        filter->FCondition = shown.toStdString();
        EXPECT_TRUE(filter->ResetAndPrepare()) << filter->FCondition;
    }
}

TEST_F(AdvancedEditors2, EditorsLoadTheLinesTheyWrite) {
    // The lines include the awkward forms: position marks with gaps, a three-digit bound, empty
    // remainder slots, and 13 under divisor 4, which stands for remainders 1 and 3.
    const struct {
        const char* Name;
        const char* Line;
    } cases[] = {
        {"定位过滤", "D|*3 1* ** ** ** ** **"},  {"余数过滤", "5/1,4:0,1"},
        {"号码区间过滤", "K|YnYnnnn:05-12:1-2"}, {"遗漏区间过滤", "D|YYYYYYY:10-120:3-7"},
        {"定位余数过滤", "D|4/0,13,,2,,,0:1,2"}, {"数字特征过滤", "K|数字012路特征:2*1**0*"},
        {"号码生克过滤", "D|07生01 30"},         {"号码搭配过滤", "09|03 04 10:0,2"},
        {"差值组合过滤", "D|nYYnnnn:VAL=03,11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFilter* filter = Registry.FilterByName(c.Name);
        filter->FCondition = "";
        ASSERT_TRUE(EditWith(*filter, [&](TfrmFltBase* e) {
            auto* editor = dynamic_cast<TfrmSupFltBase*>(e);
            ASSERT_NE(editor, nullptr);
            // The line is loaded into the controls and built again from them, so any part the
            // controls fail to hold shows as a difference.
            editor->LoadLine(c.Line);
            EXPECT_EQ(editor->BuildLine().toStdString(), c.Line);
        }));
    }
    TFilter* grade = Registry.FilterByName("号码等级和过滤");
    // All ten grades are written out, the empty ones too, as in 2=. Confirming without a change
    // must give back the same text.
    grade->FCondition = "3-20|0=05 06,1=01 02,2=,3=,4=,5=,6=,7=,8=,9=03 04";
    const std::string kept = grade->FCondition;
    ASSERT_TRUE(EditWith(*grade, [](TfrmFltBase*) {}));
    EXPECT_EQ(grade->FCondition, kept);
}

TEST_F(AdvancedEditors2, HistoryGenerationAppendsPositionPatternsOnce) {
    TFilter* filter = Registry.FilterByName("定位过滤");
    filter->FCondition = "";
    QString draw;
    int rows = 0;
    ASSERT_TRUE(EditWith(*filter, [&](TfrmFltBase* e) {
        // Delete is chosen in the editor before the generator opens, and the generated line
        // carries its D.
        Tick(e, "radDelete");
        // A second handler is set while the editor is open, since the generator is a modal dialog
        // on top of it.
        WhenModal<TfmHisCondDisComb>([&](TfmHisCondDisComb* d) {
            auto* list = Child<QTreeWidget>(d, "lvwRec");
            rows = list->topLevelItemCount();
            ASSERT_GT(rows, 0);
            list->topLevelItem(0)->setCheckState(0, Qt::Checked);
            draw = list->topLevelItem(0)->text(1);
            // chkValue is looked up inside ShotCount21, not in the whole dialog. Its first two
            // items stand for the first two positions of the draw.
            auto* positions = Child<QListWidget>(Child<QWidget>(d, "ShotCount21"), "chkValue");
            positions->item(0)->setCheckState(Qt::Checked);
            positions->item(1)->setCheckState(Qt::Checked);
            Click(d, "rdbCodemw1");
            Click(d, "btnCreateFlt");
            // The second click makes the same patterns again, and the count below shows that they
            // are not added twice.
            Click(d, "btnCreateFlt");
            EXPECT_EQ(Child<QListWidget>(d, "lstFilter")->count(), 2);
            Click(d, "btnOK");
        });
        Click(e, "RzButton1");
        EXPECT_EQ(Lines(e).size(), 1);
    }));
    EXPECT_EQ(rows, 30);
    const QStringList numbers = draw.split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(numbers.size(), 7);
    // Only the units digits of the first two numbers are kept: a draw starting 03 12 gives D|*3 *2
    // and five wildcard positions.
    EXPECT_EQ(filter->FCondition,
              ("D|*" + numbers[0].right(1) + " *" + numbers[1].right(1) + " ** ** ** ** **")
                  .toStdString());
}

TEST_F(AdvancedEditors2, HistoryGenerationAsksThePairEditor) {
    TFilter* filter = Registry.FilterByName("差值组合过滤");
    filter->FCondition = "";
    ASSERT_TRUE(EditWith(*filter, [&](TfrmFltBase* e) {
        WhenModal<TfrmHisCondFace>([&](TfrmHisCondFace* d) {
            Click(d, "btnOK"); // nothing generated yet: refused, the dialog stays
            EXPECT_EQ(Prompt.LastText(), "对不起，生成的过滤条件为空！");
            // With no draw ticked, generating is refused with a message of its own.
            Click(d, "btnCreateFlt");
            EXPECT_EQ(Prompt.LastText(), "对不起，请至少选择一期开奖号码！");
            Click(d, "btnCheckAll");
            Child<QTabWidget>(d, "cxPageControl1")->setCurrentIndex(1);
            Select(d, "cbxRedCount", "2");
            Click(d, "btnCreateFlt");
            // Each of the 30 draws gives six lines, as many as there are neighbouring pairs among
            // seven positions.
            EXPECT_EQ(Child<QListWidget>(d, "lstFilter")->count(), 30 * 6);
            Click(d, "btnOK");
        });
        Click(e, "RzButton2");
        EXPECT_FALSE(Lines(e).isEmpty());
    }));
    // The value after VAL= depends on the draws, so only the fixed start of the condition is
    // compared.
    EXPECT_TRUE(filter->FCondition.starts_with("D|YYnnnnn:VAL=")) << filter->FCondition;
    EXPECT_TRUE(filter->ResetAndPrepare());
}

TEST_F(AdvancedEditors2, PositionPatternsImportedFromTicketFiles) {
    const std::filesystem::path file = Home() / "tickets.txt";
    std::ofstream(file) << "01 02 03 04 05 06 07\r\n123\r\n03 11 18 24 25\r\n";
    Hooks.FileDialog = [file](QWidget*, const TFileDialogRequest&) -> TFileDialogAnswer {
        return {QString::fromStdString(file.string()), 1};
    };
    TfrmFltFree form(*Workspace, Hooks);
    form.findChild<QRadioButton*>("radDelete")->setChecked(true);
    Click(&form, "RzButton2");
    Hooks.FileDialog = nullptr;
    // A line longer than the position count keeps its first 3k - 1 characters, padded with
    // "*"; a shorter one puts its characters in the units places.
    EXPECT_EQ(form.LineList(), (QStringList{"D|01 02 03 04 05 06 07", "D|*1 *2 *3 ** ** ** **",
                                            "D|03 11 18 24 25******"}));
}

TEST_F(AdvancedEditors2, HistoryGenerationWritesFeaturePatternsOfTheChosenKind) {
    TFilter* filter = Registry.FilterByName("数字特征过滤");
    filter->FCondition = "";
    QString draw;
    ASSERT_TRUE(EditWith(*filter, [&](TfrmFltBase* e) {
        // The kind is picked before the generator opens, because the generated line carries its
        // name.
        Select(e, "cbxFltType", "数字012路特征");
        WhenModal<TFmHisCondEigen>([&](TFmHisCondEigen* d) {
            auto* list = Child<QTreeWidget>(d, "lvwRec");
            list->topLevelItem(0)->setCheckState(0, Qt::Checked);
            draw = list->topLevelItem(0)->text(1);
            Child<QTabWidget>(d, "cxPageControl1")->setCurrentIndex(1);
            // Seven covers every position, so the one ticked draw yields a single line without
            // wildcards.
            Select(d, "cbxRedCount", "7");
            Click(d, "btnCreateFlt");
            Click(d, "btnOK");
        });
        Click(e, "RzButton1");
    }));
    // The expected digits are worked out from the draw itself: 01 05 09 would give 1 2 0.
    QString feature;
    for (const QString& number : draw.split(' ', Qt::SkipEmptyParts))
        feature += QString::number(number.toInt() % 3);
    EXPECT_EQ(filter->FCondition, ("K|数字012路特征:" + feature).toStdString());
    EXPECT_TRUE(filter->ResetAndPrepare());
}

TEST_F(AdvancedEditors2, TypedDrawsImportOnlySingleTickets) {
    const std::filesystem::path file = Home() / "draws.txt";
    std::ofstream(file) << "01 02 03 04 05 06 07\r\n01 02 03\r\n11 12 13 14 15 16 17\r\n";
    Hooks.FileDialog = [file](QWidget*, const TFileDialogRequest&) -> TFileDialogAnswer {
        return {QString::fromStdString(file.string()), 1};
    };
    TfmHisCondDisComb dialog(*Workspace, Hooks);
    dialog.FPrefix = "K|";
    Click(&dialog, "btnLoadChip");
    auto* typed = Child<QListWidget>(&dialog, "lstChip");
    EXPECT_EQ(typed->count(), 2);
    EXPECT_EQ(Prompt.LastText(), "文件导入完毕，本次共导入合法单式结果 2 条！");
    // Asked whether to clear first: "是" empties the list before the new lines come in.
    Prompt.Answers.push_back(TMsgButton::Yes);
    Click(&dialog, "btnLoadChip");
    EXPECT_EQ(typed->count(), 2);
    Prompt.Answers.push_back(TMsgButton::No);
    Click(&dialog, "btnLoadChip");
    EXPECT_EQ(typed->count(), 4);
    Workspace->Settings().WriteInteger("SYSTEM", "ClearFlt4Load", 1);
    Click(&dialog, "btnLoadChip");
    EXPECT_EQ(typed->count(), 2);
    Hooks.FileDialog = nullptr;

    Child<QTabWidget>(&dialog, "pageChip")->setCurrentIndex(1);
    Click(&dialog, "btnCheckAll");
    Click(&dialog, "btnCreateFlt");
    auto* result = Child<QListWidget>(&dialog, "lstFilter");
    ASSERT_EQ(result->count(), 2);
    EXPECT_EQ(result->item(1)->text(), "K|** ** ** ** ** ** **");
}
