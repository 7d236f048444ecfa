#pragma once
// The editor base of the grid filters: the numbers of the rule in a square grid with a
// box per row and column, the draw of a chosen issue marked in it, and lines
// "R1R2C5:1-3" with the empty-row and empty-column lines "R0:1-3", "C0:1-3" appended.
#include "core/tickets/LtcFunc.h"
#include "ui/filters/advanced/frmSupFltBase.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace jdx::ui {

inline constexpr const char* NoGridLineText = "对不起，请选择需要统计过滤的行列号！";
inline constexpr const char* IssueEndText = "对不起，已经移动到第一条或最后一条记录！";

class TfrmFltRangeBase : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmFltRangeBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    QString BuildBody() override;
    void LoadBody(const QString& text) override;
    QString ExtraText() override;

    // Lays the grid out and shows one box per grid row and column.
    void SetGrid(const TNumberGrid& grid);
    const TNumberGrid& Grid() const { return FGrid; }
    // Shows the issue and marks its draw; false (after the message) at either end.
    bool MoveIssue(int step);
    QString ShownIssue() const;
    QString ShownDraw() const { return FDraw; }
    // Ticks exactly the row and column boxes of the codes.
    void TickCodes(const QString& codes);
    void InvertCodes();
    void FilterChangeClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowIssue(const QString& issue);
    void Recolour();

    TNumberGrid FGrid;
    QString FDraw;
    bool FIssueShown = false;
    QWidget* pnlCode;
    QGridLayout* FCells;
    std::array<QCheckBox*, 8> cbxRow{};
    std::array<QCheckBox*, 8> cbxCol{};
    std::array<QLabel*, 8> lblRow{};
    std::array<QLabel*, 8> lblCol{};
    std::array<std::array<QLabel*, 8>, 8> FNumbers{};
    QLineEdit* edtIssue;
    QComboBox* cbxMin;
    QComboBox* cbxMax;
    QCheckBox* chkRow0;
    QComboBox* cbxMinRow0;
    QComboBox* cbxMaxRow0;
    QCheckBox* chkCol0;
    QComboBox* cbxMinCol0;
    QComboBox* cbxMaxCol0;
};

} // namespace jdx::ui
