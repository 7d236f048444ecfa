#include "ui/filters/advanced/frmFltScrew.h"
#include "core/lottery/CurLottery.h"
#include "core/workspace/Workspace.h"

#include "core/filters/advanced/ScrewFilter.h"
#include "core/tickets/LtcResult.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmFltScrew::TfrmFltScrew(QWidget* parent) : TfrmFltRangeBase(parent) {
    HelpContext = 907;
    SetGrid(TLtcFunc::SpiralGrid(CurrentLottery().RuleA));
    auto* btnScrewHotLine = new QPushButton("江恩热线", FilterPage());
    btnScrewHotLine->setObjectName("btnScrewHotLine");
    EditorArea()->addWidget(btnScrewHotLine, 0, Qt::AlignLeft);
    connect(btnScrewHotLine, &QPushButton::clicked, this, &TfrmFltScrew::btnScrewHotLineClick);
}

std::unique_ptr<TFilter> TfrmFltScrew::CreateFilter() {
    return std::make_unique<TScrewFilter>(TWorkspace::Current());
}

void TfrmFltScrew::btnScrewHotLineClick() {
    const TByteArrayChip draw = TLtcResult::TextToNumbers(ShownDraw().toStdString());
    TickCodes(QString::fromStdString(TLtcFunc::CrowdedLines(TLtcFunc::LineCounts(draw, Grid()))));
}

} // namespace jdx::ui
