#include "ui/filters/frmBaseBatchFlt.h"

#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/frmBatchFltValidate.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/frmBase.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr const char* AskAddAgain = "该过滤方案文件已经存在，确实需要再次添加吗？\r\n";
constexpr const char* AskDeleteAll = "确实要删除列表中的全部文件吗？\r\n备注：这些文件只是从列表中"
                                     "删除，不会被从硬盘删除！";
// Upper limit of both window edits; a QSpinBox left at its defaults would stop at 99.
constexpr int MaxWindow = 10000;

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QSpinBox* NewSpin(QWidget* parent, const char* name) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(0, MaxWindow);
    return spin;
}

QString ChipDir(TShellSession& session) {
    return QString::fromStdString(session.Options().DefaultChipDir);
}

} // namespace

QStringList OpenFilesWithQt(QWidget* owner, const QString& filter, const QString& folder) {
    return QFileDialog::getOpenFileNames(owner, QString(), folder, TFileChooser::QtFilter(filter));
}

TfrmBaseBatchFlt::TfrmBaseBatchFlt(TWorkspace& workspace, const TAppHooks& hooks, TBatchKind kind,
                                   TBatchHooks batchHooks, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent), FKind(kind), FBatchHooks(std::move(batchHooks)) {
    setWindowTitle("批量方案过滤");
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, " 批量过滤设置 ");
    layout->addWidget(tabs);

    auto* grid = new QGridLayout(page);
    lblHeading = new QLabel(" 容错 — 过滤方案文件", page);
    lblHeading->setObjectName("lblHeading");
    lstFileList = new QListWidget(page);
    lstFileList->setObjectName("lstFileList");
    lstFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblNote = new QLabel(" 注意：请在需要批量容错的过滤方案前打勾。", page);
    lblNote->setObjectName("lblNote");
    lblNote->setWordWrap(true);
    lblFileCount = new QLabel("0/0", page);
    lblFileCount->setObjectName("lblFileCount");
    grid->addWidget(lblHeading, 0, 0);
    grid->addWidget(lblFileCount, 0, 1, Qt::AlignRight);
    grid->addWidget(lstFileList, 1, 0, 1, 2);
    grid->addWidget(lblNote, 2, 0, 1, 2);

    ButtonColumn = new QVBoxLayout();
    const std::pair<const char*, const char*> buttons[] = {
        {"btnAddFile", "添加文件"},  {"btnDeleteFile", "删除文件"}, {"btnMoveUp", "文件上移"},
        {"btnMoveDown", "文件下移"}, {"btnDeleteAll", "全部删除"},  {"btnFltValidate", "过滤校验"},
        {"rzselectall", "全部选择"},
    };
    const std::function<void()> actions[] = {
        [this] { btnAddFileClick(); },
        [this] { btnDeleteFileClick(); },
        [this] { Move(-1); },
        [this] { Move(1); },
        [this] { btnDeleteAllClick(); },
        [this] { btnFltValidateClick(); },
        [this] { SetTickAll(true); },
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        QPushButton* button = NewButton(page, buttons[i].first, buttons[i].second);
        connect(button, &QPushButton::clicked, this, actions[i]);
        ButtonColumn->addWidget(button);
    }
    ButtonColumn->addStretch();
    grid->addLayout(ButtonColumn, 1, 2, 2, 1);

    auto* bottom = new QHBoxLayout();
    chkCanErr = new QCheckBox(this);
    chkCanErr->setObjectName("chkCanErr");
    edtCanErr1 = NewSpin(this, "edtCanErr1");
    auto* label6 = new QLabel("≤批量容错≤", this);
    label6->setObjectName("Label6");
    edtCanErr2 = NewSpin(this, "edtCanErr2");
    bottom->addWidget(chkCanErr);
    bottom->addWidget(edtCanErr1);
    bottom->addWidget(label6);
    bottom->addWidget(edtCanErr2);
    bottom->addStretch();
    const std::pair<const char*, const char*> footer[] = {
        {"btnOK", "批量过滤"}, {"btnLoad", "调出设置"}, {"btnSave", "保存设置"},
        {"btnHelp", "帮 助"},  {"btnClose", "关 闭"},
    };
    const std::function<void()> footerActions[] = {
        [this] { btnOKClick(); },   [this] { btnLoadClick(); },
        [this] { btnSaveClick(); }, [this] { FWorkspace.OpenHelp(HelpContext); },
        [this] { reject(); },
    };
    for (size_t i = 0; i < std::size(footer); ++i) {
        QPushButton* button = NewButton(this, footer[i].first, footer[i].second);
        connect(button, &QPushButton::clicked, this, footerActions[i]);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);

    const auto enableWindow = [this] {
        edtCanErr1->setEnabled(chkCanErr->isChecked());
        edtCanErr2->setEnabled(chkCanErr->isChecked());
    };
    connect(chkCanErr, &QCheckBox::toggled, this, enableWindow);
    enableWindow();
    connect(lstFileList, &QListWidget::currentRowChanged, this, [this] { UpdateFileCount(); });
    connect(lstFileList->model(), &QAbstractItemModel::rowsInserted, this,
            [this] { UpdateFileCount(); });
    connect(lstFileList->model(), &QAbstractItemModel::rowsRemoved, this,
            [this] { UpdateFileCount(); });
    resize(640, 420);
}

// currentRow() counts from 0 and is -1 without a current row: the third of five files shows "3/5",
// no current row "0/5".
void TfrmBaseBatchFlt::UpdateFileCount() {
    lblFileCount->setText(
        QString("%1/%2").arg(lstFileList->currentRow() + 1).arg(lstFileList->count()));
}

// Passing the list to the item's constructor appends the item and gives the list ownership. The
// explicit check state is what makes the box appear.
void TfrmBaseBatchFlt::AddEntry(const TFltProject& project) {
    auto* item = new QListWidgetItem(QString::fromStdString(project.FileName), lstFileList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(project.Ticked ? Qt::Checked : Qt::Unchecked);
}

void TfrmBaseBatchFlt::SetTickAll(bool ticked) {
    for (int i = 0; i < lstFileList->count(); ++i)
        lstFileList->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

// Takes every row in list order, ticked or not, so a Move() also changes the order of the result.
TArrFltProject TfrmBaseBatchFlt::Projects() const {
    TArrFltProject projects;
    for (int i = 0; i < lstFileList->count(); ++i) {
        const QListWidgetItem* item = lstFileList->item(i);
        projects.push_back(
            {item->text().trimmed().toStdString(), item->checkState() == Qt::Checked});
    }
    return projects;
}

// A window that is off goes out as 0 and 0 whatever the edits show. With 2 and 5 in the edits and
// the box clear, a run gets 0 and 0, while SaveList() puts 2 and 5 back in.
TPlanList TfrmBaseBatchFlt::List() const {
    TPlanList list;
    list.WindowOn = chkCanErr->isChecked();
    list.WindowMin = list.WindowOn ? edtCanErr1->value() : 0;
    list.WindowMax = list.WindowOn ? edtCanErr2->value() : 0;
    list.Projects = Projects();
    return list;
}

std::string TfrmBaseBatchFlt::CheckPlans() {
    return jdx::CheckPlans(Projects(), FWorkspace.Home().WorkDir);
}

void TfrmBaseBatchFlt::LoadList(const QString& file) {
    TPlanList list;
    // A failed load returns before the clear, so the present list survives.
    if (!list.Load(file.toStdString()))
        return;
    lstFileList->clear();
    chkCanErr->setChecked(list.WindowOn);
    if (list.WindowOn) {
        edtCanErr1->setValue(list.WindowMin);
        edtCanErr2->setValue(list.WindowMax);
    }
    for (const TFltProject& project : list.Projects)
        AddEntry(project);
}

bool TfrmBaseBatchFlt::SaveList(const QString& file) const {
    TPlanList list = List();
    list.WindowMin = edtCanErr1->value();
    list.WindowMax = edtCanErr2->value();
    return list.Save(file.toStdString());
}

std::string TfrmBaseBatchFlt::RunBatch() {
    TBatchInput input;
    input.Kind = FKind;
    input.List = List();
    const TBatchResult result = TBatchCommand::Execute(FWorkspace, input);
    if (result.Outcome == TBatchOutcome::Done && FBatchHooks.AfterRun)
        FBatchHooks.AfterRun();
    return result.Message;
}

void TfrmBaseBatchFlt::showEvent(QShowEvent* event) {
    TfrmFileBase::showEvent(event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    LoadList(QString::fromStdString(FWorkspace.Home().Work(LastListName()).string()));
}

void TfrmBaseBatchFlt::done(int result) {
    SaveList(QString::fromStdString(FWorkspace.Home().Work(LastListName()).string()));
    TfrmFileBase::done(result);
}

void TfrmBaseBatchFlt::btnAddFileClick() {
    const TArrFltProject present = Projects();
    if (!FHooks.OpenFiles)
        return;
    for (const QString& file : FHooks.OpenFiles(this, EntryFilter(), ChipDir(FWorkspace))) {
        const std::string path = file.toStdString();
        const bool listed = std::any_of(present.begin(), present.end(),
                                        [&](const TFltProject& p) { return p.FileName == path; });
        if (listed && FWorkspace.Prompt().Ask(AskAddAgain + path) != TMsgButton::Yes)
            continue;
        AddEntry({path, false});
    }
}

void TfrmBaseBatchFlt::btnDeleteFileClick() {
    // Deleting an item also removes its row; selectedItems() returns its own list of pointers, so
    // the loop is not disturbed.
    for (QListWidgetItem* item : lstFileList->selectedItems())
        delete item;
    UpdateFileCount();
}

void TfrmBaseBatchFlt::Move(int step) {
    const int row = lstFileList->currentRow();
    const int target = row + step;
    // With five rows, moving row 4 down gives target 5 and row 0 up gives -1; both stop here, as
    // does a list without a current row.
    if (row < 0 || target < 0 || target >= lstFileList->count())
        return;
    // takeItem() hands ownership to this method until insertItem() returns it. Making the moved
    // row current lets repeated clicks carry the same entry on.
    QListWidgetItem* item = lstFileList->takeItem(row);
    lstFileList->insertItem(target, item);
    lstFileList->setCurrentRow(target);
}

void TfrmBaseBatchFlt::btnDeleteAllClick() {
    if (FWorkspace.Prompt().Ask(AskDeleteAll) == TMsgButton::Yes)
        lstFileList->clear();
}

void TfrmBaseBatchFlt::btnFltValidateClick() {
    if (const std::string message = CheckPlans(); !message.empty()) {
        FWorkspace.Prompt().ShowWarning(message);
        return;
    }
    // The validation of batches counts the two edits whether or not the window is on.
    TPlanList list = List();
    list.WindowMin = edtCanErr1->value();
    list.WindowMax = edtCanErr2->value();
    if (FKind == TBatchKind::Plans) {
        TfrmBatchFltValidate window(FWorkspace, FHooks, list, this);
        window.exec();
    } else {
        TfrmBatBatFltValidate window(FWorkspace, FHooks, list, this);
        window.exec();
    }
}

void TfrmBaseBatchFlt::btnOKClick() {
    const std::string message = RunBatch();
    if (!message.empty())
        FWorkspace.Prompt().ShowInfo(message);
}

void TfrmBaseBatchFlt::btnLoadClick() {
    const QString file = OpenFileName(ListFilter(), ChipDir(FWorkspace));
    if (!file.isEmpty())
        LoadList(file);
}

void TfrmBaseBatchFlt::btnSaveClick() {
    const QString name = QString::fromStdString(FWorkspace.CurrentIssue()) + "批量方案";
    const QString file = SaveFileName(ListFilter(), ChipDir(FWorkspace), ListExt(), name);
    if (!file.isEmpty() && !SaveList(file))
        FWorkspace.Prompt().ShowWarning("对不起，保存文件失败！");
}

} // namespace jdx::ui
