#include "ui/lottery/frmLotteryData.h"

#include "ui/lottery/LotteryWidgets.h"
#include "ui/lottery/frmMediaEdit.h"

#include "core/commands/DrawCommands.h"
#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/LotteryMessages.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"
#include "core/workspace/Workspace.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <ctime>

namespace jdx::ui {

// The issues of the lottery as the grid shows them, newest first.
class TIssueTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces all rows under a model reset, which makes attached views drop their current index
    // and selection. A caller that wants to keep its position must take the row number first.
    // Pointers into the old rows, such as a result of CurrentIssueRow, end here too.
    void SetRows(TArrIssue rows) {
        beginResetModel();
        FRows = std::move(rows);
        endResetModel();
    }
    const TArrIssue& Rows() const { return FRows; }

    // A valid parent stands for a cell of this flat table. Cells have no children, so Qt expects
    // zero for it.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(FRows.size());
    }
    // The count follows Titles, so a new title adds a column, which then needs its own case in
    // data().
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(std::size(Titles));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only horizontal display text is supplied; other roles get an empty value and Qt's
        // default look. The section indexes Titles directly and must lie below columnCount().
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        return QString::fromUtf8(Titles[section]);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Columns from 4 on hold amounts and counts and are set flush right. The columns before
        // them fall through to the empty value below and keep the view's default alignment.
        if (role == Qt::TextAlignmentRole && index.column() >= 4)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        // Needs a valid index of this model, since the row goes straight into the vector; Qt marks
        // an invalid index with row -1.
        const TLotIssueInfo& r = FRows[static_cast<size_t>(index.row())];
        switch (index.column()) {
        case 0:
            return QString::fromStdString(r.Issue);
        case 1:
            return QString::fromStdString(FormatDate(r.EndTime));
        case 2:
            return QString::fromStdString(r.ResultA1);
        case 3:
            return QString::fromStdString(r.ResultA2);
        case 4:
            return QString::number(r.Sale);
        case 5:
            return QString::number(r.Count1);
        case 6:
            return QString::number(r.Bonus1);
        case 7:
            return QString::number(r.Count2);
        case 8:
            return QString::number(r.Bonus2);
        case 9:
            return QString::number(r.Count3);
        // Column 10, the last title, lands here, and so would a further column without a case of
        // its own.
        default:
            return QString::number(r.Bonus3);
        }
    }

private:
    // The position of a title is its column number, and data() picks the field by the same number,
    // so both must be reordered together. Column 4, for example, is the sales amount in both.
    static constexpr const char* Titles[] = {"期号",     "开奖日期", "开奖号码", "特别号码",
                                             "销售金额", "一等注数", "一等奖金", "二等注数",
                                             "二等奖金", "三等注数", "三等奖金"};
    TArrIssue FRows;
};

namespace {

// First entry of the year box, and so the one RowChanged falls back to when the year of an issue
// is not in the box.
constexpr int FirstYear = 1990;
// Label and pattern alternate with | between them. Qt's own file dialogs separate filters with ;;
// instead, so these strings go through SaveFileName and OpenFileName.
constexpr const char* ExportFilter = "文本文件(*.txt)|*.txt";
constexpr const char* ImportFilter = "文本文件(*.txt)|*.txt|所有文件(*.*)|*.*";

} // namespace

TfrmLotteryData::TfrmLotteryData(TWorkspace& workspace, const TAppHooks& hooks, int page,
                                 bool selectionMode, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent), FLotteryID(FWorkspace.CurrentLottery().LotteryID),
      FModel(new TIssueTableModel(this)) {
    setObjectName("frmLotteryData");
    setWindowTitle("彩票数据维护");
    setSizeGripEnabled(true);

    pageData = new QTabWidget;
    pageData->setObjectName("pageData");
    pageData->addTab(BuildIssuePage(), " 期号与开奖结果 ");
    pageData->addTab(BuildMediaPage(), " 媒体推荐投注 ");

    btnOK = NamedButton("btnOK", "确 定");
    btnOK->setVisible(selectionMode);
    btnOK->setDefault(selectionMode);
    auto* btnClose = NamedButton("btnClose", "关 闭");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageData, 1);
    layout->addLayout(bottom);
    resize(1060, 640);

    connect(btnOK, &QPushButton::clicked, this, &TfrmLotteryData::OkClicked);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    if (selectionMode)
        connect(grdIssue, &QTableView::doubleClicked, this, &TfrmLotteryData::OkClicked);

    lblLotteryName->setText(QString::fromStdString(FWorkspace.CurrentLottery().LotteryName));
    RefreshIssues(0);
    const auto& rows = FModel->Rows();
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].Issue == FWorkspace.CurrentIssue()) {
            grdIssue->selectRow(static_cast<int>(r));
            grdIssue->scrollTo(FModel->index(static_cast<int>(r), 0));
            break;
        }
    RefreshMediaIssues();
    pageData->setCurrentIndex(page == MediaPage ? MediaPage : IssuePage);
    SetTabChain({grdIssue, cbxYear, cbxSeq, dtpEndTime, edtResultA1, edtResultA2, edtSale,
                 findChild<QWidget*>("btnAdd"), findChild<QWidget*>("btnSave"),
                 findChild<QWidget*>("btnDelete"), findChild<QWidget*>("btnClear"),
                 findChild<QWidget*>("btnImport"), findChild<QWidget*>("btnExport"), btnOK,
                 btnClose});
    SetTabChain({lstIssueMT, findChild<QWidget*>("btnMTAdd"), findChild<QWidget*>("btnMTEdit"),
                 findChild<QWidget*>("btnMTDelete"), findChild<QWidget*>("btnMTClear"), grdMedia,
                 btnOK, btnClose});
}

TfrmLotteryData::~TfrmLotteryData() = default;

QWidget* TfrmLotteryData::BuildIssuePage() {
    lblLotteryName = new QLabel;
    lblLotteryName->setObjectName("lblLotteryName");
    QFont big = lblLotteryName->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblLotteryName->setFont(big);

    grdIssue = new QTableView;
    grdIssue->setObjectName("grdIssue");
    grdIssue->setModel(FModel);
    grdIssue->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdIssue->setSelectionMode(QAbstractItemView::SingleSelection);
    grdIssue->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdIssue->verticalHeader()->setDefaultSectionSize(grdIssue->fontMetrics().height() + 6);
    grdIssue->verticalHeader()->hide();

    cbxYear = new QComboBox;
    cbxYear->setObjectName("cbxYear");
    const int lastYear = std::stoi(FormatDate(FWorkspace.Clock().Today()).substr(0, 4)) + 1;
    for (int y = FirstYear; y <= lastYear; ++y)
        cbxYear->addItem(QString::number(y), y);
    cbxSeq = new QComboBox;
    cbxSeq->setObjectName("cbxSeq");
    for (int s = 1; s <= 999; ++s)
        cbxSeq->addItem(QString::asprintf("%03d", s), s);
    dtpEndTime = new QDateEdit(QDate::currentDate());
    dtpEndTime->setObjectName("dtpEndTime");
    dtpEndTime->setCalendarPopup(true);
    dtpEndTime->setDisplayFormat("yyyy-MM-dd");
    edtResultA1 = NamedEdit("edtResultA1");
    edtResultA2 = NamedEdit("edtResultA2");
    edtSale = NamedEdit("edtSale");

    auto* issue = new QHBoxLayout;
    issue->addWidget(cbxYear, 1);
    issue->addWidget(cbxSeq, 1);

    auto* fields = new QFormLayout;
    fields->addRow("期号：", issue);
    fields->addRow("开奖日期：", dtpEndTime);
    fields->addRow("开奖号码：", edtResultA1);
    fields->addRow("特别号码：", edtResultA2);
    fields->addRow("销售金额：", edtSale);

    auto* btnAdd = NamedButton("btnAdd", "添 加");
    auto* btnSave = NamedButton("btnSave", "保 存");
    auto* btnDelete = NamedButton("btnDelete", "删 除");
    auto* btnClear = NamedButton("btnClear", "清 空");
    auto* btnExport = NamedButton("btnExport", "导 出");
    auto* btnImport = NamedButton("btnImport", "导 入");
    auto* popExport = new QMenu(btnExport);
    popExport->setObjectName("popExport");
    auto* actExportResult = popExport->addAction("开奖结果");
    actExportResult->setObjectName("actExportResult");
    auto* actExportTail = popExport->addAction("开奖号码尾数");
    actExportTail->setObjectName("actExportTail");
    btnExport->setMenu(popExport);
    auto* popImport = new QMenu(btnImport);
    popImport->setObjectName("popImport");
    auto* actImportAll = popImport->addAction("全部导入");
    actImportAll->setObjectName("actImportAll");
    auto* actImportNoSpecial = popImport->addAction("不导入特码");
    actImportNoSpecial->setObjectName("actImportNoSpecial");
    btnImport->setMenu(popImport);

    auto* commands = new QGridLayout;
    commands->addWidget(btnAdd, 0, 0);
    commands->addWidget(btnSave, 0, 1);
    commands->addWidget(btnDelete, 1, 0);
    commands->addWidget(btnClear, 1, 1);
    commands->addWidget(btnImport, 2, 0);
    commands->addWidget(btnExport, 2, 1);

    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addLayout(fields);
    sideLayout->addLayout(commands);
    sideLayout->addStretch(1);
    side->setMinimumWidth(250);

    auto* splitter = new QSplitter;
    splitter->addWidget(grdIssue);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({780, 260});

    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(lblLotteryName);
    layout->addWidget(splitter, 1);

    connect(grdIssue->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmLotteryData::RowChanged);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmLotteryData::AddClicked);
    connect(btnSave, &QPushButton::clicked, this, &TfrmLotteryData::SaveClicked);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmLotteryData::DeleteClicked);
    connect(btnClear, &QPushButton::clicked, this, &TfrmLotteryData::ClearClicked);
    connect(actExportResult, &QAction::triggered, this,
            [this] { Export(static_cast<int>(TDrawExportKind::Results)); });
    connect(actExportTail, &QAction::triggered, this,
            [this] { Export(static_cast<int>(TDrawExportKind::Tails)); });
    connect(actImportAll, &QAction::triggered, this, [this] { Import(true); });
    connect(actImportNoSpecial, &QAction::triggered, this, [this] { Import(false); });
    return widget;
}

QWidget* TfrmLotteryData::BuildMediaPage() {
    lstIssueMT = new QListWidget;
    lstIssueMT->setObjectName("lstIssueMT");
    lstIssueMT->setMaximumWidth(160);
    edtIssueMT = NamedEdit("edtIssueMT");
    // The text serves the media methods as the issue key, so it must not be typed into. It is set
    // by RefreshMediaIssues and MediaIssueClicked, from entries of the list.
    edtIssueMT->setReadOnly(true);
    grdMedia = new QTableWidget(0, 4);
    grdMedia->setObjectName("grdMedia");
    grdMedia->setHorizontalHeaderLabels({"媒体名称", "推荐号码", "注数", "命中个数"});
    grdMedia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMedia->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected for DeleteMediaClicked; EditMediaClicked works on the current
    // row alone.
    grdMedia->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdMedia->verticalHeader()->hide();
    grdMedia->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* btnMTAdd = NamedButton("btnMTAdd", "添加");
    auto* btnMTEdit = NamedButton("btnMTEdit", "编辑");
    auto* btnMTDelete = NamedButton("btnMTDelete", "删除");
    auto* btnMTClear = NamedButton("btnMTClear", "清空");

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("期号："));
    top->addWidget(edtIssueMT);
    top->addStretch(1);
    for (QPushButton* b : {btnMTAdd, btnMTEdit, btnMTDelete, btnMTClear})
        top->addWidget(b);

    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(grdMedia, 1);

    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->addWidget(lstIssueMT);
    layout->addLayout(right, 1);

    // Fires when the current row changes by key as well as by mouse, and also when code changes
    // it, unless signals are blocked as in RefreshMediaIssues.
    connect(lstIssueMT, &QListWidget::currentRowChanged, this, &TfrmLotteryData::MediaIssueClicked);
    connect(grdMedia, &QTableWidget::cellDoubleClicked, this, &TfrmLotteryData::EditMediaClicked);
    connect(btnMTAdd, &QPushButton::clicked, this, &TfrmLotteryData::AddMediaClicked);
    connect(btnMTEdit, &QPushButton::clicked, this, &TfrmLotteryData::EditMediaClicked);
    connect(btnMTDelete, &QPushButton::clicked, this, &TfrmLotteryData::DeleteMediaClicked);
    connect(btnMTClear, &QPushButton::clicked, this, &TfrmLotteryData::ClearMediaClicked);
    return widget;
}

// ---- issues and draws ----

void TfrmLotteryData::RefreshIssues(int row) {
    FModel->SetRows(FWorkspace.Lottery().LoadAllIssues(FLotteryID));
    grdIssue->resizeColumnsToContents();
    const int count = FModel->rowCount();
    if (count > 0)
        grdIssue->selectRow(std::clamp(row, 0, count - 1));
}

int TfrmLotteryData::CurrentRow() const {
    const QModelIndex current = grdIssue->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The pointer leads into the model's vector and holds only until the next RefreshIssues, so copy
// what is needed beyond that. Null means there is no current row.
const TLotIssueInfo* TfrmLotteryData::CurrentIssueRow() const {
    const int row = CurrentRow();
    return row < 0 || row >= FModel->rowCount() ? nullptr
                                                : &FModel->Rows()[static_cast<size_t>(row)];
}

// Copies the current row into the edit controls; without a current row they keep their contents.
void TfrmLotteryData::RowChanged() {
    const TLotIssueInfo* r = CurrentIssueRow();
    if (!r)
        return;
    const QString issue = QString::fromStdString(r->Issue);
    // The first four characters of an issue are the year and the next three its number: 2024015
    // selects 2024 and 015. findText returns -1 for an unknown text, which max turns into the
    // first entry.
    cbxYear->setCurrentIndex(std::max(0, cbxYear->findText(issue.left(4))));
    cbxSeq->setCurrentIndex(std::max(0, cbxSeq->findText(issue.mid(4, 3))));
    // A zero time counts as no date, and the box then keeps the date it showed before.
    if (r->EndTime != 0)
        dtpEndTime->setDate(QDateTime::fromSecsSinceEpoch(r->EndTime).date());
    edtResultA1->setText(QString::fromStdString(r->ResultA1).trimmed());
    edtResultA2->setText(QString::fromStdString(r->ResultA2).trimmed());
    edtSale->setText(QString::number(r->Sale));
}

bool TfrmLotteryData::ReadControls(TLotIssueInfo& row) {
    bool ok = false;
    row.Sale = edtSale->text().trimmed().toLongLong(&ok);
    if (!ok) {
        FWorkspace.Prompt().ShowWarning(msg::SaleNotInteger);
        edtSale->setFocus();
        return false;
    }
    row.Issue =
        TLotteryData::MakeIssue(cbxYear->currentData().toInt(), cbxSeq->currentData().toInt());
    const QDate d = dtpEndTime->date();
    row.EndTime = MakeLocalDate(d.year(), d.month(), d.day());
    row.ResultA1 = edtResultA1->text().toStdString();
    row.ResultA2 = edtResultA2->text().toStdString();
    if (const std::string reason = TLotteryData(FWorkspace.Lottery()).CheckDraw(FLotteryID, row);
        !reason.empty()) {
        FWorkspace.Prompt().ShowWarning(msg::DrawRefused(reason));
        edtResultA1->setFocus();
        return false;
    }
    // Every reader of draw text relies on ascending two-digit numbers.
    row.ResultA1 = TDrawRecordFile::NormalizeNumbers(row.ResultA1);
    row.ResultA2 = TDrawRecordFile::NormalizeNumbers(row.ResultA2);
    return true;
}

void TfrmLotteryData::AddClicked() {
    TLotIssueInfo row;
    if (!ReadControls(row))
        return;
    if (!TLotteryData(FWorkspace.Lottery()).AddIssue(FLotteryID, row))
        FWorkspace.Prompt().ShowWarning(msg::AddIssueFailed);
    RefreshIssues(CurrentRow());
    RefreshMediaIssues();
    emit IssuesChanged(FLotteryID);
}

void TfrmLotteryData::SaveClicked() {
    TLotIssueInfo row;
    if (!ReadControls(row))
        return;
    if (!TLotteryData(FWorkspace.Lottery()).SaveIssue(FLotteryID, row))
        FWorkspace.Prompt().ShowWarning(msg::SaveIssueFailed);
    RefreshIssues(CurrentRow());
}

void TfrmLotteryData::DeleteClicked() {
    const TLotIssueInfo* r = CurrentIssueRow();
    if (!r)
        return;
    const int row = CurrentRow();
    const std::string issue = r->Issue;
    if (FWorkspace.Prompt().Ask(msg::AskDeleteIssue(issue)) != TMsgButton::Yes)
        return;
    if (!TLotteryData(FWorkspace.Lottery()).DeleteIssue(FLotteryID, issue))
        FWorkspace.Prompt().ShowWarning(
            FWorkspace.Lottery().LastErrorIsDiskFull() ? DiskFullText : msg::DeleteFailed);
    RefreshIssues(row);
    RefreshMediaIssues();
    emit IssuesChanged(FLotteryID);
}

void TfrmLotteryData::ClearClicked() {
    if (FWorkspace.Prompt().Ask(msg::AskClearIssues(FWorkspace.CurrentLottery().LotteryName)) !=
        TMsgButton::Yes)
        return;
    TLotteryData(FWorkspace.Lottery()).ClearIssues(FLotteryID);
    RefreshIssues(0);
    RefreshMediaIssues();
    emit IssuesChanged(FLotteryID);
}

void TfrmLotteryData::Export(int kind) {
    const auto exportKind = static_cast<TDrawExportKind>(kind);
    const std::string proposed =
        FWorkspace.CurrentLottery().LotteryName +
        (exportKind == TDrawExportKind::Results ? "开奖记录.txt" : "开奖尾数记录.txt");
    const std::string file =
        ChooseSaveFile(ExportFilter, QString::fromStdString(FWorkspace.AppPath("User").string()),
                       "txt", QString::fromStdString(proposed))
            .toStdString();
    if (file.empty())
        return;
    TDrawExportCommand command;
    command.LotteryID = FLotteryID;
    command.File = file;
    command.Kind = exportKind;
    RenderResult(command.Execute(FWorkspace), FWorkspace.Prompt());
}

void TfrmLotteryData::Import(bool withSpecial) {
    const std::string file = OpenFileName(ImportFilter).toStdString();
    if (file.empty())
        return;
    const auto result =
        TLotteryData(FWorkspace.Lottery()).ImportDraws(file, withSpecial, FLotteryID);
    if (!result.Read || !result.Failure.empty())
        FWorkspace.Prompt().ShowWarning(TLotteryData::ImportMessage(result));
    else
        FWorkspace.Prompt().ShowInfo(TLotteryData::ImportMessage(result));
    RefreshIssues(CurrentRow());
    RefreshMediaIssues();
    emit IssuesChanged(FLotteryID);
}

// With ResultA1 "01 02 03" and ResultA2 "04" the result is "01 02 03 + 04"; without a current row
// it is empty. It reads the grid at the time of the call, so ask before the dialog is destroyed.
std::string TfrmLotteryData::SelectedDraw() const {
    const TLotIssueInfo* r = CurrentIssueRow();
    if (!r)
        return {};
    const std::string special = Trim(r->ResultA2);
    return special.empty() ? Trim(r->ResultA1) : Trim(r->ResultA1) + " + " + special;
}

// Does nothing without a current row, so a confirmed dialog has a row behind it for SelectedDraw.
void TfrmLotteryData::OkClicked() {
    if (CurrentIssueRow())
        accept();
}

// ---- media recommendations ----

void TfrmLotteryData::RefreshMediaIssues() {
    // Recommendations are mostly entered for the issue on sale: start there.
    const QString chosen = edtIssueMT->text().isEmpty()
                               ? QString::fromStdString(FWorkspace.CurrentIssue())
                               : edtIssueMT->text();
    const QSignalBlocker block(lstIssueMT);
    lstIssueMT->clear();
    for (const std::string& line : Split(FWorkspace.Lottery().GetIssueList(FLotteryID), '\n'))
        if (const std::string issue = Trim(line); !issue.empty())
            lstIssueMT->addItem(QString::fromStdString(issue));
    const auto found = lstIssueMT->findItems(chosen, Qt::MatchExactly);
    if (!found.isEmpty()) {
        lstIssueMT->setCurrentItem(found.front());
        lstIssueMT->scrollToItem(found.front());
    }
    edtIssueMT->setText(found.isEmpty() ? QString() : chosen);
    RefreshMedia();
}

void TfrmLotteryData::MediaIssueClicked() {
    const QListWidgetItem* item = lstIssueMT->currentItem();
    edtIssueMT->setText(item ? item->text() : QString());
    RefreshMedia();
}

void TfrmLotteryData::RefreshMedia() {
    const std::string issue = edtIssueMT->text().toStdString();
    const auto rows = issue.empty()
                          ? std::vector<TMediaCommend>()
                          : TLotteryData(FWorkspace.Lottery()).ListMedia(FLotteryID, issue);
    grdMedia->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TMediaCommend& m = rows[static_cast<size_t>(r)];
        const QStringList cells = {QString::fromStdString(m.MediaName),
                                   QString::fromStdString(m.Commend), QString::number(m.FsCount),
                                   QString::number(m.MatchNum)};
        for (int c = 0; c < cells.size(); ++c)
            grdMedia->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grdMedia->resizeColumnToContents(0);
    grdMedia->setColumnWidth(0, std::max(grdMedia->columnWidth(0), 140));
}

void TfrmLotteryData::AddMediaClicked() {
    const std::string issue = edtIssueMT->text().toStdString();
    if (issue.empty())
        return;
    QStringList names;
    for (int r = 0; r < grdMedia->rowCount(); ++r)
        names << grdMedia->item(r, 0)->text();
    TfrmMediaEdit editor(FWorkspace, names, "", "", this);
    if (editor.exec() != QDialog::Accepted)
        return;
    if (!TLotteryData(FWorkspace.Lottery())
             .AddMedia(FLotteryID, issue, editor.MediaName(), editor.Commend(),
                       editor.TicketCount(), editor.AutoAppendCount()))
        FWorkspace.Prompt().ShowWarning(msg::AddMediaFailed);
    RefreshMedia();
}

void TfrmLotteryData::EditMediaClicked() {
    const std::string issue = edtIssueMT->text().toStdString();
    const int row = grdMedia->currentRow();
    if (issue.empty() || row < 0)
        return;
    const std::string name = grdMedia->item(row, 0)->text().toStdString();
    TfrmMediaEdit editor(FWorkspace, {}, name, grdMedia->item(row, 1)->text().toStdString(), this);
    if (editor.exec() != QDialog::Accepted)
        return;
    TLotteryData(FWorkspace.Lottery())
        .UpdateMedia(FLotteryID, issue, name, editor.Commend(), editor.TicketCount());
    RefreshMedia();
}

void TfrmLotteryData::DeleteMediaClicked() {
    const std::string issue = edtIssueMT->text().toStdString();
    TLotteryData data(FWorkspace.Lottery());
    for (const QModelIndex& index : grdMedia->selectionModel()->selectedRows())
        data.DeleteMedia(FLotteryID, issue, grdMedia->item(index.row(), 0)->text().toStdString());
    RefreshMedia();
}

void TfrmLotteryData::ClearMediaClicked() {
    const std::string issue = edtIssueMT->text().toStdString();
    if (issue.empty() || FWorkspace.Prompt().Ask(msg::AskClearMedia) != TMsgButton::Yes)
        return;
    TLotteryData(FWorkspace.Lottery()).ClearMedia(FLotteryID, issue);
    RefreshMedia();
}

} // namespace jdx::ui
