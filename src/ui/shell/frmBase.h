#pragma once
// Form bases of the application's windows. TfrmBase is the base of every dialog; the file
// operations live in TFileChooser so that dialogs (TfrmFileBase) and the main window share
// one implementation of the open and save questions.
#include <QDialog>
#include <QString>

#include <functional>

namespace jdx {
class TShellSession;
class TWorkspace;
} // namespace jdx

namespace jdx::ui {

struct TAppHooks;

class TfrmBase : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBase(QWidget* parent = nullptr);

protected:
    // The desktop's Close key (Ctrl+W) does what Escape does in the dialog; F1 clicks the
    // dialog's help button ("btnHelp") when it has one.
    void keyPressEvent(QKeyEvent* event) override;
    // A dialog whose text wraps gets the least height at which the wrapped text has room at
    // its least width (Qt's own least size leaves it out, so the rows could be squeezed).
    void showEvent(QShowEvent* event) override;
};

// Filters are written as "description|mask|description|mask" with ";" between masks.
struct TFileDialogRequest {
    bool Save = false;
    QString Filter;
    QString Folder;
    QString FileName;
    QString DefaultExt;
};

// An empty FileName means the user cancelled; FilterIndex counts filter lines from 1.
struct TFileDialogAnswer {
    QString FileName;
    int FilterIndex = 1;
};

using TFileDialogRunner =
    std::function<TFileDialogAnswer(QWidget* owner, const TFileDialogRequest& request)>;

// The desktop's open and save dialogs (the application's file dialog hook).
TFileDialogAnswer RunQtFileDialog(QWidget* owner, const TFileDialogRequest& request);

class TFileChooser {
public:
    // The questions go through the file dialog hook, the overwrite question to the
    // session's prompt.
    TFileChooser(QWidget* owner, TShellSession& session, const TAppHooks& hooks)
        : FOwner(owner), FSession(session), FHooks(hooks) {}
    virtual ~TFileChooser() = default;

    // The chosen file, empty when the user cancelled.
    QString OpenFileName(const QString& filter, const QString& initialDir = QString());
    // The same without a folder, with the 1-based index of the filter line chosen.
    QString OpenFileNameIndex(const QString& filter, int& filterIndex);
    // The file a command of the core is to write: appends "." + defaultExt to a name
    // without "."; empty when cancelled. The command asks before it replaces a file.
    QString ChooseSaveFile(const QString& filter, const QString& initialDir,
                           const QString& defaultExt, const QString& fileName);
    // The same for a file the window writes itself: an existing file is chosen only when the
    // user agrees to replace it (the question every saving command asks). Empty when
    // cancelled or refused.
    QString SaveFileName(const QString& filter, const QString& initialDir,
                         const QString& defaultExt, const QString& fileName);

    // The data home's "User" folder, where the file dialogs of the editors start.
    QString UserFolder() const;
    // "a|*.txt|b|*.x;*.y" in the form QFileDialog takes.
    static QString QtFilter(const QString& filter);

private:
    TFileDialogAnswer Run(const TFileDialogRequest& request) const;

    QWidget* FOwner;
    TShellSession& FSession;
    const TAppHooks& FHooks;
};

class TfrmFileBase : public TfrmBase, public TFileChooser {
    Q_OBJECT
public:
    TfrmFileBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

protected:
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

} // namespace jdx::ui
