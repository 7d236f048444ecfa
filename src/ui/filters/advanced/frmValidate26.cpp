#include "ui/filters/advanced/frmValidate26.h"

#include "core/commands/PairsCommand.h"
#include "core/shell/DataHome.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace jdx::ui {

namespace {

constexpr const char* Section = "TfrmValidate26";
// Row k of the standard page stands for k + 1 matching numbers, so the four rows cover 1 to 4
// matches. The control arrays, the settings keys and the input rows are all walked with this
// bound.
constexpr int StandardRows = 4;
constexpr int MaxBound = 99999999;

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption = {}) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The statistics list: the records of the store as the count went through them, one
// after another, and one counter each; a row's text is cut from them when it is shown.
class TPairsStatModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Clear() {
        beginResetModel();
        FRecords = {};
        FCounts = {};
        endResetModel();
    }
    // Adds a run of records of length bytes each with their counters (not yet shown).
    void Append(std::string_view records, int length, const std::vector<uint32_t>& counts) {
        FLength = static_cast<size_t>(length);
        FRecords.append(records);
        FCounts.insert(FCounts.end(), counts.begin(), counts.end());
    }
    // Shows the rows appended.
    void Show() {
        beginResetModel();
        endResetModel();
    }
    size_t Rows() const { return FCounts.size(); }
    void SetCountCaption(const QString& caption) {
        FCaption = caption;
        emit headerDataChanged(Qt::Horizontal, 1, 1);
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(FCounts.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const auto row = static_cast<size_t>(index.row());
        if (index.column() == 1)
            return QString::number(FCounts[row]);
        return Text(Trim(std::string_view(FRecords).substr(row * FLength, FLength)));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == 0 ? QString("投注结果") : FCaption;
    }

private:
    std::string FRecords;
    size_t FLength = 0;
    std::vector<uint32_t> FCounts;
    QString FCaption;
};

TfrmValidate26::TfrmValidate26(TWorkspace& workspace, const TAppHooks& hooks,
                               TValidate26Hooks storeHooks, QWidget* parent)
    : TfrmStdFzFltBase(workspace, hooks, parent), FStoreHooks(std::move(storeHooks)) {
    setObjectName("frmValidate26");
    setWindowTitle(PairsCaption);
    HideOuterWindow(*this);
    pageFlt = findChild<QTabWidget*>("pageFlt");

    // The list editor builds "mask:min~max": the ticked positions are the mask's "Y"s, so
    // ticking k positions counts the pairs sharing k - 1 numbers.
    for (QWidget* w : {static_cast<QWidget*>(radDelete), static_cast<QWidget*>(radKeep),
                       static_cast<QWidget*>(btnBatFltAide)})
        w->hide();
    if (auto* group = findChild<QGroupBox*>("grpTeam"))
        group->setTitle("匹配位置（勾选 N+1 个位置校验相同 N 个号码的投注结果个数）");
    SetPositionCount(std::min(7, FWorkspace.CurrentLottery().CodeCountA));
    for (QComboBox* box : {cbxMin, cbxMax}) {
        SetItems(box, 0, 200);
        box->setEditable(true);
    }
    SelectText(cbxMax, "4");
    lblInfo->setText("每行校验条件：匹配位置:最小个数~最大个数");

    pageFlt->setTabText(pageFlt->indexOf(FilterPage()), " 分组162注校验选注 ");
    pageFlt->insertTab(0, AddStandardPage(), " 标准150注校验选注 ");
    pageFlt->addTab(AddFastPage(), " 快速二奖校验选注");
    pageFlt->addTab(AddStatPage(), "校验结果统计");
    pageFlt->addTab(AddHitsPage(), "历史命中统计");

    auto* btnOK = findChild<QPushButton*>("btnOK");
    btnOK->setText("开始校验选注");
    disconnect(btnOK, &QPushButton::clicked, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, &TfrmValidate26::btnOKClick);
    connect(findChild<QPushButton*>("btnClose"), &QPushButton::clicked, this,
            [this] { FStatModel->Clear(); });
    connect(pageFlt, &QTabWidget::currentChanged, this, &TfrmValidate26::PageChanged);
    ApplyRowEnabling();
}

TfrmValidate26::~TfrmValidate26() = default;

// A spin box starts with a range of 0 to 99, so the wider range has to be set before larger counts
// can be entered.
QSpinBox* TfrmValidate26::NewBound(QWidget* parent, const QString& name) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(0, MaxBound);
    return spin;
}

QWidget* TfrmValidate26::AddStandardPage() {
    auto* page = new QWidget(pageFlt);
    page->setObjectName("tabStandard");
    auto* grid = new QGridLayout(page);
    for (int k = 0; k < StandardRows; ++k) {
        const QString n = QString::number(k + 1);
        chkShot[k] = new QCheckBox("匹配  " + n + " 个前区号码的投注结果个数：", page);
        chkShot[k]->setObjectName("chkShot" + n);
        edtShotMin[k] = NewBound(page, "edtShot" + n + "a");
        edtShotMax[k] = NewBound(page, "edtShot" + n + "b");
        grid->addWidget(chkShot[k], k, 0);
        grid->addWidget(edtShotMin[k], k, 1);
        grid->addWidget(new QLabel("-", page), k, 2);
        grid->addWidget(edtShotMax[k], k, 3);
        connect(chkShot[k], &QCheckBox::toggled, this, &TfrmValidate26::ApplyRowEnabling);
    }
    grid->setRowStretch(StandardRows, 1);
    grid->setColumnStretch(4, 1);
    return page;
}

// Both labels stay empty here: showEvent writes the explanation from the current lottery, and
// CombCountChanged writes the range caption from the chosen match count.
QWidget* TfrmValidate26::AddFastPage() {
    auto* page = new QWidget(pageFlt);
    page->setObjectName("tabFast");
    auto* layout = new QVBoxLayout(page);
    lblFastInfo = NewLabel(page, "lblFastInfo");
    lblFastInfo->setWordWrap(true);
    layout->addWidget(lblFastInfo);
    auto* row = new QHBoxLayout;
    lblFastRange = NewLabel(page, "lblFastRange");
    edtFastMin = NewBound(page, "edtFastMin");
    edtFastMax = NewBound(page, "edtFastMax");
    row->addWidget(lblFastRange);
    row->addWidget(edtFastMin);
    row->addWidget(new QLabel("-", page));
    row->addWidget(edtFastMax);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    return page;
}

// The match box is left empty until showEvent fills it. Its signal is connected last because the
// handler writes to the model created here and to the caption label of the fast page, which
// therefore has to be built first.
QWidget* TfrmValidate26::AddStatPage() {
    auto* page = new QWidget(pageFlt);
    page->setObjectName("tabStat");
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    CombCount = new QComboBox(page);
    CombCount->setObjectName("CombCount");
    QPushButton* btnStat = NewButton(page, "btnStat", "开始统计");
    lblResultCount = NewLabel(page, "lblResultCount", "结果注数：0注");
    row->addWidget(new QLabel("匹配", page));
    row->addWidget(CombCount);
    row->addWidget(new QLabel("码", page));
    row->addWidget(btnStat);
    row->addStretch();
    row->addWidget(lblResultCount);
    layout->addLayout(row);
    FStatModel = new TPairsStatModel(this);
    lstStat = new QTableView(page);
    lstStat->setObjectName("lstStat");
    lstStat->setModel(FStatModel);
    lstStat->verticalHeader()->hide();
    lstStat->verticalHeader()->setDefaultSectionSize(20);
    lstStat->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lstStat->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(lstStat, 1);
    connect(btnStat, &QPushButton::clicked, this, &TfrmValidate26::btnStatClick);
    connect(CombCount, &QComboBox::currentIndexChanged, this, &TfrmValidate26::CombCountChanged);
    return page;
}

QWidget* TfrmValidate26::AddHitsPage() {
    auto* page = new QWidget(pageFlt);
    page->setObjectName("tabHits");
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    cbxIssue = new QComboBox(page);
    cbxIssue->setObjectName("cbxIssue");
    lblDraw = NewLabel(page, "lblDraw");
    QPushButton* btnHitStat = NewButton(page, "btnHitStat", "开始统计");
    row->addWidget(new QLabel("选择要验证的历史数据", page));
    row->addWidget(cbxIssue);
    row->addWidget(lblDraw, 1);
    row->addWidget(btnHitStat);
    layout->addLayout(row);
    lstHits = new QTreeWidget(page);
    lstHits->setObjectName("lstHits");
    lstHits->setRootIsDecorated(false);
    QStringList titles;
    for (int k = 0; k <= 7; ++k)
        titles << "中" + QString::number(k) + "码";
    lstHits->setHeaderLabels(titles);
    lstHits->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* clear = new QAction("清空数据", lstHits);
    clear->setObjectName("mnuClearHits");
    lstHits->addAction(clear);
    layout->addWidget(lstHits, 1);

    QStringList issues;
    try {
        for (const std::string& raw :
             Split(FWorkspace.Lottery().GetIssueList(FWorkspace.CurrentLottery().LotteryID), '\n'))
            if (const std::string issue = Trim(raw); !issue.empty())
                issues << Text(issue);
    } catch (const std::exception&) {
        // No database: an empty choice, and the statistics put every ticket at 0 hits.
    }
    cbxIssue->addItems(issues);
    // The issue before the current one in time, which the list (newest first) shows after it.
    const auto current = static_cast<int>(issues.indexOf(Text(FWorkspace.CurrentIssue())));
    cbxIssue->setCurrentIndex(current < 0 ? 0 : std::min(current + 1, cbxIssue->count() - 1));
    IssueChosen(false);

    connect(cbxIssue, &QComboBox::activated, this, [this] { IssueChosen(true); });
    connect(btnHitStat, &QPushButton::clicked, this, &TfrmValidate26::btnHitStatClick);
    connect(clear, &QAction::triggered, lstHits, &QTreeWidget::clear);
    return page;
}

void TfrmValidate26::showEvent(QShowEvent* event) {
    TfrmStdFzFltBase::showEvent(event);
    const QString n = QString::number(FWorkspace.CurrentLottery().CodeCountA);
    lblFastInfo->setText("在全部投注结果中，如果存在一等奖注（猜中" + n + "号码），则其对应的猜中" +
                         n + "-1个号码的投注结果个数范围为：");
    {
        const QSignalBlocker block(CombCount);
        CombCount->clear();
        for (int k = FWorkspace.CurrentLottery().CodeCountA - 1; k >= 1; --k)
            CombCount->addItem(QString::number(k));
        CombCount->setCurrentIndex(0);
    }
    CombCountChanged();
    pageFlt->setCurrentIndex(std::clamp(FWorkspace.Settings().ReadInteger(Section, "pageFlt", 4), 0,
                                        pageFlt->count() - 1));
    PageChanged(pageFlt->currentIndex());
}

void TfrmValidate26::done(int result) {
    TExtIniFile& ini = FWorkspace.Settings();
    ini.WriteInteger(Section, "pageFlt", pageFlt->currentIndex());
    ini.WriteString(Section, "edtFastMin", edtFastMin->text().toStdString());
    ini.WriteString(Section, "edtFastMax", edtFastMax->text().toStdString());
    for (int k = 0; k < StandardRows; ++k) {
        const std::string n = std::to_string(k + 1);
        ini.WriteBool(Section, "chkShot" + n, chkShot[k]->isChecked());
        ini.WriteString(Section, "edtShot" + n + "a", edtShotMin[k]->text().toStdString());
        ini.WriteString(Section, "edtShot" + n + "b", edtShotMax[k]->text().toStdString());
    }
    FStatModel->Clear();
    TfrmStdFzFltBase::done(result);
}

// Loading and saving are enabled at index 1 only, the page that btnOKClick runs in grouped mode
// from the line list.
void TfrmValidate26::PageChanged(int index) {
    for (const char* name : {"btnLoad", "btnSave"})
        if (auto* button = findChild<QPushButton*>(name))
            button->setEnabled(index == 1);
    chkCanErr->setEnabled(index != 3);
}

void TfrmValidate26::CombCountChanged() {
    const QString n = QString::number(MatchCount());
    lblFastRange->setText("命中" + n + "个号码范围：");
    FStatModel->SetCountCaption(Text(PairsStatColumnCaption(MatchCount())));
}

// Runs for all rows on a toggle of any of them; the bounds of an unticked row keep their values
// but are left out by btnOKClick.
void TfrmValidate26::ApplyRowEnabling() {
    for (int k = 0; k < StandardRows; ++k) {
        edtShotMin[k]->setEnabled(chkShot[k]->isChecked());
        edtShotMax[k]->setEnabled(chkShot[k]->isChecked());
    }
}

// Gives 0 while the box is empty, that is before the first showEvent.
int TfrmValidate26::MatchCount() const {
    return CombCount->currentText().toInt();
}

int TfrmValidate26::StatRowCount() const {
    return FStatModel->rowCount();
}

QString TfrmValidate26::BuildLine() {
    bool okMin = false, okMax = false;
    const int min = cbxMin->currentText().trimmed().toInt(&okMin);
    const int max = cbxMax->currentText().trimmed().toInt(&okMax);
    if (!okMin || !okMax) {
        FWorkspace.Prompt().ShowWarning(SupBadParamsText);
        return {};
    }
    if (!CheckRange(min, max, true))
        return {};
    return PositionMask() + ":" + QString::number(min) + "~" + QString::number(max);
}

// For "yyy:0~4" the colon is at 3 and the tilde at 5, giving the mask "YYY", the minimum "0" and
// the maximum "4". A missing tilde is -1 and so falls under the second test; such a line leaves
// the controls as they were. The bounds are not checked as numbers here, BuildLine does that.
void TfrmValidate26::LoadLine(const QString& line) {
    const int colon = line.indexOf(':');
    const int tilde = line.indexOf('~');
    if (colon < 0 || tilde < colon)
        return;
    SetPositionMask(line.left(colon).toUpper());
    cbxMin->setCurrentText(line.mid(colon + 1, tilde - colon - 1).trimmed());
    cbxMax->setCurrentText(line.mid(tilde + 1).trimmed());
}

void TfrmValidate26::btnOKClick() {
    TPairsSelectInput input;
    switch (pageFlt->currentIndex()) {
    case 0:
        input.Mode = TPairsMode::Standard;
        break;
    case 1:
        input.Mode = TPairsMode::Grouped;
        break;
    default:
        input.Mode = TPairsMode::Fast;
        break;
    }
    for (int k = 0; k < StandardRows; ++k)
        if (chkShot[k]->isChecked())
            input.Rows.push_back({k + 1, edtShotMin[k]->value(), edtShotMax[k]->value()});
    for (const QString& line : FLineList)
        input.Lines.push_back(line.toStdString());
    input.Allow = chkCanErr->isChecked();
    input.Err1 = edtCanErr1->value();
    input.Err2 = edtCanErr2->value();
    input.Count = MatchCount();
    input.FastMin = edtFastMin->value();
    input.FastMax = edtFastMax->value();
    input.CodeCount = FWorkspace.CurrentLottery().CodeCountA;
    input.Store = FWorkspace.StorePath();
    input.Progress = &FWorkspace.Progress();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TPairsSelectResult result = TPairsCommand::Select(FWorkspace, input);
    QApplication::restoreOverrideCursor();
    switch (result.Outcome) {
    case TPairsOutcome::Done:
        if (FStoreHooks.StoreChanged)
            FStoreHooks.StoreChanged();
        FWorkspace.Prompt().ShowInfo(result.Message);
        break;
    case TPairsOutcome::Refused:
        if (result.Message == PairsEmptyConditionText)
            FWorkspace.Prompt().ShowInfo(result.Message);
        else
            FWorkspace.Prompt().ShowWarning(result.Message);
        break;
    case TPairsOutcome::Cancelled:
        FWorkspace.Prompt().ShowInfo(result.Message);
        break;
    case TPairsOutcome::Failed:
        FWorkspace.Prompt().ShowWarning(result.Message);
        break;
    }
}

void TfrmValidate26::btnStatClick() {
    FStatModel->Clear();
    TPairsStatInput input;
    input.Count = MatchCount();
    input.Store = FWorkspace.StorePath();
    input.Progress = &FWorkspace.Progress();
    input.OnRun = [this](int64_t, std::string_view records, int length,
                         const std::vector<uint32_t>& counts) {
        FStatModel->Append(records, length, counts);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TPairsStatResult result = TPairsCommand::Stat(input);
    QApplication::restoreOverrideCursor();
    if (result.Outcome != TPairsOutcome::Done) {
        FStatModel->Clear();
        FWorkspace.Prompt().ShowWarning(result.Message);
        return;
    }
    lblResultCount->setText("结果注数：" + QString::number(FStatModel->Rows()) + "注");
    FStatModel->SetCountCaption(Text(PairsStatColumnCaption(input.Count)));
    FStatModel->Show();
}

void TfrmValidate26::IssueChosen(bool warn) {
    FDraw.clear();
    try {
        if (!cbxIssue->currentText().isEmpty())
            FDraw = Text(TPairsCommand::DrawText(FWorkspace.Lottery(),
                                                 FWorkspace.CurrentLottery().LotteryID,
                                                 cbxIssue->currentText().toStdString()));
    } catch (const std::exception&) {
        // No database: no draw.
    }
    lblDraw->setText(FDraw);
    if (FDraw.isEmpty() && warn)
        FWorkspace.Prompt().ShowWarning(PairsNoDrawText);
}

void TfrmValidate26::btnHitStatClick() {
    TPairsHitsInput input;
    input.Draw = FDraw.toStdString();
    input.Count = MatchCount();
    input.Store = FWorkspace.StorePath();
    input.Progress = &FWorkspace.Progress();
    const TPairsHitsResult result = TPairsCommand::Hits(input);
    if (result.Outcome != TPairsOutcome::Done) {
        FWorkspace.Prompt().ShowWarning(result.Message);
        return;
    }
    QStringList row;
    for (int64_t hits : result.Hits)
        row << QString::number(hits);
    lstHits->addTopLevelItem(new QTreeWidgetItem(row));
}

} // namespace jdx::ui
