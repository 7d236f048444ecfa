#pragma once
// The editor of "交集滤除" and "交集保留": each line a compound bet picked on the number
// panel or imported from a ticket file.
#include "ui/filters/advanced/frmSupFltBase.h"

namespace jdx::ui {

class TfraChipCode;

inline constexpr const char* IntersectDeleteInfoText = "注：跟以上投注相同的注将被滤除";
inline constexpr const char* IntersectKeepInfoText = "注：跟以上投注相同的注将被保留";

class TfrmFltIntersection : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmFltIntersection(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // The simulation tests the delete variant for both names.
    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    // The keep variant's note; the help topic follows the caption.
    void SetKeepMode(bool keep);
    void ImportTickets(const QString& file);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TfraChipCode* fraChipCode1;
};

} // namespace jdx::ui
