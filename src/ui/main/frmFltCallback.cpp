#include "ui/main/frmFltCallback.h"

#include "core/commands/RecoverCommand.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/CommandDispatch.h"
#include "ui/tickets/fraChipCode.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmFltCallback::TfrmFltCallback(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent) {
    setObjectName("frmFltCallback");
    setWindowTitle("过滤回收");
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QHBoxLayout;
    lblTotal = new QLabel("0", this);
    lblTotal->setObjectName("lblTotal");
    lblSelect = new QLabel("0", this);
    lblSelect->setObjectName("lblSelect");
    heading->addWidget(new QLabel("下面的注在本次过滤中被滤除（总计", this));
    heading->addWidget(lblTotal);
    heading->addWidget(new QLabel("注， 你选择了", this));
    heading->addWidget(lblSelect);
    heading->addWidget(new QLabel("注）", this));
    heading->addStretch(1);
    layout->addLayout(heading);

    // Entries flow top to bottom into as many columns as the width holds.
    lstFilterTZ = new QListWidget(this);
    lstFilterTZ->setObjectName("lstFilterTZ");
    lstFilterTZ->setFlow(QListView::TopToBottom);
    lstFilterTZ->setWrapping(true);
    lstFilterTZ->setResizeMode(QListView::Adjust);
    lstFilterTZ->setUniformItemSizes(true);
    layout->addWidget(lstFilterTZ, 1);

    auto* numbers = new QGroupBox("号码选择：", this);
    auto* numbersLayout = new QVBoxLayout(numbers);
    fraChipCode1 = new TfraChipCode(FWorkspace, FHooks, numbers);
    fraChipCode1->setObjectName("fraChipCode1");
    fraChipCode1->SetCommandsVisible(false);
    fraChipCode1->SetRange(FWorkspace.CurrentLottery().RuleA);
    numbersLayout->addWidget(fraChipCode1);
    layout->addWidget(numbers);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const char* caption,
                                        void (TfrmFltCallback::*handler)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(name);
        buttons->addWidget(b);
        if (handler)
            connect(b, &QPushButton::clicked, this,
                    [this, handler] { RunCommand([&] { (this->*handler)(); }); });
        return b;
    };
    button("btnCallback", "回 收", &TfrmFltCallback::btnCallbackClick);
    button("btnSort", "排 序", &TfrmFltCallback::btnSortClick);
    button("btnDelete", "删 除", &TfrmFltCallback::btnDeleteClick);
    button("btnSave", "保 存", &TfrmFltCallback::btnSaveClick);
    button("btnQuerySelect", "查询选择", &TfrmFltCallback::btnQuerySelectClick);
    button("btnClearSelect", "清除选择", &TfrmFltCallback::btnClearSelectClick);
    buttons->addStretch(1);
    connect(button("btnClose", "关 闭", nullptr), &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(buttons);

    connect(lstFilterTZ, &QListWidget::itemChanged, this, &TfrmFltCallback::ItemChanged);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = FRecover.Load(FWorkspace.RemovedStorePath());
    QApplication::restoreOverrideCursor();
    if (!loaded)
        FWorkspace.Prompt().ShowWarning(StoreDamagedText);
    ShowEntries();
}

// Rebuilds the rows from FRecover in entry order, so that row n stays entry n. ItemChanged relies
// on this.
void TfrmFltCallback::ShowEntries() {
    // The items already belong to the list when their flags and check state are set, so
    // itemChanged fires during the loop. The flag makes ItemChanged ignore those signals.
    FFilling = true;
    lstFilterTZ->setUpdatesEnabled(false);
    lstFilterTZ->clear();
    for (const TFltRecover::TEntry& entry : FRecover.Entries()) {
        auto* item = new QListWidgetItem(QString::fromStdString(entry.Text), lstFilterTZ);
        // Leaving out Qt::ItemIsEditable keeps the ticket text fixed; the user can change just the
        // tick.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(entry.Ticked ? Qt::Checked : Qt::Unchecked);
    }
    lstFilterTZ->setUpdatesEnabled(true);
    FFilling = false;
    UpdateCounts();
}

void TfrmFltCallback::UpdateCounts() {
    lblTotal->setText(QString::number(FRecover.TotalCount()));
    lblSelect->setText(QString::number(FRecover.SelectedCount()));
}

// Carries a tick made by the user into FRecover under the row number. The list is not rebuilt, as
// the row already shows the new state.
void TfrmFltCallback::ItemChanged(QListWidgetItem* item) {
    if (FFilling)
        return;
    FRecover.SetTicked(static_cast<size_t>(lstFilterTZ->row(item)),
                       item->checkState() == Qt::Checked);
    UpdateCounts();
}

void TfrmFltCallback::btnCallbackClick() {
    TWorkspace& workspace = FWorkspace;
    const TCommandResult result = TRecoverCommand(FRecover).Execute(workspace);
    RenderResult(result, workspace.Prompt());
    ShowEntries();
    if (result.Count > 0 && StoreChanged)
        StoreChanged();
}

void TfrmFltCallback::btnSortClick() {
    FRecover.Sort();
    ShowEntries();
}

void TfrmFltCallback::btnDeleteClick() {
    FRecover.DeleteTicked();
    ShowEntries();
}

void TfrmFltCallback::btnSaveClick() {
    const QString file = SaveFileName("文本文件(*.txt)|*.txt",
                                      QString::fromStdString(FWorkspace.HomePath("User").string()),
                                      "txt", "过滤结果");
    if (!file.isEmpty() && !FRecover.Save(file.toStdString()))
        FWorkspace.Prompt().ShowWarning("对不起，保存文件失败！");
}

// FRecover compares its entries with the numbers chosen in the panel; the rebuilt list then shows
// the resulting ticks.
void TfrmFltCallback::btnQuerySelectClick() {
    FRecover.QuerySelect(fraChipCode1->GetSelected().toStdString());
    ShowEntries();
}

void TfrmFltCallback::btnClearSelectClick() {
    FRecover.ClearSelection();
    ShowEntries();
}

} // namespace jdx::ui
