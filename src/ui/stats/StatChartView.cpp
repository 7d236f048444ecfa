#include "ui/stats/StatChartView.h"

#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/frmBase.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace jdx::ui {
namespace {

// Room between two category labels, and a chart high enough for its axis titles.
constexpr int LabelGap = 8;
constexpr int ChartMinimumHeight = 220;

int WidestText(const QFont& font, const QStringList& texts) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

} // namespace

void TightenChart(QChart& chart) {
    // Qt's margins around the plot are wide; on a low chart they leave the axes no room.
    chart.layout()->setContentsMargins(0, 0, 0, 0);
    chart.setMargins(QMargins(6, 6, 6, 6));
    chart.setBackgroundRoundness(0);
}

void PadValueLabels(QValueAxis& axis, const QString& format) {
    // The axis cuts its title to "⋮" when its labels are narrower than "...": two blanks
    // before each label keep even one digit wide enough. The labels are rich text, which
    // keeps no-break spaces; the format itself takes ASCII only.
    axis.setLabelFormat("&nbsp;&nbsp;" + format);
}

void CountAxis(QValueAxis& axis, int top) {
    // Every step-th count labelled, at most six labels: a low chart has room for no more,
    // and a label squeezed below its height shows as "...".
    constexpr int MostLabels = 6;
    const int step = std::max(1, (top + MostLabels - 1) / (MostLabels - 1));
    axis.setRange(0, ((top + step) / step) * step);
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0);
    axis.setTickInterval(step);
    PadValueLabels(axis, "%d");
}

namespace {

// A left axis from 0 (or the smallest value) to a little above the largest.
QValueAxis* ValueAxis(const QString& title, double lo, double hi) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    PadValueLabels(*axis, "%g");
    const double top = hi <= lo ? lo + 1 : hi + std::max(1.0, (hi - lo) * 0.05);
    axis->setRange(std::min(0.0, lo), top);
    axis->applyNiceNumbers();
    return axis;
}

} // namespace

TfraStatChart::TfraStatChart(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : QWidget(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("fraStatChart");
    FChart = new QChart;
    FChart->legend()->setAlignment(Qt::AlignBottom);
    TightenChart(*FChart);
    FView = new QChartView(FChart, this);
    FView->setObjectName("chtStat");
    FView->setRenderHint(QPainter::Antialiasing);
    FView->setMinimumHeight(ChartMinimumHeight);
    // As wide as the plot is: as many category labels and bar values as fit.
    connect(FChart, &QChart::plotAreaChanged, this, [this] { FitLabels(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView);
}

void TfraStatChart::Reset(const QString& title) {
    FChart->removeAllSeries();
    for (QAbstractAxis* axis : FChart->axes())
        FChart->removeAxis(axis);
    FCategoryAxis = nullptr;
    FBars = nullptr;
    FChart->setTitle(title);
    FCategories.clear();
    FValues.clear();
}

void TfraStatChart::Clear(const QString& title) {
    Reset(title);
}

void TfraStatChart::ShowTrend(const QString& title, const QStringList& categories,
                              const std::vector<TChartLine>& lines, const QString& valueTitle) {
    Reset(title);
    FCategories = categories;
    if (!lines.empty())
        FValues = lines.front().Values;
    QCategoryAxis* axisX = CategoryAxis("期号");
    double lo = 0, hi = 0;
    for (const TChartLine& line : lines)
        for (double v : line.Values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    QValueAxis* axisY = ValueAxis(valueTitle, lo, hi);
    FChart->addAxis(axisX, Qt::AlignBottom);
    FChart->addAxis(axisY, Qt::AlignLeft);
    // Distinct colours for up to seven lines (one per ticket position).
    static const QColor colours[] = {QColor(0x1F, 0x77, 0xB4), QColor(0xD6, 0x27, 0x28),
                                     QColor(0x2C, 0xA0, 0x2C), QColor(0xFF, 0x7F, 0x0E),
                                     QColor(0x94, 0x67, 0xBD), QColor(0x8C, 0x56, 0x4B),
                                     QColor(0x17, 0xBE, 0xCF)};
    size_t colour = 0;
    for (const TChartLine& line : lines) {
        auto* series = new QLineSeries;
        series->setName(line.Name);
        series->setColor(colours[colour++ % std::size(colours)]);
        series->setPointsVisible(true);
        // Categories sit at 0, 1, ... on the category axis.
        for (size_t i = 0; i < line.Values.size(); ++i)
            series->append(static_cast<double>(i), line.Values[i]);
        if (line.Dashed) {
            QPen pen = series->pen();
            pen.setStyle(Qt::DashLine);
            series->setPen(pen);
        }
        FChart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
        const QStringList labels = categories;
        connect(series, &QLineSeries::hovered, this,
                [labels, name = line.Name](const QPointF& point, bool state) {
                    if (!state) {
                        QToolTip::hideText();
                        return;
                    }
                    const int at = static_cast<int>(point.x() + 0.5);
                    const QString issue = at >= 0 && at < labels.size() ? labels[at] : QString();
                    QToolTip::showText(
                        QCursor::pos(),
                        QString("%1 %2: %3").arg(issue, name).arg(point.y(), 0, 'g', 6));
                });
    }
    FChart->legend()->setVisible(lines.size() > 1);
    SetGridVisible(FGrid);
    FitLabels();
}

QCategoryAxis* TfraStatChart::CategoryAxis(const QString& title) {
    FCategoryAxis = new QCategoryAxis;
    FCategoryAxis->setTitleText(title);
    FCategoryAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    FCategoryAxis->setTruncateLabels(false);
    // Category i sits at i.
    FCategoryAxis->setRange(-0.5, std::max<qsizetype>(FCategories.size(), 1) - 0.5);
    FCategoryAxis->setStartValue(-0.5);
    return FCategoryAxis;
}

void TfraStatChart::FitLabels() {
    const qreal room =
        FChart->plotArea().width() > 0 ? FChart->plotArea().width() : FView->width() * 0.8;
    const auto count = static_cast<double>(std::max<qsizetype>(FCategories.size(), 1));
    if (FCategoryAxis) {
        // Every step-th category is labelled, step as small as the labels let it be.
        const int widest = WidestText(FCategoryAxis->labelsFont(), FCategories) + LabelGap;
        const int step =
            std::max(1, static_cast<int>(std::ceil(count * widest / std::max(room, 1.0))));
        if (step != FLabelStep || FCategoryAxis->count() == 0) {
            FLabelStep = step;
            for (const QString& label : FCategoryAxis->categoriesLabels())
                FCategoryAxis->remove(label);
            for (qsizetype i = 0; i < FCategories.size(); i += step)
                FCategoryAxis->append(FCategories[i], static_cast<double>(i));
        }
    }
    if (FBars) {
        // A bar's value above it, where the values have room side by side.
        QStringList values;
        for (double value : FValues)
            values << QString::number(value);
        const int widest = WidestText(FChart->font(), values) + 2;
        FBars->setLabelsVisible(room / count >= widest);
    }
}

void TfraStatChart::ShowBars(const QString& title, const QStringList& categories,
                             const std::vector<double>& heights, const QString& valueTitle,
                             const QString& categoryTitle) {
    Reset(title);
    FCategories = categories;
    FValues = heights;
    auto* set = new QBarSet(valueTitle);
    for (double h : heights)
        *set << h;
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    set->setLabelColor(Qt::black);
    FChart->addSeries(series);
    FBars = series;
    QCategoryAxis* axisX = CategoryAxis(categoryTitle);
    const double hi = heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
    QValueAxis* axisY = ValueAxis(valueTitle, 0, hi);
    FChart->addAxis(axisX, Qt::AlignBottom);
    FChart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    FChart->legend()->setVisible(false);
    SetGridVisible(FGrid);
    FitLabels();
    connect(set, &QBarSet::hovered, this, [this, set](bool state, int index) {
        if (!state || index < 0 || index >= FCategories.size()) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(),
                           QString("%1: %2").arg(FCategories[index]).arg(set->at(index)));
    });
}

void TfraStatChart::ZoomIn() {
    FChart->zoomIn();
}

void TfraStatChart::ZoomOut() {
    FChart->zoomOut();
}

void TfraStatChart::SetGridVisible(bool visible) {
    // Remembered so that the next chart, with its new axes, gets the same setting.
    FGrid = visible;
    for (QAbstractAxis* axis : FChart->axes())
        axis->setGridLineVisible(visible);
}

void TfraStatChart::Print() {
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        FWorkspace.Prompt().ShowWarning("对不起，打印失败！\r\n可能您没有正确安装打印机！");
        return;
    }
    const QPixmap picture = FView->grab();
    const QRect page = painter.viewport();
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    painter.end();
}

bool TfraStatChart::SavePng(const QString& file) const {
    return FView->grab().save(file, "PNG");
}

void TfraStatChart::SaveAs() {
    const QString file = TFileChooser(this, FWorkspace, FHooks)
                             .SaveFileName("PNG 图片(*.png)|*.png", QString(), "png", QString());
    if (!file.isEmpty() && !SavePng(file))
        FWorkspace.Prompt().ShowWarning("对不起，图表保存失败！");
}

} // namespace jdx::ui
