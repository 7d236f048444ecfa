#include "ui/filters/frmBacktest.h"

#include "core/lottery/dmLottery.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"

#include <QApplication>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace jdx::ui {
namespace {

constexpr const char* PlanKey = "edtPlan";
constexpr const char* PlanFilter =
    "投注方案文件(*.byp)|*.byp|过滤设置文件(*.flt)|*.flt|所有文件(*.*)|*.*";
constexpr const char* EmptyResult = "对不起，回测结果为空！";
constexpr const char* SaveFailed = "保存文件失败！";
constexpr const char* PrintFailed = "对不起，打印失败！\r\n可能您没有正确安装打印机！";
// Labels under the chart at most.
constexpr int ChartLabels = 8;

enum TColumn { ColIssue, ColDraw, ColTickets, ColCost, ColWon, ColBalance, ColWinners, Columns };
constexpr const char* ColumnTitles[Columns] = {"期号",     "开奖号码", "注数",  "投入(元)",
                                               "中奖(元)", "累计(元)", "中奖注"};

// A cell that sorts by the number it shows, not by its text.
class TNumberItem : public QTableWidgetItem {
public:
    TNumberItem(const QString& text, int64_t value) : QTableWidgetItem(text) {
        setData(Qt::UserRole, QVariant::fromValue<qlonglong>(value));
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    bool operator<(const QTableWidgetItem& other) const override {
        return data(Qt::UserRole).toLongLong() < other.data(Qt::UserRole).toLongLong();
    }
};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString Yuan(int64_t fen) {
    return Text(YuanText(fen));
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    return button;
}

template <class TWidget> TWidget* Named(TWidget* widget, const char* name, const char* label) {
    widget->setObjectName(name);
    widget->setAccessibleName(QString::fromUtf8(label));
    return widget;
}

} // namespace

TfrmBacktest::TfrmBacktest(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent) {
    setObjectName("frmBacktest");
    setWindowTitle(QString::fromUtf8(BacktestText::Caption));
    auto* layout = new QVBoxLayout(this);

    auto* planRow = new QHBoxLayout;
    planRow->addWidget(new QLabel(QString::fromUtf8("方案文件："), this));
    edtPlan = Named(new QLineEdit(this), "edtPlan", "方案文件");
    edtPlan->setText(
        Text(workspace.Settings().ReadString(objectName().toStdString(), PlanKey, "")));
    planRow->addWidget(edtPlan, 1);
    QPushButton* btnPlan = NewButton(this, "btnPlan", "浏览...");
    planRow->addWidget(btnPlan);
    layout->addLayout(planRow);

    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(new QLabel(QString::fromUtf8("期号范围："), this));
    cbxIssueFrom = Named(new QComboBox(this), "cbxIssueFrom", "起始期号");
    rangeRow->addWidget(cbxIssueFrom);
    rangeRow->addWidget(new QLabel(QString::fromUtf8("至"), this));
    cbxIssueTo = Named(new QComboBox(this), "cbxIssueTo", "截止期号");
    rangeRow->addWidget(cbxIssueTo);
    rangeRow->addSpacing(12);
    rangeRow->addWidget(new QLabel(QString::fromUtf8("每注金额："), this));
    edtPrice = Named(new QDoubleSpinBox(this), "edtPrice", "每注金额");
    edtPrice->setRange(0, 100000);
    edtPrice->setDecimals(2);
    edtPrice->setSuffix(QString::fromUtf8(" 元"));
    edtPrice->setValue(static_cast<double>(TBacktestCommand::DefaultPrice(workspace)) / 100);
    rangeRow->addWidget(edtPrice);
    chkStore = new QCheckBox(QString::fromUtf8("只用过滤条件（对当前投注结果回测）"), this);
    chkStore->setObjectName("chkStore");
    rangeRow->addWidget(chkStore);
    rangeRow->addStretch(1);
    QPushButton* btnRun = NewButton(this, "btnRun", "开始回测");
    rangeRow->addWidget(btnRun);
    layout->addLayout(rangeRow);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    FChart = new QChart;
    FChart->legend()->hide();
    FChart->setTitle(QString::fromUtf8("累计盈亏（元）"));
    chtBalance = Named(new QChartView(FChart, splitter), "chtBalance", "累计盈亏图");
    chtBalance->setRenderHint(QPainter::Antialiasing);
    chtBalance->setMinimumHeight(200);
    grdBacktest = Named(new QTableWidget(0, Columns, splitter), "grdBacktest", "各期回测结果");
    QStringList titles;
    for (const char* title : ColumnTitles)
        titles << QString::fromUtf8(title);
    grdBacktest->setHorizontalHeaderLabels(titles);
    grdBacktest->horizontalHeader()->setStretchLastSection(true);
    grdBacktest->verticalHeader()->hide();
    grdBacktest->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBacktest->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBacktest->setWordWrap(false);
    grdBacktest->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    splitter->addWidget(chtBalance);
    splitter->addWidget(grdBacktest);
    layout->addWidget(splitter, 1);
    lblSummary = Named(new QLabel(this), "lblSummary", "回测汇总");
    lblSummary->setWordWrap(true);
    lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblSummary);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* btnSave = NewButton(this, "btnSave", "保存");
    QPushButton* btnPrint = NewButton(this, "btnPrint", "打印");
    QPushButton* btnPdf = NewButton(this, "btnPdf", "PDF");
    QPushButton* btnHelp = NewButton(this, "btnHelp", "帮助");
    QPushButton* btnClose = NewButton(this, "btnClose", "关 闭");
    for (QPushButton* b : {btnSave, btnPrint, btnPdf, btnHelp, btnClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    FillIssues();
    connect(btnPlan, &QPushButton::clicked, this, &TfrmBacktest::BrowseClicked);
    connect(btnRun, &QPushButton::clicked, this, [this] { RunClicked(); });
    connect(btnSave, &QPushButton::clicked, this, &TfrmBacktest::SaveClicked);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmBacktest::PrintClicked);
    connect(btnPdf, &QPushButton::clicked, this, &TfrmBacktest::PdfClicked);
    connect(btnHelp, &QPushButton::clicked, this,
            [this] { FWorkspace.OpenHelp(BacktestHelpContext); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ShowChart();
    resize(900, 640);
}

TfrmBacktest::~TfrmBacktest() = default;

void TfrmBacktest::FillIssues() {
    const int lottery = FWorkspace.CurrentLottery().LotteryID;
    TdmLottery& db = FWorkspace.Lottery();
    std::string onSale;
    TArrIssue rows;
    try {
        onSale = db.GetCurrentIssue(lottery, FWorkspace.Clock().Today());
        rows = db.LoadAllIssues(lottery);
    } catch (const std::exception&) {
        rows.clear();
    }
    // Newest first; the range ends with the last drawn issue before the one on sale.
    int last = -1;
    for (const TLotIssueInfo& row : rows) {
        if (Trim(row.ResultA1).empty())
            continue;
        for (QComboBox* box : {cbxIssueFrom, cbxIssueTo})
            box->addItem(Text(row.Issue));
        if (last < 0 && (onSale.empty() || row.Issue < onSale))
            last = cbxIssueTo->count() - 1;
    }
    last = std::max(last, 0);
    cbxIssueTo->setCurrentIndex(last);
    cbxIssueFrom->setCurrentIndex(std::min(last + DefaultIssues - 1, cbxIssueFrom->count() - 1));
}

void TfrmBacktest::done(int result) {
    FWorkspace.Settings().WriteString(objectName().toStdString(), PlanKey,
                                      edtPlan->text().toStdString());
    TfrmFileBase::done(result);
}

void TfrmBacktest::BrowseClicked() {
    const QString file =
        OpenFileName(QString::fromUtf8(PlanFilter), Text(FWorkspace.Options().DefaultChipDir));
    if (!file.isEmpty())
        edtPlan->setText(file);
}

bool TfrmBacktest::RunClicked() {
    TBacktestCommand command;
    command.Plan = edtPlan->text().trimmed().toStdString();
    command.From = cbxIssueFrom->currentText().toStdString();
    command.To = cbxIssueTo->currentText().toStdString();
    command.Price = std::llround(edtPrice->value() * 100);
    command.UseStore = chkStore->isChecked();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TBacktestResult result = command.Execute(FWorkspace);
    QApplication::restoreOverrideCursor();
    const bool shown = !result.Rows.empty();
    // A refusal leaves the rows of the last run; a cancel shows the issues played before it.
    if (shown) {
        FResult = std::move(result);
        ShowResult();
    }
    RenderResult(shown ? FResult.Command : result.Command, FWorkspace.Prompt());
    return shown;
}

void TfrmBacktest::ShowResult() {
    grdBacktest->setSortingEnabled(false);
    grdBacktest->setRowCount(static_cast<int>(FResult.Rows.size()));
    for (int r = 0; r < grdBacktest->rowCount(); ++r) {
        const TBacktestRow& row = FResult.Rows[static_cast<size_t>(r)];
        grdBacktest->setItem(r, ColIssue, new QTableWidgetItem(Text(row.Issue)));
        grdBacktest->setItem(r, ColDraw, new QTableWidgetItem(Text(row.DrawCode)));
        grdBacktest->setItem(r, ColTickets,
                             new TNumberItem(QString::number(row.Tickets), row.Tickets));
        grdBacktest->setItem(r, ColCost, new TNumberItem(Yuan(row.Cost), row.Cost));
        grdBacktest->setItem(r, ColWon, new TNumberItem(Yuan(row.Won), row.Won));
        grdBacktest->setItem(r, ColBalance, new TNumberItem(Yuan(row.Balance), row.Balance));
        grdBacktest->setItem(r, ColWinners,
                             new QTableWidgetItem(Text(BacktestWinnersText(FResult, row))));
    }
    grdBacktest->setSortingEnabled(true);
    grdBacktest->sortByColumn(ColIssue, Qt::AscendingOrder);
    grdBacktest->resizeColumnsToContents();
    lblSummary->setText(Text(BacktestSummaryText(FResult)).replace("\r\n", "\n"));
    ShowChart();
}

void TfrmBacktest::ShowChart() {
    FChart->removeAllSeries();
    for (QAbstractAxis* axis : FChart->axes())
        FChart->removeAxis(axis);
    auto* series = new QLineSeries;
    series->setName(QString::fromUtf8("累计盈亏"));
    double low = 0, high = 0;
    const auto count = static_cast<int>(FResult.Rows.size());
    for (int r = 0; r < count; ++r) {
        const double balance =
            static_cast<double>(FResult.Rows[static_cast<size_t>(r)].Balance) / 100;
        series->append(r, balance);
        low = std::min(low, balance);
        high = std::max(high, balance);
    }
    FChart->addSeries(series);
    // Every few issues named under the line, the first and the last among them.
    auto* issues = new QCategoryAxis;
    issues->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int step = std::max(1, (count + ChartLabels - 1) / ChartLabels);
    for (int r = 0; r < count; r += step)
        issues->append(Text(FResult.Rows[static_cast<size_t>(r)].Issue), r);
    if (count > 1 && (count - 1) % step != 0)
        issues->append(Text(FResult.Rows.back().Issue), count - 1);
    issues->setRange(0, std::max(count - 1, 1));
    auto* amounts = new QValueAxis;
    amounts->setRange(low, high > low ? high : low + 1);
    amounts->applyNiceNumbers();
    amounts->setLabelFormat("%.0f");
    FChart->addAxis(issues, Qt::AlignBottom);
    FChart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(issues);
    series->attachAxis(amounts);
}

void TfrmBacktest::SaveClicked() {
    if (FResult.Rows.empty()) {
        FWorkspace.Prompt().ShowWarning(EmptyResult);
        return;
    }
    const QString file = SaveFileName(
        QString::fromUtf8("CSV文件(*.csv)|*.csv"), Text(FWorkspace.Options().DefaultChipDir), "csv",
        Text(FWorkspace.CurrentLottery().LotteryName + FResult.Rows.front().Issue + "-" +
             FResult.Rows.back().Issue) +
            QString::fromUtf8("历史回测"));
    if (file.isEmpty())
        return;
    if (!AtomicWriteFile(file.toStdString(), BacktestCsv(FResult)))
        FWorkspace.Prompt().ShowWarning(SaveFailed);
}

void TfrmBacktest::Print(QPrinter& printer) {
    QTextDocument document;
    // The chart as the window shows it.
    const QPixmap chart = chtBalance->grab();
    document.addResource(QTextDocument::ImageResource, QUrl("chart.png"), chart.toImage());
    QString html = "<h2>" + QString::fromUtf8(BacktestText::Caption) + "</h2><p>" +
                   edtPlan->text().toHtmlEscaped() + "</p><p>" +
                   Text(BacktestSummaryText(FResult)).toHtmlEscaped().replace("\r\n", "<br>") +
                   "</p><p><img src=\"chart.png\" width=\"" + QString::number(chart.width()) +
                   "\"></p><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>";
    for (const char* title : ColumnTitles)
        html += "<th>" + QString::fromUtf8(title) + "</th>";
    html += "</tr>";
    for (int r = 0; r < grdBacktest->rowCount(); ++r) {
        html += "<tr>";
        for (int c = 0; c < Columns; ++c) {
            const QTableWidgetItem* item = grdBacktest->item(r, c);
            html += QString(c >= ColTickets && c <= ColBalance ? "<td align=\"right\">" : "<td>") +
                    (item ? item->text().toHtmlEscaped() : QString()) + "</td>";
        }
        html += "</tr>";
    }
    document.setHtml(html + "</table>");
    document.print(&printer);
}

void TfrmBacktest::PrintClicked() {
    if (FResult.Rows.empty()) {
        FWorkspace.Prompt().ShowWarning(EmptyResult);
        return;
    }
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        FWorkspace.Prompt().ShowWarning(PrintFailed);
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        Print(printer);
}

void TfrmBacktest::PdfClicked() {
    if (FResult.Rows.empty()) {
        FWorkspace.Prompt().ShowWarning(EmptyResult);
        return;
    }
    const QString file = SaveFileName(QString::fromUtf8("PDF文件(*.pdf)|*.pdf"), QString(), "pdf",
                                      QString::fromUtf8("历史回测"));
    if (file.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    Print(printer);
    if (!QFile::exists(file))
        FWorkspace.Prompt().ShowWarning(SaveFailed);
}

} // namespace jdx::ui
