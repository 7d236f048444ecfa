#include "MainFixture.h"

#include "ui/main/frmChipEdit.h"
#include "ui/main/frmFltCallback.h"
#include "ui/main/frmRandSelect.h"
#include "ui/main/frmResultUnite.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/tickets/fraChipCode.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <fstream>
#include <set>

using namespace jdx;
using namespace jdx::ui;

namespace {

class ResultCommandsTest : public MainFixture {
protected:
    void ShowStore(const std::vector<std::string>& tickets) {
        WriteStore(tickets);
        Main->RefreshResultList();
    }
    QTableWidget* List() { return Find<QTableWidget>("lstResult"); }
    QString Count() { return Find<QLabel>("lblResultCount")->text(); }
};

TEST_F(ResultCommandsTest, DeletingRowsThreeToFiveOfTen) {
    const auto tickets = Tickets(10);
    ShowStore(tickets);
    List()->clearSelection();
    // Rows count from zero, so 2 to 4 are the third to fifth ticket.
    List()->setRangeSelected(QTableWidgetSelectionRange(2, 0, 4, 1), true);
    Trigger("actChipDeleteSelect");
    const auto left = ReadStore();
    ASSERT_EQ(left.size(), 7u);
    // With indexes 2, 3 and 4 gone, the old index 5, the ticket ending in 12, moves up to index 2.
    EXPECT_EQ(left[2], tickets[5]);
    EXPECT_EQ(Count(), "7");
    EXPECT_EQ(List()->item(2, 1)->text().toStdString(), tickets[5]);
    EXPECT_TRUE(Main->Action("actUnDo")->isEnabled());
}

TEST_F(ResultCommandsTest, EditingATicketIntoAnEightNumberCompound) {
    const auto tickets = Tickets(3);
    ShowStore(tickets);
    // Index 1 is the second ticket, the one ending in 08 that the dialog is expected to show.
    List()->setCurrentCell(1, 1);
    OnDialog<TfrmChipEdit>([](TfrmChipEdit* dialog) {
        EXPECT_EQ(dialog->ChipCode()->GetSelected(), "01 02 03 04 05 06 08");
        dialog->ChipCode()->SetSelected("01 02 03 04 05 06 08 09");
        dialog->accept();
    });
    Trigger("actChipEdit");
    const auto after = ReadStore();
    ASSERT_EQ(after.size(), 10u); // 3 - 1 + 8
    EXPECT_EQ(after[0], tickets[0]);
    EXPECT_EQ(after[2], tickets[2]);
    // Eight numbers give C(8,7) = 8 tickets. One stands in the place of the edited ticket and
    // seven follow after the old last one, so the set is gathered from both spots; its size of 8
    // shows that none repeats.
    std::set<std::string> expanded(after.begin() + 3, after.end());
    expanded.insert(after[1]);
    EXPECT_EQ(expanded.size(), 8u);
    // Seven two-digit numbers and six spaces make 20 characters.
    for (const std::string& t : expanded)
        EXPECT_EQ(t.size(), 20u) << t;
    EXPECT_EQ(Count(), "10");
}

TEST_F(ResultCommandsTest, AddingTicketsShowsTheLastPage) {
    ShowStore(Tickets(2));
    OnDialog<TfrmChipEdit>([](TfrmChipEdit* dialog) {
        EXPECT_TRUE(dialog->ChipCode()->GetSelected().isEmpty());
        dialog->ChipCode()->SetSelected("10 11 12 13 14 15 16");
        dialog->accept();
    });
    Trigger("actChipAdd");
    const auto after = ReadStore();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2], "10 11 12 13 14 15 16");
    // The added ticket is the third, so the list has moved its current row to index 2.
    EXPECT_EQ(List()->currentRow(), 2);
}

TEST_F(ResultCommandsTest, AppendingOnlyRepeatsWithNoLeavesTheStore) {
    const auto tickets = Tickets(5);
    ShowStore(tickets);
    const auto source = Home / "again.txt";
    // Both lines are already in the store, as its first and third ticket.
    std::ofstream(source) << "01 02 03 04 05 06 07\r\n01 02 03 04 05 06 09\r\n";
    Files = {source};
    Prompt.Answers = {TMsgButton::No};
    Trigger("actResultAppend");
    // The question is the first message of the command; the last one may be a later report.
    EXPECT_EQ(Prompt.Messages.front().Text, "是否导入重复号码？");
    EXPECT_EQ(ReadStore(), tickets);
    // "是" takes them all.
    Files = {source};
    Prompt.Answers = {TMsgButton::Yes};
    Trigger("actResultAppend");
    // The two repeats are stored a second time: 5 + 2 = 7.
    EXPECT_EQ(ReadStore().size(), 7u);
    EXPECT_EQ(Count(), "7");
}

TEST_F(ResultCommandsTest, RandomSelectionOfTwentyYuanKeepsTen) {
    ShowStore(Tickets(24));
    OnDialog<TfrmRandSelect>([](TfrmRandSelect* dialog) {
        dialog->findChild<QRadioButton*>("rdbMoneyLimit")->setChecked(true);
        dialog->findChild<QLineEdit*>("edtMoney1")->setText("20");
        dialog->findChild<QAbstractButton*>("btnStart")->click();
    });
    Trigger("actRandSelect");
    const auto kept = ReadStore();
    EXPECT_EQ(kept.size(), 10u);
    EXPECT_EQ(Count(), "10");
    EXPECT_NE(Prompt.LastText().find("经随机选注后注数为：10 注"), std::string::npos);
    // The options persist in the dialog's section.
    EXPECT_EQ(Workspace->Settings().ReadString("frmRandSelect", "edtMoney1", ""), "20");
    // A bad amount refuses and keeps the store.
    OnDialog<TfrmRandSelect>([](TfrmRandSelect* dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit*>("edtMoney1")->text(), "20");
        dialog->findChild<QLineEdit*>("edtMoney1")->setText("abc");
        dialog->findChild<QAbstractButton*>("btnStart")->click();
        dialog->reject();
    });
    Trigger("actRandSelect");
    EXPECT_EQ(Prompt.LastText(), "对不起，请正确设置投注金额！");
    EXPECT_EQ(ReadStore(), kept);
}

TEST_F(ResultCommandsTest, RandomSelectionSources) {
    // The fixed seed makes the draws the same in every run of the test.
    std::mt19937_64 random(7);
    const auto make = [] {
        std::vector<std::string> t;
        for (int i = 1; i <= 10; ++i)
            t.push_back(std::to_string(i));
        return t;
    };
    struct Case {
        TfrmRandSelect::TSource Source;
        int64_t N;
        std::vector<std::string> Expected; // empty: only the count is fixed
        size_t Count;
    };
    // Three spread over ten come out as 1, 4 and 7, a step of 10 / 3 = 3 in whole numbers. Asking
    // for 20 of ten keeps all ten, and asking for 0 empties the list.
    const Case cases[] = {
        {TfrmRandSelect::TSource::Spread, 3, {"1", "4", "7"}, 3},
        {TfrmRandSelect::TSource::Spread, 20, {}, 10},
        {TfrmRandSelect::TSource::Odd, 5, {"1", "3", "5", "7", "9"}, 5},
        {TfrmRandSelect::TSource::Even, 5, {"2", "4", "6", "8", "10"}, 5},
        {TfrmRandSelect::TSource::All, 0, {}, 0},
        {TfrmRandSelect::TSource::Spread, 0, {}, 0},
    };
    for (const Case& c : cases) {
        auto tickets = make();
        TRandSelectCommand::Select(tickets, c.N, c.Source, random);
        EXPECT_EQ(tickets.size(), c.Count) << int(c.Source) << " " << c.N;
        if (!c.Expected.empty()) {
            EXPECT_EQ(tickets, c.Expected);
        }
    }
    // Random removals never draw the last ticket while two or more remain.
    for (int run = 0; run < 20; ++run) {
        auto tickets = make();
        // Going from ten tickets to one takes nine removals. Each of them spares the last ticket,
        // so "10" is left whatever the generator draws.
        TRandSelectCommand::Select(tickets, 1, TfrmRandSelect::TSource::All, random);
        EXPECT_EQ(tickets, std::vector<std::string>{"10"});
    }
}

TEST_F(ResultCommandsTest, MergingTheStoreAddedTwice) {
    const auto tickets = Tickets(4);
    ShowStore(tickets);
    OnDialog<TfrmResultUnite>([](TfrmResultUnite* dialog) {
        // Adding the same store twice makes no new tickets but raises the count of each of the
        // four to 2.
        dialog->btnResultClick();
        dialog->btnResultClick();
        dialog->btnUniteClick();
        ASSERT_EQ(dialog->Counts().size(), 4u);
        for (const auto& [ticket, count] : dialog->Counts())
            EXPECT_EQ(count, 2) << ticket;
        auto* grid = dialog->findChild<QTableWidget*>("grdResult");
        EXPECT_EQ(grid->item(0, 2)->text(), "2");
        // A window of 2 to 2 on the counts lets all four tickets through, so the returned result
        // equals the store from the start.
        dialog->findChild<QSpinBox*>("edtMin")->setValue(2);
        dialog->findChild<QSpinBox*>("edtMax")->setValue(2);
        dialog->btnReturnClick();
    });
    Trigger("actResultUnite");
    EXPECT_EQ(ReadStore(), tickets);
    EXPECT_EQ(Count(), "4");
    // One ticket is too few to merge.
    OnDialog<TfrmResultUnite>([this](TfrmResultUnite* dialog) {
        // The store is cut to one ticket while the dialog is already open, so the refusal has to
        // come from the merge button and not from the menu.
        WriteStore({"01 02 03 04 05 06 07"});
        dialog->btnResultClick();
        dialog->findChild<QAbstractButton*>("btnUnite")->click();
        dialog->reject();
    });
    Trigger("actResultUnite");
    EXPECT_EQ(Prompt.LastText(), "当前投注结果小于2注，无法进行合并处理！");
}

TEST_F(ResultCommandsTest, ShrinkReportsBeforeAndAfter) {
    // C(8,7): every pair differs in one number, so level 1 keeps one ticket.
    Find<TfraChipCode>("fraChipCode1")->SetSelected("01 02 03 04 05 06 07 08");
    // The bet writes the eight tickets that the shrink then reads.
    Trigger("actChip");
    Trigger("actResultShrink1");
    EXPECT_EQ(Prompt.LastText(), "缩水处理前：8 注\r\n缩水处理后：1 注");
    EXPECT_EQ(ReadStore().size(), 1u);
    // Without a store the shrink refuses.
    std::filesystem::remove(Store());
    Trigger("actResultShrink2");
    EXPECT_EQ(Prompt.LastText(), "投注结果为空，请先进行投注操作！");
}

TEST_F(ResultCommandsTest, SavedTextLoadsBackAndCopiesLastRowFirst) {
    const auto tickets = Tickets(3);
    ShowStore(tickets);
    const auto text = Home / "saved.txt";
    Files = {text};
    Trigger("actSaveResult");
    EXPECT_EQ(Prompt.LastText(), "投注结果保存成功！");
    // With the store gone, the tickets read below can only come from the saved text.
    std::filesystem::remove(Store());
    Files = {text};
    Trigger("actLoadResult");
    EXPECT_EQ(ReadStore(), tickets);
    EXPECT_EQ(Count(), "3");

    List()->clearSelection();
    List()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    Trigger("mnuCopyResult");
    // The copy runs from the lower selected row up to the first, and each ticket ends in a line
    // break, the last one included.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              tickets[1] + "\r\n" + tickets[0] + "\r\n");

    // A damaged file keeps the store.
    const auto bad = Home / "bad.ssf";
    std::ofstream(bad) << "not a store";
    Files = {bad};
    Trigger("actLoadResult");
    EXPECT_EQ(Prompt.LastText(), "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！");
    EXPECT_EQ(ReadStore(), tickets);
}

TEST_F(ResultCommandsTest, LastDigitsAreExportedOncePerString) {
    // The first two tickets have the same last digits, 1 to 7, and share one exported line; the
    // third ends in 8 and gets its own.
    ShowStore({"01 02 03 04 05 06 07", "11 12 13 14 15 16 17", "01 02 03 04 05 06 08"});
    const auto file = Home / "tails.txt";
    Files = {file};
    Trigger("actResultTail");
    EXPECT_EQ(Prompt.LastText(), "保存投注尾数成功！");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(0, line.find('\r')));
    EXPECT_EQ(lines, (std::vector<std::string>{"1234567", "1234568"}));
}

TEST_F(ResultCommandsTest, CompoundsSplitAndTheCompoundIsRestored) {
    ShowStore({"01 02 03 04 05 06 07 08", "10 11 12 13 14 15 16"});
    Trigger("actResultUnCombine");
    const auto singles = ReadStore();
    // The eight-number compound gives 8 tickets and the plain ticket stays as it is, which makes
    // 9.
    EXPECT_EQ(singles.size(), 9u);
    EXPECT_EQ(Count(), "9");
    Trigger("actChipResultToFs");
    // The restored compound is the union of the numbers in the nine tickets; 09 occurs in none and
    // stays out.
    EXPECT_EQ(Find<TfraChipCode>("fraChipCode1")->GetSelected(),
              "01 02 03 04 05 06 07 08 10 11 12 13 14 15 16");
    // Searching backwards from position 0 can match only at the start, so this fixes the beginning
    // of the message and leaves the rest open.
    EXPECT_EQ(Prompt.LastText().rfind("投注结果还原完毕，结果如下：\r\n\r\n投注复式：01 02", 0), 0u)
        << Prompt.LastText();
}

TEST_F(ResultCommandsTest, ClearAllEmptiesStoreAndList) {
    ShowStore(Tickets(5));
    Workspace->ProjectModified = true;
    Trigger("actChipClear");
    EXPECT_TRUE(ReadStore().empty());
    EXPECT_EQ(Count(), "0");
    EXPECT_TRUE(Main->ResultList()->IsEmptyList());
    EXPECT_FALSE(Workspace->ProjectModified);
}

TEST_F(ResultCommandsTest, RecoveryPutsTickedTicketsBack) {
    ShowStore(Tickets(10));
    WriteStore({"11 12 13 14 15 16 17", "21 22 23 24 25 26 27", "01 12 13 14 15 16 17"},
               Workspace->Home().Work(FltStoreName));
    OnDialog<TfrmFltCallback>([](TfrmFltCallback* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>("lblTotal")->text(), "3");
        dialog->ChipCode()->SetSelected("11 12 13 14 15 16 17 21 22 23 24 25 26 27");
        dialog->btnQuerySelectClick();
        EXPECT_EQ(dialog->findChild<QLabel*>("lblSelect")->text(), "2");
        dialog->btnCallbackClick();
        EXPECT_EQ(dialog->List()->count(), 1);
        dialog->accept();
    });
    Trigger("actFltCallback");
    EXPECT_EQ(ReadStore().size(), 12u);
    EXPECT_EQ(Count(), "12");
    EXPECT_EQ(Prompt.LastText(), "本次总计回收投注数：2注");
}

} // namespace
