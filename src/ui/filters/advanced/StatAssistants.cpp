#include "ui/filters/advanced/StatAssistants.h"

#include "core/filters/Filter.h"
#include "core/shell/ShareFunc.h"
#include "ui/filters/FilterPanel.h"
#include "ui/filters/advanced/frmSupFltBase.h"
#include "ui/filters/frmCommFlt.h"
#include "ui/filters/frmFltBase.h"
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
        TShareFunc::ShowWarning(FilterSetupErrorText);
        return;
    }
    const QString range = TfrmFltErrAssistant::ShowTotalAssistant(&main, filters.Registry());
    const int dash = range.indexOf('-', 1);
    if (dash >= 1)
        filters.SetTotalErrWindow(range.left(dash), range.mid(dash + 1));
}

} // namespace

void InstallEditorAssistants() {
    TEditorAssistants& assistants = EditorAssistants();
    assistants.Attribute = [](QWidget* owner, const QString& caption, const QString& item,
                              int help) {
        return TfrmFltAssistant::OpenFilterAssistant(owner, caption, item, help);
    };
    assistants.Error = [](QWidget* owner, TFilter& filter, const QString& caption) {
        const QString range =
            TfrmFltErrAssistant::ShowFilterErrAssistant(owner, filter, caption, 0);
        if (!range.isEmpty())
            TfrmFltBase::SendRange(caption, range);
    };
}

void InstallFilterAssistants(TfrmMain& main, TFilterPanel& filters) {
    InstallEditorAssistants();
    if (TfrmCommFlt* comm = filters.CommFrame())
        comm->ConditionAssistant = [&main](const QString& name, const QString& attribute,
                                           int help) {
            return TfrmFltAssistant::OpenFilterAssistant(&main, name, attribute, help);
        };
    main.RegisterCommand("N51", [&main, &filters] { N51Click(main, filters); });
}

} // namespace jdx::ui
