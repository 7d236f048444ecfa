#include "ui/filters/advanced/frmFltRange.h"
#include "core/lottery/CurLottery.h"
#include "core/workspace/Workspace.h"

#include "core/filters/advanced/RangeFilter.h"

namespace jdx::ui {

TfrmFltRange::TfrmFltRange(QWidget* parent) : TfrmFltRangeBase(parent) {
    HelpContext = 906;
    SetGrid(TLtcFunc::RowColumnGrid(CurrentLottery().RuleA));
}

std::unique_ptr<TFilter> TfrmFltRange::CreateFilter() {
    return std::make_unique<TRangeFilter>(TWorkspace::Current());
}

} // namespace jdx::ui
