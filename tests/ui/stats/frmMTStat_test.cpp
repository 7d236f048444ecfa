#include "ui/lottery/LotteryUiFixture.h"

#include "core/lottery/SampleMedia.h"
#include "core/stats/MediaTemplates.h"
#include "ui/shell/frmMain.h"
#include "ui/stats/MediaStatCommands.h"
#include "ui/stats/frmMTStat.h"

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace jdx;
using namespace jdx::ui;

namespace {

class MTStat : public test::LotteryUiTest {};

TEST_F(MTStat, OpensScoredOnTheIssueOnSale) {
    TfrmMTStat window(*Workspace);
    EXPECT_EQ(window.windowTitle(), MediaStatCaption);
    EXPECT_EQ(window.objectName(), "frmMTStat");
    EXPECT_EQ(window.findChild<QComboBox*>("cbxIssue")->currentText().toStdString(),
              Workspace->CurrentIssue());
    // The issue on sale is not drawn: its sample rows stay unscored.
    auto* issueGrid = window.findChild<QTableWidget*>("grdIssue");
    ASSERT_EQ(issueGrid->rowCount(), SampleMediaCount);
    EXPECT_EQ(issueGrid->item(0, 3)->text(), "0");

    // A drawn issue with its scores, sorted by hits descending.
    auto* issues = window.findChild<QComboBox*>("cbxIssue");
    issues->setCurrentIndex(issues->findText(issues->currentText()) + 5);
    window.findChild<QComboBox*>("cbxSortIssue")->setCurrentIndex(1);
    window.findChild<QCheckBox*>("chkDescIssue")->setChecked(true);
    ASSERT_EQ(issueGrid->rowCount(), SampleMediaCount);
    EXPECT_FALSE(window.findChild<QLabel*>("lblResult")->text().isEmpty());
    EXPECT_GE(issueGrid->item(0, 3)->text().toInt(), issueGrid->item(5, 3)->text().toInt());
}

TEST_F(MTStat, MediumSummaryPlotsItsScores) {
    TfrmMTStat window(*Workspace);
    EXPECT_EQ(window.findChild<QComboBox*>("cbxBetName")->currentText(), "随机样例媒体A");
    auto* grid = window.findChild<QTableWidget*>("grdCompany");
    EXPECT_GT(grid->rowCount(), 90);
    ASSERT_TRUE(window.SummarizeMedium());
    const auto* chart = window.findChild<QChartView*>("chtCompany")->chart();
    ASSERT_EQ(chart->series().size(), 1);
    EXPECT_EQ(chart->series().front()->name(), "一赔");
    const QString shots = window.findChild<QLabel*>("lblShot1")->text();
    EXPECT_TRUE(shots.contains(" - "));
    EXPECT_GE(shots.section(" - ", 0, 0).toInt(), 1);

    // An empty span has nothing to sum up.
    auto* low = window.findChild<QComboBox*>("cbxIssueMin");
    auto* high = window.findChild<QComboBox*>("cbxIssueMax");
    high->setCurrentIndex(high->count() - 1);
    low->setCurrentIndex(low->count() - 1);
    EXPECT_FALSE(window.SummarizeMedium());
    EXPECT_EQ(Prompt.LastText(), MediaSummaryFailedText);
}

TEST_F(MTStat, AggregateFiltersAndSavesTheTemplate) {
    TfrmMTStat window(*Workspace);
    window.ShowAggregate();
    auto* grid = window.findChild<QTableWidget*>("grdSup");
    ASSERT_EQ(grid->rowCount(), SampleMediaCount);
    // Ticking a group enables its bounds; medium F (792 tickets) exceeds 500 on average.
    auto* count = window.findChild<QCheckBox*>("chkCount");
    EXPECT_FALSE(window.findChild<QLineEdit*>("edtCountMax")->isEnabled());
    count->setChecked(true);
    EXPECT_TRUE(window.findChild<QLineEdit*>("edtCountMax")->isEnabled());
    window.findChild<QLineEdit*>("edtCountMax")->setText("500");
    // Each sample medium is scored 120 times: more than the default 100 allows.
    window.findChild<QCheckBox*>("chkTimes")->setChecked(true);
    window.ShowAggregate();
    EXPECT_EQ(grid->rowCount(), 0);
    window.findChild<QLineEdit*>("edtTimesMax")->setText("120");
    window.ShowAggregate();
    EXPECT_EQ(grid->rowCount(), SampleMediaCount - 1);

    ASSERT_TRUE(window.SaveTemplate("新模板"));
    const auto entries =
        TMediaTemplates(TMediaTemplates::DefaultFile(*Workspace)).Entries("新模板");
    ASSERT_EQ(entries.size(), static_cast<size_t>(SampleMediaCount - 1));
    EXPECT_EQ(entries[0].MediaName, "随机样例媒体A");
    const TMediaAggregateRow first = [&] {
        TMediaStat stat(Workspace->Lottery(), Workspace->CurrentLottery().LotteryID);
        return stat.Aggregate(window.AggregateQuery()).front();
    }();
    EXPECT_EQ(entries[0].Value, TMediaTemplates::RangeValue(first.ShotMin, first.ShotMax));
    // Replacing asks first; No keeps the template.
    Prompt.Answers = {TMsgButton::No};
    EXPECT_FALSE(window.SaveTemplate("新模板"));
    EXPECT_EQ(Prompt.LastText(), ReplaceTemplateText);
}

TEST_F(MTStat, OneWindowAndItsChoicesPersist) {
    TfrmMain main(*Workspace, Hooks, false);
    InstallMediaStatCommands(main);
    ASSERT_TRUE(main.Action("actMediaStat")->isEnabled());
    main.Action("actMediaStat")->trigger();
    main.Action("actMediaStat")->trigger();
    const auto windows = main.findChildren<TfrmMTStat*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.front()->isVisible());
    EXPECT_FALSE(windows.front()->isModal());
    // Opened from a dialog (the super media editor) it is still the one window.
    QWidget dialog(&main, Qt::Dialog);
    ShowMediaStat(*Workspace, &dialog);
    EXPECT_EQ(main.findChildren<TfrmMTStat*>().size(), 1);
    windows.front()->close();
    {
        TfrmMTStat window(*Workspace);
        window.findChild<QComboBox*>("cbxSortSup")->setCurrentIndex(3);
        window.findChild<QCheckBox*>("chkBonus")->setChecked(true);
        window.findChild<QLineEdit*>("edtBonusMin")->setText("200000");
    }
    TfrmMTStat again(*Workspace);
    EXPECT_EQ(again.findChild<QComboBox*>("cbxSortSup")->currentIndex(), 3);
    EXPECT_TRUE(again.findChild<QCheckBox*>("chkBonus")->isChecked());
    EXPECT_TRUE(again.findChild<QLineEdit*>("edtBonusMin")->isEnabled());
    EXPECT_EQ(again.findChild<QLineEdit*>("edtBonusMin")->text(), "200000");
    EXPECT_EQ(again.AggregateQuery().Sort, TMediaAggregateSort::ShotMin);
}

} // namespace

// Pictures of the window for the documentation, written only on request:
//   QT_QPA_PLATFORM=offscreen test_ui_stats --gtest_also_run_disabled_tests
//     --gtest_filter='*MTStatScreenshot*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
namespace {

// A suite of its own, so the filter above selects it; the DISABLED_ prefix keeps it out of
// ordinary runs.
class DISABLED_MTStatScreenshot : public test::LotteryUiTest {};

TEST_F(DISABLED_MTStatScreenshot, Tabs) {
    TfrmMTStat window(*Workspace);
    window.resize(980, 720);
    window.show();
    const QString dir = qEnvironmentVariableIsEmpty("JDX_SHOT_DIR")
                            ? QString(".")
                            : qEnvironmentVariable("JDX_SHOT_DIR");
    const auto shoot = [&](int page, const char* name) {
        window.Pages()->setCurrentIndex(page);
        QTest::qWait(300);
        EXPECT_TRUE(window.grab().save(dir + "/" + name + ".png")) << name;
    };
    auto* issues = window.findChild<QComboBox*>("cbxIssue");
    issues->setCurrentIndex(issues->currentIndex() + 1);
    shoot(0, "media-stat-issue");
    ASSERT_TRUE(window.SummarizeMedium());
    shoot(1, "media-stat-medium");
    window.ShowAggregate();
    shoot(2, "media-stat-aggregate");
}

} // namespace
