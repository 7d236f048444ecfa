#pragma once
// The position panel: up to seven rows, one set of allowed numbers per ticket position,
// each with "选号" (the number chooser) and "图" (the trend menu `pmStat`).
//
// Embedding: `new TfraBitChip(workspace, hooks, parent)` (range and row count from the
// workspace's current lottery; call SetRange and SetRowCount after a lottery switch).
// GetPositionText() / SetPositionText(text) read and write the seven rows joined by ",";
// PositionChanged() is emitted when the user changes a row through "选号". The `pmStat` entries are
// enabled once the filter assistant hook (TAppHooks::FilterAssistant) is set.
#include "core/lottery/LotteryDef.h"

#include <QFrame>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

struct TAppHooks;

class TfraBitChip : public QFrame {
    Q_OBJECT
public:
    static constexpr int MaxRows = 7;

    TfraBitChip(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // The numbers the chooser offers.
    void SetRange(const TLotBaseRule& rule) { FRule = rule; }
    // Shows the first count rows; the rows hidden are emptied, so that they add nothing to
    // the compound (the union of all rows).
    void SetRowCount(int count);
    int RowCount() const { return FRowCount; }

    QString GetPositionText() const;
    void SetPositionText(const QString& text);
    QString RowText(int row) const; // 1-based
    void SetRowText(int row, const QString& text);

    // "选号" of a row: the chooser preset with the row's numbers; true when OK stored a choice.
    bool ChooseRow(int row);
    // "图" of a row: pmStat at the given screen point.
    void ShowStatMenu(int row, const QPoint& at);
    QMenu* StatMenu() const { return pmStat; }

signals:
    void PositionChanged();

private:
    void OpenTrend(const QString& hint);

    struct TRow {
        QLabel* Caption;
        QLineEdit* Edit;
        QPushButton* Select;
        QPushButton* Stat;
    };
    std::array<TRow, MaxRows> FRows{};
    int FRowCount = MaxRows;
    int FStatRow = 0; // the row whose "图" opened pmStat
    TLotBaseRule FRule;
    QMenu* pmStat;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

} // namespace jdx::ui
