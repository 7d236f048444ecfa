#include "ui/stats/frmShotQuery.h"

#include "core/commands/PrizeCommand.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"
#include "ui/lottery/frmLotteryData.h"
#include "ui/stats/fraKjSingle.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace jdx::ui {

// The rows of tmp_ShotQueryResult; a click on a column title sorts them by that column.
class TShotQueryModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Takes the rows over by move. The reset pair makes the view drop its old indexes, which would
    // otherwise point into the replaced vector.
    void SetRows(std::vector<TShotQueryRow> rows) {
        beginResetModel();
        FRows = std::move(rows);
        endResetModel();
    }
    // The rows in their current sort order; the reference is good only until the next SetRows and
    // its contents move with each sort.
    const std::vector<TShotQueryRow>& Rows() const { return FRows; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(FRows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 5;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const TShotQueryRow& row = FRows[static_cast<size_t>(index.row())];
        switch (index.column()) {
        case 0:
            return QVariant::fromValue<qlonglong>(row.ChipID);
        case 1:
            return QString::fromStdString(row.ChipStr);
        case 2:
            return QString::fromStdString(row.WinName);
        case 3:
            return row.WinGrade;
        default:
            return QVariant::fromValue<qlonglong>(row.WinBonus);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char* const titles[] = {"序号", "投注号码", "中奖奖项", "奖项等级",
                                             "奖金(元)"};
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return QAbstractTableModel::headerData(section, orientation, role);
        return QString(titles[section]);
    }
    void sort(int column, Qt::SortOrder order) override {
        const auto key = [column](const TShotQueryRow& r) {
            return std::make_tuple(column == 0 ? r.ChipID : 0, column == 1 ? r.ChipStr : "",
                                   column == 2 ? r.WinName : "", column == 3 ? r.WinGrade : 0,
                                   column == 4 ? r.WinBonus : 0, r.ChipID);
        };
        beginResetModel();
        std::stable_sort(FRows.begin(), FRows.end(), [&](const auto& a, const auto& b) {
            return order == Qt::AscendingOrder ? key(a) < key(b) : key(b) < key(a);
        });
        endResetModel();
    }

private:
    std::vector<TShotQueryRow> FRows;
};

namespace {

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TfrmBaseShotQuery::TfrmBaseShotQuery(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent), FModel(new TShotQueryModel(this)) {
    setObjectName(ShotQueryText::SettingSection);
    setWindowTitle(QString::fromUtf8(ShotQueryText::Caption));
    auto* layout = new QVBoxLayout(this);
    auto* drawRow = new QHBoxLayout;
    drawRow->addWidget(new QLabel(QString::fromUtf8("期号："), this));
    cbxIssue = new QComboBox(this);
    cbxIssue->setObjectName("cbxIssue");
    drawRow->addWidget(cbxIssue);
    fraKjSingle1 = new TfraKjSingle(this);
    drawRow->addWidget(fraKjSingle1, 1);
    QPushButton* btnComplexInput = NewButton(this, "btnComplexInput", "历史记录");
    drawRow->addWidget(btnComplexInput);
    layout->addLayout(drawRow);

    auto* queryRow = new QHBoxLayout;
    queryRow->addWidget(new QLabel(QString::fromUtf8("奖项："), this));
    cbxFW = new QComboBox(this);
    cbxFW->setObjectName("cbxFW");
    queryRow->addWidget(cbxFW);
    queryRow->addWidget(new QLabel(QString::fromUtf8("投注号码必须由小到大顺序排列"), this), 1);
    btnQuery = NewButton(this, "btnQuery", "中奖查询");
    QPushButton* btnSave = NewButton(this, "btnSave", "保存结果");
    QPushButton* btnClose = NewButton(this, "btnClose", "关 闭");
    for (QPushButton* b : {btnQuery, btnSave, btnClose})
        queryRow->addWidget(b);
    layout->addLayout(queryRow);

    grdResult = new QTableView(this);
    grdResult->setObjectName("grdResult");
    grdResult->setModel(FModel);
    grdResult->setSortingEnabled(true);
    grdResult->horizontalHeader()->setSortIndicatorShown(true);
    grdResult->horizontalHeader()->setStretchLastSection(true);
    grdResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResult->verticalHeader()->hide();
    grdResult->setWordWrap(false);
    layout->addWidget(grdResult, 1);
    stpInfo = new QLabel(this);
    stpInfo->setObjectName("stpInfo");
    stpInfo->setWordWrap(true);
    layout->addWidget(stpInfo);

    LoadLevels();
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    try {
        for (const std::string& issue :
             Split(FWorkspace.Lottery().GetIssueList(lottery.LotteryID), '\n'))
            if (!Trim(issue).empty())
                cbxIssue->addItem(QString::fromStdString(Trim(issue)));
    } catch (const std::exception&) {
        cbxIssue->clear();
    }
    fraKjSingle1->SetRule(lottery.RuleA);
    cbxIssue->setCurrentIndex(
        std::max(0, cbxIssue->findText(QString::fromStdString(FWorkspace.CurrentIssue()))));
    connect(cbxIssue, &QComboBox::currentIndexChanged, this, &TfrmBaseShotQuery::IssueChanged);
    connect(btnComplexInput, &QPushButton::clicked, this, &TfrmBaseShotQuery::HistoryClicked);
    connect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(); });
    connect(btnSave, &QPushButton::clicked, this, &TfrmBaseShotQuery::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 520);
}

TfrmBaseShotQuery::~TfrmBaseShotQuery() = default;

int TfrmBaseShotQuery::ResultRows() const {
    return FModel->rowCount();
}

void TfrmBaseShotQuery::LoadLevels() {
    cbxFW->clear();
    cbxFW->addItem(QString::fromUtf8(ShotQueryText::AllLevels));
    bool loaded = false;
    try {
        loaded = LoadWinMods(FWorkspace.Lottery(), FWorkspace.CurrentLottery(), FLevels);
    } catch (const std::exception&) {
        loaded = false;
    }
    for (const TWinMod& level : FLevels)
        cbxFW->addItem(QString::fromStdString(level.GradeName));
    cbxFW->setCurrentIndex(0);
    if (!loaded) {
        btnQuery->setEnabled(false);
        FWorkspace.Prompt().ShowWarning(ShotQueryText::NoTemplate);
    }
}

void TfrmBaseShotQuery::showEvent(QShowEvent* event) {
    TfrmFileBase::showEvent(event);
    const std::string last = FWorkspace.Settings().ReadString(ShotQueryText::SettingSection,
                                                              ShotQueryText::LastChipKey, "");
    if (!last.empty())
        fraKjSingle1->SetDrawText(QString::fromStdString(last));
}

void TfrmBaseShotQuery::done(int result) {
    FWorkspace.Settings().WriteString(ShotQueryText::SettingSection, ShotQueryText::LastChipKey,
                                      fraKjSingle1->DrawCode().toStdString());
    TfrmFileBase::done(result);
}

void TfrmBaseShotQuery::IssueChanged() {
    const std::string numbers = FWorkspace.Lottery().GetResultBefore(
        FWorkspace.CurrentLottery().LotteryID, cbxIssue->currentText().toStdString(), 0, true);
    fraKjSingle1->SetDrawText(QString::fromStdString(numbers));
}

void TfrmBaseShotQuery::HistoryClicked() {
    TfrmLotteryData dialog(FWorkspace, FHooks, TfrmLotteryData::IssuePage, true, this);
    if (dialog.exec() == QDialog::Accepted)
        fraKjSingle1->SetDrawText(QString::fromStdString(dialog.SelectedDraw()));
}

void TfrmBaseShotQuery::RefreshGrid() {
    FModel->SetRows(TShotQuery::Rows(FWorkspace.Lottery()));
    grdResult->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    grdResult->resizeColumnsToContents();
}

QString TfrmBaseShotQuery::btnQueryClick() {
    const TPrizeInput input{fraKjSingle1->DrawCode().toStdString(),
                            {},
                            cbxFW->currentIndex() == 0 ? std::string()
                                                       : cbxFW->currentText().toStdString()};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TPrizeResult result;
    try {
        result = TPrizeCommand().Execute(FWorkspace, input);
    } catch (const std::exception& e) {
        result = {TPrizeOutcome::Done, e.what(), {}, 0, 0};
    }
    // A refusal (no store yet) leaves the grid and the status text of the last check.
    if (result.Outcome != TPrizeOutcome::Refused) {
        RefreshGrid();
        stpInfo->setText(QString::fromStdString(result.Message).replace("\r\n", "  "));
    }
    QApplication::restoreOverrideCursor();
    FWorkspace.Prompt().ShowInfo(result.Message);
    return QString::fromStdString(result.Message);
}

void TfrmBaseShotQuery::btnSaveClick() {
    if (FModel->rowCount() == 0) {
        FWorkspace.Prompt().ShowWarning(ShotQueryText::EmptyResult);
        return;
    }
    const QString file = ChooseSaveFile(
        QString::fromUtf8("文本文件(*.txt)|*.txt"), QString(), "txt",
        QString::fromStdString(FWorkspace.CurrentIssue()) + QString::fromUtf8("中奖查询结果"));
    if (file.isEmpty())
        return;
    const TCommandResult result =
        TPrizeSaveCommand{file.toStdString(), FModel->Rows()}.Execute(FWorkspace);
    // A write failure is told in an information box.
    if (result.Outcome == TOutcome::Failed)
        FWorkspace.Prompt().ShowInfo(MessageText(result));
}

TfrmShotQuery::TfrmShotQuery(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmBaseShotQuery(workspace, hooks, parent) {}

} // namespace jdx::ui
