#pragma once
// The filter side of the main window: the filter tabs ("原单处理", "常用过滤", "高级A",
// "高级B", "过滤插件"), the total error window and "处理", and the commands that collect
// the rows into the registry, run it, clear the rows and load or save filter settings.
// It builds itself into a tab widget and a footer that its host provides.
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace jdx {
class TLtcChip;
class TWorkspace;
} // namespace jdx

namespace jdx::ui {

struct TAppHooks;

class TfrmCommFlt;

inline constexpr int SupFltRowCount = 33;

struct TSupFltRowSpec {
    const char* Name;
    const char* Caption;
    int Tab; // 0: "高级A", 1: "高级B"
};

struct TPluginRow {
    std::string Name;
    std::filesystem::path File;
};

class TFilterPanel : public QObject {
    Q_OBJECT
public:
    // Adds the five tabs to tabs and the window controls to footer. The registry is made
    // with the workspace's filter classes; the row buttons open the hooks' filter editors.
    TFilterPanel(TWorkspace& workspace, const TAppHooks& hooks, QTabWidget* tabs, QWidget* footer,
                 QObject* parent = nullptr);
    ~TFilterPanel() override;

    static const std::array<TSupFltRowSpec, SupFltRowCount>& SupFltRows();
    // The plug-ins registered in section "过滤插件" of the settings, in file order.
    std::vector<TPluginRow> RegisteredPlugins() const;
    // Rebuilds the plug-in rows (at start-up from RegisteredPlugins()).
    void SetPlugins(const std::vector<TPluginRow>& plugins);

    TFilterFactory& Registry() { return FRegistry; }
    TFilterRun& Run() { return FRun; }
    TfrmCommFlt* CommFrame() const { return FCommFrame; }
    QWidget* ChipParamPanel() const { return pnlChipParam; }

    // What the panel needs of the main window.
    // "原单处理": the bet settings of the window, collected (null: none to run).
    std::function<TLtcChip*()> Regenerate;
    std::function<void()> ReloadList;        // page 1 of the store with fresh counts
    std::function<void()> UndoAvailable;     // "过滤恢复" may be used now (after a run)
    std::function<void()> StoreBetSelection; // before an editor opens
    std::function<void()> SettingsChanged;   // a filter control changed
    std::function<void()> SettingsCleared;   // "清空过滤条件"

    bool CollectFilters();
    void actFilterExecute();
    void UpdateErrChecks();
    // Ticks every box of the scroll area whose name contains prefix, or unticks them all
    // when the box named first is ticked.
    void ToggleRowChecks(QWidget* scrollBox, const QString& prefix, const QString& first);
    // Fits the common filter's initial ranges to the lottery in use.
    void ApplyLottery();
    // Switches the total error window on with the bounds of those texts, as a click on its
    // box would (a bound not in its list is left unselected).
    void SetTotalErrWindow(const QString& minimum, const QString& maximum);
    // "清空过滤条件" (command N48): every row unticked and emptied, the window off.
    void ClearFilterConditions();
    // False (after a message) when the file could not be read.
    bool LoadFilterSettings(const QString& path);
    // Rewrites the file with the filter sections alone (replaceFile) or merges them into it
    // (plan files, after the bet section). False when writing failed.
    bool SaveFilterSettings(const QString& path, bool replaceFile = true);
    // The file dialogs of the commands (owner: the dialogs' parent): the file chosen to load
    // (empty when cancelled), and the file saved (empty when cancelled or failed).
    QString ChooseFilterSettingFile(QWidget* owner) const;
    QString actFileSaveFltSetExecute(QWidget* owner, const QString& proposedName);

private:
    // The controls of one advanced or plug-in row.
    struct TRow {
        QCheckBox* Flt = nullptr;
        QLineEdit* Edit = nullptr;
        QPushButton* Button = nullptr;
        QCheckBox* Err = nullptr;
        // The catalogue (or plug-in) name the row runs, and a plug-in's library file.
        QString Name;
        QString PluginFile;
    };
    QWidget* BuildSupTab(int tab, QTabWidget* tabs);
    void BuildFooter(QWidget* footer);
    void chkTotalErrClick();
    void chkSupFlt1Click(QCheckBox* sender);
    void btnSupFlt1Click(QPushButton* sender);
    const TRow* RowOf(const QObject* control) const;
    void ForEachRow(const std::function<void(const TRow&)>& action) const;
    void EditFilter(TFilter* filter, const TRow& row);
    void Changed();

    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
    TFilterFactory FRegistry;
    TFilterRun FRun;
    std::array<TRow, SupFltRowCount> FSupRows;
    std::vector<TRow> FDllRows;

    QCheckBox* chkDoChip;
    QWidget* pnlChipParam;
    TfrmCommFlt* FCommFrame;
    std::array<QScrollArea*, 2> FSupScrolls{};
    QScrollArea* scbDllDlt;
    QWidget* FDllHost;
    QCheckBox* chkTotalErr;
    QComboBox* cbxTotalErr1;
    QComboBox* cbxTotalErr2;
    QLabel* lblTotalErr;
    QPushButton* btnFilter;
};

} // namespace jdx::ui
