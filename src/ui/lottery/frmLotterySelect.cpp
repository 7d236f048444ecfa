#include "ui/lottery/frmLotterySelect.h"

#include "ui/lottery/ChipSelectMenu.h"
#include "ui/lottery/LotteryWidgets.h"
#include "ui/lottery/frmEditLot.h"

#include "core/lottery/LotteryEdit.h"
#include "core/lottery/LotteryMessages.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace jdx::ui {

namespace {

// Holds a lottery ID on lottery nodes and an area ID on area nodes. The two are separate number
// ranges, so the ID means something only together with KindRole.
constexpr int IdRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;
// Area nodes never get a KindRole value; their empty data reads as 0 and so differs from this.
constexpr int LotteryKind = 1;

QLineEdit* ReadOnlyEdit(const char* name) {
    QLineEdit* edit = NamedEdit(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus); // shown values: Tab skips them
    return edit;
}

} // namespace

TfrmLotterySelect::TfrmLotterySelect(TWorkspace& workspace, int preselectID, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace) {
    setObjectName("frmLotterySelect");
    setWindowTitle("选择彩票类型");
    setSizeGripEnabled(true);

    tvwLottery = new QTreeWidget;
    tvwLottery->setObjectName("tvwLottery");
    tvwLottery->setHeaderHidden(true);
    tvwLottery->setMinimumWidth(200);

    edtLtName = ReadOnlyEdit("edtLtName");
    edtArea = ReadOnlyEdit("edtArea");
    edtCodeCount = ReadOnlyEdit("edtCodeCount");
    edtCodeMin = ReadOnlyEdit("edtCodeMin");
    edtCodeMax = ReadOnlyEdit("edtCodeMax");
    edtKjCodeCount = ReadOnlyEdit("edtKjCodeCount");
    chkHaveSpecCode = new QCheckBox("包含特别号码");
    chkHaveSpecCode->setObjectName("chkHaveSpecCode");
    chkHaveSpecCode->setEnabled(false);

    // Two columns of rule values leave the prize grid most of the page.
    auto* rule = new QGridLayout;
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"彩票名称：", edtLtName},        {"发行地区：", edtArea},
        {"投注号码个数：", edtCodeCount}, {"开奖号码个数：", edtKjCodeCount},
        {"最小号码：", edtCodeMin},       {"最大号码：", edtCodeMax},
    };
    for (int i = 0; i < static_cast<int>(std::size(fields)); ++i) {
        auto* label = new QLabel(QString::fromUtf8(fields[i].first));
        label->setBuddy(fields[i].second);
        rule->addWidget(label, i / 2, (i % 2) * 2);
        rule->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
    }
    rule->addWidget(chkHaveSpecCode, 3, 1);
    rule->setColumnStretch(1, 1);
    rule->setColumnStretch(3, 1);

    grdBonusGrade = new QTableWidget(0, 4);
    grdBonusGrade->setObjectName("grdBonusGrade");
    grdBonusGrade->setHorizontalHeaderLabels({"等级", "奖项名称", "中奖条件", "奖金说明"});
    grdBonusGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBonusGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBonusGrade->verticalHeader()->hide();
    grdBonusGrade->verticalHeader()->setDefaultSectionSize(grdBonusGrade->fontMetrics().height() +
                                                           8);
    grdBonusGrade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

    auto* infoPage = new QWidget;
    auto* infoLayout = new QVBoxLayout(infoPage);
    infoLayout->addLayout(rule);
    infoLayout->addWidget(grdBonusGrade, 1);

    pageLotInfo = new QTabWidget;
    pageLotInfo->setObjectName("pageLotInfo");
    pageLotInfo->addTab(infoPage, "彩票信息");

    auto* splitter = new QSplitter;
    splitter->addWidget(tvwLottery);
    splitter->addWidget(pageLotInfo);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({230, 550});

    auto* btnExpand = NamedButton("btnExpand", "全部展开");
    auto* btnCollapse = NamedButton("btnCollapse", "全部折叠");
    auto* btnShortcut = NamedButton("btnShortcut", "加入快捷菜单");
    auto* btnNew = NamedButton("btnNew", "新 增");
    auto* btnEdit = NamedButton("btnEdit", "修 改");
    auto* btnDelete = NamedButton("btnDelete", "删 除");
    btnFilter = NamedButton("btnFilter", "确 定");
    btnFilter->setDefault(true);
    auto* btnCancel = NamedButton("btnCancel", "取 消");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnExpand, btnCollapse, btnShortcut, btnNew, btnEdit, btnDelete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnFilter);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(800, 500);

    connect(tvwLottery, &QTreeWidget::itemClicked, this, [this] { ShowSelected(); });
    // Moving with the keyboard shows the node without jumping into an area.
    connect(tvwLottery, &QTreeWidget::currentItemChanged, this, &TfrmLotterySelect::ShowNode);
    connect(tvwLottery, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        if (IsLotteryNode(node))
            OkClicked();
    });
    connect(btnExpand, &QPushButton::clicked, tvwLottery, &QTreeWidget::expandAll);
    connect(btnCollapse, &QPushButton::clicked, this, &TfrmLotterySelect::CollapseAllClicked);
    connect(btnShortcut, &QPushButton::clicked, this, &TfrmLotterySelect::AddShortcutClicked);
    connect(btnNew, &QPushButton::clicked, this, &TfrmLotterySelect::NewClicked);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmLotterySelect::EditClicked);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmLotterySelect::DeleteClicked);
    connect(btnFilter, &QPushButton::clicked, this, &TfrmLotterySelect::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    SetTabChain({tvwLottery, grdBonusGrade, btnExpand, btnCollapse, btnShortcut, btnNew, btnEdit,
                 btnDelete, btnFilter, btnCancel});
    BuildTree(preselectID);
    tvwLottery->setFocus();
}

bool TfrmLotterySelect::IsLotteryNode(const QTreeWidgetItem* node) {
    return node && node->data(0, KindRole).toInt() == LotteryKind;
}

// Gives 0 for null. For an area node the result is the area's ID, so callers that need a lottery
// test IsLotteryNode as well.
int TfrmLotterySelect::NodeID(const QTreeWidgetItem* node) {
    return node ? node->data(0, IdRole).toInt() : 0;
}

// Goes by the selection and not by the tree's current item, since Qt can make an item current
// without selecting it, for instance when the tree gets the focus. Null means nothing is picked.
QTreeWidgetItem* TfrmLotterySelect::CurrentNode() const {
    const auto selected = tvwLottery->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void TfrmLotterySelect::BuildTree(int preselectID) {
    tvwLottery->clear();
    const QIcon areaIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon lotteryIcon = style()->standardIcon(QStyle::SP_FileIcon);
    QTreeWidgetItem* area = nullptr;
    std::string areaName;
    for (const TLotteryTreeRow& row : TLotteryEdit(FWorkspace.Lottery()).ListLotteryTree()) {
        if (!area || row.AreaName != areaName) {
            area = new QTreeWidgetItem(tvwLottery, {QString::fromStdString(row.AreaName)});
            area->setData(0, IdRole, row.AreaID);
            area->setIcon(0, areaIcon);
            areaName = row.AreaName;
        }
        auto* node = new QTreeWidgetItem(area, {QString::fromStdString(row.LotteryName)});
        node->setData(0, IdRole, row.LotteryID);
        node->setData(0, KindRole, LotteryKind);
        node->setIcon(0, lotteryIcon);
        if (row.LotteryID == preselectID && !CurrentNode()) {
            area->setExpanded(true);
            tvwLottery->setCurrentItem(node);
        }
    }
    if (QTreeWidgetItem* node = CurrentNode())
        tvwLottery->scrollToItem(node);
    ShowSelected();
}

// Opens the selected node and, if it is an area, moves on to its first lottery. That move changes
// the current item and so fills the info page through ShowNode. A lottery node has no children and
// stays selected.
void TfrmLotterySelect::ShowSelected() {
    QTreeWidgetItem* node = CurrentNode();
    if (node) {
        node->setExpanded(true);
        if (node->childCount() > 0) {
            node = node->child(0);
            tvwLottery->setCurrentItem(node);
        }
    }
    pageLotInfo->setCurrentIndex(0);
}

// Takes the new current node, which is null once the tree is cleared. Null and area nodes both
// empty the info page, so no values of an earlier lottery stay behind.
void TfrmLotterySelect::ShowNode(QTreeWidgetItem* node) {
    if (IsLotteryNode(node))
        ShowLottery(NodeID(node), node->parent() ? node->parent()->text(0) : QString());
    else
        ClearInfo();
}

void TfrmLotterySelect::ClearInfo() {
    for (QLineEdit* e : {edtLtName, edtArea, edtCodeCount, edtCodeMin, edtCodeMax, edtKjCodeCount})
        e->clear();
    chkHaveSpecCode->setChecked(false);
    grdBonusGrade->setRowCount(0);
}

void TfrmLotterySelect::ShowLottery(int lotteryID, const QString& areaName) {
    TLotteryInfo info;
    FWorkspace.Lottery().GetLotteryInfo(lotteryID, info);
    edtLtName->setText(QString::fromStdString(info.LotteryName));
    edtArea->setText(areaName);
    edtCodeCount->setText(QString::number(info.RuleA.CodeCount));
    edtCodeMin->setText(QString::number(info.RuleA.CodeMin));
    edtCodeMax->setText(QString::number(info.RuleA.CodeMax));
    edtKjCodeCount->setText(
        QString::asprintf("%d+%d", info.RuleA.KjBaseCodeCount, info.RuleA.KjSpecCodeCount));
    chkHaveSpecCode->setChecked(info.RuleA.HasSpecCode);

    const auto grades = TLotteryEdit(FWorkspace.Lottery()).ListLotteryGrades(lotteryID);
    grdBonusGrade->setRowCount(static_cast<int>(grades.size()));
    for (int r = 0; r < static_cast<int>(grades.size()); ++r) {
        const auto& g = grades[static_cast<size_t>(r)];
        const QStringList cells = {QString::number(g.GradeID), QString::fromStdString(g.GradeName),
                                   QString::fromStdString(g.GradeMemo),
                                   QString::fromStdString(g.GradeBounsMemo)};
        for (int c = 0; c < cells.size(); ++c)
            grdBonusGrade->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grdBonusGrade->resizeColumnToContents(0);
    grdBonusGrade->resizeColumnToContents(1);
}

void TfrmLotterySelect::OkClicked() {
    QTreeWidgetItem* node = CurrentNode();
    if (!node) {
        FWorkspace.Prompt().ShowWarning(msg::SelectLottery);
        return;
    }
    if (!IsLotteryNode(node)) {
        FWorkspace.Prompt().ShowWarning(msg::SelectLotteryNotArea);
        return;
    }
    FSelectedID = NodeID(node);
    accept();
}

void TfrmLotterySelect::CollapseAllClicked() {
    tvwLottery->collapseAll();
    // If an area is selected, this opens it again and moves to its first lottery; the other areas
    // stay closed.
    ShowSelected();
}

void TfrmLotterySelect::AddShortcutClicked() {
    QTreeWidgetItem* node = CurrentNode();
    if (!node)
        return;
    // An area's ID would name an unrelated lottery in the shortcut.
    if (!IsLotteryNode(node)) {
        FWorkspace.Prompt().ShowWarning(msg::SelectLotteryNotArea);
        return;
    }
    FWorkspace.Settings().WriteInteger(ShortcutSection, node->text(0).toStdString(), NodeID(node));
}

void TfrmLotterySelect::NewClicked() {
    // TfrmEditLot takes -1 as the request for a new lottery.
    OpenEditor(-1);
}

void TfrmLotterySelect::EditClicked() {
    QTreeWidgetItem* node = CurrentNode();
    if (!node)
        return;
    if (!CanEditLottery(NodeID(node))) {
        FWorkspace.Prompt().ShowInfo(msg::CannotEditSystem);
        return;
    }
    OpenEditor(NodeID(node));
}

void TfrmLotterySelect::OpenEditor(int lotteryID) {
    TfrmEditLot editor(FWorkspace, lotteryID, this);
    editor.exec();
    BuildTree(editor.LotteryID());
}

void TfrmLotterySelect::DeleteClicked() {
    QTreeWidgetItem* node = CurrentNode();
    if (!node)
        return;
    const int id = NodeID(node);
    if (!CanDeleteLottery(id)) {
        FWorkspace.Prompt().ShowInfo(msg::CannotDeleteSystem);
        return;
    }
    if (FWorkspace.Prompt().Ask(msg::AskDeleteLottery) != TMsgButton::Yes)
        return;
    if (TLotteryEdit(FWorkspace.Lottery()).DeleteLottery(id) !=
        TLotteryEdit::TDeleteResult::Deleted) {
        FWorkspace.Prompt().ShowInfo(msg::DeleteLotteryFailed);
        return;
    }
    FWorkspace.Prompt().ShowInfo(msg::DeleteLotteryDone);
    BuildTree(0);
}

} // namespace jdx::ui
