#pragma once
// The statistics window ("数据统计"): the draws of an issue range as report tables and as
// attribute charts (trend, histogram, value table), with the values listed beside the chart.
// The main window's "开奖数据分析" and the assistants derive from it.
#include "core/stats/StatChart.h"
#include "core/stats/StatReports.h"
#include "ui/shell/frmBase.h"

#include <QString>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTextBrowser;
class QVBoxLayout;

namespace jdx::ui {

class TfraStatChart;

class TfrmStat : public TfrmBase {
    Q_OBJECT
public:
    TfrmStat(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // Runs the statistic of the tag with that caption: a report below 10000, the chart of
    // code tag - 10000 above. False after the failure message (or when nothing ran).
    bool RunStat(int tag, const QString& caption);
    // "刷 新": the current statistic again over the current range.
    bool btnRefreshClick();
    void SetView(TChartView view);
    TChartView View() const { return FView; }

    const TChartData& Data() const { return FData; }
    const TArrStatDraw& Draws() const { return FDraws; }
    TfraStatChart* ChartView() const { return FChart; }
    QTextBrowser* Browser() const { return FBrowser; }
    QComboBox* IssueMin() const { return cbxIssueMin; }
    QComboBox* IssueMax() const { return cbxIssueMax; }

protected:
    // Computes a chart statistic (tag 10000 and above) over the loaded draws and shows it.
    virtual bool RunChart(int tag);
    // Shows the values of a chart statistic in the chosen view.
    virtual void ShowChart();
    // Called after every run that computed (the assistants update their labels).
    virtual void AfterRun() {}
    // Shows a report page built from the template and the rows, written to "Soft\~temp.htm".
    void ShowReport(const std::string& templateName, const QString& caption,
                    const std::string& rows);
    void ShowChartPage();
    void ShowValueRows(const std::vector<std::array<QString, 3>>& rows, const QString& valueTitle);
    bool LoadDraws();

    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
    // Parameters an assistant supplies.
    std::string FCondition;
    std::string FItem;
    std::string FMask = "YYYYYYY";
    // The match table's source (the match assistant attaches the editor's line).
    TMatchLineOf FMatchLine;
    int FTag = 0;
    QString FCaption;
    bool FCaptionFollowsStat = true; // the window caption names the statistic
    TStatChartEngine FEngine;

    QVBoxLayout* FMainLayout;
    QSplitter* FSplit;
    QWidget* FSideBar; // hidden unless a derived window fills it
    QVBoxLayout* FSideLayout;
    QLabel* lblHeading;
    QLabel* lblChartHint;

private:
    QComboBox* cbxIssueMin;
    QComboBox* cbxIssueMax;
    QStackedWidget* FPages;
    TfraStatChart* FChart;
    QTextBrowser* FBrowser;
    QTableWidget* grdValues;
    TChartView FView = TChartView::Trend;
    TChartData FData;
    TArrStatDraw FDraws;
    TByteArrayChip FDrawBefore;
};

// "开奖数据分析": the catalogue in a side bar; one window, brought to the front when open.
class TfrmKJStat : public TfrmStat {
    Q_OBJECT
public:
    TfrmKJStat(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
    // The catalogue entry of that caption (for checks); false when there is none.
    bool RunCaption(const QString& caption);
    // "网页生成": every entry of the catalogue as a page in "soft\www\"; the page count.
    int GenerateWebPages();

protected:
    // The label under the chart explains the lines of the grid charts.
    void AfterRun() override;
};

void ShowKJStat(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner);
// "开奖数据分析" modally on one report of its catalogue, over the default range.
void ShowKJStatReport(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner, int tag);

} // namespace jdx::ui
