#include "ui/tickets/frmWHDJSet.h"

#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/tickets/ConditionListBox.h"
#include "ui/tickets/PanelTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmWHDJSet::TfrmWHDJSet(TWorkspace& workspace, const TAppHooks& hooks, const QString& setting,
                         QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("frmWHDJSet");
    setWindowTitle("尾号叠加投注");

    auto* tails = new QGroupBox("选择尾号(&T)", this);
    tails->setObjectName("grpTail");
    auto* grid = new QGridLayout;
    for (int d = 0; d < 10; ++d) {
        auto* box = new QCheckBox(QString::number(d), tails);
        box->setObjectName(QString("chkTail%1").arg(d));
        grid->addWidget(box, d / 5, d % 5);
        FTails[static_cast<size_t>(d)] = box;
    }
    auto* all = new QPushButton("号码全选", tails);
    all->setObjectName("btnSelectAll");
    all->setAutoDefault(false);
    auto* none = new QPushButton("号码全清", tails);
    none->setObjectName("btnClearAll");
    none->setAutoDefault(false);
    connect(all, &QPushButton::clicked, this, [this] { TickAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { TickAll(false); });
    auto* tickButtons = new QHBoxLayout;
    tickButtons->addWidget(all);
    tickButtons->addWidget(none);
    tickButtons->addStretch();

    cbxMin = RangeCombo("cbxMin", 1, tails);
    cbxMax = RangeCombo("cbxMax", 4, tails);
    auto* range = new QHBoxLayout;
    range->addWidget(cbxMin);
    range->addWidget(new QLabel("≤尾号个数≤", tails));
    range->addWidget(cbxMax);
    range->addStretch();
    auto* tailLayout = new QVBoxLayout(tails);
    tailLayout->addLayout(grid);
    tailLayout->addLayout(tickButtons);
    tailLayout->addWidget(new QLabel("以上尾号出现总次数范围：", tails));
    tailLayout->addLayout(range);
    tailLayout->addStretch();

    FList = LayoutConditionDialog(
        FWorkspace, FHooks, this, tails, [this] { return BuildLine(); },
        [this](const QString& line) { LoadLine(line); }, setting);
}

QStringList TfrmWHDJSet::Lines() const {
    return FList->Lines();
}

QString TfrmWHDJSet::BuildLine() const {
    int min = 0;
    int max = 0;
    if (!ReadRange(FWorkspace.Prompt(), cbxMin, cbxMax, min, max))
        return {};
    QString digits;
    for (const QCheckBox* box : FTails)
        if (box->isChecked())
            digits += box->text().trimmed();
    if (digits.isEmpty()) {
        FWorkspace.Prompt().ShowWarning(PanelText::BadCondition);
        return {};
    }
    return QString("%1:%2-%3").arg(digits).arg(min).arg(max);
}

void TfrmWHDJSet::LoadLine(const QString& line) {
    TConditionParts parts;
    if (!SplitCondition(line, parts))
        return;
    for (QCheckBox* box : FTails)
        box->setChecked(parts.Head.contains(box->text()));
    cbxMin->setCurrentText(QString::number(parts.Min));
    cbxMax->setCurrentText(QString::number(parts.Max));
}

void TfrmWHDJSet::TickAll(bool on) {
    // Changes the boxes only; the range and the list stay as they are.
    for (QCheckBox* box : FTails)
        box->setChecked(on);
}

} // namespace jdx::ui
