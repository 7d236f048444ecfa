#include "ui/shell/frmBase.h"

#include "core/commands/OverwriteQuestion.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QStringList>

#include <algorithm>

namespace jdx::ui {

TFileDialogAnswer RunQtFileDialog(QWidget* owner, const TFileDialogRequest& request) {
    QFileDialog dialog(owner);
    dialog.setObjectName(request.Save ? "fdlgSave" : "fdlgOpen");
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The overwrite question is ours (after the default extension was added).
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = TFileChooser::QtFilter(request.Filter).split(";;");
    dialog.setNameFilters(filters);
    if (!request.Folder.isEmpty())
        dialog.setDirectory(request.Folder);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    TFileDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.FileName = dialog.selectedFiles().first();
    answer.FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.FilterIndex < 1)
        answer.FilterIndex = 1;
    return answer;
}

TfrmBase::TfrmBase(QWidget* parent) : QDialog(parent) {}

void TfrmBase::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Close)) {
        // Through the virtual handler, so that a dialog giving Escape a meaning of its own
        // (the progress dialog cancels) does the same for Ctrl+W.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape does not match the Close key, so this second call does not come back to this
        // branch. The accepted state is copied to the real event, which otherwise would not show
        // whether the key was handled.
        keyPressEvent(&escape);
        event->setAccepted(escape.isAccepted());
        return;
    }
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        auto* help = findChild<QAbstractButton*>("btnHelp");
        // findChild searches all levels, so the window check keeps F1 from clicking the help
        // button of another dialog nested below this one. A hidden or disabled button leaves F1 to
        // QDialog.
        if (help && help->window() == this && help->isVisible() && help->isEnabled()) {
            help->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TfrmBase::showEvent(QShowEvent* event) {
    QLayout* own = layout();
    if (own && own->hasHeightForWidth()) {
        const int width = std::max(minimumWidth(), minimumSizeHint().width());
        if (const int height = own->totalHeightForWidth(width); height > minimumHeight())
            setMinimumHeight(height);
    }
    QDialog::showEvent(event);
}

TfrmFileBase::TfrmFileBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmBase(parent), TFileChooser(this, workspace, hooks), FWorkspace(workspace), FHooks(hooks) {
}

QString TFileChooser::UserFolder() const {
    return QString::fromStdString(FSession.AppPath("User").string());
}

TFileDialogAnswer TFileChooser::Run(const TFileDialogRequest& request) const {
    return FHooks.FileDialog ? FHooks.FileDialog(FOwner, request) : TFileDialogAnswer{};
}

// "a|*.txt|b|*.x;*.y" becomes "a (*.txt);;b (*.x *.y)". A last description without a mask is
// dropped.
QString TFileChooser::QtFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList lines;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString masks = QString(parts[i + 1]).replace(';', ' ');
        // QFileDialog takes the masks from the last parentheses of a line.
        if (!description.endsWith("(" + masks + ")"))
            description += " (" + masks + ")";
        lines << description;
    }
    return lines.join(";;");
}

QString TFileChooser::OpenFileName(const QString& filter, const QString& initialDir) {
    TFileDialogRequest request;
    request.Filter = filter;
    request.Folder = initialDir;
    return Run(request).FileName;
}

QString TFileChooser::OpenFileNameIndex(const QString& filter, int& filterIndex) {
    TFileDialogRequest request;
    request.Filter = filter;
    const TFileDialogAnswer answer = Run(request);
    filterIndex = answer.FilterIndex;
    return answer.FileName;
}

QString TFileChooser::ChooseSaveFile(const QString& filter, const QString& initialDir,
                                     const QString& defaultExt, const QString& fileName) {
    TFileDialogRequest request;
    request.Save = true;
    request.Filter = filter;
    request.Folder = initialDir;
    request.FileName = fileName;
    request.DefaultExt = defaultExt;
    QString chosen = Run(request).FileName;
    if (!chosen.isEmpty() && !QFileInfo(chosen).fileName().contains('.') && !defaultExt.isEmpty())
        chosen += "." + defaultExt;
    return chosen;
}

QString TFileChooser::SaveFileName(const QString& filter, const QString& initialDir,
                                   const QString& defaultExt, const QString& fileName) {
    const QString chosen = ChooseSaveFile(filter, initialDir, defaultExt, fileName);
    if (chosen.isEmpty() || !MayReplace(FSession.Prompt(), chosen.toStdString()))
        return QString();
    return chosen;
}

} // namespace jdx::ui
