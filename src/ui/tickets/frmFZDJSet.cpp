#include "ui/tickets/frmFZDJSet.h"

#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/tickets/ConditionListBox.h"
#include "ui/tickets/PanelTexts.h"
#include "ui/tickets/fraChipCode.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmFZDJSet::TfrmFZDJSet(TWorkspace& workspace, const TAppHooks& hooks, const QString& compound,
                         const QString& setting, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("frmFZDJSet");
    setWindowTitle("分组叠加投注");

    auto* groupBox = new QGroupBox("分组号码(&N)", this);
    fraNumbers = new TfraChipCode(FWorkspace, FHooks, groupBox);
    fraNumbers->setObjectName("fraChipCode1");
    fraNumbers->SetCommandsVisible(false);
    fraNumbers->EnableOnly(compound, true);
    cbxMin = RangeCombo("cbxMin", 1, groupBox);
    cbxMax = RangeCombo("cbxMax", 4, groupBox);
    auto* range = new QHBoxLayout;
    range->addWidget(cbxMin);
    range->addWidget(new QLabel("≤复式猜中≤", groupBox));
    range->addWidget(cbxMax);
    range->addStretch();
    auto* groupLayout = new QVBoxLayout(groupBox);
    groupLayout->addWidget(fraNumbers);
    groupLayout->addLayout(range);

    FList = LayoutConditionDialog(
        FWorkspace, FHooks, this, groupBox, [this] { return BuildLine(); },
        [this](const QString& line) { LoadLine(line); }, setting);
    setTabOrder(cbxMin, cbxMax);
}

QStringList TfrmFZDJSet::Lines() const {
    return FList->Lines();
}

QString TfrmFZDJSet::BuildLine() const {
    int min = 0;
    int max = 0;
    if (!ReadRange(FWorkspace.Prompt(), cbxMin, cbxMax, min, max))
        return {};
    const QString numbers = fraNumbers->GetSelected();
    if (numbers.isEmpty()) {
        FWorkspace.Prompt().ShowWarning(PanelText::BadCondition);
        return {};
    }
    return QString("%1:%2-%3").arg(numbers).arg(min).arg(max);
}

void TfrmFZDJSet::LoadLine(const QString& line) {
    TConditionParts parts;
    if (!SplitCondition(line, parts))
        return;
    // Replaces the old selection; a number no longer in the compound is dropped, so BuildLine
    // would then write the line without it.
    fraNumbers->SetSelected(parts.Head);
    cbxMin->setCurrentText(QString::number(parts.Min));
    cbxMax->setCurrentText(QString::number(parts.Max));
}

} // namespace jdx::ui
