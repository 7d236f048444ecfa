#pragma once
// The digit-pattern picker of "尾数匹配过滤": one digit picker per ticket position, each
// ten digit panels with an edit and a quick-pick list; the pattern is the chosen digits
// of each position ("#" for none) joined by ",".
#include <QFrame>
#include <QString>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jdx::ui {

class TFramSelNum : public QFrame {
    Q_OBJECT
public:
    explicit TFramSelNum(const QString& caption, QWidget* parent = nullptr);

    // The chosen digits, distinct and ascending.
    QString Digits() const;
    void SetDigits(const QString& digits);
    // A quick pick of lstNumSel by its caption ("全选", "奇数", "反选", ...).
    void Pick(const QString& item);

private:
    void ToggleDigit(int digit);
    void ShowDigits();

    std::array<QPushButton*, 10> Num{};
    QLineEdit* edt_SelectNum;
    QLabel* labCaption;
    QComboBox* lstNumSel;
};

class TfraSelMantissa : public QFrame {
    Q_OBJECT
public:
    explicit TfraSelMantissa(QWidget* parent = nullptr);

    // n pickers, position k titled "第k位".
    void SetNumber(int n);
    QString PatternText() const;
    void SetPatternText(const QString& text);
    // The quick pick on every position.
    void PickAll(const QString& item);
    TFramSelNum* Picker(int k) const { return FPickers[static_cast<size_t>(k)]; }
    int Count() const { return static_cast<int>(FPickers.size()); }

private:
    std::vector<TFramSelNum*> FPickers;
};

} // namespace jdx::ui
