#include "ui/filters/frmDllFltManage.h"

#include "core/commands/CommandResult.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/frmMain.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr int ManagerHelpContext = 2002;

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

TfrmDllFltManage::TfrmDllFltManage(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent) {
    setObjectName("frmDllFltManage");
    setWindowTitle("过滤插件管理器");
    auto* group = new QGroupBox("过滤插件", this);
    sgrdDllFlt = new QTableWidget(0, 4, group);
    sgrdDllFlt->setObjectName("sgrdDllFlt");
    sgrdDllFlt->setHorizontalHeaderLabels({" 插件名称", " 版本号", "   开发商", "文件名"});
    sgrdDllFlt->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgrdDllFlt->setSelectionMode(QAbstractItemView::SingleSelection);
    sgrdDllFlt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgrdDllFlt->verticalHeader()->hide();
    sgrdDllFlt->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    sgrdDllFlt->setColumnWidth(1, 60);
    sgrdDllFlt->setColumnWidth(2, 140);
    sgrdDllFlt->setColumnHidden(3, true);
    edtDllFilename = new QLineEdit(group);
    edtDllFilename->setObjectName("edtDllFilename");
    edtDllFilename->setReadOnly(true);
    auto* moveUp = Button("btnMoveUp", "上移", group);
    auto* moveDown = Button("btnMoveDown", "下移", group);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtDllFilename, 1);
    fileRow->addWidget(moveUp);
    fileRow->addWidget(moveDown);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(sgrdDllFlt);
    groupLayout->addLayout(fileRow);

    auto* buttons = new QHBoxLayout;
    auto* add = Button("btnAdd", "添加", this);
    auto* remove = Button("btnDelete", "删除", this);
    auto* ok = Button("btnOK", "确定", this);
    auto* close = Button("btnClose", "取消", this);
    auto* help = Button("btnHelp", "帮助", this);
    for (QPushButton* b : {add, remove, ok, close, help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(sgrdDllFlt, &QTableWidget::cellClicked, this, [this](int row, int) { ShowFile(row); });
    connect(moveUp, &QPushButton::clicked, this, [this] { MoveRow(-1); });
    connect(moveDown, &QPushButton::clicked, this, [this] { MoveRow(1); });
    connect(add, &QPushButton::clicked, this, [this] { AddPlugin(); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteRow(); });
    connect(ok, &QPushButton::clicked, this, [this] { SaveAndClose(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { FWorkspace.OpenHelp(ManagerHelpContext); });

    FRows = TPluginRegistry(FWorkspace).Entries();
    ShowRows(FRows.empty() ? -1 : 0);
}

void TfrmDllFltManage::ShowRows(int selected) {
    // Fits the table to FRows before the cells are filled. setItem takes ownership of each new
    // item and deletes the one it replaces, so redrawing leaks nothing.
    sgrdDllFlt->setRowCount(static_cast<int>(FRows.size()));
    for (size_t i = 0; i < FRows.size(); ++i) {
        const TPluginEntry& e = FRows[i];
        // The order must match the header labels set in the constructor, with the file in hidden
        // column 3.
        const QString cells[] = {Qs(e.Name), Qs(e.Version), Qs(e.Vendor), Qs(e.File.string())};
        for (int c = 0; c < 4; ++c)
            sgrdDllFlt->setItem(static_cast<int>(i), c, new QTableWidgetItem(cells[c]));
    }
    if (selected >= 0 && selected < sgrdDllFlt->rowCount())
        sgrdDllFlt->selectRow(selected);
    // Called even when nothing is selected, so that deleting the last plugin also clears the path
    // field.
    ShowFile(selected);
}

void TfrmDllFltManage::ShowFile(int row) {
    const bool valid = row >= 0 && row < static_cast<int>(FRows.size());
    edtDllFilename->setText(valid ? Qs(FRows[static_cast<size_t>(row)].File.string()) : QString());
}

int TfrmDllFltManage::SelectedRow() const {
    // Whole rows are selected one at a time, so the items all belong to the same row and the first
    // is enough to tell which.
    const QList<QTableWidgetItem*> items = sgrdDllFlt->selectedItems();
    return items.isEmpty() ? -1 : items.front()->row();
}

void TfrmDllFltManage::AddPlugin() {
    const QString file = OpenFileName("过滤插件(*.so)|*.so|过滤插件(*.bit)|*.bit",
                                      Qs(FWorkspace.AppPath("Com").string()));
    if (file.isEmpty())
        return;
    const std::filesystem::path path = file.toStdString();
    const TPluginProbe probe = TPluginRegistry::Probe(path);
    switch (probe.Result) {
    case TPluginProbeResult::Ok:
        FRows.push_back(probe.Entry);
        ShowRows(static_cast<int>(FRows.size()) - 1);
        return;
    case TPluginProbeResult::NotAPlugin:
        FWorkspace.Prompt().ShowInfo(NotAPluginText);
        return;
    case TPluginProbeResult::NotLoadable:
        FWorkspace.Prompt().ShowInfo(PluginNotLoadedText(path));
        return;
    case TPluginProbeResult::EntryFailed:
    case TPluginProbeResult::SaveFailed: // Probe saves nothing
        FWorkspace.Prompt().ShowInfo(PluginEntryFailedText(path));
        return;
    }
}

void TfrmDllFltManage::DeleteRow() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    FRows.erase(FRows.begin() + row);
    // Keeps the selection at the same position, or on the new last row if the end was deleted:
    // removing row 2 of 3 selects row 1. Removing the only row gives min(0, -1) = -1, no
    // selection.
    ShowRows(std::min(row, static_cast<int>(FRows.size()) - 1));
}

void TfrmDllFltManage::MoveRow(int step) {
    const int row = SelectedRow();
    const int target = row + step;
    // The row needs its own test: with nothing selected, row is -1, and a step of 1 gives target
    // 0, which looks valid.
    if (row < 0 || target < 0 || target >= static_cast<int>(FRows.size()))
        return;
    std::swap(FRows[static_cast<size_t>(row)], FRows[static_cast<size_t>(target)]);
    // The selection follows the moved entry, so repeated clicks carry the same plugin further.
    ShowRows(target);
}

void TfrmDllFltManage::SaveAndClose() {
    if (!TPluginRegistry(FWorkspace).Save(FRows)) {
        FWorkspace.Prompt().ShowWarning(MessageText(TCommandResult::WriteFailed(
            FWorkspace.Settings().LastErrno(), TMsg::Text, {"对不起，保存过滤插件设置失败！"})));
        return;
    }
    accept();
}

void InstallPluginManager(TfrmMain& main) {
    main.RegisterCommand("actSysFilterDll", [&main] {
        TfrmDllFltManage dialog(main.Workspace(), main.Hooks(), &main);
        dialog.exec();
    });
}

} // namespace jdx::ui
