#include "ui/stats/frmFltAssistant.h"

#include "core/filters/Filter.h"
#include "core/filters/FilterFactoryBase.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/workspace/Workspace.h"
#include "ui/stats/StatChartView.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* ValueLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(60);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

} // namespace

// ---- TfrmAssistantBase ----

TfrmAssistantBase::TfrmAssistantBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmStat(workspace, hooks, parent) {
    FCaptionFollowsStat = false;
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    lblFltName = ValueLabel(panel, "lblFltName");
    lblFltMin = ValueLabel(panel, "lblFltMin");
    lblFltMax = ValueLabel(panel, "lblFltMax");
    lblFltAvg = ValueLabel(panel, "lblFltAvg");
    lblAvgCaption = new QLabel("平均值：", panel);
    grid->addWidget(new QLabel("过滤项：", panel), 0, 0);
    grid->addWidget(lblFltName, 0, 1, 1, 5);
    grid->addWidget(new QLabel("最小值：", panel), 1, 0);
    grid->addWidget(lblFltMin, 1, 1);
    grid->addWidget(new QLabel("最大值：", panel), 1, 2);
    grid->addWidget(lblFltMax, 1, 3);
    grid->addWidget(lblAvgCaption, 1, 4);
    grid->addWidget(lblFltAvg, 1, 5);
    btnOneFltOk = new QPushButton("返回设置", panel);
    btnOneFltOk->setObjectName("btnOneFltOk");
    btnOneFltCancel = new QPushButton("关闭", panel);
    btnOneFltCancel->setObjectName("btnOneFltCancel");
    btnHelp = new QPushButton("帮助", panel);
    btnHelp->setObjectName("btnHelp");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOneFltOk);
    buttons->addWidget(btnOneFltCancel);
    buttons->addWidget(btnHelp);
    grid->addLayout(buttons, 2, 0, 1, 6);
    FMainLayout->addWidget(panel);

    // The draws of the range, beside the chart's values.
    dbgKJHis = new QTableWidget(FSideBar);
    dbgKJHis->setObjectName("dbgKJHis");
    dbgKJHis->setColumnCount(2);
    dbgKJHis->setHorizontalHeaderLabels({"期号", "开奖号码"});
    dbgKJHis->verticalHeader()->hide();
    dbgKJHis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FSideLayout->addWidget(dbgKJHis);
    FSideBar->show();

    connect(btnOneFltOk, &QPushButton::clicked, this, [this] {
        FAccepted = true;
        accept();
    });
    connect(btnOneFltCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { FWorkspace.OpenHelp(FHelpContext); });
}

QString TfrmAssistantBase::RangeText() const {
    // Built from the displayed text, so it reflects the last SetLabels call: labels "3" and "17"
    // give "3-17".
    return lblFltMin->text() + "-" + lblFltMax->text();
}

void TfrmAssistantBase::ShowDrawGrid() {
    // One row per draw, in the order of Draws(). Setting the row count first drops rows left from
    // a longer range and makes room for setItem.
    const TArrStatDraw& draws = Draws();
    dbgKJHis->setRowCount(static_cast<int>(draws.size()));
    for (int r = 0; r < static_cast<int>(draws.size()); ++r) {
        dbgKJHis->setItem(r, 0, new QTableWidgetItem(Q(draws[static_cast<size_t>(r)].Issue)));
        dbgKJHis->setItem(r, 1, new QTableWidgetItem(Q(draws[static_cast<size_t>(r)].Draw)));
    }
    dbgKJHis->resizeColumnsToContents();
}

void TfrmAssistantBase::SetLabels(const QString& name, const QString& minimum,
                                  const QString& maximum, const QString& average) {
    // A null name keeps the current label, which lets a recalculation update the figures alone. An
    // empty but non-null string would clear it.
    if (!name.isNull())
        lblFltName->setText(name);
    lblFltMin->setText(minimum);
    lblFltMax->setText(maximum);
    lblFltAvg->setText(average);
}

// ---- TfrmFltAssistant ----

TfrmFltAssistant::TfrmFltAssistant(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmAssistantBase(workspace, hooks, parent) {
    setObjectName("frmFltAssistant");
    setWindowTitle("过滤助手");
    SetLabels(QString(), "0", "0", "0");
}

void TfrmFltAssistant::Prepare(const QString& name, const QString& item) {
    // The parsed specification is copied into the fields inherited from the statistics window, so
    // Prepare has to come before Run. The name label is written directly because the figures are
    // not known yet.
    const TAssistantSpec spec = ParseAssistant(name.toStdString(), item.toStdString());
    lblFltName->setText(Q(spec.Label));
    FCondition = spec.Condition;
    FItem = spec.ItemText;
    FTag = spec.Tag;
    FCaption = Q(spec.FilterText);
}

bool TfrmFltAssistant::Run() {
    return btnRefreshClick();
}

void TfrmFltAssistant::AfterRun() {
    // A report (the match table) computes no range: the labels keep what they hold.
    if (FTag >= 10000)
        SetLabels(QString(), QString::number(Data().Min), QString::number(Data().Max),
                  QString::asprintf("%1.2f", Data().Mean));
    ShowDrawGrid();
}

QString TfrmFltAssistant::Open(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner,
                               const QString& name, const QString& item, int helpContext,
                               const std::function<void(TfrmFltAssistant&)>& attach) {
    TfrmFltAssistant dialog(workspace, hooks, owner);
    dialog.FHelpContext = helpContext;
    dialog.Prepare(name, item);
    if (attach)
        attach(dialog);
    dialog.Run();
    dialog.exec();
    return dialog.Accepted() ? dialog.RangeText() : QString();
}

QString TfrmFltAssistant::OpenFilterAssistant(TWorkspace& workspace, const TAppHooks& hooks,
                                              QWidget* owner, const QString& name,
                                              const QString& item, int helpContext) {
    return Open(workspace, hooks, owner, name, item, helpContext, {});
}

QString TfrmFltAssistant::OpenLineAssistant(TWorkspace& workspace, const TAppHooks& hooks,
                                            QWidget* owner, IHelp& source, const QString& name,
                                            const QString& item, int helpContext) {
    return Open(workspace, hooks, owner, name, item, helpContext,
                [&source](TfrmFltAssistant& dialog) {
                    dialog.FTag = LineChartTag;
                    dialog.FEngine.LineValue = [&source](const TStatDraw& draw) {
                        return source.LineValue(draw.Numbers);
                    };
                });
}

QString TfrmFltAssistant::OpenMatchAssistant(TWorkspace& workspace, const TAppHooks& hooks,
                                             QWidget* owner, IHtml& source, const QString& name,
                                             const QString& item, int helpContext) {
    return Open(workspace, hooks, owner, name, item, helpContext,
                [&source](TfrmFltAssistant& dialog) {
                    dialog.FTag = MatchTableTag;
                    dialog.FMatchLine = [&source](const TByteArrayChip& draw, std::string& text) {
                        return source.MatchLine(draw, text);
                    };
                });
}

void TfrmFltAssistant::OpenBetAssistant(TWorkspace& workspace, const TAppHooks& hooks,
                                        QWidget* owner, const QString& name, const QString& item) {
    TfrmFltAssistant dialog(workspace, hooks, owner);
    dialog.lblHeading->setText("智能选号");
    dialog.btnOneFltOk->hide();
    dialog.Prepare(name, item);
    dialog.setWindowTitle("投注助手");
    dialog.Run();
    dialog.exec();
}

// ---- TfrmFltErrAssistant ----

TfrmFltErrAssistant::TfrmFltErrAssistant(TWorkspace& workspace, const TAppHooks& hooks,
                                         QWidget* parent)
    : TfrmAssistantBase(workspace, hooks, parent) {
    setObjectName("frmFltErrAssistant");
    setWindowTitle("容错助手");
    lblFltAvg->hide();
    lblAvgCaption->hide();
    // "刷 新" ("查询") and the view buttons compute again.
    FTag = ErrAssistantTag;
}

void TfrmFltErrAssistant::SetTotal(TFilterFactoryBase& registry) {
    // The evaluator is made from the registry itself, and the dialog does not own it; the registry
    // has to stay alive while the dialog can still recalculate.
    FValueOf = TotalErrValue(registry);
    FItemName = "总容错";
    FHelpContext = 2001;
    lblHeading->setText(FItemName + " 历史总容错统计");
    lblFltName->setText(FItemName);
}

void TfrmFltErrAssistant::SetFilter(TFilter& filter, const QString& name) {
    // Leaves FHelpContext alone, unlike SetTotal, because the caller supplies it for a single
    // filter.
    FValueOf = FilterErrValue(filter);
    FItemName = name;
    lblHeading->setText(name + " 历史容错统计");
    lblFltName->setText(name);
}

void TfrmFltErrAssistant::Compute() {
    // Goes through the base window's RunStat instead of calling ShowChart, since ShowChart depends
    // on the draws that Draws() returns. One of the Set methods must have run before.
    RunStat(ErrAssistantTag, FItemName);
}

// The tag is ignored: this window has a single statistic, and the choice between table, histogram
// and trend is made in ShowChart.
bool TfrmFltErrAssistant::RunChart(int) {
    ShowChart();
    return true;
}

void TfrmFltErrAssistant::ShowChart() {
    // The values are recalculated on each call, so they match the current draws. Without an
    // evaluator the result is empty and the views below are drawn from no values.
    FResult = FValueOf ? ComputeErrValues(Draws(), FValueOf) : TErrAssistResult{};
    const std::string item = FItemName.toStdString();
    std::vector<std::array<QString, 3>> rows;
    for (const TErrValue& v : FResult.Values)
        rows.push_back({Q(v.Issue), Q(v.Numbers), QString::number(v.Value)});
    // The side list is filled for each of the views; the branches below differ in the main area
    // alone.
    ShowValueRows(rows, FItemName);
    if (View() == TChartView::Table) {
        ShowReport("Soft\\StatMod.htm", FItemName, ErrTableRows(FResult, item));
    } else if (View() == TChartView::Histogram) {
        QStringList labels;
        std::vector<double> heights;
        // The histogram groups draws by error value: values 0, 2, 2, 5 give bars of height 1, 2
        // and 1 at 0, 2 and 5.
        for (const auto& [value, count] : ErrHistogram(FResult)) {
            labels << QString::number(value);
            heights.push_back(count);
        }
        ShowChartPage();
        ChartView()->ShowBars(FItemName + " 容错分布\r\n ", labels, heights, "期数", "容错值");
    } else {
        QStringList labels;
        TChartLine line{FItemName, {}, false};
        // The trend has one point per draw, and the label is appended together with its value so
        // both lists keep the same length.
        for (const TErrValue& v : FResult.Values) {
            labels << Q(v.Issue);
            line.Values.push_back(v.Value);
        }
        ShowChartPage();
        ChartView()->ShowTrend(FItemName + " 容错走势\r\n ", labels, {line}, "容错值");
    }
    // The labels are refreshed after each view, because RangeText takes the returned range from
    // them. The average is set as well although its label is hidden in this window.
    SetLabels(QString(), Q(ErrNumberText(FResult.Min)), Q(ErrNumberText(FResult.Max)),
              Q(ErrNumberText(FResult.Average)));
    ShowDrawGrid();
}

QString TfrmFltErrAssistant::ShowTotalAssistant(TWorkspace& workspace, const TAppHooks& hooks,
                                                QWidget* owner, TFilterFactoryBase& registry) {
    TfrmFltErrAssistant dialog(workspace, hooks, owner);
    dialog.SetTotal(registry);
    dialog.Compute();
    dialog.exec();
    return dialog.Accepted() ? dialog.RangeText() : QString();
}

QString TfrmFltErrAssistant::ShowFilterErrAssistant(TWorkspace& workspace, const TAppHooks& hooks,
                                                    QWidget* owner, TFilter& filter,
                                                    const QString& name, int helpContext) {
    TfrmFltErrAssistant dialog(workspace, hooks, owner);
    dialog.FHelpContext = helpContext;
    dialog.SetFilter(filter, name);
    dialog.Compute();
    dialog.exec();
    return dialog.Accepted() ? dialog.RangeText() : QString();
}

} // namespace jdx::ui
