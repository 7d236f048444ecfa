#include "ui/tickets/fraChipCode.h"

#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/frmInput.h"
#include "ui/tickets/PanelTexts.h"
#include "ui/tickets/frmSmartChip.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>
#include <memory>
#include <random>
#include <vector>

namespace jdx::ui {
namespace {

constexpr int Columns = 10;

// The 64-bit one is required, as shifting an int by 32 or more is undefined. The number must lie
// in 0 to 63.
uint64_t Bit(int number) {
    return uint64_t{1} << number;
}

bool AskText(QWidget* owner, const QString& caption, const QString& prompt, QString& text) {
    TfrmInput dialog(owner);
    return dialog.Execute(caption, prompt, text);
}

QPushButton* CommandButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

const QColor& TfraChipCode::SelectedColor() {
    static const QColor color(166, 202, 240);
    return color;
}

TfraChipCode::TfraChipCode(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : QFrame(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("fraChipCode");
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int n = 1; n <= LabelCount; ++n) {
        auto* label = new QLabel(QString::asprintf("%02d", n), this);
        label->setObjectName(QString("lblCode%1").arg(n));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setMinimumSize(26, 22);
        label->setAutoFillBackground(true);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        grid->addWidget(label, (n - 1) / Columns, (n - 1) % Columns);
        FLabels[static_cast<size_t>(n - 1)] = label;
        SetNumberSelected(n, false);
    }

    FCommands = new QWidget(this);
    auto* commands = new QHBoxLayout(FCommands);
    commands->setContentsMargins(0, 0, 0, 0);
    edtBallInput = new QLineEdit(FCommands);
    edtBallInput->setObjectName("edtBallInput");
    edtBallInput->setMaxLength(2);
    edtBallInput->setFixedWidth(edtBallInput->fontMetrics().horizontalAdvance("000") + 12);
    edtBallInput->setToolTip("输入两位号码选中它");
    auto* input = CommandButton("btnInput", "录入", FCommands);
    auto* smart = CommandButton("btnSmart", "智能", FCommands);
    auto* random = CommandButton("btnRandom", "机选", FCommands);
    random->setProperty("tag", 16);
    auto* clear = CommandButton("btnClear", "清除", FCommands);
    commands->addWidget(edtBallInput);
    for (QPushButton* button : {input, smart, random, clear})
        commands->addWidget(button);
    commands->addStretch();
    connect(edtBallInput, &QLineEdit::textChanged, this, &TfraChipCode::BallInputChanged);
    connect(input, &QPushButton::clicked, this, &TfraChipCode::InputNumbers);
    connect(smart, &QPushButton::clicked, this, &TfraChipCode::SmartNumbers);
    connect(random, &QPushButton::clicked, this, &TfraChipCode::RandomNumbers);
    connect(clear, &QPushButton::clicked, this, &TfraChipCode::ClearNumbers);
    setTabOrder(edtBallInput, input);
    setTabOrder(input, smart);
    setTabOrder(smart, random);
    setTabOrder(random, clear);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(grid);
    layout->addWidget(FCommands);
    layout->addStretch();

    if (FWorkspace.CurrentLottery().RuleA.CodeMax > 0)
        SetRange(FWorkspace.CurrentLottery().RuleA);
}

// Clips the rule to the labels that exist. Hidden numbers are also deselected, so that
// GetSelected() cannot answer a number the user does not see. No signal is emitted.
void TfraChipCode::SetRange(const TLotBaseRule& rule) {
    const int low = std::max(1, rule.CodeMin);
    const int high = std::min(LabelCount, rule.CodeMax);
    for (int n = 1; n <= LabelCount; ++n) {
        const bool shown = n >= low && n <= high;
        FLabels[static_cast<size_t>(n - 1)]->setVisible(shown);
        if (!shown)
            SetNumberSelected(n, false);
    }
}

QString TfraChipCode::GetSelected() const {
    TByteArrayChip numbers;
    for (int n = 1; n <= LabelCount; ++n)
        if (IsSelected(n))
            numbers.push_back(static_cast<uint8_t>(n));
    return QString::fromStdString(TLtcResult::NumbersToText(numbers));
}

// Replaces the selection. Everything but the digits 0 to 9 is dropped and the rest is read in
// pairs, so single-digit numbers need their leading zero: "01,3,05" becomes "01305", which reads
// as 01 and 30 with the last 5 ignored. Numbers that are hidden, disabled or out of range are
// skipped.
void TfraChipCode::SetSelected(const QString& text) {
    for (int n = 1; n <= LabelCount; ++n)
        SetNumberSelected(n, false);
    QString digits;
    for (QChar c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        const int n = digits.mid(i, 2).toInt();
        if (n >= 1 && n <= LabelCount && IsClickable(n))
            SetNumberSelected(n, true);
    }
}

// Numbers that are hidden or disabled keep their state, whichever way the others are switched.
void TfraChipCode::SelectAll(bool on) {
    for (int n = 1; n <= LabelCount; ++n)
        if (IsClickable(n))
            SetNumberSelected(n, on);
}

void TfraChipCode::EnableOnly(const QString& text, bool on) {
    const uint64_t listed = TLtcResult::TextToNumberSet(text.toStdString());
    for (int n = 1; n <= LabelCount; ++n) {
        // With on true the listed numbers are enabled and all others disabled; with on false it is
        // the reverse. The selection itself is not touched.
        const bool enabled = (listed & Bit(n)) ? on : !on;
        FLabels[static_cast<size_t>(n - 1)]->setEnabled(enabled);
        FLabels[static_cast<size_t>(n - 1)]->setCursor(enabled ? Qt::PointingHandCursor
                                                               : Qt::ArrowCursor);
    }
}

int TfraChipCode::SelectedCount() const {
    return std::popcount(FSelected);
}

bool TfraChipCode::IsSelected(int number) const {
    return number >= 1 && number <= LabelCount && (FSelected & Bit(number));
}

bool TfraChipCode::IsClickable(int number) const {
    if (number < 1 || number > LabelCount)
        return false;
    const QLabel* label = FLabels[static_cast<size_t>(number - 1)];
    // isHidden() tells whether the label itself was hidden. isVisible() would be false for all
    // labels until the window is shown, and a selection set before that would be lost.
    return !label->isHidden() && label->isEnabled();
}

void TfraChipCode::SetCommandsVisible(bool visible) {
    FCommands->setVisible(visible);
}

bool TfraChipCode::ClickNumber(int number) {
    if (!IsClickable(number))
        return false;
    if (IsSelected(number)) {
        SetNumberSelected(number, false);
    } else if (SelectedCount() >= FMaxSelected) {
        FWorkspace.Prompt().ShowWarning(PanelText::LimitBefore + std::to_string(FMaxSelected) +
                                        PanelText::LimitAfter);
        return false;
    } else {
        SetNumberSelected(number, true);
    }
    emit SelectionChanged();
    return true;
}

void TfraChipCode::InputNumbers() {
    QString text;
    if (!AskText(this, PanelText::InputCaption, PanelText::InputPrompt, text))
        return;
    SetSelected(text);
    emit SelectionChanged();
}

void TfraChipCode::RandomNumbers() {
    QString text;
    if (!AskText(this, PanelText::RandomCaption, PanelText::RandomPrompt, text))
        return;
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok) {
        FWorkspace.Prompt().ShowWarning(PanelText::NotAnInteger);
        return;
    }
    std::vector<int> pool;
    for (int n = 1; n <= LabelCount; ++n)
        if (IsClickable(n))
            pool.push_back(n);
    std::shuffle(pool.begin(), pool.end(), FRandom);
    pool.resize(
        static_cast<size_t>(std::clamp(count, 0, std::min(FMaxSelected, int(pool.size())))));
    for (int n = 1; n <= LabelCount; ++n)
        SetNumberSelected(n, false);
    for (int n : pool)
        SetNumberSelected(n, true);
    emit SelectionChanged();
}

void TfraChipCode::SmartNumbers() {
    TfrmSmartChip smart(FWorkspace, FHooks, this);
    QString pick;
    if (!smart.Execute(pick))
        return;
    SetSelected(pick);
    emit SelectionChanged();
}

void TfraChipCode::ClearNumbers() {
    SelectAll(false);
    emit SelectionChanged();
}

bool TfraChipCode::eventFilter(QObject* watched, QEvent* event) {
    // A quick second click arrives as a double click: it toggles the number again.
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const auto found = std::find(FLabels.begin(), FLabels.end(), watched);
        if (found != FLabels.end()) {
            ClickNumber(static_cast<int>(found - FLabels.begin()) + 1);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Does not check the number: callers must pass 1 to LabelCount, or the label index runs out of the
// array. The unselected colour is taken from the panel's palette at the time of the call.
void TfraChipCode::SetNumberSelected(int number, bool on) {
    FSelected = on ? FSelected | Bit(number) : FSelected & ~Bit(number);
    QLabel* label = FLabels[static_cast<size_t>(number - 1)];
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, on ? SelectedColor() : palette().color(QPalette::Button));
    label->setPalette(colours);
}

void TfraChipCode::BallInputChanged(const QString& text) {
    if (text.size() < 2)
        return;
    bool ok = false;
    const int number = text.toInt(&ok);
    // toInt() also accepts a sign or a space, so "+5" would pass as 5; both characters must be
    // digits.
    const bool digits = text[0].isDigit() && text[1].isDigit();
    // Empties the field for the next number, whether this one is accepted or not. It triggers this
    // slot again with an empty text, which the length check stops.
    edtBallInput->clear();
    // ClickNumber() would toggle a selected number off, so typing one that is already selected is
    // ignored. "00" falls out as not clickable.
    if (!ok || !digits || IsSelected(number) || !IsClickable(number))
        return;
    ClickNumber(number);
}

} // namespace jdx::ui
