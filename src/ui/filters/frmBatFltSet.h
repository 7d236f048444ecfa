#pragma once
// "批量过滤助手设置": collects the sample tickets (draws of an issue range, or tickets typed
// and imported) and the two options of the batch filter aide.
#include "core/commands/AideCommand.h"
#include "ui/shell/frmBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace jdx::ui {

class TfrmBatFltSetBase : public TfrmFileBase {
    Q_OBJECT
public:
    TfrmBatFltSetBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // The samples as "确定" takes them: the list on page 1 (without issues), else the
    // queried draws with their issues.
    std::vector<TAideDraw> Samples() const;
    void btnRefreshKjClick();
    void ImportFile(const QString& file);
    void AddTicket(const QString& text);
    void btnOKClick();

    QCheckBox* chkDeleteSup;
    QSpinBox* edtOverlayRate;
    QTabWidget* pageChip;
    QTableWidget* grdKj;
    QComboBox* cbxIssueMin;
    QComboBox* cbxIssueMax;
    QListWidget* lstChip;
    QLabel* lblChipListInfo;
    QLabel* lblNote;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillIssues();
    void UpdateChipInfo();
    bool FShownOnce = false;
};

class TfrmBatFltSet : public TfrmBatFltSetBase {
    Q_OBJECT
public:
    TfrmBatFltSet(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
};

class TfrmCommFltBase;

// Shows the dialog; on confirmation fills set and answers true.
bool RunAideDialog(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner, TBatFltSet& set);
// "↓批量过滤助手" of the common filter frame: the ticked rows get their ranges from the
// samples; the may-fail boxes keep their state.
void RunCommFilterAide(TWorkspace& workspace, const TAppHooks& hooks, TfrmCommFltBase& frame);

} // namespace jdx::ui
