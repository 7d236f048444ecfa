#include "ui/shell/frmInput.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

bool IsSeparator(QChar c) {
    return c == ' ' || c == ',' || c == '-' || c == '_';
}

} // namespace

TfrmInput::TfrmInput(QWidget* parent) : TfrmBase(parent) {
    setObjectName("frmInput");
    setWindowTitle("输入");
    FPrompt = new QLabel(this);
    FPrompt->setObjectName("lblPrompt");
    FPrompt->setTextFormat(Qt::PlainText);
    FPrompt->setWordWrap(true);
    FEdit = new QLineEdit(this);
    FEdit->setObjectName("edtInput");
    FEdit->setMinimumWidth(360);
    FEdit->installEventFilter(this);
    FPrompt->setBuddy(FEdit);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("确定(&O)", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    QPushButton* cancel = buttons->addButton("取消(&C)", QDialogButtonBox::RejectRole);
    cancel->setObjectName("btnCancel");
    // Enter in the entry is a separator first; only the buttons confirm by default.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPrompt);
    layout->addWidget(FEdit);
    layout->addWidget(buttons);
}

TfrmInput::~TfrmInput() = default;

bool TfrmInput::Execute(const QString& caption, const QString& prompt, QString& text) {
    setWindowTitle(caption);
    FPrompt->setText(QString(prompt).replace("\r\n", "\n"));
    FEdit->setText(text);
    FEdit->selectAll();
    FEdit->setFocus();
    adjustSize();
    if (exec() != QDialog::Accepted)
        return false;
    // Reached on acceptance alone, so a cancelled dialog leaves the caller's text as it was.
    text = ConfirmedText(FEdit->text());
    return true;
}

QString TfrmInput::ConfirmedText(const QString& typed) {
    const QString text = typed.trimmed();
    // Text with a blank or comma counts as already divided and keeps its separators. Otherwise it
    // is cut every two characters: "051223" gives "05 12 23", an odd length leaves a short last
    // piece ("051" gives "05 1"), and empty text stays empty.
    if (text.contains(' ') || text.contains(','))
        return text;
    QStringList pieces;
    for (qsizetype i = 0; i < text.size(); i += 2)
        pieces << text.mid(i, 2);
    return pieces.join(' ');
}

bool TfrmInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FEdit || event->type() != QEvent::KeyPress)
        return TfrmBase::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // These shortcuts must pass before the character tests below, which would swallow the control
    // character a Ctrl combination can carry as its text.
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) ||
        key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Undo) ||
        key->matches(QKeySequence::SelectAll))
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // After "05" the first Enter appends a blank; the second finds it at the end and accepts.
        if (FEdit->text().endsWith(' '))
            accept();
        else
            FEdit->insert(" ");
        return true;
    }
    const QString typed = key->text();
    if (typed.isEmpty())
        return false; // cursor and editing keys
    const QChar c = typed.front();
    if (IsSeparator(c)) {
        FEdit->insert(" ");
        return true;
    }
    if ((c >= '0' && c <= '9') || c == '+' || key->key() == Qt::Key_Backspace)
        return false;
    return true;
}

} // namespace jdx::ui
