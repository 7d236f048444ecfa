#pragma once
// "批量方案过滤校验" and "批量批量方案过滤校验": which plans (or batches) would remove a typed
// ticket, the store's tickets, the last removed tickets or past winning numbers, shown as
// the HTML report of the batch validation.
#include "core/commands/BatchCommand.h"
#include "ui/shell/frmBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

namespace jdx::ui {

class TfrmBatchFltValidate : public TfrmFileBase {
    Q_OBJECT
public:
    TfrmBatchFltValidate(TWorkspace& workspace, const TAppHooks& hooks, const TPlanList& list,
                         QWidget* parent = nullptr);
    ~TfrmBatchFltValidate() override;

    // Modes: 0 the typed ticket, 1 the store, 2 the removed tickets, 3 the draws of the range.
    void RunValidation(int mode);
    // The report file, or the message that stopped it.
    std::string BuildReport(const std::vector<std::string>& tickets, bool& written);

    QLineEdit* edtAChip;
    QTabWidget* pageValidate;
    QComboBox* cbxFrom;
    QComboBox* cbxTo;
    QTextBrowser* web1;

protected:
    TfrmBatchFltValidate(TWorkspace& workspace, const TAppHooks& hooks, TBatchKind kind,
                         const TPlanList& list, QWidget* parent);

private:
    void Build();
    std::vector<std::string> HistoryTickets() const;
    void Save();
    void Print(bool preview);

    TBatchKind FKind;
    TPlanList FList;
    QCheckBox* chkValidateAll;
};

class TfrmBatBatFltValidate : public TfrmBatchFltValidate {
    Q_OBJECT
public:
    TfrmBatBatFltValidate(TWorkspace& workspace, const TAppHooks& hooks, const TPlanList& list,
                          QWidget* parent = nullptr);
};

} // namespace jdx::ui
