#include "ui/lottery/LotteryUiFixture.h"

#include "core/shell/Gbk.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"
#include "ui/shell/frmBase.h"
#include "ui/stats/fraKjSingle.h"
#include "ui/stats/frmShotQuery.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <QTest>

#include <fstream>
#include <iterator>

using namespace jdx;
using namespace jdx::ui;

namespace {

class ShotQuery : public test::LotteryUiTest {
protected:
    void SetUp() override {
        LotteryUiTest::SetUp();
        TStoreWriter writer(Workspace->Home().Work(CurStoreName));
        ASSERT_TRUE(writer.Open());
        for (const char* ticket : {"01 02 03 04 05 06 07", "01 02 03 04 05 09 08",
                                   "11 12 13 14 15 16 17", "01 02 03 04 05 06 08"})
            ASSERT_TRUE(writer.WriteRecord(ticket));
        ASSERT_TRUE(writer.Commit());
    }
    static QString Cell(QTableView* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }
    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ShotQuery, OffersTheLevelsAndTheDrawBoxesOfTheGame) {
    TfrmShotQuery form(*Workspace, Hooks);
    auto* levels = Child<QComboBox>(&form, "cbxFW");
    ASSERT_EQ(levels->count(), 8);
    EXPECT_EQ(levels->itemText(0), "所有奖项");
    EXPECT_EQ(levels->itemText(2), "二等奖");
    auto* frame = Child<QWidget>(&form, "fraKjSingle1");
    EXPECT_EQ(frame->findChildren<QComboBox*>().size(), 8);
    auto* special = Child<QComboBox>(frame, "cbxCode8");
    EXPECT_EQ(special->itemText(0), "**");
    EXPECT_EQ(special->itemText(30), "30");
    // Choosing an issue puts its draw into the boxes.
    auto* issues = Child<QComboBox>(&form, "cbxIssue");
    const int drawn = issues->findText(QString::fromStdString(Workspace->CurrentIssue())) + 1;
    issues->setCurrentIndex(drawn);
    const std::string draw = Workspace->Lottery().GetResultBefore(
        Workspace->CurrentLottery().LotteryID, issues->currentText().toStdString(), 0, true);
    EXPECT_EQ(Child<QComboBox>(frame, "cbxCode1")->currentText().toStdString(), draw.substr(0, 2));
    EXPECT_EQ(special->currentText().toStdString(), draw.substr(draw.size() - 2));
}

TEST_F(ShotQuery, ListsTheWinnersSortsThemAndSavesThemWithByteSeven) {
    TfrmShotQuery form(*Workspace, Hooks);
    form.show();
    form.findChild<TfraKjSingle*>()->SetDrawText("01 02 03 04 05 06 07 + 08");
    const QString message = form.btnQueryClick();
    EXPECT_EQ(message, "本次查询结果如下：\r\n\r\n一等奖  1 个，共 0 元\r\n"
                       "二等奖  1 个，共 0 元\r\n四等奖  1 个，共 200 元\r\n");
    ASSERT_EQ(Prompt.Messages.size(), 1u);
    EXPECT_EQ(Prompt.Messages[0].Text, message.toStdString());
    EXPECT_FALSE(Child<QLabel>(&form, "stpInfo")->text().isEmpty());
    auto* grid = Child<QTableView>(&form, "grdResult");
    const QStringList titles = {"序号", "投注号码", "中奖奖项", "奖项等级", "奖金(元)"};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(Cell(grid, 0, 0), "1");
    EXPECT_EQ(Cell(grid, 1, 1), "01 02 03 04 05 09 08");
    // By prize amount, largest first: the fourth level leads.
    grid->sortByColumn(4, Qt::DescendingOrder);
    EXPECT_EQ(Cell(grid, 0, 2), "四等奖");

    const auto file = Home() / "won.txt";
    Hooks.FileDialog = [&](QWidget*, const TFileDialogRequest& request) {
        EXPECT_TRUE(request.FileName.endsWith("中奖查询结果"));
        return TFileDialogAnswer{QString::fromStdString(file.string())};
    };
    form.btnSaveClick();
    Hooks.FileDialog = nullptr;
    // In grid order: the fourth level first.
    EXPECT_EQ(Bytes(file).substr(0, 35), EncodeFileText("2\x07"
                                                        "01 02 03 04 05 09 08\x07四等奖\x07"
                                                        "200\r\n"));
}

TEST_F(ShotQuery, TheFirstPrizeOfAnIssueIsWhatTheIssueStores) {
    // The newest draw whose first prize was won.
    TLotIssueInfo won;
    for (const TLotIssueInfo& row :
         Workspace->Lottery().LoadAllIssues(Workspace->CurrentLottery().LotteryID))
        if (!row.ResultA1.empty() && row.Bonus1 > 0) {
            won = row;
            break;
        }
    ASSERT_FALSE(won.Issue.empty());
    TStoreWriter writer(Workspace->Home().Work(CurStoreName));
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.WriteRecord(won.ResultA1));
    ASSERT_TRUE(writer.Commit());
    TfrmShotQuery form(*Workspace, Hooks);
    form.show();
    auto* issues = Child<QComboBox>(&form, "cbxIssue");
    issues->setCurrentIndex(issues->findText(QString::fromStdString(won.Issue)));
    EXPECT_EQ(form.btnQueryClick().toStdString(), "本次查询结果如下：\r\n\r\n一等奖  1 个，共 " +
                                                      std::to_string(won.Bonus1) + " 元\r\n");
}

TEST_F(ShotQuery, ASingleLevelAndAnEmptyResult) {
    TfrmShotQuery form(*Workspace, Hooks);
    form.show();
    form.findChild<TfraKjSingle*>()->SetDrawText("01 02 03 04 05 06 07 + 08");
    Child<QComboBox>(&form, "cbxFW")->setCurrentIndex(7); // 七等奖: no ticket
    EXPECT_EQ(form.btnQueryClick(), "本次查询没有找到符合您的查询条件的投注！");
    form.btnSaveClick();
    EXPECT_EQ(Prompt.Messages.back().Text, "对不起，查询结果为空！");
}

TEST_F(ShotQuery, TheLastDrawComesBackWhenTheDialogOpensAgain) {
    {
        TfrmShotQuery form(*Workspace, Hooks);
        form.show();
        form.findChild<TfraKjSingle*>()->SetDrawText("03 ** 09 12 18 22 30 + 08");
        form.reject();
    }
    EXPECT_EQ(Workspace->Settings().ReadString("frmShotQuery", "LastChip", ""),
              "03 ** 09 12 18 22 30 + 08");
    TfrmShotQuery again(*Workspace, Hooks);
    again.show();
    EXPECT_EQ(again.findChild<TfraKjSingle*>()->DrawCode(), "03 ** 09 12 18 22 30 + 08");
}

// Inherits the four-ticket store, which the test replaces with the expanded compound: ten numbers
// hold C(10,7) = 120 combinations of seven.
class DISABLED_ShotQueryScreenshot : public ShotQuery {};

// Written only on request:
//   test_ui_stats --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
TEST_F(DISABLED_ShotQueryScreenshot, PrizeCheck) {
    TStoreWriter writer(Workspace->Home().Work(CurStoreName));
    ASSERT_TRUE(writer.Open());
    TLtcResult::ExpandCompound("01 02 03 04 05 06 07 08 09 10", writer, 7);
    ASSERT_TRUE(writer.Commit());
    TfrmShotQuery form(*Workspace, Hooks);
    form.show();
    form.findChild<TfraKjSingle*>()->SetDrawText("01 02 03 04 05 06 07 + 08");
    form.btnQueryClick();
    QTest::qWait(200);
    const QString dir = qEnvironmentVariableIsEmpty("JDX_SHOT_DIR")
                            ? QString(".")
                            : qEnvironmentVariable("JDX_SHOT_DIR");
    EXPECT_TRUE(form.grab().save(dir + "/prize-check.png"));
}

} // namespace
