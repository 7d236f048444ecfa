#include "ui/stats/frmMTStat.h"

#include "core/shell/ExtIniFile.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/stats/MediaTemplates.h"
#include "core/workspace/Workspace.h"
#include "ui/stats/StatChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace jdx::ui {
namespace {

QComboBox* NewCombo(QWidget* parent, const char* name, const QStringList& items = {}) {
    auto* box = new QComboBox(parent);
    // The object name is more than a label: for the controls listed in ForEachSetting it is also
    // the lookup key and the key in the settings section.
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const char* text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QLineEdit* NewNumberEdit(QWidget* parent, const char* name, const char* text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    // The upper bound of nine digits fits an int, so typed numbers can be converted with toInt in
    // AggregateQuery. The validator governs typing; a text set by code bypasses it.
    edit->setValidator(new QIntValidator(0, 999999999, edit));
    edit->setMaximumWidth(90);
    return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // In a dialog, push buttons are auto-default, and Enter in a number field would otherwise
    // trigger one of them.
    button->setAutoDefault(false);
    return button;
}

QTableWidget* NewGrid(QWidget* parent, const char* name, const QStringList& headers) {
    // The column count comes from the headers, so a SetRow call has to supply its cells in the
    // same order. Rows are added later through setRowCount.
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void SetRow(QTableWidget* grid, int row, const QStringList& cells) {
    // The row must already exist. The grid owns the items, and setItem deletes an item it
    // replaces, so refilling a row does not pile up old ones.
    for (int column = 0; column < cells.size(); ++column)
        grid->setItem(row, column, new QTableWidgetItem(cells[column]));
}

QChartView* NewChartView(QWidget* parent, const char* name) {
    auto* view = new QChartView(new QChart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(200);
    view->chart()->legend()->setAlignment(Qt::AlignBottom);
    TightenChart(*view->chart());
    return view;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The settings section keeps these controls' states by object name.
template <class F> void ForEachSetting(QWidget* root, F&& visit) {
    // Each visit passes one kind of control and null for the other two, so the callbacks test the
    // pointers. A name without a matching child gives three nulls and is skipped. Renaming a
    // control means changing it here too, and values stored under the old name are no longer
    // found.
    for (const char* name : {"cbxSortIssue", "cbxSortCompany", "cbxSortSup"})
        visit(root->findChild<QComboBox*>(name), nullptr, nullptr, name);
    for (const char* name : {"chkDescIssue", "chkDescCompany", "chkDescSup", "chkSupIssue",
                             "chkBonus", "chkTimes", "chkCount"})
        visit(nullptr, root->findChild<QCheckBox*>(name), nullptr, name);
    for (const char* name :
         {"edtBonusMin", "edtBonusMax", "edtTimesMin", "edtTimesMax", "edtCountMin", "edtCountMax"})
        visit(nullptr, nullptr, root->findChild<QLineEdit*>(name), name);
}

} // namespace

TfrmMTStat::TfrmMTStat(TWorkspace& workspace, QWidget* parent)
    : TfrmBase(parent), FStat(workspace.Lottery(), workspace.CurrentLottery().LotteryID),
      FWorkspace(workspace) {
    setObjectName("frmMTStat");
    setWindowTitle(MediaStatCaption);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    pages->setObjectName("pageMTStat");
    pages->addTab(BuildIssuePage(), " 单个期号统计 ");
    pages->addTab(BuildMediumPage(), " 单个媒体统计 ");
    pages->addTab(BuildAggregatePage(), " 高级媒体统计 ");
    layout->addWidget(pages);
    resize(860, 620);
    LoadSettings();
    FillChoices();
    ApplyGroupEnabling();
    FStat.ScoreMediaRows(FWorkspace.Progress());
    ShowIssue();
    ShowMedium();
}

TfrmMTStat::~TfrmMTStat() {
    // The child controls still exist while this destructor body runs; QWidget deletes them
    // afterwards. That is why the states can still be read here.
    SaveSettings();
}

QWidget* TfrmMTStat::BuildIssuePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("期号：", page));
    cbxIssue = NewCombo(page, "cbxIssue");
    row->addWidget(cbxIssue);
    row->addWidget(new QLabel("排序：", page));
    // The entries must follow the order of TMediaIssueSort, because ShowIssue casts the index
    // straight to that type.
    cbxSortIssue = NewCombo(page, "cbxSortIssue", {"媒体名称", "命中号码个数", "复式注数"});
    row->addWidget(cbxSortIssue);
    chkDescIssue = NewCheck(page, "chkDescIssue", "降序");
    row->addWidget(chkDescIssue);
    row->addSpacing(20);
    row->addWidget(new QLabel("开奖号码：", page));
    lblResult = new QLabel(page);
    lblResult->setObjectName("lblResult");
    row->addWidget(lblResult);
    row->addStretch();
    layout->addLayout(row);
    grdIssue = NewGrid(page, "grdIssue", {"媒体名称", "推荐号码", "复式注数", "命中号码个数"});
    layout->addWidget(grdIssue);
    // Connected after the sort entries were added, so creating the page does not query anything.
    // From here on, a changed issue, sort or direction reloads the grid at once.
    connect(cbxIssue, &QComboBox::currentTextChanged, this, &TfrmMTStat::ShowIssue);
    connect(cbxSortIssue, &QComboBox::currentIndexChanged, this, &TfrmMTStat::ShowIssue);
    connect(chkDescIssue, &QCheckBox::toggled, this, &TfrmMTStat::ShowIssue);
    return page;
}

QWidget* TfrmMTStat::BuildMediumPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("媒体：", page));
    cbxBetName = NewCombo(page, "cbxBetName");
    cbxBetName->setMinimumWidth(140);
    row->addWidget(cbxBetName);
    row->addWidget(new QLabel("期号：", page));
    cbxIssueMin = NewCombo(page, "cbxIssueMin");
    row->addWidget(cbxIssueMin);
    row->addWidget(new QLabel("-", page));
    cbxIssueMax = NewCombo(page, "cbxIssueMax");
    row->addWidget(cbxIssueMax);
    row->addWidget(new QLabel("排序：", page));
    // The order has to match TMediaHistorySort, which receives the selected index in ShowMedium
    // and SummarizeMedium.
    cbxSortCompany =
        NewCombo(page, "cbxSortCompany", {"期号", "命中号码个数", "复式注数", "二等奖奖金"});
    row->addWidget(cbxSortCompany);
    chkDescCompany = NewCheck(page, "chkDescCompany", "降序");
    row->addWidget(chkDescCompany);
    row->addStretch();
    QPushButton* btnStatCompany = NewButton(page, "btnStatCompany", "统计汇总");
    QPushButton* btnCalcAll = NewButton(page, "btnCalcAll", "高级");
    btnCalcAll->setToolTip("重新统计全部媒体数据");
    row->addWidget(btnStatCompany);
    row->addWidget(btnCalcAll);
    layout->addLayout(row);
    grdCompany = NewGrid(
        page, "grdCompany",
        {"期号", "开奖号码", "一等奖奖金", "二等奖奖金", "推荐号码", "复式注数", "命中号码个数"});
    layout->addWidget(grdCompany, 1);
    auto* summary = new QHBoxLayout;
    summary->addWidget(new QLabel("二等奖奖金范围：", page));
    lblBonusFW = new QLabel(page);
    lblBonusFW->setObjectName("lblBonusFW");
    summary->addWidget(lblBonusFW);
    summary->addSpacing(20);
    summary->addWidget(new QLabel("命中号码个数范围：", page));
    lblShot1 = new QLabel(page);
    lblShot1->setObjectName("lblShot1");
    summary->addWidget(lblShot1);
    summary->addStretch();
    layout->addLayout(summary);
    chtCompany = NewChartView(page, "chtCompany");
    layout->addWidget(chtCompany, 1);
    // These choices reload the grid alone. The chart and the two range labels change when the
    // summary button runs SummarizeMedium, so they keep describing the previous summary until
    // then.
    for (QComboBox* box : {cbxBetName, cbxIssueMin, cbxIssueMax, cbxSortCompany})
        connect(box, &QComboBox::currentIndexChanged, this, &TfrmMTStat::ShowMedium);
    connect(chkDescCompany, &QCheckBox::toggled, this, &TfrmMTStat::ShowMedium);
    connect(btnStatCompany, &QPushButton::clicked, this, &TfrmMTStat::SummarizeMedium);
    connect(btnCalcAll, &QPushButton::clicked, this, &TfrmMTStat::RescoreAll);
    return page;
}

QWidget* TfrmMTStat::BuildAggregatePage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* filters = new QGroupBox("统计条件", page);
    auto* grid = new QGridLayout(filters);
    chkSupIssue = NewCheck(filters, "chkSupIssue", "期号范围(&I)");
    cbxSupIssueMin = NewCombo(filters, "cbxSupIssueMin");
    cbxSupIssueMax = NewCombo(filters, "cbxSupIssueMax");
    chkBonus = NewCheck(filters, "chkBonus", "二等奖金范围(&M)");
    edtBonusMin = NewNumberEdit(filters, "edtBonusMin", "100000");
    edtBonusMax = NewNumberEdit(filters, "edtBonusMax", "5000000");
    chkTimes = NewCheck(filters, "chkTimes", "推荐次数范围(&T)");
    edtTimesMin = NewNumberEdit(filters, "edtTimesMin", "1");
    edtTimesMax = NewNumberEdit(filters, "edtTimesMax", "100");
    chkCount = NewCheck(filters, "chkCount", "推荐注数范围(&C)");
    edtCountMin = NewNumberEdit(filters, "edtCountMin", "1");
    edtCountMax = NewNumberEdit(filters, "edtCountMax", "9999");
    // Pairs each check box with its two bounds for the layout loop; ApplyGroupEnabling uses the
    // same pairing, and a new condition belongs in both tables.
    const struct {
        QCheckBox* Box;
        QWidget* Low;
        QWidget* High;
    } groups[] = {{chkSupIssue, cbxSupIssueMin, cbxSupIssueMax},
                  {chkBonus, edtBonusMin, edtBonusMax},
                  {chkTimes, edtTimesMin, edtTimesMax},
                  {chkCount, edtCountMin, edtCountMax}};
    int line = 0;
    for (const auto& g : groups) {
        grid->addWidget(g.Box, line / 2, (line % 2) * 4);
        grid->addWidget(g.Low, line / 2, (line % 2) * 4 + 1);
        grid->addWidget(new QLabel("-", filters), line / 2, (line % 2) * 4 + 2);
        grid->addWidget(g.High, line / 2, (line % 2) * 4 + 3);
        connect(g.Box, &QCheckBox::toggled, this, &TfrmMTStat::ApplyGroupEnabling);
        ++line;
    }
    layout->addWidget(filters);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("排序：", page));
    // As on the other pages, the entry order must match the enumeration, here TMediaAggregateSort.
    cbxSortSup = NewCombo(page, "cbxSortSup",
                          {"媒体名称", "推荐次数", "平均推荐注数", "最小命中个数", "最大命中个数"});
    row->addWidget(cbxSortSup);
    chkDescSup = NewCheck(page, "chkDescSup", "降序");
    row->addWidget(chkDescSup);
    row->addStretch();
    QPushButton* btnStatSup = NewButton(page, "btnStatSup", "统计汇总");
    QPushButton* btnSaveToFltMod = NewButton(page, "btnSaveToFltMod", "保存为模板");
    row->addWidget(btnStatSup);
    row->addWidget(btnSaveToFltMod);
    layout->addLayout(row);
    grdSup = NewGrid(page, "grdSup",
                     {"媒体名称", "推荐次数", "平均推荐注数", "最小命中个数", "最大命中个数"});
    layout->addWidget(grdSup, 1);
    chtSup = NewChartView(page, "chtSup");
    layout->addWidget(chtSup, 1);
    connect(btnStatSup, &QPushButton::clicked, this, &TfrmMTStat::ShowAggregate);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so restoring the
    // saved sort does not start an aggregation while the window is being built. The direction box
    // has no connection and is read at the next run.
    connect(cbxSortSup, &QComboBox::activated, this, &TfrmMTStat::ShowAggregate);
    connect(btnSaveToFltMod, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, NewTemplateCaption, NewTemplatePrompt,
                                                   QLineEdit::Normal, {}, &ok)
                                 .trimmed();
        // Cancelling clears ok, and a name of blanks is empty after trimming; both end without
        // saving.
        if (ok && !name.isEmpty())
            SaveTemplate(name);
    });
    return page;
}

void TfrmMTStat::FillChoices() {
    const int lotteryId = FWorkspace.CurrentLottery().LotteryID;
    const QStringList issues =
        Text(FWorkspace.Lottery().GetIssueList(lotteryId)).split("\r\n", Qt::SkipEmptyParts);
    const QString onSale =
        Text(FWorkspace.Lottery().GetCurrentIssue(lotteryId, FWorkspace.Clock().Today()));
    for (QComboBox* box : {cbxIssue, cbxIssueMin, cbxIssueMax, cbxSupIssueMin, cbxSupIssueMax}) {
        box->blockSignals(true);
        box->clear();
        box->addItems(issues);
        box->blockSignals(false);
    }
    cbxIssue->setCurrentText(onSale);
    for (QComboBox* box : {cbxIssueMin, cbxSupIssueMin})
        box->setCurrentIndex(static_cast<int>(issues.size()) - 1);
    for (QComboBox* box : {cbxIssueMax, cbxSupIssueMax})
        box->setCurrentIndex(0);
    cbxBetName->blockSignals(true);
    cbxBetName->clear();
    cbxBetName->addItems(Text(FStat.ListMediaNames()).split("\r\n", Qt::SkipEmptyParts));
    cbxBetName->setCurrentIndex(cbxBetName->count() > 0 ? 0 : -1);
    cbxBetName->blockSignals(false);
}

void TfrmMTStat::ShowIssue() {
    const std::string issue = cbxIssue->currentText().toStdString();
    lblResult->setText(Text(FWorkspace.Lottery().GetResultBefore(
                                FWorkspace.CurrentLottery().LotteryID, issue, 0, false))
                           .trimmed());
    const auto rows =
        FStat.IssueRows(issue, static_cast<TMediaIssueSort>(cbxSortIssue->currentIndex()),
                        chkDescIssue->isChecked());
    grdIssue->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TMediaCommend& r = rows[static_cast<size_t>(i)];
        SetRow(grdIssue, i,
               {Text(r.MediaName), Text(r.Commend), QString::number(r.FsCount),
                QString::number(r.MatchNum)});
    }
    grdIssue->resizeColumnsToContents();
}

void TfrmMTStat::ShowMedium() {
    // The medium, both issue bounds and the order are read from the controls on each call, so the
    // method needs no arguments and can serve as the slot for several signals.
    const auto rows = FStat.HistoryRows(
        cbxBetName->currentText().toStdString(), cbxIssueMin->currentText().toStdString(),
        cbxIssueMax->currentText().toStdString(),
        static_cast<TMediaHistorySort>(cbxSortCompany->currentIndex()),
        chkDescCompany->isChecked());
    grdCompany->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const TMediaHistoryRow& r = rows[static_cast<size_t>(i)];
        SetRow(grdCompany, i,
               {Text(r.Issue), Text(r.Result), QString::number(r.Bonus1), QString::number(r.Bonus2),
                Text(r.Commend), QString::number(r.FsCount), QString::number(r.MatchNum)});
    }
    grdCompany->resizeColumnsToContents();
}

bool TfrmMTStat::SummarizeMedium() {
    std::vector<TMediaHistoryRow> rows;
    try {
        ShowMedium();
        rows = FStat.HistoryRows(cbxBetName->currentText().toStdString(),
                                 cbxIssueMin->currentText().toStdString(),
                                 cbxIssueMax->currentText().toStdString(),
                                 static_cast<TMediaHistorySort>(cbxSortCompany->currentIndex()),
                                 chkDescCompany->isChecked());
    } catch (const std::exception&) {
        rows.clear();
    }
    if (rows.empty()) {
        FWorkspace.Prompt().ShowWarning(MediaSummaryFailedText);
        return false;
    }
    QChart* chart = chtCompany->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    auto* series = new QLineSeries;
    series->setName("一赔");
    series->setPointsVisible(true);
    for (size_t i = 0; i < rows.size(); ++i)
        series->append(static_cast<qreal>(i + 1), rows[i].MatchNum);
    chart->addSeries(series);
    const TMediaSummary summary = TMediaStat::Summarize(rows);
    auto* x = new QValueAxis;
    x->setRange(1, std::max<qreal>(static_cast<qreal>(rows.size()), 2));
    x->setLabelFormat("%d");
    auto* y = new QValueAxis;
    y->setTitleText("命中号码个数");
    CountAxis(*y, summary.ShotMax);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    lblBonusFW->setText(QString("%1 - %2").arg(summary.BonusMin).arg(summary.BonusMax));
    lblShot1->setText(QString("%1 - %2").arg(summary.ShotMin).arg(summary.ShotMax));
    return true;
}

void TfrmMTStat::RescoreAll() {
    FStat.RescoreAllMedia(FWorkspace.Progress());
    ShowIssue();
    ShowMedium();
}

TMediaAggregateQuery TfrmMTStat::AggregateQuery() const {
    TMediaAggregateQuery query;
    // The bounds are filled in even when their condition is off; the On flags tell FStat which
    // ones apply.
    query.IssueOn = chkSupIssue->isChecked();
    query.IssueMin = cbxSupIssueMin->currentText().toStdString();
    query.IssueMax = cbxSupIssueMax->currentText().toStdString();
    query.BonusOn = chkBonus->isChecked();
    // An empty or unreadable field converts to 0. The bonus bounds use 64 bits, the bounds for the
    // number of recommendations an int, and those for the bet count a double, because it is
    // compared with an average.
    query.BonusMin = edtBonusMin->text().toLongLong();
    query.BonusMax = edtBonusMax->text().toLongLong();
    query.TimesOn = chkTimes->isChecked();
    query.TimesMin = edtTimesMin->text().toInt();
    query.TimesMax = edtTimesMax->text().toInt();
    query.CountOn = chkCount->isChecked();
    query.CountMin = edtCountMin->text().toDouble();
    query.CountMax = edtCountMax->text().toDouble();
    query.Sort = static_cast<TMediaAggregateSort>(cbxSortSup->currentIndex());
    query.Descending = chkDescSup->isChecked();
    return query;
}

void TfrmMTStat::ShowAggregate() {
    // The result is kept as a member because SaveTemplate writes these rows. Conditions changed
    // afterwards affect neither the grid nor a saved template until the next run.
    FAggregate = FStat.Aggregate(AggregateQuery());
    grdSup->setRowCount(static_cast<int>(FAggregate.size()));
    for (int i = 0; i < static_cast<int>(FAggregate.size()); ++i) {
        const TMediaAggregateRow& r = FAggregate[static_cast<size_t>(i)];
        // The average number of bets is shown with two decimals, so 7 appears as "7.00".
        SetRow(grdSup, i,
               {Text(r.MediaName), QString::number(r.MtTimes), QString::number(r.CountAvg, 'f', 2),
                QString::number(r.ShotMin), QString::number(r.ShotMax)});
    }
    grdSup->resizeColumnsToContents();
    PlotAggregate(FAggregate);
}

void TfrmMTStat::PlotAggregate(const std::vector<TMediaAggregateRow>& rows) {
    QChart* chart = chtSup->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    auto* low = new QBarSet("最小命中个数");
    auto* high = new QBarSet("最大命中个数");
    QStringList names;
    int top = 1;
    for (const TMediaAggregateRow& row : rows) {
        *low << row.ShotMin;
        *high << row.ShotMax;
        names << Text(row.MediaName);
        top = std::max(top, row.ShotMax);
    }
    auto* series = new QBarSeries;
    series->append(low);
    series->append(high);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(names);
    auto* y = new QValueAxis;
    CountAxis(*y, top);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

bool TfrmMTStat::SaveTemplate(const QString& name) {
    const TMediaTemplates templates(TMediaTemplates::DefaultFile(FWorkspace));
    if (templates.Has(name.toStdString()) &&
        FWorkspace.Prompt().Ask(ReplaceTemplateText) != TMsgButton::Yes)
        return false;
    if (!templates.Write(name.toStdString(), TMediaTemplates::FromAggregate(FAggregate))) {
        FWorkspace.Prompt().ShowWarning("对不起，模板文件保存失败！");
        return false;
    }
    return true;
}

void TfrmMTStat::ApplyGroupEnabling() {
    const struct {
        QCheckBox* Box;
        QWidget* Low;
        QWidget* High;
    } groups[] = {{chkSupIssue, cbxSupIssueMin, cbxSupIssueMax},
                  {chkBonus, edtBonusMin, edtBonusMax},
                  {chkTimes, edtTimesMin, edtTimesMax},
                  {chkCount, edtCountMin, edtCountMax}};
    for (const auto& g : groups) {
        // Disabling a bound keeps its content, so checking the condition again brings back the
        // earlier range.
        g.Low->setEnabled(g.Box->isChecked());
        g.High->setEnabled(g.Box->isChecked());
    }
}

void TfrmMTStat::LoadSettings() {
    const TExtIniFile& ini = FWorkspace.Settings();
    ForEachSetting(
        this, [&ini](QComboBox* box, QCheckBox* check, QLineEdit* edit, const char* key) {
            if (box)
                box->setCurrentIndex(std::clamp(ini.ReadInteger(MTStatSection, key, 0), 0,
                                                std::max(box->count() - 1, 0)));
            if (check)
                check->setChecked(ini.ReadBool(MTStatSection, key, false));
            if (edit)
                edit->setText(Text(ini.ReadString(MTStatSection, key, edit->text().toStdString())));
        });
}

void TfrmMTStat::SaveSettings() const {
    TExtIniFile& ini = FWorkspace.Settings();
    ForEachSetting(const_cast<TfrmMTStat*>(this),
                   [&ini](QComboBox* box, QCheckBox* check, QLineEdit* edit, const char* key) {
                       if (box)
                           ini.WriteInteger(MTStatSection, key, box->currentIndex());
                       if (check)
                           ini.WriteBool(MTStatSection, key, check->isChecked());
                       if (edit)
                           ini.WriteString(MTStatSection, key, edit->text().toStdString());
                   });
}

} // namespace jdx::ui
