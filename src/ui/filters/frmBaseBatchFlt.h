#pragma once
// The batch filter dialog base: the list of plan (or batch) files with their ticks, the
// batch window, loading and saving plan lists, and the run. The two dialogs differ in what
// their list holds, their file kinds and the last list they keep.
#include "core/commands/BatchCommand.h"
#include "ui/shell/frmBase.h"

#include <QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace jdx::ui {

// What the main window does after a batch run (the run takes its lock and undo step in the
// dialog's workspace).
struct TBatchHooks {
    std::function<void()> AfterRun; // page 1 of the store again, undo available
};

class TfrmBaseBatchFlt : public TfrmFileBase {
    Q_OBJECT
public:
    TfrmBaseBatchFlt(TWorkspace& workspace, const TAppHooks& hooks, TBatchKind kind,
                     TBatchHooks batchHooks, QWidget* parent = nullptr);

    // The message of the check, empty when the list may run.
    std::string CheckPlans();
    void LoadList(const QString& file);
    bool SaveList(const QString& file) const;
    // Runs the batch over the store and answers its message.
    std::string RunBatch();

    TArrFltProject Projects() const;
    TPlanList List() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    // The list file kept between sessions in the working folder.
    virtual const char* LastListName() const = 0;
    virtual QString EntryFilter() const = 0;
    virtual QString ListFilter() const = 0;
    virtual QString ListExt() const = 0;
    void AddEntry(const TFltProject& project);
    void SetTickAll(bool ticked);

    QVBoxLayout* ButtonColumn;
    QLabel* lblHeading;
    QLabel* lblNote;
    QListWidget* lstFileList;
    int HelpContext = 0;

private:
    void btnAddFileClick();
    void btnDeleteFileClick();
    void Move(int step);
    void btnDeleteAllClick();
    void btnFltValidateClick();
    void btnOKClick();
    void btnLoadClick();
    void btnSaveClick();
    void UpdateFileCount();

    TBatchKind FKind;
    TBatchHooks FBatchHooks;
    QLabel* lblFileCount;
    QCheckBox* chkCanErr;
    QSpinBox* edtCanErr1;
    QSpinBox* edtCanErr2;
    bool FShownOnce = false;
};

// The desktop's multi-select open dialog (the application's hook TAppHooks::OpenFiles).
QStringList OpenFilesWithQt(QWidget* owner, const QString& filter, const QString& folder);

} // namespace jdx::ui
