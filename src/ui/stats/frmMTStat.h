#pragma once
// "媒体数据统计分析": the stored media recommendations scored against the draws, per issue,
// per medium (with a line chart of its scores) and aggregated over media (with a bar chart
// of each medium's score range), and the aggregate saved as a media filter template. One
// window, "frmMTStat", opened without blocking; its choices persist in the section of that
// name of the settings.
#include "core/stats/MediaStat.h"
#include "ui/shell/frmBase.h"

class QCheckBox;
class QChart;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;

namespace jdx::ui {

inline constexpr const char* MTStatSection = "frmMTStat";

class TfrmMTStat : public TfrmBase {
    Q_OBJECT
public:
    TfrmMTStat(TWorkspace& workspace, QWidget* parent = nullptr);
    ~TfrmMTStat() override;

    // " 单个期号统计 ": the rows of the issue chosen in cbxIssue.
    void ShowIssue();
    // " 单个媒体统计 ": the scored rows of the chosen medium; "统计汇总" also plots them.
    void ShowMedium();
    bool SummarizeMedium();
    // "高级": every score again.
    void RescoreAll();
    // " 高级媒体统计 ": the aggregate of the ticked filters.
    void ShowAggregate();
    TMediaAggregateQuery AggregateQuery() const;
    // "保存为模板" under a name (asked for by the button); false when the user declined to
    // replace an existing template or the file could not be written.
    bool SaveTemplate(const QString& name);

    QTabWidget* Pages() const { return pages; }

private:
    QWidget* BuildIssuePage();
    QWidget* BuildMediumPage();
    QWidget* BuildAggregatePage();
    void FillChoices();
    void ApplyGroupEnabling();
    void LoadSettings();
    void SaveSettings() const;
    void PlotAggregate(const std::vector<TMediaAggregateRow>& rows);

    TMediaStat FStat;
    std::vector<TMediaAggregateRow> FAggregate;
    QTabWidget* pages;
    QComboBox* cbxIssue;
    QComboBox* cbxSortIssue;
    QCheckBox* chkDescIssue;
    QLabel* lblResult;
    QTableWidget* grdIssue;
    QComboBox* cbxBetName;
    QComboBox* cbxIssueMin;
    QComboBox* cbxIssueMax;
    QComboBox* cbxSortCompany;
    QCheckBox* chkDescCompany;
    QTableWidget* grdCompany;
    QChartView* chtCompany;
    QLabel* lblBonusFW;
    QLabel* lblShot1;
    QCheckBox* chkSupIssue;
    QComboBox* cbxSupIssueMin;
    QComboBox* cbxSupIssueMax;
    QCheckBox* chkBonus;
    QLineEdit* edtBonusMin;
    QLineEdit* edtBonusMax;
    QCheckBox* chkTimes;
    QLineEdit* edtTimesMin;
    QLineEdit* edtTimesMax;
    QCheckBox* chkCount;
    QLineEdit* edtCountMin;
    QLineEdit* edtCountMax;
    QComboBox* cbxSortSup;
    QCheckBox* chkDescSup;
    QTableWidget* grdSup;
    QChartView* chtSup;
    TWorkspace& FWorkspace;
};

} // namespace jdx::ui
