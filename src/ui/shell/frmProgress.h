#pragma once
// The progress dialog of long operations: a message, a bar and "取消". While it exists it
// is the session's progress display; each position change processes pending events so the window
// repaints and the Cancel button can be pressed while the operation runs on this thread.
#include "core/shell/Progress.h"
#include "core/shell/ShellSession.h"
#include "ui/shell/frmBase.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace jdx::ui {

class TfrmProgress : public TfrmBase, public IProgress {
    Q_OBJECT
public:
    explicit TfrmProgress(TShellSession& session, QWidget* parent = nullptr);
    ~TfrmProgress() override;

    void SetMax(int64_t max) override;
    void SetMessage(const std::string& text) override;
    void SetPosition(int64_t position, bool autoHide = false) override;
    // Busy mode: no bar and no Cancel, only the running indicator.
    void SetBusy(bool busy) override;
    void Close() override;

    int64_t Max() const { return FMax; }

public slots:
    void btnCancelClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowNow();
    void Restore();

    QLabel* FMessage;
    QProgressBar* FBar;
    QProgressBar* FBusyBar;
    QPushButton* FCancel;
    int64_t FMax = 100;
    TShellSession& FSession;
};

} // namespace jdx::ui
