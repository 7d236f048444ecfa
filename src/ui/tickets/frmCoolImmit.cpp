#include "ui/tickets/frmCoolImmit.h"

#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/tickets/ConditionListBox.h"
#include "ui/tickets/PanelTexts.h"
#include "ui/tickets/fraChipCode.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmCoolImmit::TfrmCoolImmit(TWorkspace& workspace, const TAppHooks& hooks, const QString& compound,
                             const QString& setting, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("frmCoolImmit");
    setWindowTitle("冷号注水");

    auto* cold = new QGroupBox("冷号选择(&C)", this);
    cold->setObjectName("grpCool");
    fraNumbers = new TfraChipCode(FWorkspace, FHooks, cold);
    fraNumbers->setObjectName("fraChipCode1");
    fraNumbers->SetCommandsVisible(false);
    fraNumbers->EnableOnly(compound, false);
    auto* all = new QPushButton("全选", cold);
    all->setObjectName("btnSelectAll");
    all->setAutoDefault(false);
    auto* none = new QPushButton("清除", cold);
    none->setObjectName("btnClearAll");
    none->setAutoDefault(false);
    connect(all, &QPushButton::clicked, this, [this] { fraNumbers->SelectAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { fraNumbers->SelectAll(false); });
    cbxMin = RangeCombo("cbxMin", 0, cold);
    cbxMax = RangeCombo("cbxMax", 2, cold);
    auto* row = new QHBoxLayout;
    row->addWidget(cbxMin);
    row->addWidget(new QLabel("≤冷号个数≤", cold));
    row->addWidget(cbxMax);
    row->addStretch();
    row->addWidget(all);
    row->addWidget(none);
    auto* coldLayout = new QVBoxLayout(cold);
    coldLayout->addWidget(fraNumbers);
    coldLayout->addLayout(row);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("确定(&O)", QDialogButtonBox::AcceptRole)->setObjectName("btnOK");
    buttons->addButton("取消(&C)", QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmCoolImmit::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cold, 1);
    layout->addWidget(buttons);
    setTabOrder(cbxMin, cbxMax);
    setTabOrder(cbxMax, all);
    setTabOrder(all, none);
    LoadSetting(setting);
}

QString TfrmCoolImmit::SettingText() const {
    // Numbers 12 and 25 with the range 0 to 2 give "12 25:0-2", the form LoadSetting splits again.
    return QString("%1:%2-%3")
        .arg(fraNumbers->GetSelected(), cbxMin->currentText(), cbxMax->currentText());
}

void TfrmCoolImmit::LoadSetting(const QString& setting) {
    TConditionParts parts;
    // Text that does not split changes nothing, so the controls keep their present state.
    if (!SplitCondition(setting, parts))
        return;
    fraNumbers->SetSelected(parts.Head);
    cbxMin->setCurrentText(QString::number(parts.Min));
    cbxMax->setCurrentText(QString::number(parts.Max));
}

void TfrmCoolImmit::accept() {
    int min = 0;
    int max = 0;
    if (!ReadRange(FWorkspace.Prompt(), cbxMin, cbxMax, min, max))
        return;
    if (fraNumbers->SelectedCount() == 0) {
        FWorkspace.Prompt().ShowWarning(PanelText::BadCondition);
        return;
    }
    TfrmBase::accept();
}

} // namespace jdx::ui
