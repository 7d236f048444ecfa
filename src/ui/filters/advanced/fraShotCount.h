#pragma once
// The hit-count picker: a check list of the counts 0 to 7 with "全选" and "反选".
#include <QFrame>
#include <QString>

class QLabel;
class QListWidget;

namespace jdx::ui {

class TfraShotCount : public QFrame {
    Q_OBJECT
public:
    explicit TfraShotCount(QWidget* parent = nullptr);

    // The ticked counts joined by ",", in item order; empty when none is ticked.
    QString TickedText() const;
    // Ticks item k when the decimal text of k occurs anywhere in text.
    void SetTickedText(const QString& text);
    // Ticks exactly the items a .. b.
    void TickRange(int a, int b);
    void SelectAll();
    void InvertAll();

private:
    QListWidget* chkValue;
    QLabel* lblAllSel;
    QLabel* lblUnSel;
};

} // namespace jdx::ui
