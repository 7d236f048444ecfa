#pragma once
// "历史回测": a plan played over a range of past draws. The window takes the plan file, the
// issue range (the last 100 drawn issues before the issue on sale unless the user picks
// others) and the price of a ticket, runs the command with the progress dialog, and shows
// the running balance as a chart, every issue as a row of a sortable table and the summary;
// the rows are saved as CSV, printed, or written to a PDF file.
#include "core/commands/BacktestCommand.h"

#include "ui/shell/frmBase.h"

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QTableWidget;

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

class TfrmBacktest : public TfrmFileBase {
    Q_OBJECT
public:
    static constexpr int BacktestHelpContext = 2010;
    // How many drawn issues the range covers when the window opens.
    static constexpr int DefaultIssues = 100;

    TfrmBacktest(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
    ~TfrmBacktest() override;

    // "开始回测"; answers whether rows were shown.
    bool RunClicked();
    void SaveClicked();
    void PrintClicked();
    void PdfClicked();
    const TBacktestResult& Result() const { return FResult; }

protected:
    void done(int result) override;

private:
    void FillIssues();
    void BrowseClicked();
    void ShowResult();
    void ShowChart();
    // The summary, the chart and the rows as pages of printer.
    void Print(QPrinter& printer);

    TBacktestResult FResult;
    QLineEdit* edtPlan;
    QComboBox* cbxIssueFrom;
    QComboBox* cbxIssueTo;
    QDoubleSpinBox* edtPrice;
    QCheckBox* chkStore;
    QChart* FChart;
    QChartView* chtBalance;
    QTableWidget* grdBacktest;
    QLabel* lblSummary;
};

} // namespace jdx::ui
