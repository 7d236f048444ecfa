#include "ui/stats/frmResultStat.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/stats/StatChart.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/frmBase.h"
#include "ui/shell/frmProgress.h"
#include "ui/stats/StatChartView.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace jdx::ui {
namespace {

// Core strings are std::string and are read here as UTF-8; toStdString makes the same assumption
// on the way back.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The parent owns the button, so callers may drop the pointer. The object name is what findChild
// and style sheets can find it by.
QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The issue list of the current lottery, newest first, preset as the statistics window does.
void FillIssueRange(TSession& session, QComboBox* from, QComboBox* to) {
    QStringList issues;
    try {
        for (const std::string& raw :
             Split(session.Lottery().GetIssueList(session.CurrentLottery().LotteryID), '\n'))
            if (const std::string issue = Trim(raw); !issue.empty())
                issues << Q(issue);
    } catch (const std::exception&) {
    }
    from->addItems(issues);
    to->addItems(issues);
    const int onSale = static_cast<int>(issues.indexOf(Q(session.CurrentIssue())));
    const int last = static_cast<int>(issues.size()) - 1;
    const int max = std::min(onSale + 1, last);
    to->setCurrentIndex(max);
    from->setCurrentIndex(std::min(max + std::max(0, session.Options().DefaultIssues - 1), last));
}

// A cell that sorts by number when its text is one.
class TNumberItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // The table widget sorts through this operator. Counts compare as numbers, so 9 comes before
    // 10, while a cell that does not parse as one number sends the pair back to the base class
    // comparison.
    bool operator<(const QTableWidgetItem& other) const override {
        bool a = false, b = false;
        const double x = text().toDouble(&a), y = other.text().toDouble(&b);
        return a && b ? x < y : QTableWidgetItem::operator<(other);
    }
};

// A field holding a comma, a quote or a line feed is wrapped in quotes and its inner quotes are
// doubled, so a"b becomes "a""b". Other text passes unchanged.
QString CsvField(const QString& text) {
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n'))
        return text;
    QString quoted = text;
    quoted.replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

} // namespace

// ---- TfrmResultStat ----

TfrmResultStat::TfrmResultStat(TWorkspace& workspace, const TAppHooks& hooks, int64_t firstRow,
                               int64_t lastRow, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("frmResultStat");
    setWindowTitle("投注结果统计");
    resize(980, 620);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    cbxSource = new QComboBox(this);
    cbxSource->setObjectName("cbxSource");
    cbxSource->addItems({"投注结果", "历史数据"});
    cbxIssueMin = new QComboBox(this);
    cbxIssueMin->setObjectName("cbxIssueMin");
    cbxIssueMax = new QComboBox(this);
    cbxIssueMax->setObjectName("cbxIssueMax");
    FillIssueRange(FWorkspace, cbxIssueMin, cbxIssueMax);
    rdbAll = new QRadioButton("全部投注结果", this);
    rdbAll->setObjectName("rdbAll");
    rdbRange = new QRadioButton("从第：", this);
    rdbRange->setObjectName("rdbRange");
    edtFrom = new QLineEdit(this);
    edtFrom->setObjectName("edtFrom");
    edtTo = new QLineEdit(this);
    edtTo->setObjectName("edtTo");
    edtFrom->setMaximumWidth(100);
    edtTo->setMaximumWidth(100);
    top->addWidget(new QLabel("统计数据：", this), 0, 0);
    top->addWidget(cbxSource, 0, 1);
    top->addWidget(new QLabel("历史期号：", this), 0, 2);
    top->addWidget(cbxIssueMin, 0, 3);
    top->addWidget(new QLabel("至", this), 0, 4);
    top->addWidget(cbxIssueMax, 0, 5);
    top->addWidget(rdbAll, 1, 0);
    top->addWidget(rdbRange, 1, 1);
    top->addWidget(edtFrom, 1, 2);
    top->addWidget(new QLabel("到第", this), 1, 3);
    top->addWidget(edtTo, 1, 4);
    top->addWidget(new QLabel("行", this), 1, 5);
    QPushButton* btnStat = NewButton(this, "btnStat", "统计");
    top->addWidget(btnStat, 0, 6, 2, 1);
    top->setColumnStretch(7, 1);
    layout->addLayout(top);
    if (firstRow > 0 && lastRow > firstRow) {
        rdbRange->setChecked(true);
        edtFrom->setText(QString::number(firstRow));
        edtTo->setText(QString::number(lastRow));
    } else {
        rdbAll->setChecked(true);
    }

    pgcStat = new QTabWidget(this);
    pgcStat->setObjectName("pgcStat");
    auto* numbersPage = new QWidget(pgcStat);
    auto* numbersLayout = new QVBoxLayout(numbersPage);
    FChart = new TfraStatChart(FWorkspace, FHooks, numbersPage);
    numbersLayout->addWidget(FChart, 1);
    auto* totals = new QHBoxLayout;
    auto addTotal = [&](const char* name, const char* caption) {
        totals->addWidget(new QLabel(caption, numbersPage));
        auto* label = new QLabel("0", numbersPage);
        label->setObjectName(name);
        label->setMinimumWidth(80);
        totals->addWidget(label);
        return label;
    };
    lblTotal = addTotal("lblTotal", "总注数：");
    lblSingle = addTotal("lblSingle", "单式注数：");
    lblCompound = addTotal("lblCompound", "复式注数：");
    lblAmount = addTotal("lblAmount", "总金额：");
    QPushButton* btnSaveChart = NewButton(numbersPage, "btnSaveChart", "保存图表");
    totals->addStretch();
    totals->addWidget(btnSaveChart);
    numbersLayout->addLayout(totals);
    pgcStat->addTab(numbersPage, "单码出号统计");

    auto* comboPage = new QWidget(pgcStat);
    auto* comboLayout = new QVBoxLayout(comboPage);
    auto* comboBar = new QHBoxLayout;
    FComboSize = new QButtonGroup(comboPage);
    const char* sizes[] = {"单码", "二码", "三码"};
    for (int k = 1; k <= 3; ++k) {
        auto* button = new QRadioButton(sizes[k - 1], comboPage);
        button->setObjectName(QString("rdbCombo%1").arg(k));
        FComboSize->addButton(button, k);
        comboBar->addWidget(button);
    }
    FComboSize->button(2)->setChecked(true);
    chkOnlyDrawn = new QCheckBox("只显示已出号组合码", comboPage);
    chkOnlyDrawn->setObjectName("chkOnlyDrawn");
    comboBar->addWidget(chkOnlyDrawn);
    comboBar->addStretch();
    // How many rows of the list, in its order, "导出" writes.
    cbxRowCount = new QComboBox(comboPage);
    cbxRowCount->setObjectName("cbxRowCount");
    cbxRowCount->addItems({"10", "20", "50", "100", "200", "500", "1000"});
    cbxRowCount->setCurrentIndex(cbxRowCount->count() - 1);
    auto* rowCountCaption = new QLabel("导出行数：", comboPage);
    rowCountCaption->setBuddy(cbxRowCount);
    QPushButton* btnExport = NewButton(comboPage, "btnExport", "导出");
    comboBar->addWidget(rowCountCaption);
    comboBar->addWidget(cbxRowCount);
    comboBar->addWidget(btnExport);
    comboLayout->addLayout(comboBar);
    lvwCombo = new QTableWidget(comboPage);
    lvwCombo->setObjectName("lvwCombo");
    lvwCombo->setColumnCount(4);
    lvwCombo->setHorizontalHeaderLabels({"序号", "组合号码", "出现次数", "出现概率(%)"});
    lvwCombo->verticalHeader()->hide();
    lvwCombo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwCombo->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwCombo->setSortingEnabled(true);
    lvwCombo->setContextMenuPolicy(Qt::CustomContextMenu);
    comboLayout->addWidget(lvwCombo, 1);
    pgcStat->addTab(comboPage, "多码组合统计");
    layout->addWidget(pgcStat, 1);

    auto* popup = new QMenu(this);
    QAction* renumber = popup->addAction("重排");
    renumber->setObjectName("mnuRenumber");
    connect(renumber, &QAction::triggered, this, &TfrmResultStat::Renumber);
    connect(lvwCombo, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& at) {
        popup->popup(lvwCombo->viewport()->mapToGlobal(at));
    });
    connect(btnStat, &QPushButton::clicked, this, &TfrmResultStat::btnStatClick);
    connect(btnSaveChart, &QPushButton::clicked, FChart, &TfraStatChart::SaveAs);
    connect(btnExport, &QPushButton::clicked, this, [this] {
        const QString file =
            TFileChooser(this, FWorkspace, FHooks)
                .SaveFileName("CSV 文件(*.csv)|*.csv", QString(), "csv", QString());
        if (!file.isEmpty() && !ExportCsv(file))
            FWorkspace.Prompt().ShowWarning("对不起，导出失败！");
    });
}

// Both issue limits are filled in whichever source is chosen; History tells the command which kind
// of data is wanted.
TStatSource TfrmResultStat::Source() const {
    TStatSource source;
    source.History = cbxSource->currentIndex() == 1;
    source.IssueMin = cbxIssueMin->currentText().toStdString();
    source.IssueMax = cbxIssueMax->currentText().toStdString();
    return source;
}

// Runs only the statistic of the open tab; the results on the other tab stay as they were.
void TfrmResultStat::btnStatClick() {
    if (pgcStat->currentIndex() == 0)
        RunNumberStat();
    else
        RunComboStat();
}

void TfrmResultStat::RunNumberStat() {
    TStatNumbersInput input;
    input.Source = Source();
    input.AllRows = rdbAll->isChecked();
    input.FirstRow = edtFrom->text().toStdString();
    input.LastRow = edtTo->text().toStdString();
    TStatNumbersResult result;
    try {
        result = TStatNumbersCommand::Run(FWorkspace, input);
    } catch (const std::exception&) {
        result.Outcome = TStatOutcome::Refused;
        result.Message = StatRangeErrorText;
    }
    if (result.Outcome != TStatOutcome::Done) {
        if (result.Message == TicketStoreMissingText)
            FWorkspace.Prompt().ShowWarning(result.Message);
        else
            FWorkspace.Prompt().ShowInfo(result.Message);
        return;
    }
    const TNumberStat& stat = result.Stat;
    QStringList labels;
    std::vector<double> heights;
    for (size_t i = 0; i < stat.Counts.size(); ++i) {
        labels << QString::asprintf("%02d", stat.CodeMin + static_cast<int>(i));
        heights.push_back(static_cast<double>(stat.Counts[i]));
    }
    FChart->ShowBars("单码出号统计", labels, heights, "号码出现次数", "号码");
    lblTotal->setText(QString::number(stat.Total));
    lblSingle->setText(QString::number(stat.Single));
    lblCompound->setText(QString::number(stat.Compound));
    lblAmount->setText(QString::number(stat.Amount));
}

void TfrmResultStat::RunComboStat() {
    TStatCombosInput input;
    input.Source = Source();
    input.K = FComboSize->checkedId();
    input.OnlyDrawn = chkOnlyDrawn->isChecked();
    TStatCombosResult result;
    try {
        result = TStatCombosCommand::Run(FWorkspace, input, &FWorkspace.Progress());
    } catch (const std::exception&) {
        return;
    }
    // Without lines (no store either) nothing happens.
    if (result.Outcome == TStatOutcome::Refused || result.Stat.Lines == 0)
        return;
    lvwCombo->setSortingEnabled(false);
    lvwCombo->setRowCount(static_cast<int>(result.Stat.Rows.size()));
    for (int r = 0; r < static_cast<int>(result.Stat.Rows.size()); ++r) {
        const TComboRow& row = result.Stat.Rows[static_cast<size_t>(r)];
        const QString cells[] = {QString::number(row.Index), Q(row.Numbers),
                                 QString::number(row.Count), Q(row.Percent)};
        for (int c = 0; c < 4; ++c)
            lvwCombo->setItem(r, c, new TNumberItem(cells[c]));
    }
    lvwCombo->setSortingEnabled(true);
    lvwCombo->resizeColumnsToContents();
}

// Writes 1, 2, 3 and so on into the first column in the order now on screen. Sorting is off
// meanwhile because that column may be the sorted one, and rows would move under the loop.
void TfrmResultStat::Renumber() {
    lvwCombo->setSortingEnabled(false);
    for (int r = 0; r < lvwCombo->rowCount(); ++r)
        lvwCombo->item(r, 0)->setText(QString::number(r + 1));
    lvwCombo->setSortingEnabled(true);
}

bool TfrmResultStat::ExportCsv(const QString& file) const {
    QString text;
    QStringList head;
    for (int c = 0; c < lvwCombo->columnCount(); ++c)
        head << CsvField(lvwCombo->horizontalHeaderItem(c)->text());
    text += head.join(',') + "\r\n";
    const int rows = std::min(lvwCombo->rowCount(), cbxRowCount->currentText().toInt());
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < lvwCombo->columnCount(); ++c)
            cells << CsvField(lvwCombo->item(r, c) ? lvwCombo->item(r, c)->text() : QString());
        text += cells.join(',') + "\r\n";
    }
    // The byte-order mark tells spreadsheets the file is UTF-8.
    const std::string bytes = "\xEF\xBB\xBF" + text.toStdString();
    return AtomicWriteFile(file.toStdString(), bytes);
}

// ---- TfrmResultStat2 ----

namespace {

// These captions are also the attribute names: Refresh passes the tab text to the core to look up
// its code, and ShowPage searches by it. Changing a caption here alone would break that link.
const char* const DistPages[] = {
    "号码和值",   "尾数和值",     "和值尾数",     "奇号和值",     "偶号和值",     "质号和值",
    "小号和值",   "大号和值",     "尾号位积和",   "邻号间距和",   "大尾和值",     "质尾和值",
    "奇号个数",   "偶号个数",     "质号个数",     "大号个数",     "小号个数",     "大奇号个数",
    "小奇号个数", "大偶号个数",   "小偶号个数",   "尾数0路个数",  "尾数1路个数",  "尾数2路个数",
    "连号个数",   "最大升序连号", "最大奇号连续", "最大偶号连续", "最大质号连续", "AC值",
    "最大号码",   "最小号码",     "极号间距",     "最大邻号间距", "尾数组数"};

} // namespace

TfrmResultStat2::TfrmResultStat2(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("frmResultStat2");
    setWindowTitle("投注结果分布");
    resize(1100, 680);
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setObjectName("pgcDist");
    FPages->setUsesScrollButtons(true);
    for (const char* page : DistPages)
        FPages->addTab(new QWidget(FPages), page);
    FPages->setMaximumHeight(FPages->tabBar()->sizeHint().height() + 4);
    layout->addWidget(FPages);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel("统计位置：", this));
    const int positions = std::max(FWorkspace.CurrentLottery().CodeCountA, 1);
    for (int i = 0; i < positions; ++i) {
        auto* box = new QCheckBox(QString::asprintf("第%d位", i + 1), this);
        box->setObjectName(QString("chkPos%1").arg(i + 1));
        box->setChecked(true);
        FPositions.push_back(box);
        bar->addWidget(box);
    }
    bar->addStretch();
    QPushButton* btnRefresh = NewButton(this, "btnRefresh", "刷新");
    QPushButton* btnSave = NewButton(this, "btnSave", "保存图表");
    bar->addWidget(btnRefresh);
    bar->addWidget(btnSave);
    layout->addLayout(bar);

    auto* split = new QSplitter(Qt::Vertical, this);
    FChart = new TfraStatChart(FWorkspace, FHooks, split);
    FTable = new QTextBrowser(split);
    FTable->setObjectName("wbDist");
    FTable->document()->setDefaultStyleSheet("td { white-space: nowrap; }");
    split->addWidget(FChart);
    split->addWidget(FTable);
    split->setSizes({420, 180});
    layout->addWidget(split, 1);

    connect(FPages, &QTabWidget::currentChanged, this, [this] {
        if (isVisible())
            Refresh();
    });
    connect(btnRefresh, &QPushButton::clicked, this, &TfrmResultStat2::Refresh);
    connect(btnSave, &QPushButton::clicked, FChart, &TfraStatChart::SaveAs);
}

// One letter per position, in order: with three boxes and the second unticked the mask is YNY.
std::string TfrmResultStat2::Mask() const {
    std::string mask;
    for (const QCheckBox* box : FPositions)
        mask += box->isChecked() ? 'Y' : 'N';
    return mask;
}

bool TfrmResultStat2::ShowPage(const QString& attribute) {
    for (int i = 0; i < FPages->count(); ++i)
        if (FPages->tabText(i) == attribute) {
            // Without the blocker, changing the tab of a visible window would run Refresh through
            // currentChanged and then again below. It also makes the return value that of the
            // single run. An unknown attribute changes nothing and returns false.
            const QSignalBlocker quiet(FPages);
            FPages->setCurrentIndex(i);
            return Refresh();
        }
    return false;
}

bool TfrmResultStat2::Refresh() {
    TStatDistInput input;
    input.Attribute = FPages->tabText(FPages->currentIndex()).trimmed().toStdString();
    input.Mask = Mask();
    if (TLtcFunc::AttributeCode(input.Attribute) <= 0)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TStatDistResult result = TStatDistCommand::Run(FWorkspace, input);
    QApplication::restoreOverrideCursor();
    if (result.Outcome != TStatOutcome::Done) {
        FWorkspace.Prompt().ShowWarning(result.Message);
        return false;
    }
    FStat = result.Stat;
    QStringList labels;
    std::vector<double> heights;
    for (int v = FStat.Min; v <= FStat.Max; ++v) {
        labels << QString::number(v);
        heights.push_back(static_cast<double>(FStat.CountOf(v)));
    }
    const QString name = Q(input.Attribute);
    FChart->ShowBars(name, labels, heights, "结果注数", name);
    const std::string page =
        FillTemplate(ReadTemplate(FWorkspace, "Soft\\StatMod2.htm"), input.Attribute,
                     DistributionTableRows(input.Attribute, FStat), FWorkspace.Clock().Now());
    TShareFunc::WriteTextFile(FWorkspace.AppPath("Soft\\~temp.htm"), page);
    FTable->setHtml(Q(page));
    return true;
}

// ---- TfrmStatSet ----

TfrmStatSet::TfrmStatSet(TWorkspace& workspace, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace) {
    setObjectName("frmStatSet");
    setWindowTitle("统计参数设置");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edt1 = new QLineEdit(this);
    edt1->setObjectName("edt1");
    form->addRow("彩票默认统计期数:", edt1);
    layout->addLayout(form);
    chkBackImage = new QCheckBox("统计图表显示背景图", this);
    chkBackImage->setObjectName("chkBackImage");
    chkColorChart = new QCheckBox("彩色图表", this);
    chkColorChart->setObjectName("chkColorChart");
    layout->addWidget(chkBackImage);
    layout->addWidget(chkColorChart);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* btnOk = NewButton(this, "btnOk", "确定");
    QPushButton* btnCancel = NewButton(this, "btnCancel", "取消");
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    const TExtIniFile& ini = FWorkspace.Settings();
    edt1->setText(QString::number(ini.ReadInteger(SysSection, "DefaultIssues", 30)));
    chkBackImage->setChecked(ini.ReadBool(SysSection, "ShowChartBackImage", true));
    chkColorChart->setChecked(ini.ReadBool(SysSection, "ColorChart", true));
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmStatSet::Save() {
    bool ok = false;
    const int issues = edt1->text().trimmed().toInt(&ok);
    if (!ok || issues < 1) {
        FWorkspace.Prompt().ShowWarning("对不起，请输入正确的统计期数！");
        return false;
    }
    TExtIniFile& ini = FWorkspace.Settings();
    ini.WriteInteger(SysSection, "DefaultIssues", issues);
    ini.WriteBool(SysSection, "ShowChartBackImage", chkBackImage->isChecked());
    ini.WriteBool(SysSection, "ColorChart", chkColorChart->isChecked());
    FWorkspace.Options().DefaultIssues = issues;
    FWorkspace.Options().ShowChartBackImage = chkBackImage->isChecked();
    FWorkspace.Options().ColorChart = chkColorChart->isChecked();
    return true;
}

} // namespace jdx::ui
