#include "ui/filters/advanced/frmFltScrew.h"
#include "core/workspace/Workspace.h"

#include "core/filters/advanced/ScrewFilter.h"
#include "core/tickets/LtcResult.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmFltScrew::TfrmFltScrew(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltRangeBase(workspace, hooks, parent) {
    HelpContext = 907;
    SetGrid(TLtcFunc::SpiralGrid(FWorkspace.CurrentLottery().RuleA));
    auto* btnScrewHotLine = new QPushButton("江恩热线", FilterPage());
    btnScrewHotLine->setObjectName("btnScrewHotLine");
    EditorArea()->addWidget(btnScrewHotLine, 0, Qt::AlignLeft);
    connect(btnScrewHotLine, &QPushButton::clicked, this, &TfrmFltScrew::btnScrewHotLineClick);
}

std::unique_ptr<TFilter> TfrmFltScrew::CreateFilter() {
    return std::make_unique<TScrewFilter>(FWorkspace);
}

// The draw is counted per line of the current grid, and the resulting codes go to TickCodes, which
// replaces the earlier ticks.
void TfrmFltScrew::btnScrewHotLineClick() {
    const TByteArrayChip draw = TLtcResult::TextToNumbers(ShownDraw().toStdString());
    TickCodes(QString::fromStdString(TLtcFunc::CrowdedLines(TLtcFunc::LineCounts(draw, Grid()))));
}

} // namespace jdx::ui
