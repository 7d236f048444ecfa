#include "ui/stats/StatChartView.h"

#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/frmBase.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <iterator>

namespace jdx::ui {
namespace {

// A left axis from 0 (or the smallest value) to a little above the largest.
QValueAxis* ValueAxis(const QString& title, double lo, double hi) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat("%g");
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
    FView = new QChartView(FChart, this);
    FView->setObjectName("chtStat");
    FView->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView);
}

void TfraStatChart::Reset(const QString& title) {
    FChart->removeAllSeries();
    for (QAbstractAxis* axis : FChart->axes())
        FChart->removeAxis(axis);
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
    auto* axisX = new QBarCategoryAxis;
    axisX->setTitleText("期号");
    axisX->append(categories);
    axisX->setLabelsAngle(categories.size() > 12 ? -90 : 0);
    axisX->setTruncateLabels(false);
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
    series->setLabelsVisible(categories.size() <= 40);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    set->setLabelColor(Qt::black);
    FChart->addSeries(series);
    auto* axisX = new QBarCategoryAxis;
    axisX->setTitleText(categoryTitle);
    axisX->append(categories);
    axisX->setLabelsAngle(categories.size() > 40 ? -90 : 0);
    axisX->setTruncateLabels(false);
    const double hi = heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
    QValueAxis* axisY = ValueAxis(valueTitle, 0, hi);
    FChart->addAxis(axisX, Qt::AlignBottom);
    FChart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisX);
    series->attachAxis(axisY);
    FChart->legend()->setVisible(false);
    SetGridVisible(FGrid);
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
