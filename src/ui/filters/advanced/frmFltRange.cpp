#include "ui/filters/advanced/frmFltRange.h"
#include "core/workspace/Workspace.h"

#include "core/filters/advanced/RangeFilter.h"

namespace jdx::ui {

TfrmFltRange::TfrmFltRange(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltRangeBase(workspace, hooks, parent) {
    HelpContext = 906;
    SetGrid(TLtcFunc::RowColumnGrid(FWorkspace.CurrentLottery().RuleA));
}

std::unique_ptr<TFilter> TfrmFltRange::CreateFilter() {
    return std::make_unique<TRangeFilter>(FWorkspace);
}

} // namespace jdx::ui
