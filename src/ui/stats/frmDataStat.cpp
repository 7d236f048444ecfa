#include "ui/stats/frmDataStat.h"

#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace jdx::ui {
namespace {

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

template <class... T> std::vector<std::unique_ptr<TCodeLost>> Group(const TLotBaseRule& rule) {
    std::vector<std::unique_ptr<TCodeLost>> group;
    (group.push_back(MakeCodeLost<T>(rule)), ...);
    return group;
}

} // namespace

TfrmDataStat::TfrmDataStat(TWorkspace& workspace, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace) {
    setObjectName("frmDataStat");
    setWindowTitle("数据统计");
    setModal(false);
    resize(1120, 600);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    cbxFrom = new QComboBox(this);
    cbxFrom->setObjectName("cbxFrom");
    cbxTo = new QComboBox(this);
    cbxTo->setObjectName("cbxTo");
    QPushButton* btnStat = NewButton(this, "btnStat", "统计");
    top->addWidget(new QLabel("统计范围：", this));
    top->addWidget(cbxFrom);
    top->addWidget(new QLabel("至", this));
    top->addWidget(cbxTo);
    top->addWidget(btnStat);
    top->addStretch();
    layout->addLayout(top);

    auto* split = new QSplitter(this);
    auto* treeSide = new QWidget(split);
    auto* treeLayout = new QVBoxLayout(treeSide);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    tvwStat = new QTreeWidget(treeSide);
    tvwStat->setObjectName("tvwStat");
    tvwStat->setHeaderHidden(true);
    treeLayout->addWidget(tvwStat, 1);
    auto* treeButtons = new QHBoxLayout;
    QPushButton* btnExpand = NewButton(treeSide, "btnExpand", "全部展开");
    QPushButton* btnCollapse = NewButton(treeSide, "btnCollapse", "全部合并");
    treeButtons->addWidget(btnExpand);
    treeButtons->addWidget(btnCollapse);
    treeLayout->addLayout(treeButtons);
    lvwStat = new QTableWidget(split);
    lvwStat->setObjectName("lvwStat");
    lvwStat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwStat->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwStat->verticalHeader()->hide();
    lvwStat->verticalHeader()->setDefaultSectionSize(lvwStat->fontMetrics().height() + 6);
    lvwStat->setWordWrap(false);
    split->addWidget(treeSide);
    split->addWidget(lvwStat);
    split->setStretchFactor(1, 1);
    split->setSizes({190, 930});
    layout->addWidget(split, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    QPushButton* btnClose = NewButton(this, "btnClose", "关 闭");
    bottom->addWidget(btnClose);
    layout->addLayout(bottom);

    // The range ends at the issue before the one on sale and spans DefaultIssues issues.
    QStringList issues;
    try {
        for (const std::string& raw :
             Split(FWorkspace.Lottery().GetIssueList(FWorkspace.CurrentLottery().LotteryID), '\n'))
            if (const std::string issue = Trim(raw); !issue.empty())
                issues << QString::fromStdString(issue);
    } catch (const std::exception&) {
        // No database: empty ranges, and "统计" reports the failure.
    }
    cbxTo->addItems(issues);
    cbxFrom->addItems(issues);
    const int onSale =
        static_cast<int>(issues.indexOf(QString::fromStdString(FWorkspace.CurrentIssue())));
    const int last = static_cast<int>(issues.size()) - 1;
    const int to = std::min(onSale + 1, last);
    cbxTo->setCurrentIndex(to);
    cbxFrom->setCurrentIndex(
        std::min(to + std::max(0, FWorkspace.Options().DefaultIssues - 1), last));

    connect(btnStat, &QPushButton::clicked, this, &TfrmDataStat::btnStatClick);
    connect(tvwStat, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { StatNode(item); });
    connect(btnExpand, &QPushButton::clicked, tvwStat, &QTreeWidget::expandAll);
    connect(btnCollapse, &QPushButton::clicked, tvwStat, &QTreeWidget::collapseAll);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

TfrmDataStat::~TfrmDataStat() = default;

void TfrmDataStat::showEvent(QShowEvent* event) {
    TfrmBase::showEvent(event);
    // A window can be shown repeatedly. Building again would duplicate the groups and append a
    // second set of calculators.
    if (tvwStat->topLevelItemCount() == 0)
        BuildTree();
}

void TfrmDataStat::BuildTree() {
    struct TGroup {
        const char* Caption;
        std::vector<std::unique_ptr<TCodeLost>> Leaves;
    };
    const TLotBaseRule& rule = FWorkspace.CurrentLottery().RuleA;
    TGroup groups[] = {
        {"常规号码遗漏", Group<TOneCodeLost, TEndLost>(rule)},
        {"号码和值遗漏", Group<TSumCodeLost, TAverageLost, TSumEndLost>(rule)},
        {"号码特征遗漏", Group<TOddCountLost, TEvenCount, TBigCountLost, TLitCountLost,
                               TPrimeCountLost, TBreakPointLost, TReCodeLost>(rule)},
    };
    for (TGroup& group : groups) {
        auto* node = new QTreeWidgetItem(tvwStat, {group.Caption});
        for (std::unique_ptr<TCodeLost>& leaf : group.Leaves) {
            auto* item = new QTreeWidgetItem(node, {QString::fromStdString(leaf->GetName())});
            item->setData(0, Qt::UserRole, static_cast<int>(FCalculators.size()));
            FCalculators.push_back(std::move(leaf));
        }
    }
}

void TfrmDataStat::btnStatClick() {
    QTreeWidgetItem* node = tvwStat->currentItem();
    // With nothing selected the first group is used, which StatNode turns into that group's first
    // leaf.
    if (!node && tvwStat->topLevelItemCount() > 0)
        node = tvwStat->topLevelItem(0);
    if (node)
        StatNode(node);
}

bool TfrmDataStat::StatNode(QTreeWidgetItem* node) {
    node->setExpanded(true);
    if (node->childCount() > 0) {
        node = node->child(0);
        tvwStat->setCurrentItem(node);
    }
    const int index = node->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= static_cast<int>(FCalculators.size()))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TStatTable table;
    bool done = false;
    try {
        TArrIssue issues =
            FWorkspace.Lottery().LoadAllIssues(FWorkspace.CurrentLottery().LotteryID);
        std::reverse(issues.begin(), issues.end());
        const std::string from = cbxFrom->currentText().toStdString();
        const std::string to = cbxTo->currentText().toStdString();
        TDrawTexts all, range;
        for (const TLotIssueInfo& issue : issues) {
            const std::string draw = Trim(issue.ResultA1);
            if (draw.empty())
                continue;
            all.push_back(draw);
            if (from <= issue.Issue && issue.Issue <= to)
                range.push_back(draw);
        }
        FCalculators[static_cast<size_t>(index)]->Fill(all, range, table);
        done = true;
    } catch (const std::exception&) {
    }
    ShowTable(table);
    QApplication::restoreOverrideCursor();
    if (!done)
        FWorkspace.Prompt().ShowWarning(StatFailedText);
    return done;
}

void TfrmDataStat::ShowTable(const TStatTable& table) {
    // clear also removes the headers, so the column count and titles are set anew for each
    // attribute.
    lvwStat->clear();
    lvwStat->setColumnCount(static_cast<int>(table.Columns.size()));
    QStringList titles;
    for (const TStatTable::TColumn& column : table.Columns)
        titles << QString::fromStdString(column.Title);
    lvwStat->setHorizontalHeaderLabels(titles);
    lvwStat->setRowCount(static_cast<int>(table.Rows.size()));
    for (int r = 0; r < static_cast<int>(table.Rows.size()); ++r) {
        const std::vector<std::string>& row = table.Rows[static_cast<size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(row[c]));
            item->setToolTip(item->text());
            lvwStat->setItem(r, c, item);
        }
    }
    // Every column is at least its designed width and wide enough for its longest cell, so
    // no value is elided.
    lvwStat->resizeColumnsToContents();
    // This has to follow resizeColumnsToContents, which would overwrite widths set earlier. A
    // designed width of 80 with contents needing 95 gives 95; contents needing 50 give 80.
    for (int c = 0; c < static_cast<int>(table.Columns.size()); ++c)
        lvwStat->setColumnWidth(
            c, std::max(lvwStat->columnWidth(c), table.Columns[static_cast<size_t>(c)].Width));
}

} // namespace jdx::ui
