#include "ui/filters/advanced/frmFltRange.h"
#include "core/lottery/CurLottery.h"

#include "core/filters/advanced/RangeFilter.h"

namespace jdx::ui {

TfrmFltRange::TfrmFltRange(QWidget* parent) : TfrmFltRangeBase(parent) {
    HelpContext = 906;
    SetGrid(TLtcFunc::RowColumnGrid(CurrentLottery().RuleA));
}

std::unique_ptr<TFilter> TfrmFltRange::CreateFilter() {
    return std::make_unique<TRangeFilter>();
}

} // namespace jdx::ui
