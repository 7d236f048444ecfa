#pragma once
// The common filter's frame on the "常用过滤" tab: sixteen attribute rows, each with its
// range and its may-fail box, which turn into the condition text and may-fail list.
#include <QFrame>
#include <QString>

#include <array>
#include <functional>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace jdx {
class TReachableValues;
}

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

struct TAppHooks;

inline constexpr int CommRowCount = 16;

struct TCommRowSpec {
    const char* Attribute;
    const char* Caption;
    int First, Last, InitialMin, InitialMax;
};

class TfrmCommFltBase : public QFrame {
    Q_OBJECT
public:
    // A row's label opens the hooks' attribute assistant.
    TfrmCommFltBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // Ticked rows as "attribute:min-max;" in row order.
    QString ConditionText() const;
    // Ticked rows whose may-fail box is enabled and ticked, as "attribute|".
    QString MayFailText() const;
    void SetConditionText(const QString& text);
    void SetMayFailText(const QString& text);
    void ClearRows();
    void SetTotalErrOn(bool on);
    // Selects in every unticked row the part of its initial range that the game's tickets
    // reach; ticked rows keep the user's condition.
    void FitInitialRanges(const TReachableValues& values);

signals:
    // A row box or a range changed (the main window's settings-changed flag).
    void changed();

protected:
    // Creates the rows of the table; their controls are found again by name.
    void BuildRows(const std::array<TCommRowSpec, CommRowCount>& rows);

private:
    struct TRow {
        QCheckBox* Comm = nullptr;
        QComboBox* Min = nullptr;
        QComboBox* Max = nullptr;
        QCheckBox* CanErr = nullptr;
        QLabel* Label = nullptr;
    };
    void BindRows();
    void ApplyRowRule(const TRow& row);
    void ToggleAll(QCheckBox* TRow::*box);
    void lblCommFltClick(const TRow& row);

    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
    std::array<TRow, CommRowCount> FRows;
    std::array<std::pair<int, int>, CommRowCount> FInitialRanges{};
    bool FTotalErrOn = false;
    QPushButton* btnSelectFltA;
    QPushButton* btnCanErrA;
    QPushButton* btnBatFltAide;
};

// The frame the program uses, with the rows of the served game.
class TfrmCommFlt : public TfrmCommFltBase {
    Q_OBJECT
public:
    TfrmCommFlt(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);
    static const std::array<TCommRowSpec, CommRowCount>& Rows();
};

} // namespace jdx::ui
