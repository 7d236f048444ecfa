#pragma once
// The editor of "间距个数过滤": lines "D0|YYYYYYY:0:2,3" from the ticked gap values, the
// ticked counts and the positions.
#include "ui/filters/advanced/frmSupFltBase.h"

#include <array>

class QCheckBox;
class QListWidget;

namespace jdx::ui {

class TfrmDisCountFlt : public TfrmSupFltBase, public IHelp {
    Q_OBJECT
public:
    TfrmDisCountFlt(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    // The gap count of the selected line on the draw; 0 for a line of another form.
    int LineValue(const TByteArrayChip& draw) override;

private:
    void SetGaps(Qt::CheckState (*state)(Qt::CheckState));

    QListWidget* lstSum;
    std::array<QCheckBox*, 8> chkVal{};
    std::array<QCheckBox*, 7> NumLoc{};
};

} // namespace jdx::ui
