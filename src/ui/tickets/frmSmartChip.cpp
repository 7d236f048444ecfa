#include "ui/tickets/frmSmartChip.h"

#include "core/lottery/dmLotteryStat.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"
#include "ui/tickets/PanelTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace jdx::ui {
namespace {

// Passed as it is to GoldenSectionPick; the dialog has no control for it.
constexpr const char* GoldenWindows = "1,3,5,7";

} // namespace

TfrmSmartChip::TfrmSmartChip(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("frmSmartChip");
    setWindowTitle("智能选号");

    auto* methods = new QGroupBox("选号方法(&M)", this);
    methods->setObjectName("grpMethod");
    rdbGolden = new QRadioButton("黄金分割选号", methods);
    rdbGolden->setObjectName("rdbGolden");
    rdbSpiralSpecial = new QRadioButton("江恩螺旋选号（含特别码）", methods);
    rdbSpiralSpecial->setObjectName("rdbSpiralSpecial");
    rdbSpiralNoSpecial = new QRadioButton("江恩螺旋选号（不含特别码）", methods);
    rdbSpiralNoSpecial->setObjectName("rdbSpiralNoSpecial");
    rdbGolden->setChecked(true);
    auto* methodLayout = new QVBoxLayout(methods);
    for (QRadioButton* r : {rdbGolden, rdbSpiralSpecial, rdbSpiralNoSpecial}) {
        methodLayout->addWidget(r);
        connect(r, &QRadioButton::toggled, this, &TfrmSmartChip::MethodChanged);
    }

    grpParam = new QGroupBox("参数设置(&P)", this);
    grpParam->setObjectName("grpParam");
    cbxIssueCount = new QComboBox(grpParam);
    cbxIssueCount->setObjectName("cbxIssueCount");
    for (int i = 1; i <= 50; ++i)
        cbxIssueCount->addItem(QString::number(i));
    cbxIssueCount->setCurrentText("20");
    tkbChip1 = new QSlider(Qt::Horizontal, grpParam);
    tkbChip1->setObjectName("tkbChip1");
    tkbChip1->setRange(1, 10);
    tkbChip1->setValue(5);
    tkbChip1->setTickPosition(QSlider::TicksBelow);
    tkbChip1->setPageStep(1);
    auto* strength = new QLabel(QString::number(tkbChip1->value()), grpParam);
    strength->setObjectName("lblStrength");
    strength->setMinimumWidth(strength->fontMetrics().horizontalAdvance("10"));
    connect(tkbChip1, &QSlider::valueChanged, strength,
            [strength](int v) { strength->setText(QString::number(v)); });
    auto* strengthRow = new QHBoxLayout;
    strengthRow->addWidget(tkbChip1, 1);
    strengthRow->addWidget(strength);
    auto* params = new QFormLayout(grpParam);
    params->addRow("统计期数(&N)：", cbxIssueCount);
    params->addRow("选号强度(&S)：", strengthRow);
    if (auto* label = qobject_cast<QLabel*>(params->labelForField(strengthRow)))
        label->setBuddy(tkbChip1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start = buttons->addButton("开始选号", QDialogButtonBox::AcceptRole);
    start->setObjectName("btnChip1");
    QPushButton* history = buttons->addButton("历史命中", QDialogButtonBox::ActionRole);
    history->setObjectName("btnChipHis1");
    history->setEnabled(static_cast<bool>(FHooks.BetAssistant));
    QPushButton* close = buttons->addButton("关闭", QDialogButtonBox::RejectRole);
    close->setObjectName("btnClose");
    start->setDefault(true);
    connect(start, &QPushButton::clicked, this, &TfrmSmartChip::StartPick);
    connect(history, &QPushButton::clicked, this, &TfrmSmartChip::ShowHistory);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(methods);
    layout->addWidget(grpParam);
    layout->addWidget(buttons);
    setTabOrder(rdbGolden, cbxIssueCount);
    setTabOrder(cbxIssueCount, tkbChip1);
    setTabOrder(tkbChip1, start);
    MethodChanged();
}

bool TfrmSmartChip::Execute(QString& pick) {
    // When the dialog is closed without a pick, the caller's string is left unchanged.
    if (exec() != QDialog::Accepted)
        return false;
    pick = FPick;
    return true;
}

TfrmSmartChip::TMethod TfrmSmartChip::Method() const {
    if (rdbGolden->isChecked())
        return GoldenSection;
    return rdbSpiralSpecial->isChecked() ? SpiralWithSpecial : SpiralWithoutSpecial;
}

QString TfrmSmartChip::ComputePick() const {
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    const std::string& issue = FWorkspace.CurrentIssue();
    if (Method() == GoldenSection) {
        TdmLotteryStat stat(FWorkspace);
        const int drawCount = cbxIssueCount->currentText().toInt();
        // Without a single past draw every number ties and the pick would mean nothing.
        TNumberCounts counts{};
        stat.CountAppearances(lottery.LotteryID, issue, 1, drawCount, counts);
        if (std::all_of(counts.begin(), counts.end(), [](int c) { return c == 0; }))
            return {};
        return QString::fromStdString(stat.GoldenSectionPick(
            issue, lottery.RuleA.CodeMax, tkbChip1->value() + 4, GoldenWindows, drawCount));
    }
    const std::string draw = FWorkspace.Lottery().GetResultBefore(lottery.LotteryID, issue, 1,
                                                                  Method() == SpiralWithSpecial);
    if (TLtcResult::NumberCount(draw) == 0)
        return {};
    return QString::fromStdString(
        TLtcFunc::SpiralPick(lottery.RuleA, TLtcResult::TextToNumbers(draw)));
}

void TfrmSmartChip::StartPick() {
    QString pick;
    try {
        pick = ComputePick();
    } catch (const std::exception& e) {
        FWorkspace.Prompt().ShowWarning(e.what());
        return;
    }
    if (pick.trimmed().isEmpty()) {
        FWorkspace.Prompt().ShowWarning(PanelText::NoPick);
        return;
    }
    FPick = pick;
    accept();
}

void TfrmSmartChip::ShowHistory() {
    const TBetAssistantOpener& open = FHooks.BetAssistant;
    if (!open)
        return;
    switch (Method()) {
    case GoldenSection:
        open("黄金分割选号",
             QString("[%1,%2]").arg(cbxIssueCount->currentText()).arg(tkbChip1->value()));
        break;
    case SpiralWithSpecial:
        open("江恩螺旋热码选号", "热线码命中(含特码)");
        break;
    case SpiralWithoutSpecial:
        open("江恩螺旋热码选号", "热线码命中(不含特码)");
        break;
    }
}

void TfrmSmartChip::MethodChanged() {
    // ComputePick reads the draw count and the strength only for the golden section, so the group
    // is disabled for both spiral methods.
    grpParam->setEnabled(rdbGolden->isChecked());
}

} // namespace jdx::ui
