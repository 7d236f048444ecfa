// "历史回测": the window opens on the last 100 drawn issues, runs the command, fills the table
// and the chart, sorts by a number column, saves the CSV and the PDF, and names its controls.
#include "ui/lottery/LotteryUiFixture.h"

#include "core/filters/advanced/AdvancedFilters.h"
#include "core/shell/AtomicFile.h"
#include "support/StoreBytes.h"
#include "support/WidgetShot.h"
#include "ui/filters/frmBacktest.h"

#include <QAbstractSpinBox>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QTableWidget>

using namespace jdx;
using namespace jdx::ui;

namespace {

class Backtest : public test::LotteryUiTest {
protected:
    void SetUp() override {
        LotteryUiTest::SetUp();
        RegisterAdvancedFilters(Workspace->FilterClasses());
        Plan = Home() / "plan.byp";
        ASSERT_TRUE(AtomicWriteFile(
            Plan, "[投注]\r\n彩票期号=2026152\r\n投注复式=01 03 05 08 11 14 16 19 22 25 28\r\n"
                  "投注方式=全排列\r\n[过滤]\r\n常用过滤=奇号个数:2-5;号码和值:60-160;\r\n"
                  "冷温热号过滤=LWR:20;RH:1-4;LH:0-3\r\n[容错]\r\n总容错=N|0-0\r\n"));
        Hooks.FileDialog = [this](QWidget*, const TFileDialogRequest& request) {
            Requests.push_back(request);
            return TFileDialogAnswer{Answer, 1};
        };
    }
    void TearDown() override {
        Hooks.FileDialog = nullptr;
        LotteryUiTest::TearDown();
    }
    // The window on the plan over the issues from..to.
    std::unique_ptr<TfrmBacktest> Window(const char* from = "2026122", const char* to = "2026151") {
        auto form = std::make_unique<TfrmBacktest>(*Workspace, Hooks);
        Child<QLineEdit>(form.get(), "edtPlan")->setText(QString::fromStdString(Plan.string()));
        auto* first = Child<QComboBox>(form.get(), "cbxIssueFrom");
        first->setCurrentIndex(first->findText(from));
        auto* last = Child<QComboBox>(form.get(), "cbxIssueTo");
        last->setCurrentIndex(last->findText(to));
        return form;
    }

    std::filesystem::path Plan;
    QString Answer;
    std::vector<TFileDialogRequest> Requests;
};

TEST_F(Backtest, OpensOnTheLastHundredDrawnIssuesBeforeTheIssueOnSale) {
    TfrmBacktest form(*Workspace, Hooks);
    auto* from = Child<QComboBox>(&form, "cbxIssueFrom");
    auto* to = Child<QComboBox>(&form, "cbxIssueTo");
    // The test day sells 2026152; the history has a draw on every issue before it.
    EXPECT_EQ(to->currentText(), "2026151");
    EXPECT_EQ(from->currentIndex() - to->currentIndex(), TfrmBacktest::DefaultIssues - 1);
    EXPECT_EQ(from->currentText(), "2026052");
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(&form, "edtPrice")->value(), 2.0);
    // Every control says what it is.
    for (QWidget* control : form.findChildren<QWidget*>()) {
        const bool named =
            qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
            qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractSpinBox*>(control) ||
            qobject_cast<QTableWidget*>(control) || qobject_cast<QChartView*>(control);
        // Qt's own parts of a control (a spin box's edit) are named "qt_...".
        if (!named || control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
            continue;
        const auto* button = qobject_cast<QAbstractButton*>(control);
        EXPECT_FALSE(control->accessibleName().isEmpty() && (!button || button->text().isEmpty()))
            << control->objectName().toStdString();
    }
}

TEST_F(Backtest, RunFillsTheTableAndTheChartAndSavesTheRows) {
    const auto form = Window();
    ASSERT_TRUE(form->RunClicked()) << Prompt.LastText();
    const TBacktestResult& result = form->Result();
    ASSERT_EQ(result.Rows.size(), 30u);
    auto* grid = Child<QTableWidget>(form.get(), "grdBacktest");
    ASSERT_EQ(grid->rowCount(), 30);
    EXPECT_EQ(grid->item(0, 0)->text(), "2026122");
    EXPECT_EQ(grid->item(29, 5)->text(),
              QString::fromStdString(YuanText(result.Rows.back().Balance)));
    auto* chart = Child<QChartView>(form.get(), "chtBalance")->chart();
    ASSERT_EQ(chart->series().size(), 1);
    EXPECT_EQ(static_cast<QLineSeries*>(chart->series().front())->count(), 30);
    EXPECT_TRUE(Child<QLabel>(form.get(), "lblSummary")
                    ->text()
                    .startsWith(QString::fromUtf8("回测 30 期，共 ")));

    // Sorted by the number the cell holds, not by its text.
    grid->sortByColumn(2, Qt::DescendingOrder);
    for (int r = 1; r < grid->rowCount(); ++r)
        EXPECT_GE(grid->item(r - 1, 2)->text().toLongLong(), grid->item(r, 2)->text().toLongLong());

    Answer = QString::fromStdString((Home() / "backtest.csv").string());
    Click(form.get(), "btnSave");
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_TRUE(Requests.back().Save);
    EXPECT_EQ(jdx::testing::ReadBytes(Home() / "backtest.csv"), BacktestCsv(result));
    Answer = QString::fromStdString((Home() / "backtest.pdf").string());
    Click(form.get(), "btnPdf");
    EXPECT_GT(std::filesystem::file_size(Home() / "backtest.pdf"), 1000u);
}

TEST_F(Backtest, ARefusalIsShownAndKeepsTheRowsOfTheLastRun) {
    const auto form = Window("2026142");
    ASSERT_TRUE(form->RunClicked());
    Child<QLineEdit>(form.get(), "edtPlan")->setText("/nowhere/plan.byp");
    EXPECT_FALSE(form->RunClicked());
    EXPECT_EQ(Prompt.LastText(), "投注方案调出失败，请检查文件是否正确！");
    EXPECT_EQ(Child<QTableWidget>(form.get(), "grdBacktest")->rowCount(), 10);
    form->reject();
    // The plan of the window is offered again next time.
    TfrmBacktest again(*Workspace, Hooks);
    EXPECT_EQ(Child<QLineEdit>(&again, "edtPlan")->text(), "/nowhere/plan.byp");
}

// The picture of the README, written only on request (see tests/ui/main/DocScreenshots_test.cpp).
TEST_F(Backtest, DISABLED_Screenshot) {
    const auto form = Window("2026052");
    // The example plan a new home holds.
    Child<QLineEdit>(form.get(), "edtPlan")
        ->setText(
            QString::fromStdString(Workspace->HomePath("examples/sample-backtest.byp").string()));
    ASSERT_TRUE(form->RunClicked());
    form->resize(1000, 720);
    jdx::testing::ShootWidget(*form, "backtest");
}

} // namespace
