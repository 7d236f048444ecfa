#pragma once
// The ticket statistics dialogs of the analysis menu: number and combination frequency
// ("投注结果统计"), the attribute distribution ("投注结果分布") and the statistics settings
// ("统计参数设置").
#include "core/commands/StatCommands.h"
#include "ui/shell/frmBase.h"

#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTextBrowser;

namespace jdx::ui {

class TfraStatChart;

class TfrmResultStat : public TfrmBase {
    Q_OBJECT
public:
    // firstRow / lastRow: the ticket numbers of the main list's selection; 0 when it holds
    // at most one row.
    TfrmResultStat(TWorkspace& workspace, const TAppHooks& hooks, int64_t firstRow = 0,
                   int64_t lastRow = 0, QWidget* parent = nullptr);

    // "统计" on the visible page.
    void btnStatClick();
    void RunNumberStat();
    void RunComboStat();
    // "导出": the first rows of the table (as many as "cbxRowCount" says) as CSV (UTF-8 with
    // BOM); false when writing failed.
    bool ExportCsv(const QString& file) const;
    // "重排": the first column renumbered in the current order.
    void Renumber();

private:
    TStatSource Source() const;

    QComboBox* cbxSource;
    QComboBox* cbxIssueMin;
    QComboBox* cbxIssueMax;
    QRadioButton* rdbAll;
    QRadioButton* rdbRange;
    QLineEdit* edtFrom;
    QLineEdit* edtTo;
    QTabWidget* pgcStat;
    TfraStatChart* FChart;
    QLabel* lblTotal;
    QLabel* lblSingle;
    QLabel* lblCompound;
    QLabel* lblAmount;
    QButtonGroup* FComboSize;
    QCheckBox* chkOnlyDrawn;
    QComboBox* cbxRowCount;
    QTableWidget* lvwCombo;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

class TfrmResultStat2 : public TfrmBase {
    Q_OBJECT
public:
    TfrmResultStat2(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // The statistic of the visible page; false when nothing was shown.
    bool Refresh();
    bool ShowPage(const QString& attribute);
    const TDistStat& Stat() const { return FStat; }

private:
    std::string Mask() const;

    QTabWidget* FPages;
    std::vector<QCheckBox*> FPositions;
    TfraStatChart* FChart;
    QTextBrowser* FTable;
    TDistStat FStat;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

class TfrmStatSet : public TfrmBase {
    Q_OBJECT
public:
    TfrmStatSet(TWorkspace& workspace, QWidget* parent = nullptr);
    // "确定": stores the three keys; false when the issue count is not a number above 0.
    bool Save();

private:
    QLineEdit* edt1;
    QCheckBox* chkBackImage;
    QCheckBox* chkColorChart;
    TWorkspace& FWorkspace;
};

} // namespace jdx::ui
