#pragma once
// The number panel: 60 clickable number labels (only the rule's range shown), a two-digit
// entry and the commands "录入", "智能", "机选" and "清除".
//
// Embedding: `new TfraChipCode(workspace, hooks, parent)` (it starts with the range of the
// workspace's current lottery; call SetRange after a lottery switch). Read and write the compound
// with GetSelected() / SetSelected(text); SelectAll(on) and EnableOnly(text, on) act on the labels.
// SelectionChanged() is emitted for every change the user makes (a click, the entry, the
// four commands), never for the calls above, so it can mark the plan modified.
#include "core/lottery/LotteryDef.h"

#include <QFrame>
#include <QString>

#include <array>
#include <cstdint>
#include <random>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

struct TAppHooks;

class TfraChipCode : public QFrame {
    Q_OBJECT
public:
    static constexpr int LabelCount = 60;

    TfraChipCode(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // Shows exactly the labels CodeMin..CodeMax; hidden numbers leave the selection.
    void SetRange(const TLotBaseRule& rule);
    // The selected numbers in ticket form, ascending.
    QString GetSelected() const;
    // Clears, then selects every two-digit number of text's digits that is shown and enabled.
    void SetSelected(const QString& text);
    // Selects (on) or clears every shown, enabled label.
    void SelectAll(bool on);
    // Every label clickable exactly when not on, then text's numbers clickable exactly when on.
    void EnableOnly(const QString& text, bool on);

    int SelectedCount() const;
    bool IsSelected(int number) const;
    bool IsClickable(int number) const; // shown and enabled
    // The most numbers a click may select (60 unless a caller narrows it).
    void SetMaxSelected(int limit) { FMaxSelected = limit; }
    // The entry and the four command buttons; choosers that only pick numbers hide them.
    void SetCommandsVisible(bool visible);

    // What a click on the label of number does: unselect, or select within the limit (else
    // the limit message). True when the selection changed.
    bool ClickNumber(int number);
    // The command buttons' handlers (public so that menus of the main window reuse them).
    void InputNumbers();  // "录入"
    void RandomNumbers(); // "机选"
    void SmartNumbers();  // "智能"
    void ClearNumbers();  // "清除"

    static const QColor& SelectedColor();

signals:
    void SelectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetNumberSelected(int number, bool on);
    void BallInputChanged(const QString& text);

    std::array<QLabel*, LabelCount> FLabels{};
    uint64_t FSelected = 0; // bit n: number n selected
    int FMaxSelected = LabelCount;
    QWidget* FCommands = nullptr;
    QLineEdit* edtBallInput = nullptr;
    std::mt19937 FRandom{std::random_device{}()};
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

} // namespace jdx::ui
