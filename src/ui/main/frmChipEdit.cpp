#include "ui/main/frmChipEdit.h"

#include "core/workspace/Workspace.h"
#include "ui/tickets/fraChipCode.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmChipEdit::TfrmChipEdit(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("frmChipEdit");
    setWindowTitle("投注编辑");
    auto* layout = new QVBoxLayout(this);
    fraChipCode1 = new TfraChipCode(FWorkspace, FHooks, this);
    fraChipCode1->setObjectName("fraChipCode1");
    fraChipCode1->SetCommandsVisible(false);
    fraChipCode1->SetRange(FWorkspace.CurrentLottery().RuleA);
    layout->addWidget(fraChipCode1);

    auto* buttons = new QHBoxLayout;
    auto* selectAll = new QPushButton("号码全选", this);
    selectAll->setObjectName("btnSelectAll");
    auto* clearAll = new QPushButton("号码全清", this);
    clearAll->setObjectName("btnClearAll");
    auto* box = new QDialogButtonBox(this);
    auto* ok = box->addButton("确 定", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    box->addButton("取 消", QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
    buttons->addWidget(selectAll);
    buttons->addWidget(clearAll);
    buttons->addStretch(1);
    buttons->addWidget(box);
    layout->addLayout(buttons);

    connect(selectAll, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAll(true); });
    connect(clearAll, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAll(false); });
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TfrmChipEdit::Execute(QString& text) {
    // The '+' is removed from a copy, so a cancelled dialog returns false with the caller's text
    // unchanged.
    fraChipCode1->SetSelected(QString(text).remove('+'));
    if (exec() != QDialog::Accepted)
        return false;
    text = fraChipCode1->GetSelected();
    return true;
}

} // namespace jdx::ui
