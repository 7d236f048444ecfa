#include "ui/stats/frmStat.h"

#include "core/lottery/dmLotteryStat.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/stats/StatReports.h"
#include "core/workspace/Workspace.h"
#include "ui/stats/StatChartView.h"
#include "ui/stats/StatCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace jdx::ui {
namespace {

// Rewritten by each ShowReport call. GenerateWebPages reads it back right after a run, so it must
// hold the page of the latest report at that moment.
constexpr const char* ReportFile = "Soft\\~temp.htm";

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

TfrmStat::TfrmStat(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace), FHooks(hooks),
      FEngine(workspace.CurrentLottery().RuleA) {
    setObjectName("frmStat");
    setWindowTitle("数据统计");
    resize(1180, 680);
    FMainLayout = new QVBoxLayout(this);
    lblHeading = new QLabel("历史数据分析", this);
    lblHeading->setObjectName("lblHeading");
    QFont heading = lblHeading->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.2);
    lblHeading->setFont(heading);
    FMainLayout->addWidget(lblHeading);

    auto* bar = new QHBoxLayout;
    cbxIssueMin = new QComboBox(this);
    cbxIssueMin->setObjectName("cbxIssueMin");
    cbxIssueMax = new QComboBox(this);
    cbxIssueMax->setObjectName("cbxIssueMax");
    bar->addWidget(new QLabel("统计范围：", this));
    bar->addWidget(cbxIssueMin);
    bar->addWidget(new QLabel("至", this));
    bar->addWidget(cbxIssueMax);
    QPushButton* btnRefresh = NewButton(this, "btnRefresh", "刷 新");
    bar->addWidget(btnRefresh);
    bar->addSpacing(16);
    struct {
        const char* Name;
        const char* Caption;
        TChartView View;
    } views[] = {{"btnHistogram", "直方图", TChartView::Histogram},
                 {"btnTrend", "走势图", TChartView::Trend},
                 {"btnTable", "统计表", TChartView::Table}};
    for (const auto& v : views) {
        QPushButton* button = NewButton(this, v.Name, v.Caption);
        const TChartView view = v.View;
        connect(button, &QPushButton::clicked, this, [this, view] {
            SetView(view);
            btnRefreshClick();
        });
        bar->addWidget(button);
    }
    QPushButton* btnSave = NewButton(this, "btnSave", "保存");
    bar->addWidget(btnSave);
    bar->addSpacing(16);
    QPushButton* btnZoomIn = NewButton(this, "btnZoomIn", "放大");
    btnZoomIn->setShortcut(Qt::Key_F12);
    QPushButton* btnZoomOut = NewButton(this, "btnZoomOut", "缩小");
    btnZoomOut->setShortcut(Qt::Key_F11);
    QPushButton* btnGrid = NewButton(this, "btnGrid", "网格线");
    btnGrid->setCheckable(true);
    btnGrid->setChecked(true);
    QPushButton* btnPrint = NewButton(this, "btnPrint", "打印");
    for (QPushButton* b : {btnZoomIn, btnZoomOut, btnGrid, btnPrint})
        bar->addWidget(b);
    bar->addStretch();
    FMainLayout->addLayout(bar);

    FSplit = new QSplitter(this);
    FSideBar = new QWidget(FSplit);
    FSideLayout = new QVBoxLayout(FSideBar);
    FSideLayout->setContentsMargins(0, 0, 0, 0);
    FSideBar->hide();
    FPages = new QStackedWidget(FSplit);
    FChart = new TfraStatChart(FWorkspace, FHooks, FPages);
    FBrowser = new QTextBrowser(FPages);
    FBrowser->setObjectName("wbStat");
    FBrowser->document()->setDefaultStyleSheet("td { white-space: nowrap; }");
    FPages->addWidget(FChart);
    FPages->addWidget(FBrowser);
    grdValues = new QTableWidget(FSplit);
    grdValues->setObjectName("grdValues");
    grdValues->setColumnCount(3);
    grdValues->setHorizontalHeaderLabels({"期号", "开奖号码", "值"});
    grdValues->verticalHeader()->hide();
    grdValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdValues->verticalHeader()->setDefaultSectionSize(grdValues->fontMetrics().height() + 6);
    FSplit->addWidget(FSideBar);
    FSplit->addWidget(FPages);
    FSplit->addWidget(grdValues);
    FSplit->setStretchFactor(1, 1);
    FSplit->setSizes({200, 700, 280});
    FMainLayout->addWidget(FSplit, 1);
    lblChartHint = new QLabel(this);
    lblChartHint->setObjectName("lblChartHint");
    lblChartHint->hide();
    FMainLayout->addWidget(lblChartHint);

    // The range ends at the issue before the one on sale and spans DefaultIssues issues.
    QStringList issues;
    try {
        for (const std::string& raw :
             Split(FWorkspace.Lottery().GetIssueList(FWorkspace.CurrentLottery().LotteryID), '\n'))
            if (const std::string issue = Trim(raw); !issue.empty())
                issues << Q(issue);
    } catch (const std::exception&) {
        // No database: empty ranges and empty statistics.
    }
    cbxIssueMin->addItems(issues);
    cbxIssueMax->addItems(issues);
    const int onSale = static_cast<int>(issues.indexOf(Q(FWorkspace.CurrentIssue())));
    const int last = static_cast<int>(issues.size()) - 1;
    const int to = std::min(onSale + 1, last);
    cbxIssueMax->setCurrentIndex(to);
    cbxIssueMin->setCurrentIndex(
        std::min(to + std::max(0, FWorkspace.Options().DefaultIssues - 1), last));

    connect(btnRefresh, &QPushButton::clicked, this, &TfrmStat::btnRefreshClick);
    connect(btnSave, &QPushButton::clicked, FChart, &TfraStatChart::SaveAs);
    connect(btnZoomIn, &QPushButton::clicked, FChart, &TfraStatChart::ZoomIn);
    connect(btnZoomOut, &QPushButton::clicked, FChart, &TfraStatChart::ZoomOut);
    connect(btnGrid, &QPushButton::toggled, FChart, &TfraStatChart::SetGridVisible);
    connect(btnPrint, &QPushButton::clicked, FChart, &TfraStatChart::Print);
}

// Only remembers the view; the screen changes with the next ShowChart. Reports with tags below
// 10000 do not look at it.
void TfrmStat::SetView(TChartView view) {
    FView = view;
}

// Repeats the last statistic with the range now chosen. False when none has been picked yet or
// when the run shows nothing. FCaption is passed by reference to the method that assigns it, which
// is a harmless self-assignment.
bool TfrmStat::btnRefreshClick() {
    return FTag > 0 && RunStat(FTag, FCaption);
}

bool TfrmStat::LoadDraws() {
    FDraws.clear();
    FDrawBefore.clear();
    try {
        FDraws = LoadStatDraws(FWorkspace.Lottery(), FWorkspace.CurrentLottery(),
                               cbxIssueMin->currentText().toStdString(),
                               cbxIssueMax->currentText().toStdString(), &FDrawBefore);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TfrmStat::RunStat(int tag, const QString& caption) {
    FTag = tag;
    FCaption = caption;
    if (FCaptionFollowsStat)
        setWindowTitle(caption.isEmpty() ? QString("数据统计") : caption);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = LoadDraws();
    bool done = loaded;
    if (loaded && tag < 10000) {
        // The pattern table brings the miss cache up to date; the miss tables read it as
        // it is.
        if (tag == 6) {
            try {
                TdmLotteryStat(FWorkspace)
                    .RebuildStat(FWorkspace.CurrentLottery().LotteryID, false);
            } catch (const std::exception&) {
            }
        }
        TDbReportHistory history(FWorkspace);
        std::string rows;
        try {
            rows = tag != MatchTableTag
                       ? ReportRows(tag, FDraws, FDrawBefore, FWorkspace.CurrentLottery(), &history)
                   : FMatchLine ? MatchTableRows(FDraws, FMatchLine)
                                : std::string();
        } catch (const std::exception&) {
        }
        done = !rows.empty();
        if (done)
            ShowReport("Soft\\StatMod.htm", caption, rows);
    } else if (loaded) {
        done = RunChart(tag);
    }
    QApplication::restoreOverrideCursor();
    if (!loaded)
        FWorkspace.Prompt().ShowWarning(StatDrawErrorText);
    if (done)
        AfterRun();
    return done;
}

bool TfrmStat::RunChart(int tag) {
    TDbStatHistory history(FWorkspace);
    FEngine.History = &history;
    const bool common = FCaption.contains("常用过滤");
    FData.Title = FCaption.toStdString();
    const bool done = FEngine.Run(tag - 10000, common ? std::string() : FCondition,
                                  common ? std::string() : FItem, common ? std::string() : FMask,
                                  FDraws, FDrawBefore, FData);
    FEngine.History = nullptr;
    ShowChart();
    return done;
}

void TfrmStat::ShowChartPage() {
    FPages->setCurrentWidget(FChart);
}

void TfrmStat::ShowReport(const std::string& templateName, const QString& caption,
                          const std::string& rows) {
    const std::string page = FillTemplate(ReadTemplate(FWorkspace, templateName),
                                          caption.toStdString(), rows, FWorkspace.Clock().Now());
    TShareFunc::WriteTextFile(FWorkspace.AppPath(ReportFile), page);
    FBrowser->setHtml(Q(page));
    FPages->setCurrentWidget(FBrowser);
}

// Each array holds one row in column order: issue, numbers, value. The table owns its items, so
// setItem deletes the one it replaces, and a smaller row count drops the surplus rows.
void TfrmStat::ShowValueRows(const std::vector<std::array<QString, 3>>& rows,
                             const QString& valueTitle) {
    grdValues->setHorizontalHeaderLabels({"期号", "开奖号码", valueTitle});
    grdValues->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 3; ++c)
            grdValues->setItem(
                r, c, new QTableWidgetItem(rows[static_cast<size_t>(r)][static_cast<size_t>(c)]));
    grdValues->resizeColumnsToContents();
}

// Fills the value table for each view first, then draws FData in one of three ways: a report page,
// bars or trend lines.
void TfrmStat::ShowChart() {
    const QString title = Q(FData.Title);
    std::vector<std::array<QString, 3>> rows;
    for (const TStatRec& p : FData.Points)
        rows.push_back({Q(p.Label), Q(p.Draw), QString::number(p.Value)});
    ShowValueRows(rows, "值");
    // The table view of a chart goes through ShowReport, so it also rewrites ReportFile;
    // GenerateWebPages builds on that.
    if (FView == TChartView::Table) {
        ShowReport("Soft\\StatMod.htm", title, ChartTableRows(FData, FData.Title));
        return;
    }
    ShowChartPage();
    if (FView == TChartView::Histogram) {
        QStringList labels;
        std::vector<double> heights;
        // Labels and heights grow together, so entry i of one belongs to entry i of the other.
        for (const auto& [label, count] : HistogramBars(FData.Points)) {
            labels << Q(label);
            heights.push_back(count);
        }
        FChart->ShowBars(title, labels, heights, "期数", "值");
        return;
    }
    QStringList labels;
    TChartLine main{title, {}, false};
    for (const TStatRec& p : FData.Points) {
        labels << Q(p.Label);
        main.Values.push_back(p.Value);
    }
    std::vector<TChartLine> lines;
    // Statistics by position draw one line per position in place of the main line. There are seven
    // names, so Positions may hold at most seven lines.
    if (!FData.Positions.empty()) {
        const char* names[] = {"号码一", "号码二", "号码三", "号码四",
                               "号码五", "号码六", "号码七"};
        for (size_t i = 0; i < FData.Positions.size(); ++i)
            lines.push_back(
                {names[i], {FData.Positions[i].begin(), FData.Positions[i].end()}, false});
    } else {
        lines.push_back(main);
        // The second series is added only beside the main line, never to position lines, and tag
        // 30000 is left with its main line alone.
        if (!FData.Second.empty() && FTag != 30000)
            lines.push_back({"数量", {FData.Second.begin(), FData.Second.end()}, true});
    }
    FChart->ShowTrend(title, labels, lines, "值");
}

// ---- TfrmKJStat ----

namespace {

// One leaf of the tree. The caption doubles as the lookup key of RunCaption, so it has to be
// unique across the groups, and Tag is what RunStat receives.
struct TCatalogueEntry {
    const char* Caption;
    int Tag;
};

struct TCatalogueGroup {
    const char* Caption;
    std::vector<TCatalogueEntry> Entries;
};

// Built once on first use and shared by the tree, RunCaption and GenerateWebPages. The order
// counts: pages are numbered by position, so an entry inserted in the middle shifts the file names
// of those after it. Tag 6 is page 1, tag 10 page 7, tag 10001 page 11 and tag 23 page 21.
const std::vector<TCatalogueGroup>& Catalogue() {
    static const std::vector<TCatalogueGroup> groups = {
        {"常规数据分析",
         {{"鸿运通中奖号码分布图", 6},
          {"号码个数统计", 1},
          {"连号个数统计", 2},
          {"号码和值统计", 3},
          {"其他常规项目统计", 4},
          {"开奖号码分布图", 5}}},
        {"历史数据统计",
         {{"号码遗漏值表", 10},
          {"遗传号码与遗漏总值表", 11},
          {"号码生克关系表", 12},
          {"同出号码统计表", 13}}},
        {"走势图分析",
         {{"奇号个数走势图", 10001},
          {"偶号个数走势图", 10002},
          {"质号个数走势图", 10003},
          {"大号个数走势图", 10004},
          {"小号个数走势图", 10005},
          {"号码走势图", 11010},
          {"第一位号码走势图", 11011},
          {"第一位奇偶走势图", 11021},
          {"第一位大小走势图", 11031},
          {"第一位质合走势图", 11041}}},
        {"余数统计",
         {{"除3余数表", 23},
          {"除4余数表", 24},
          {"除5余数表", 25},
          {"除6余数表", 26},
          {"除7余数表", 27},
          {"除8余数表", 28},
          {"除9余数表", 29}}},
    };
    return groups;
}

} // namespace

TfrmKJStat::TfrmKJStat(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmStat(workspace, hooks, parent) {
    setObjectName("frmKJStat");
    setWindowTitle("开奖数据分析");
    setModal(false);
    lblHeading->setText("开奖数据分析");
    auto* tree = new QTreeWidget(FSideBar);
    tree->setObjectName("tvwCatalogue");
    tree->setHeaderHidden(true);
    for (const TCatalogueGroup& group : Catalogue()) {
        auto* node = new QTreeWidgetItem(tree, {group.Caption});
        for (const TCatalogueEntry& entry : group.Entries) {
            auto* item = new QTreeWidgetItem(node, {entry.Caption});
            item->setData(0, Qt::UserRole, entry.Tag);
        }
        node->setExpanded(true);
    }
    FSideLayout->addWidget(tree, 1);
    // The omission statistics of every attribute value have their own window.
    QPushButton* btnMissStat = NewButton(FSideBar, "btnMissStat", "号码遗漏统计");
    connect(btnMissStat, &QPushButton::clicked, this, [this] { ShowDataStat(FWorkspace, this); });
    FSideLayout->addWidget(btnMissStat);
    QPushButton* btnWebPages = NewButton(FSideBar, "btnWebPages", "网页生成");
    connect(btnWebPages, &QPushButton::clicked, this, [this] {
        const int count = GenerateWebPages();
        FWorkspace.Prompt().ShowInfo("恭喜，开奖数据统计网页生成成功！\r\n\r\n网页数量：" +
                                     std::to_string(count) + "\r\n保存路径：" +
                                     FWorkspace.AppPath("soft\\www").string());
    });
    FSideLayout->addWidget(btnWebPages);
    FSideBar->show();
    lblChartHint->setText("感谢您使用鸿运通软件！");
    lblChartHint->show();
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const int tag = item->data(0, Qt::UserRole).toInt();
        if (tag > 0)
            RunStat(tag, item->text(0));
    });
    // The miss cache the reports read is brought up to date when the window opens.
    try {
        TdmLotteryStat(FWorkspace).RebuildStat(FWorkspace.CurrentLottery().LotteryID, false);
    } catch (const std::exception&) {
    }
}

// Sets the hint after a successful run. The code is the tag less 10000, as in RunChart, so tag
// 10052 gives 52. Report tags turn negative, for example 6 into -9994, and get the standing text,
// which also clears the hint of an earlier chart.
void TfrmKJStat::AfterRun() {
    const int code = FTag - 10000;
    lblChartHint->setText(code == 52 ? "实线表示空行个数 虚线表示空列个数"
                          : code == 53 ? "实线表示热线码命中个数 虚线表示热线码个数"
                                       : "感谢您使用鸿运通软件！");
}

// Starts a statistic by its exact caption. False can mean an unknown caption or a statistic that
// showed nothing.
bool TfrmKJStat::RunCaption(const QString& caption) {
    for (const TCatalogueGroup& group : Catalogue())
        for (const TCatalogueEntry& entry : group.Entries)
            if (caption == entry.Caption)
                return RunStat(entry.Tag, caption);
    return false;
}

int TfrmKJStat::GenerateWebPages() {
    const std::filesystem::path folder = FWorkspace.AppPath("soft\\www");
    std::error_code ec;
    std::filesystem::create_directories(folder / "pic", ec);
    int number = 0, pages = 0;
    for (const TCatalogueGroup& group : Catalogue())
        for (const TCatalogueEntry& entry : group.Entries) {
            ++number;
            // A statistic that fails leaves no page.
            if (!RunStat(entry.Tag, entry.Caption))
                continue;
            const std::string name = "boyuan" + std::to_string(number);
            std::string page;
            if (entry.Tag < 10000 || View() == TChartView::Table) {
                page = TShareFunc::ReadTextFile(FWorkspace.AppPath(ReportFile));
            } else {
                if (!ChartView()->SavePng(
                        QString::fromStdString((folder / "pic" / (name + ".png")).string())))
                    continue;
                page = FillTemplate(ReadTemplate(FWorkspace, "Soft\\boyuan.htm"), entry.Caption,
                                    "<img src=\"pic/" + name + ".png\">", FWorkspace.Clock().Now());
            }
            if (TShareFunc::WriteTextFile(folder / (name + ".htm"), page))
                ++pages;
        }
    return pages;
}

void ShowKJStatReport(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner, int tag) {
    TfrmKJStat window(workspace, hooks, owner);
    window.RunStat(tag, QString::fromStdString(ReportCaption(tag)));
    window.exec();
}

void ShowKJStat(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner) {
    auto* window = owner ? owner->findChild<TfrmKJStat*>("frmKJStat") : nullptr;
    if (!window) {
        window = new TfrmKJStat(workspace, hooks, owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace jdx::ui
