#pragma once
// The editor of "历史排除过滤": lines "G<k>:<attribute>" remove tickets whose attribute equals
// that of the draw k places before the issue on sale.
#include "ui/filters/advanced/frmSupFltBase.h"

#include <vector>

class QComboBox;
class QFrame;

namespace jdx::ui {

class TfrmFltHisItem : public TfrmSupFltBase {
    Q_OBJECT
public:
    TfrmFltHisItem(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    QString BuildLine() override;
    void LoadLine(const QString& line) override;
    void btnAddAllItemClick();

private:
    void ShowDraw();

    QComboBox* cbxHisIssue;
    QComboBox* cbxFzType;
    QFrame* fraDraw;
    std::vector<QLabel*> FNumberBoxes;
};

} // namespace jdx::ui
