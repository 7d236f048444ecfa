#pragma once
// The validation window "过滤校验": the filters of the main registry replayed against one
// ticket, the store, the removed tickets or the draws of a range of issues, with the report
// shown page by page in the browser and saved, printed, previewed or written as PDF.
#include "core/commands/ValidateCommand.h"
#include "core/filters/FltCheckReport.h"

#include "ui/shell/frmBase.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextBrowser;

namespace jdx::ui {

class TfrmFltValidateBase : public TfrmFileBase {
    Q_OBJECT
public:
    TfrmFltValidateBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
    ~TfrmFltValidateBase() override;

    // The registry to validate (not owned).
    void SetRegistry(TFilterFactoryBase* registry) { FRegistry = registry; }
    void RunValidation(int mode);

    // The report page shown (0-based) and the page count.
    int CurrentPage() const { return FPage; }
    int PageCount() const { return FPages.PageCount(); }
    void ShowPage(int index);
    QString ReportFile() const;

protected:
    // The issue range of the history tab; the base has none.
    virtual bool HistoryRange(std::string& from, std::string& to);
    void done(int result) override;

    QTabWidget* pageValidate;
    QLineEdit* edtAChip;
    QCheckBox* chkValidateAll;
    QComboBox* cbxFrom;
    QComboBox* cbxTo;
    QTextBrowser* web1;
    QProgressBar* prgValidate;
    QTableWidget* grdEfficiency;

private:
    void BuildPages();
    void HistoryClicked();
    void ShowReport(const TValidateResult& result);
    void ShowEfficiency(const std::vector<TFilterEfficiency>& rows);
    void SaveClicked();
    void PdfClicked();
    void PrintClicked();
    void PreviewClicked();

    TFilterFactoryBase* FRegistry = nullptr;
    TFltCheckPages FPages;
    int FPage = 0;
    QPushButton* btnPriorPage;
    QPushButton* btnNextPage;
    QLabel* lblPage;
};

// The single validation window of the main window, with the issue lists of the history tab
// from the current lottery; it deletes the report when it closes.
class TfrmFltValidate : public TfrmFltValidateBase {
    Q_OBJECT
public:
    TfrmFltValidate(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

protected:
    bool HistoryRange(std::string& from, std::string& to) override;
    void done(int result) override;
};

} // namespace jdx::ui
