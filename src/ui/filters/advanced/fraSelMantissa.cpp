/*
 * Lets the user choose a set of digits for each ticket position and turns the sets into one
 * pattern text and back. In a TFramSelNum the edit's text is the real state: the ten buttons only
 * mirror it, and clicks, quick picks and loaded patterns go through SetDigits, which sorts the
 * text and then refreshes the buttons. TfraSelMantissa owns a row of these pickers; SetNumber must
 * create them before a pattern is loaded, since SetPatternText fills just the pickers that exist.
 */
#include "ui/filters/advanced/fraSelMantissa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

// An empty Digits string clears the picker, while a null one marks an item that Pick handles by
// its caption.
struct TQuickPick {
    const char* Item;
    const char* Digits;
};

// "机选" and "反选" are worked out when picked; "选号" changes nothing.
const TQuickPick QuickPicks[] = {
    {"选号", nullptr}, {"全选", "0123456789"}, {"全清", ""},      {"奇数", "13579"},
    {"偶数", "02468"}, {"大数", "56789"},      {"小数", "01234"}, {"质数", "12357"},
    {"合数", "04689"}, {"0路", "0369"},        {"1路", "147"},    {"2路", "258"},
    {"大号", "789"},   {"中号", "3456"},       {"小号", "012"},   {"机选", nullptr},
    {"反选", nullptr},
};

// Walking '0' to '9' and testing for each digit sorts, removes duplicates and drops other
// characters in one pass: "7337a1" becomes "137".
QString Normalized(const QString& digits) {
    QString out;
    for (char d = '0'; d <= '9'; ++d)
        if (digits.contains(QChar(d)))
            out += QChar(d);
    return out;
}

} // namespace

TFramSelNum::TFramSelNum(const QString& caption, QWidget* parent) : QFrame(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    labCaption = new QLabel(caption, this);
    labCaption->setObjectName("labCaption");
    row->addWidget(labCaption);
    for (int d = 0; d < 10; ++d) {
        Num[d] = new QPushButton(QString::number(d), this);
        Num[d]->setObjectName("Num" + QString::number(d));
        Num[d]->setCheckable(true);
        Num[d]->setFixedSize(22, 22);
        Num[d]->setStyleSheet("QPushButton:checked { background-color: fuchsia; }");
        // clicked comes only from the user, not from setChecked, so the refresh in ShowDigits does
        // not call ToggleDigit again.
        connect(Num[d], &QPushButton::clicked, this, [this, d] { ToggleDigit(d); });
        row->addWidget(Num[d]);
    }
    edt_SelectNum = new QLineEdit(this);
    edt_SelectNum->setObjectName("edt_SelectNum");
    edt_SelectNum->setMaxLength(10);
    edt_SelectNum->setFixedWidth(90);
    // The lookahead refuses a digit that occurs again further on: "12" is accepted, "121" is not.
    // It governs typing only; text set by code is cleaned in Normalized.
    edt_SelectNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression("^(?:([0-9])(?!.*\\1))*$"), this));
    row->addWidget(edt_SelectNum);
    lstNumSel = new QComboBox(this);
    lstNumSel->setObjectName("lstNumSel");
    for (const TQuickPick& pick : QuickPicks)
        lstNumSel->addItem(pick.Item);
    row->addWidget(lstNumSel);
    // While the user types, only the buttons follow. Sorting waits for editingFinished, so the
    // text is not rearranged under the cursor.
    connect(edt_SelectNum, &QLineEdit::textEdited, this, [this] { ShowDigits(); });
    connect(edt_SelectNum, &QLineEdit::editingFinished, this,
            [this] { SetDigits(edt_SelectNum->text()); });
    connect(lstNumSel, &QComboBox::activated, this, [this](int index) {
        Pick(lstNumSel->itemText(index));
        // Going back to item 0 keeps the list showing its "选号" caption. The call does not emit
        // activated, so no second pick follows.
        lstNumSel->setCurrentIndex(0);
    });
}

QString TFramSelNum::Digits() const {
    return Normalized(edt_SelectNum->text());
}

void TFramSelNum::SetDigits(const QString& digits) {
    edt_SelectNum->setText(Normalized(digits));
    ShowDigits();
}

void TFramSelNum::ShowDigits() {
    const QString digits = edt_SelectNum->text();
    for (int d = 0; d < 10; ++d)
        Num[d]->setChecked(digits.contains(QChar('0' + d)));
}

void TFramSelNum::ToggleDigit(int digit) {
    QString digits = Digits();
    const QChar c('0' + digit);
    if (digits.contains(c))
        digits.remove(c);
    else
        digits += c;
    SetDigits(digits);
}

void TFramSelNum::Pick(const QString& item) {
    for (const TQuickPick& pick : QuickPicks) {
        if (item != pick.Item)
            continue;
        if (pick.Digits) {
            SetDigits(pick.Digits);
        } else if (item == "机选") {
            QString digits;
            // The upper bound is exclusive, so 1 to 10 digits are drawn. Repeats merge in
            // SetDigits, so draws of 3, 3 and 7 leave "37".
            const int count = QRandomGenerator::global()->bounded(1, 11);
            for (int i = 0; i < count; ++i)
                digits += QChar('0' + QRandomGenerator::global()->bounded(10));
            SetDigits(digits);
        } else if (item == "反选") {
            const QString before = Digits();
            QString digits;
            for (char d = '0'; d <= '9'; ++d)
                if (!before.contains(QChar(d)))
                    digits += QChar(d);
            SetDigits(digits);
        }
        return;
    }
}

TfraSelMantissa::TfraSelMantissa(QWidget* parent) : QFrame(parent) {
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void TfraSelMantissa::SetNumber(int n) {
    // Deleting a picker also takes it out of the layout and its parent. Pointers obtained from
    // Picker() are invalid after this call.
    for (TFramSelNum* picker : FPickers)
        delete picker;
    FPickers.clear();
    for (int k = 1; k <= n; ++k) {
        auto* picker = new TFramSelNum("第" + QString::number(k) + "位", this);
        picker->setObjectName("FramSelNum" + QString::number(k));
        layout()->addWidget(picker);
        FPickers.push_back(picker);
    }
}

QString TfraSelMantissa::PatternText() const {
    QStringList groups;
    for (TFramSelNum* picker : FPickers) {
        const QString digits = picker->Digits().trimmed();
        groups << (digits.isEmpty() ? QString("#") : digits);
    }
    return groups.join(',');
}

// Text with a comma is read as groups: "12,#,5" gives the sets 12, none and 5, and positions
// without a group are cleared. Text without one is read as a character per position, "1#3" giving
// 1, none and 3, and positions past its end keep their digits.
void TfraSelMantissa::SetPatternText(const QString& text) {
    if (text.contains(',')) {
        const QStringList groups = text.split(',');
        for (int k = 0; k < Count(); ++k) {
            const QString group = k < groups.size() ? groups[k] : QString();
            FPickers[static_cast<size_t>(k)]->SetDigits(group.contains('#') ? QString() : group);
        }
        return;
    }
    for (int k = 0; k < Count() && k < text.size(); ++k)
        FPickers[static_cast<size_t>(k)]->SetDigits(text[k] == '#' ? QString() : QString(text[k]));
}

void TfraSelMantissa::PickAll(const QString& item) {
    for (TFramSelNum* picker : FPickers)
        picker->Pick(item);
}

} // namespace jdx::ui
