#pragma once
// The plug-in manager "过滤插件管理器": the registered plug-ins in row order, adding a
// library (its texts read from the library, its digest recorded), removing and reordering
// rows; "确定" rewrites the registry in grid order.
#include "core/filters/PluginRegistry.h"
#include "ui/shell/frmBase.h"

#include <vector>

class QLineEdit;
class QTableWidget;

namespace jdx::ui {

class TfrmMain;

class TfrmDllFltManage : public TfrmFileBase {
    Q_OBJECT
public:
    TfrmDllFltManage(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    const std::vector<TPluginEntry>& Rows() const { return FRows; }

private:
    void ShowRows(int selected);
    void ShowFile(int row);
    int SelectedRow() const;
    void AddPlugin();
    void DeleteRow();
    void MoveRow(int step);
    void SaveAndClose();

    QTableWidget* sgrdDllFlt;
    QLineEdit* edtDllFilename;
    std::vector<TPluginEntry> FRows;
};

// "过滤插件管理" of the system menu.
void InstallPluginManager(TfrmMain& main);

} // namespace jdx::ui
