#include "core/workspace/Workspace.h"
#include "ui/lottery/LotteryUiFixture.h"

#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/StoreFile.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmMain.h"
#include "ui/stats/StatChartView.h"
#include "ui/stats/StatCommands.h"
#include "ui/stats/frmFltAssistant.h"
#include "ui/stats/frmResultStat.h"
#include "ui/stats/frmStat.h"

#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>

#include <fstream>

using namespace jdx;
using namespace jdx::ui;

namespace {

class StatWindows : public test::LotteryUiTest {
protected:
    void WriteStore(const std::vector<std::string>& lines) {
        TStoreWriter writer(Workspace->Home().Work(CurStoreName));
        ASSERT_TRUE(writer.Open());
        for (const std::string& line : lines)
            ASSERT_TRUE(writer.WriteRecord(line));
        ASSERT_TRUE(writer.Commit());
    }
    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(StatWindows, TrendHistogramAndTableOfAnAttribute) {
    TfrmKJStat window(*Workspace, Hooks);
    window.show();
    ASSERT_TRUE(window.RunCaption("奇号个数走势图"));
    EXPECT_EQ(window.windowTitle(), "奇号个数走势图");
    const int draws = static_cast<int>(window.Draws().size());
    ASSERT_EQ(draws, 30);
    TfraStatChart* chart = window.ChartView();
    EXPECT_EQ(chart->Categories().size(), draws);
    EXPECT_EQ(chart->Categories().front().toStdString(), ShortIssue(window.Draws().front().Issue));
    EXPECT_EQ(chart->Chart()->title(), "奇号个数走势图");
    EXPECT_EQ(chart->Values().front(), TLtcFunc::AttributeValue(Workspace->CurrentLottery().RuleA,
                                                                1, window.Draws().front().Numbers));

    // The histogram's bars count every issue once.
    window.SetView(TChartView::Histogram);
    ASSERT_TRUE(window.btnRefreshClick());
    double issues = 0;
    for (double h : chart->Values())
        issues += h;
    EXPECT_EQ(issues, draws);

    // The table view is a report page, also written to "Soft\~temp.htm".
    Click(&window, "btnTable");
    EXPECT_TRUE(window.Browser()->toPlainText().contains("平均值"));
    const std::string page = TShareFunc::ReadTextFile(Workspace->AppPath("Soft\\~temp.htm"));
    EXPECT_NE(page.find("平均值"), std::string::npos);
    EXPECT_EQ(page.find("#content#"), std::string::npos);

    // Every chart can be saved as a picture.
    window.SetView(TChartView::Trend);
    ASSERT_TRUE(window.btnRefreshClick());
    const QString png = QString::fromStdString((Home() / "trend.png").string());
    ASSERT_TRUE(chart->SavePng(png));
    EXPECT_FALSE(QImage(png).isNull());
}

TEST_F(StatWindows, ReportTablesOfTheCatalogue) {
    TfrmKJStat window(*Workspace, Hooks);
    window.show();
    ASSERT_TRUE(window.RunCaption("除7余数表"));
    const QString text = window.Browser()->toHtml();
    EXPECT_TRUE(text.contains("余6"));
    EXPECT_FALSE(text.contains("余7"));
    ASSERT_TRUE(window.RunCaption("号码个数统计"));
    EXPECT_TRUE(window.Browser()->toPlainText().contains("合计"));
    EXPECT_TRUE(window.Browser()->toPlainText().contains("小偶号个数"));
    ASSERT_TRUE(window.RunCaption("号码生克关系表"));
    EXPECT_TRUE(window.Browser()->toPlainText().contains("相生关系"));
    // The miss tables read the cache the window brought up to date when it opened.
    ASSERT_TRUE(window.RunCaption("号码遗漏值表"));
    EXPECT_TRUE(window.Browser()->toPlainText().contains("●"));
    ASSERT_TRUE(window.RunCaption("遗传号码与遗漏总值表"));
    EXPECT_TRUE(window.Browser()->toPlainText().contains("号码遗漏总值"));
    ASSERT_TRUE(window.RunCaption("鸿运通中奖号码分布图"));
    EXPECT_TRUE(window.Browser()->toHtml().contains("#aa0022", Qt::CaseInsensitive) ||
                window.Browser()->toHtml().contains("#ff3300", Qt::CaseInsensitive));
}

TEST_F(StatWindows, WebPagesForEveryCatalogueEntry) {
    TfrmKJStat window(*Workspace, Hooks);
    window.show();
    const int pages = window.GenerateWebPages();
    EXPECT_GE(pages, 25);
    const auto folder = Workspace->AppPath("soft\\www");
    EXPECT_TRUE(std::filesystem::exists(folder / "boyuan1.htm"));
    const std::string chartPage = TShareFunc::ReadTextFile(folder / "boyuan18.htm");
    EXPECT_NE(chartPage.find("pic/boyuan18.png"), std::string::npos);
    EXPECT_FALSE(
        QImage(QString::fromStdString((folder / "pic" / "boyuan18.png").string())).isNull());
}

TEST_F(StatWindows, FilterAssistantHandsTheRangeBack) {
    test::LotteryUiTest::WhenModal<TfrmFltAssistant>([](TfrmFltAssistant* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "过滤助手");
        EXPECT_EQ(Child<QLabel>(dialog, "lblFltName")->text(), "常用过滤 (号码和值)");
        EXPECT_GT(Child<QTableWidget>(dialog, "dbgKJHis")->rowCount(), 0);
        Click(dialog, "btnOneFltOk");
    });
    const QString range = TfrmFltAssistant::OpenFilterAssistant(*Workspace, Hooks, nullptr,
                                                                "常用过滤", "号码和值", 0);
    const int dash = range.indexOf('-');
    ASSERT_GT(dash, 0) << range.toStdString();
    EXPECT_LE(range.left(dash).toInt(), range.mid(dash + 1).toInt());
    EXPECT_GE(range.left(dash).toInt(), 28);

    // Closing answers nothing.
    test::LotteryUiTest::WhenModal<TfrmFltAssistant>(
        [](TfrmFltAssistant* dialog) { Click(dialog, "btnOneFltCancel"); });
    EXPECT_TRUE(
        TfrmFltAssistant::OpenFilterAssistant(*Workspace, Hooks, nullptr, "常用过滤", "奇号个数", 0)
            .isEmpty());

    // A position chart of the number panel.
    TfrmFltAssistant positions(*Workspace, Hooks);
    positions.Prepare("号码走势", "第2位");
    ASSERT_TRUE(positions.Run());
    EXPECT_EQ(positions.ChartView()->Values().front(), positions.Draws().front().Numbers[1]);
}

TEST_F(StatWindows, BetAssistantChartsThePickMethods) {
    TfrmFltAssistant golden(*Workspace, Hooks);
    golden.Prepare("黄金分割选号", "[20,5]");
    ASSERT_TRUE(golden.Run());
    EXPECT_EQ(golden.Data().Points.size(), golden.Draws().size());
    ASSERT_EQ(golden.Data().Second.size(), golden.Draws().size());
    EXPECT_GE(golden.Data().Second.front(), 9); // at least strength + 4 numbers picked

    // The spiral's hot lines need the draw before: the first draw of the range is skipped.
    TfrmFltAssistant spiral(*Workspace, Hooks);
    spiral.Prepare("江恩螺旋热码选号", "热线码命中(含特码)");
    ASSERT_TRUE(spiral.Run());
    EXPECT_EQ(spiral.Data().Points.size() + 1, spiral.Draws().size());
    EXPECT_EQ(spiral.Data().Draws, static_cast<int>(spiral.Draws().size()));
}

TEST_F(StatWindows, ErrorAssistantCountsTheCommonFilterPerDraw) {
    TFilterFactory registry{*Workspace, Workspace->FilterClasses()};
    registry.FilterByName(CommFilterName)->FCondition = "奇号个数:3-4;大号个数:3-4;";
    ASSERT_TRUE(registry.PrepareAll());
    TfrmFltErrAssistant window(*Workspace, Hooks);
    window.SetTotal(registry);
    window.Compute();
    const TErrAssistResult& result = window.Result();
    ASSERT_EQ(result.Values.size(), window.Draws().size());
    ASSERT_FALSE(result.Values.empty());
    for (size_t i = 0; i < result.Values.size(); ++i) {
        const TByteArrayChip& numbers = window.Draws()[i].Numbers;
        const int odd = TLtcFunc::AttributeValue(Workspace->CurrentLottery().RuleA, 1, numbers);
        const int big = TLtcFunc::AttributeValue(Workspace->CurrentLottery().RuleA, 4, numbers);
        EXPECT_EQ(result.Values[i].Value, (odd < 3 || odd > 4) + (big < 3 || big > 4)) << i;
    }
    EXPECT_EQ(window.RangeText().toStdString(),
              ErrNumberText(result.Min) + "-" + ErrNumberText(result.Max));
    EXPECT_EQ(window.ChartView()->Chart()->title(), "总容错 容错走势\r\n ");

    window.SetView(TChartView::Table);
    ASSERT_TRUE(window.btnRefreshClick());
    EXPECT_TRUE(window.Browser()->toPlainText().contains("最小值："));
}

TEST_F(StatWindows, SelectedRowsOfPageTwoOpenTheirTicketRange) {
    std::vector<std::string> lines;
    for (int i = 0; i < 1500; ++i)
        lines.push_back("01 02 03 04 05 06 07");
    WriteStore(lines);
    TfrmMain main(*Workspace, Hooks, false);
    InstallStatCommands(main);
    main.RefreshResultList(QString(), 2);
    TResultListPanel* list = main.ResultList();
    ASSERT_EQ(list->CurrentPage(), 2);
    list->List()->clearSelection();
    list->List()->setRangeSelected(QTableWidgetSelectionRange(4, 0, 8, 1), true);
    const auto [first, last] = SelectedTicketRange(*list);
    EXPECT_EQ(first, 1005);
    EXPECT_EQ(last, 1009);

    TfrmResultStat dialog(*Workspace, Hooks, first, last);
    EXPECT_TRUE(Child<QRadioButton>(&dialog, "rdbRange")->isChecked());
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtFrom")->text(), "1005");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtTo")->text(), "1009");
    TfrmResultStat whole(*Workspace, Hooks, 7, 7);
    EXPECT_TRUE(Child<QRadioButton>(&whole, "rdbAll")->isChecked());
}

TEST_F(StatWindows, NumberStatisticOfCompoundLines) {
    WriteStore({"01 02 03 04 05 06 07 08", "03 04 05 06 07 08 09 10"});
    TfrmResultStat dialog(*Workspace, Hooks);
    dialog.RunNumberStat();
    EXPECT_EQ(Child<QLabel>(&dialog, "lblCompound")->text(), "16");
    EXPECT_EQ(Child<QLabel>(&dialog, "lblSingle")->text(), "0");
    EXPECT_EQ(Child<QLabel>(&dialog, "lblAmount")->text(), "32");
    auto* chart = dialog.findChild<TfraStatChart*>();
    ASSERT_EQ(chart->Categories().size(), 30);
    EXPECT_EQ(chart->Values()[2], 2); // 03 on both lines

    // A range that is not a number is refused and the chart stays.
    Child<QRadioButton>(&dialog, "rdbRange")->setChecked(true);
    Child<QLineEdit>(&dialog, "edtFrom")->setText("a");
    dialog.RunNumberStat();
    EXPECT_EQ(Prompt.LastText(), StatRangeErrorText);
    EXPECT_EQ(chart->Categories().size(), 30);
}

TEST_F(StatWindows, CombinationTableSortsRenumbersAndExports) {
    WriteStore({"01 02 03 04 05 06 07", "01 02 08 09 10 11 12"});
    TfrmResultStat dialog(*Workspace, Hooks);
    Child<QTabWidget>(&dialog, "pgcStat")->setCurrentIndex(1);
    Child<QCheckBox>(&dialog, "chkOnlyDrawn")->setChecked(true);
    dialog.btnStatClick();
    auto* table = Child<QTableWidget>(&dialog, "lvwCombo");
    ASSERT_EQ(table->rowCount(), 41);
    EXPECT_EQ(table->item(0, 1)->text(), "01 02");
    EXPECT_EQ(table->item(0, 2)->text(), "2");
    EXPECT_EQ(table->item(0, 3)->text(), "100.00");

    table->sortItems(1, Qt::DescendingOrder);
    dialog.Renumber();
    EXPECT_EQ(table->item(0, 0)->text(), "1");
    EXPECT_EQ(table->item(0, 1)->text(), "11 12");

    const auto csv = Home() / "combos.csv";
    ASSERT_TRUE(dialog.ExportCsv(QString::fromStdString(csv.string())));
    const std::string text = ReadFile(csv);
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(text.find("序号,组合号码,出现次数,出现概率(%)\r\n1,11 12,1,50.00\r\n"),
              std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 42);
    // The row count box limits the export to the first rows.
    Child<QComboBox>(&dialog, "cbxRowCount")->setCurrentText("10");
    ASSERT_TRUE(dialog.ExportCsv(QString::fromStdString(csv.string())));
    const std::string first = ReadFile(csv);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 11);
}

TEST_F(StatWindows, DistributionOfSumsHasAColumnPerValue) {
    WriteStore({"01 02 03 04 05 06 07", "24 25 26 27 28 29 30"});
    TfrmResultStat2 dialog(*Workspace, Hooks);
    ASSERT_TRUE(dialog.ShowPage("号码和值"));
    EXPECT_EQ(dialog.Stat().Min, 28);
    EXPECT_EQ(dialog.Stat().Max, 189);
    auto* chart = dialog.findChild<TfraStatChart*>();
    EXPECT_EQ(chart->Categories().size(), 162);
    const std::string page = TShareFunc::ReadTextFile(Workspace->AppPath("Soft\\~temp.htm"));
    EXPECT_NE(page.find("投注结果分布：号码和值"), std::string::npos);
    EXPECT_EQ(page.find("#updatetime#"), std::string::npos);
    EXPECT_NE(page.find("<td nowrap><b>189</b></td><td nowrap><b>合计</b></td>"),
              std::string::npos);

    // The position selector masks positions; an empty store is refused.
    Child<QCheckBox>(&dialog, "chkPos1")->setChecked(false);
    ASSERT_TRUE(dialog.ShowPage("奇号个数"));
    EXPECT_EQ(dialog.Stat().CountOf(3), 2); // 03 05 07 and 25 27 29
    EXPECT_EQ(dialog.Stat().CountOf(4), 0); // 01 is no longer counted
    WriteStore({});
    EXPECT_FALSE(dialog.Refresh());
    EXPECT_EQ(Prompt.LastText(), DistStoreEmptyText);
}

TEST_F(StatWindows, SettingsStoreTheDefaultIssueCount) {
    TfrmStatSet dialog(*Workspace);
    auto* issues = Child<QLineEdit>(&dialog, "edt1");
    EXPECT_EQ(issues->text(), "30");
    issues->setText("50");
    Child<QCheckBox>(&dialog, "chkColorChart")->setChecked(false);
    ASSERT_TRUE(dialog.Save());
    EXPECT_EQ(Workspace->Settings().ReadInteger(SysSection, "DefaultIssues", 0), 50);
    EXPECT_FALSE(Workspace->Settings().ReadBool(SysSection, "ColorChart", true));
    EXPECT_EQ(Workspace->Options().DefaultIssues, 50);
    TfrmKJStat window(*Workspace, Hooks);
    EXPECT_EQ(window.IssueMin()->currentIndex() - window.IssueMax()->currentIndex(), 49);
    issues->setText("x");
    EXPECT_FALSE(dialog.Save());
    Workspace->Options().DefaultIssues = 30;
}

} // namespace
