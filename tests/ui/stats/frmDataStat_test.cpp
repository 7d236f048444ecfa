#include "ui/lottery/LotteryUiFixture.h"

#include "core/lottery/dmLotteryStat.h"
#include "core/shell/TextUtil.h"
#include "ui/shell/frmMain.h"
#include "ui/stats/StatCommands.h"
#include "ui/stats/frmDataStat.h"
#include "ui/stats/frmStat.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>
#include <QTreeWidget>

using namespace jdx;
using namespace jdx::ui;

namespace {

class DataStat : public test::LotteryUiTest {
protected:
    // Sum of one column of the statistics list.
    static int ColumnSum(QTableWidget* list, int column) {
        int sum = 0;
        for (int r = 0; r < list->rowCount(); ++r)
            sum += list->item(r, column)->text().toInt();
        return sum;
    }
    // The drawn issues of the current lottery in [from, to].
    int DrawnIn(const std::string& from, const std::string& to) {
        int count = 0;
        for (const TLotIssueInfo& issue :
             Workspace->Lottery().LoadIssues(Workspace->CurrentLottery().LotteryID, from, to))
            count += Trim(issue.ResultA1).empty() ? 0 : 1;
        return count;
    }
};

} // namespace

TEST_F(DataStat, ListsEveryValueOfTheChosenAttributeOverTheDefaultRange) {
    TfrmDataStat form(*Workspace);
    form.show();
    auto* tree = Child<QTreeWidget>(&form, "tvwStat");
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    const struct {
        const char* Caption;
        int Leaves;
    } groups[] = {{"常规号码遗漏", 2}, {"号码和值遗漏", 3}, {"号码特征遗漏", 7}};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(tree->topLevelItem(g)->text(0), groups[g].Caption);
        EXPECT_EQ(tree->topLevelItem(g)->childCount(), groups[g].Leaves);
    }

    // The default range: DefaultIssues issues ending before the issue on sale.
    auto* from = Child<QComboBox>(&form, "cbxFrom");
    auto* to = Child<QComboBox>(&form, "cbxTo");
    EXPECT_EQ(to->currentIndex(),
              to->findText(QString::fromStdString(Workspace->CurrentIssue())) + 1);
    EXPECT_EQ(from->currentIndex(), to->currentIndex() + 29);
    const int drawn = DrawnIn(from->currentText().toStdString(), to->currentText().toStdString());
    ASSERT_GT(drawn, 0);

    // A group node shows its first leaf: one row per number, seven hits per draw.
    auto* list = Child<QTableWidget>(&form, "lvwStat");
    ASSERT_TRUE(form.StatNode(tree->topLevelItem(0)));
    EXPECT_EQ(tree->currentItem()->text(0), "单号遗漏");
    EXPECT_EQ(list->columnCount(), 10);
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "单号遗漏");
    EXPECT_EQ(list->horizontalHeaderItem(9)->text(), "全期遗漏");
    ASSERT_EQ(list->rowCount(), Workspace->CurrentLottery().RuleA.CodeMax);
    EXPECT_EQ(list->item(0, 1)->text(), "01");
    EXPECT_EQ(ColumnSum(list, 2), 7 * drawn);

    // A count attribute: each draw has exactly one value.
    QTreeWidgetItem* odd = tree->topLevelItem(2)->child(0);
    ASSERT_EQ(odd->text(0), "奇号个数");
    tree->setCurrentItem(odd);
    form.btnStatClick();
    EXPECT_EQ(list->rowCount(), 8);
    EXPECT_EQ(ColumnSum(list, 2), drawn);
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(DataStat, EmptyRangeReportsTheFailure) {
    TfrmDataStat form(*Workspace);
    form.show();
    auto* from = Child<QComboBox>(&form, "cbxFrom");
    auto* to = Child<QComboBox>(&form, "cbxTo");
    // From the newest issue up to the oldest: no issue lies in between.
    from->setCurrentIndex(0);
    to->setCurrentIndex(to->count() - 1);
    EXPECT_FALSE(form.StatNode(Child<QTreeWidget>(&form, "tvwStat")->topLevelItem(1)));
    EXPECT_EQ(Prompt.LastText(), StatFailedText);
}

TEST_F(DataStat, RebuildCommandAsksAndReportsTheEnd) {
    Prompt.Answers = {TMsgButton::No};
    EXPECT_FALSE(RunDataStatRebuild(*Workspace));
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.LastText(), StatRebuildAskText);

    Prompt.Answers = {TMsgButton::Yes};
    EXPECT_TRUE(RunDataStatRebuild(*Workspace));
    EXPECT_EQ(Prompt.LastText(), StatRebuildDoneText);
    TNumberCounts miss{};
    TdmLotteryStat(*Workspace)
        .ReadStatMiss(Workspace->Lottery().GetPrevIssue(Workspace->CurrentLottery().LotteryID,
                                                        Workspace->CurrentIssue()),
                      miss);
    EXPECT_GT(std::count(miss.begin(), miss.end(), 0), 0); // the last draw's numbers
    EXPECT_GT(*std::max_element(miss.begin(), miss.end()), 0);
}

TEST_F(DataStat, MainWindowCommandsOpenOneWindow) {
    TfrmMain main(*Workspace, Hooks, false);
    InstallStatCommands(main);
    EXPECT_TRUE(main.Action("actDataStat")->isEnabled());
    // The toolbar's "数据统计" opens the omission statistics, once.
    main.Action("actDataMissStat")->trigger();
    main.Action("actDataMissStat")->trigger();
    const auto own = main.findChildren<TfrmDataStat*>();
    ASSERT_EQ(own.size(), 1);
    EXPECT_TRUE(own.front()->isVisible());
    EXPECT_FALSE(own.front()->isModal());

    main.Action("actDataStatView")->trigger();
    main.Action("actDataStatView")->trigger();
    const auto windows = main.findChildren<TfrmKJStat*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isVisible());
    EXPECT_FALSE(windows.front()->isModal());
    EXPECT_EQ(windows.front()->windowTitle(), "开奖数据分析");

    // The omission statistics open from its side bar, once.
    Click(windows.front(), "btnMissStat");
    Click(windows.front(), "btnMissStat");
    const auto omissions = windows.front()->findChildren<TfrmDataStat*>();
    ASSERT_EQ(omissions.size(), 1);
    EXPECT_EQ(omissions.front()->windowTitle(), "数据统计");
}

TEST_F(DataStat, TheoryColumnIsTheShareOfAllTicketsAndCellsAreNotElided) {
    TfrmDataStat form(*Workspace);
    form.show();
    auto* tree = Child<QTreeWidget>(&form, "tvwStat");
    ASSERT_TRUE(form.StatNode(tree->topLevelItem(0)));
    auto* list = Child<QTableWidget>(&form, "lvwStat");
    EXPECT_NEAR(list->item(0, 4)->text().toDouble(), 700.0 / 30, 1e-9); // 7 of 30
    for (int c = 0; c < list->columnCount(); ++c)
        for (int r = 0; r < list->rowCount(); ++r) {
            QTableWidgetItem* item = list->item(r, c);
            EXPECT_EQ(item->toolTip(), item->text());
            EXPECT_GE(list->columnWidth(c), list->fontMetrics().horizontalAdvance(item->text()))
                << r << " " << c;
        }
}
