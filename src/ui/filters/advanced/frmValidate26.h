#pragma once
// "类162注校验选注": judges the tickets of the store against each other. Page 0 holds the
// standard check's four rows, page 1 the grouped check's condition lines (the inherited
// list editor; the position mask gives a line its mask), page 3 the fast check; pages 4 and
// 5 show the check statistics and how the tickets hit one past draw.
#include "ui/filters/advanced/frmSupFltBase.h"

#include <array>
#include <functional>

class QAbstractTableModel;
class QSpinBox;
class QTableView;
class QTreeWidget;

namespace jdx {
class TWorkspace;
} // namespace jdx

namespace jdx::ui {

class TPairsStatModel;

// What the main window does after a selection (which takes its lock and undo step in the
// dialog's workspace).
struct TValidate26Hooks {
    std::function<void()> StoreChanged; // after the store was rewritten: page 1, fresh counts
};

class TfrmValidate26 : public TfrmStdFzFltBase {
    Q_OBJECT
public:
    TfrmValidate26(TWorkspace& workspace, const TAppHooks& hooks, TValidate26Hooks storeHooks = {},
                   QWidget* parent = nullptr);
    ~TfrmValidate26() override;

    // "开始校验选注": the mode of the active page.
    void btnOKClick();
    void btnStatClick();
    void btnHitStatClick();
    // The CombCount choice.
    int MatchCount() const;
    int StatRowCount() const;

    QString BuildLine() override;
    void LoadLine(const QString& line) override;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* AddStandardPage();
    QWidget* AddFastPage();
    QWidget* AddStatPage();
    QWidget* AddHitsPage();
    void PageChanged(int index);
    void CombCountChanged();
    void ApplyRowEnabling();
    void IssueChosen(bool warn);
    QSpinBox* NewBound(QWidget* parent, const QString& name);

    TValidate26Hooks FStoreHooks;
    QTabWidget* pageFlt;
    std::array<QCheckBox*, 4> chkShot{};
    std::array<QSpinBox*, 4> edtShotMin{};
    std::array<QSpinBox*, 4> edtShotMax{};
    QLabel* lblFastInfo;
    QLabel* lblFastRange;
    QSpinBox* edtFastMin;
    QSpinBox* edtFastMax;
    QComboBox* CombCount;
    QLabel* lblResultCount;
    QTableView* lstStat;
    TPairsStatModel* FStatModel;
    QComboBox* cbxIssue;
    QLabel* lblDraw;
    QTreeWidget* lstHits;
    QString FDraw;
};

} // namespace jdx::ui
