/*
 * Shows the core's messages and questions as modal message boxes. The three public methods choose
 * icon and buttons and call Run, which builds the box and waits for the answer. ToQt and FromQt
 * translate between the core's button values and Qt's, so no Qt type reaches the caller.
 */
#include "ui/shell/MessageBoxPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace jdx::ui {
namespace {

QMessageBox::StandardButton ToQt(TMsgButton button) {
    switch (button) {
    case TMsgButton::Yes:
        return QMessageBox::Yes;
    case TMsgButton::No:
        return QMessageBox::No;
    case TMsgButton::Cancel:
        return QMessageBox::Cancel;
    case TMsgButton::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Values other than Yes, No and Cancel count as Ok.
TMsgButton FromQt(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return TMsgButton::Yes;
    case QMessageBox::No:
        return TMsgButton::No;
    case QMessageBox::Cancel:
        return TMsgButton::Cancel;
    default:
        return TMsgButton::Ok;
    }
}

// Message texts carry the CR LF line ends of the program's files.
QString DisplayText(const std::string& text) {
    // CR LF is replaced first; otherwise its CR would become a second line break. A lone CR also
    // becomes one break.
    return QString::fromStdString(text).replace("\r\n", "\n").replace('\r', '\n');
}

int Run(QMessageBox::Icon icon, const std::string& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, PromptCaption, DisplayText(text), buttons, QApplication::activeWindow());
    // Plain text stops Qt from reading a message with angle brackets as markup.
    box.setTextFormat(Qt::PlainText);
    // The prompts name the buttons "是", "否" and "取消"; the buttons must say the same.
    for (const auto& [button, caption] : {std::pair{QMessageBox::Ok, "确定"},
                                          {QMessageBox::Yes, "是(&Y)"},
                                          {QMessageBox::No, "否(&N)"},
                                          {QMessageBox::Cancel, "取消"}})
        if (QAbstractButton* shown = box.button(button))
            shown->setText(caption);
    box.setDefaultButton(defaultButton);
    // Escape answers the "safe" button: Cancel where there is one, else No or OK.
    if (buttons & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons & QMessageBox::No)
        box.setEscapeButton(QMessageBox::No);
    // exec blocks until the box is closed and returns the chosen standard button as an int, which
    // FromQt expects.
    return box.exec();
}

} // namespace

void TMessageBoxPrompt::ShowInfo(const std::string& text) {
    Run(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

TMsgButton TMessageBoxPrompt::ShowWarning(const std::string& text) {
    return FromQt(Run(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok));
}

TMsgButton TMessageBoxPrompt::Ask(const std::string& text, TAskButtons buttons,
                                  TMsgButton defaultButton) {
    // Yes and No are both present in either form of question; Cancel joins them for YesNoCancel.
    QMessageBox::StandardButtons qtButtons = QMessageBox::Yes | QMessageBox::No;
    if (buttons == TAskButtons::YesNoCancel)
        qtButtons |= QMessageBox::Cancel;
    return FromQt(Run(QMessageBox::Question, text, qtButtons, ToQt(defaultButton)));
}

} // namespace jdx::ui
