#include "ui/tickets/frmSelectBall.h"

#include "ui/tickets/fraChipCode.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmSelectBall::TfrmSelectBall(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("frmSelectBall");
    setWindowTitle("选择号码");
    fraNumbers = new TfraChipCode(FWorkspace, FHooks, this);
    fraNumbers->setObjectName("fraChipCode1");
    fraNumbers->SetCommandsVisible(false);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* all = buttons->addButton("号码全选", QDialogButtonBox::ActionRole);
    all->setObjectName("btnSelectAll");
    QPushButton* none = buttons->addButton("号码全清", QDialogButtonBox::ActionRole);
    none->setObjectName("btnClearAll");
    QPushButton* ok = buttons->addButton("确定(&O)", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    QPushButton* cancel = buttons->addButton("取消(&C)", QDialogButtonBox::RejectRole);
    cancel->setObjectName("btnCancel");
    ok->setDefault(true);
    connect(all, &QPushButton::clicked, this, [this] { fraNumbers->SelectAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { fraNumbers->SelectAll(false); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraNumbers);
    layout->addWidget(buttons);
}

bool TfrmSelectBall::Execute(const QString& caption, QString& text) {
    setWindowTitle(caption);
    fraNumbers->SetSelected(text);
    // Cancel returns before text is written, so the caller's value stays. OK with nothing selected
    // still returns true.
    if (exec() != QDialog::Accepted)
        return false;
    text = GetSelected();
    return true;
}

QString TfrmSelectBall::GetSelected() const {
    return fraNumbers->GetSelected();
}

} // namespace jdx::ui
