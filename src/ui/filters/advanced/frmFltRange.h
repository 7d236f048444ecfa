#pragma once
// The editor of "行列组合过滤": the numbers laid out row by row.
#include "ui/filters/advanced/frmFltRangeBase.h"

namespace jdx::ui {

class TfrmFltRange : public TfrmFltRangeBase {
    Q_OBJECT
public:
    TfrmFltRange(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    std::unique_ptr<TFilter> CreateFilter() override;
};

} // namespace jdx::ui
