#pragma once
// The help pages inside the program, for a desktop without a browser: the same pages the
// help buttons hand to xdg-open, shown in a QTextBrowser with its links, back and forward.
#include "core/shell/ShellSession.h"

#include <QDialog>
#include <QUrl>

class QPushButton;
class QTextBrowser;

namespace jdx::ui {

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    void ShowPage(const QUrl& page);
    QTextBrowser* Browser() const { return FBrowser; }

    // Shows a local page in the help window of the active window (a new one when it has
    // none): the window of a modal dialog is its child, so it takes input while the dialog
    // runs. Any other address is refused with a message. Answers whether it was shown.
    static bool Show(const std::string& address);

private:
    QTextBrowser* FBrowser;
    QPushButton* FBack;
    QPushButton* FForward;
};

// An opener for TShellSession::SetUrlOpener that tries desktop (OpenWithDesktop in the
// program) and, when that fails, shows the address in the help window.
TUrlOpener HelpOpener(TUrlOpener desktop);

} // namespace jdx::ui
