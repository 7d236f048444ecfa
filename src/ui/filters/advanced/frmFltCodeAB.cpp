#include "ui/filters/advanced/frmFltCodeAB.h"

#include "core/workspace/Workspace.h"
#include "ui/tickets/fraChipCode.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmFltCodeAB::TfrmFltCodeAB(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    FConditionGroup = new QGroupBox("[条件设置]", FilterPage());
    FConditionArea = new QVBoxLayout(FConditionGroup);
    auto* codeA = new QFormLayout;
    cbxCodeA = new QComboBox(FConditionGroup);
    cbxCodeA->setObjectName("cbxCodeA");
    const TLotBaseRule& rule = FWorkspace.CurrentLottery().RuleA;
    for (int n = rule.CodeMin; n <= rule.CodeMax; ++n)
        cbxCodeA->addItem(QString("%1").arg(n, 2, 10, QChar('0')));
    codeA->addRow("号 码 A ：", cbxCodeA);
    FConditionArea->addLayout(codeA);
    fraChipCode1 = new TfraChipCode(FWorkspace, FHooks, FConditionGroup);
    fraChipCode1->setObjectName("fraChipCode1");
    fraChipCode1->SetRange(rule);
    fraChipCode1->SetCommandsVisible(false);
    EditorArea()->addWidget(FConditionGroup);
}

void TfrmFltCodeAB::SelectCodeA(const QString& code) {
    // The items are padded to two digits and matched exactly: "07" is found, while "7" keeps the
    // current selection.
    const int index = cbxCodeA->findText(code);
    if (index >= 0)
        cbxCodeA->setCurrentIndex(index);
}

} // namespace jdx::ui
