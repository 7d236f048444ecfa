#pragma once
// The assistants built on the statistics window: the filter assistant ("过滤助手") shows how
// a filter's quantity behaved on past draws and hands its range back; the bet assistant
// ("投注助手") shows how a pick method would have hit; the error-allowance assistant
// ("容错助手") shows how many errors past draws produce under the filters.
#include "core/filters/advanced/SupFilter.h"
#include "core/stats/FltErrAssistant.h"
#include "ui/stats/frmStat.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace jdx {
class TFilter;
class TFilterFactoryBase;
} // namespace jdx

namespace jdx::ui {

// The panel of labels, buttons and the draw grid the assistants share.
class TfrmAssistantBase : public TfrmStat {
    Q_OBJECT
public:
    TfrmAssistantBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // "最小值" "-" "最大值" as the labels show them.
    QString RangeText() const;
    bool Accepted() const { return FAccepted; }

protected:
    void ShowDrawGrid();
    void SetLabels(const QString& name, const QString& minimum, const QString& maximum,
                   const QString& average);

    QLabel* lblFltName;
    QLabel* lblFltMin;
    QLabel* lblFltMax;
    QLabel* lblFltAvg;
    QLabel* lblAvgCaption;
    QPushButton* btnOneFltOk;
    QPushButton* btnOneFltCancel;
    QPushButton* btnHelp;
    QTableWidget* dbgKJHis;
    int FHelpContext = 0;
    bool FAccepted = false;
};

class TfrmFltAssistant : public TfrmAssistantBase {
    Q_OBJECT
public:
    TfrmFltAssistant(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // Assistant steps 1 to 4; then Run.
    void Prepare(const QString& name, const QString& item);
    bool Run();

    // The answer is "min-max" when the user accepted, empty otherwise.
    static QString OpenFilterAssistant(TWorkspace& workspace, const TAppHooks& hooks,
                                       QWidget* owner, const QString& name, const QString& item,
                                       int helpContext);
    // The value of the editor's selected line over past draws (chart code 20000); the same
    // answer, which the caller hands to the editor captioned name.
    static QString OpenLineAssistant(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner,
                                     IHelp& source, const QString& name, const QString& item,
                                     int helpContext);
    // Whether past draws follow the editor's selected line (the match table); computes no
    // range, so the answer is what the labels hold.
    static QString OpenMatchAssistant(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner,
                                      IHtml& source, const QString& name, const QString& item,
                                      int helpContext);
    static void OpenBetAssistant(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner,
                                 const QString& name, const QString& item);

protected:
    void AfterRun() override;

private:
    static constexpr int LineChartTag = 30000;
    // Creates, prepares (attach binds a line source), runs and shows the dialog modally.
    static QString Open(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner,
                        const QString& name, const QString& item, int helpContext,
                        const std::function<void(TfrmFltAssistant&)>& attach);
};

class TfrmFltErrAssistant : public TfrmAssistantBase {
    Q_OBJECT
public:
    TfrmFltErrAssistant(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // Mode 0 over the registry's filters, mode 1 with one filter (not owned).
    void SetTotal(TFilterFactoryBase& registry);
    void SetFilter(TFilter& filter, const QString& name);
    void Compute();
    const TErrAssistResult& Result() const { return FResult; }

    // Answers "min-max" on confirmation, otherwise the empty text.
    static QString ShowTotalAssistant(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner,
                                      TFilterFactoryBase& registry);
    // The same for one filter; the caller hands the answer to the editor named FName.
    static QString ShowFilterErrAssistant(TWorkspace& workspace, const TAppHooks& hooks,
                                          QWidget* owner, TFilter& filter, const QString& name,
                                          int helpContext);

protected:
    bool RunChart(int tag) override;
    void ShowChart() override;

private:
    static constexpr int ErrAssistantTag = 40000;
    TErrValueOf FValueOf;
    QString FItemName;
    TErrAssistResult FResult;
};

} // namespace jdx::ui
