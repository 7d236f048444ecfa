#pragma once
// The chart of the statistics windows: a trend (one point per draw, a line per quantity) or
// bars (one per value), axes labelled, the value of a point or bar shown as its tooltip,
// and the picture saved as PNG.
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QBarSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QValueAxis;

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

struct TAppHooks;
// Narrow margins around the plot, for the most room to the axes.
void TightenChart(QChart& chart);
// Labels the value axis with format (printf style) wide enough to keep its title whole.
void PadValueLabels(QValueAxis& axis, const QString& format);
// A value axis of counts from 0 to above top, labelled at whole steps.
void CountAxis(QValueAxis& axis, int top);

struct TChartLine {
    QString Name;
    std::vector<double> Values; // one per category
    bool Dashed = false;
};

class TfraStatChart : public QWidget {
    Q_OBJECT
public:
    TfraStatChart(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // A line per quantity over the categories (the issues), left axis titled valueTitle.
    void ShowTrend(const QString& title, const QStringList& categories,
                   const std::vector<TChartLine>& lines, const QString& valueTitle);
    // One bar per category.
    void ShowBars(const QString& title, const QStringList& categories,
                  const std::vector<double>& heights, const QString& valueTitle,
                  const QString& categoryTitle);
    void Clear(const QString& title = QString());

    void ZoomIn();
    void ZoomOut();
    void SetGridVisible(bool visible);
    bool GridVisible() const { return FGrid; }
    // Asks for a printer and prints the picture; a failure is reported.
    void Print();

    // The picture as it is on screen; false when the file cannot be written.
    bool SavePng(const QString& file) const;
    // Asks for a file name, then saves; the failure is reported.
    void SaveAs();

    QChart* Chart() const { return FChart; }
    // What the chart shows: category labels and the first series' values (for checks).
    const QStringList& Categories() const { return FCategories; }
    const std::vector<double>& Values() const { return FValues; }

private:
    void Reset(const QString& title);
    // The bottom axis of the categories, labelled by FitLabels.
    QCategoryAxis* CategoryAxis(const QString& title);
    void FitLabels();

    QChartView* FView;
    QChart* FChart;
    QCategoryAxis* FCategoryAxis = nullptr;
    QBarSeries* FBars = nullptr;
    int FLabelStep = 0;
    QStringList FCategories;
    std::vector<double> FValues;
    bool FGrid = true;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

} // namespace jdx::ui
