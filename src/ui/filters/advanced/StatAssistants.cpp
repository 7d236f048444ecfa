#include "ui/filters/advanced/StatAssistants.h"

#include "core/filters/Filter.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/FilterPanel.h"
#include "ui/filters/advanced/frmSupFltBase.h"
#include "ui/filters/frmCommFlt.h"
#include "ui/filters/frmFltBase.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/frmMain.h"
#include "ui/stats/frmFltAssistant.h"

namespace jdx::ui {
namespace {

constexpr const char* FilterSetupErrorText = "过滤条件设置错误，过滤操作被取消！";

// "总容错助手": the whole setting as the filter run would take it, then the range into the
// total error window.
void N51Click(TfrmMain& main, TFilterPanel& filters) {
    if (!filters.CollectFilters())
        return;
    if (!filters.Registry().PrepareAll()) {
        main.Workspace().Prompt().ShowWarning(FilterSetupErrorText);
        return;
    }
    const QString range = TfrmFltErrAssistant::ShowTotalAssistant(main.Workspace(), main.Hooks(),
                                                                  &main, filters.Registry());
    const int dash = range.indexOf('-', 1);
    if (dash >= 1)
        filters.SetTotalErrWindow(range.left(dash), range.mid(dash + 1));
}

} // namespace

void InstallEditorAssistants(TWorkspace& workspace, TAppHooks& hooks) {
    TEditorAssistants& assistants = hooks.EditorAssistants;
    assistants.Attribute = [&workspace, &hooks](QWidget* owner, const QString& caption,
                                                const QString& item, int help) {
        return TfrmFltAssistant::OpenFilterAssistant(workspace, hooks, owner, caption, item, help);
    };
    assistants.Error = [&workspace, &hooks](QWidget* owner, TFilter& filter,
                                            const QString& caption) {
        const QString range = TfrmFltErrAssistant::ShowFilterErrAssistant(workspace, hooks, owner,
                                                                          filter, caption, 0);
        if (!range.isEmpty())
            TfrmFltBase::SendRange(caption, range);
    };
}

void InstallFilterAssistants(TfrmMain& main, TFilterPanel& filters) {
    InstallEditorAssistants(main.Workspace(), main.Hooks());
    main.RegisterCommand("N51", [&main, &filters] { N51Click(main, filters); });
}

} // namespace jdx::ui
