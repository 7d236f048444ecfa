#pragma once
// The shared single-line number entry: separators typed as blank, comma, "-", "_" or
// Enter become one blank; a second Enter (after a blank) confirms.
#include "ui/shell/frmBase.h"

class QLabel;
class QLineEdit;

namespace jdx::ui {

class TfrmInput : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmInput(QWidget* parent = nullptr);
    ~TfrmInput() override;

    // Shows the dialog; true with the confirmed text (trimmed, cut into two-digit numbers
    // when it holds no separator) on "确定".
    bool Execute(const QString& caption, const QString& prompt, QString& text);

    // The text "确定" answers for what was typed.
    static QString ConfirmedText(const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* FPrompt;
    QLineEdit* FEdit;
};

} // namespace jdx::ui
