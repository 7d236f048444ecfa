#pragma once
// The editor of "江恩螺旋过滤": the numbers on the spiral, and "江恩热线" ticking the spiral
// rows and columns that hold more than one number of the shown draw.
#include "ui/filters/advanced/frmFltRangeBase.h"

namespace jdx::ui {

class TfrmFltScrew : public TfrmFltRangeBase {
    Q_OBJECT
public:
    TfrmFltScrew(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
    void btnScrewHotLineClick();
};

} // namespace jdx::ui
