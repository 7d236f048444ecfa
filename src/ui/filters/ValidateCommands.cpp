#include "ui/filters/ValidateCommands.h"

#include "ui/filters/FilterPanel.h"
#include "ui/filters/frmFltValidate.h"
#include "ui/shell/frmMain.h"

namespace jdx::ui {

TfrmFltValidate* actFltValidateOneExecute(TfrmMain& main, int tag) {
    TFilterPanel* panel = main.findChild<TFilterPanel*>();
    if (!panel || !panel->CollectFilters())
        return nullptr;
    auto* window = main.findChild<TfrmFltValidate*>("frmFltValidate");
    if (!window)
        window = new TfrmFltValidate(main.Workspace(), main.Hooks(), &main);
    window->SetRegistry(&panel->Registry());
    window->RunValidation(tag);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void InstallValidateCommands(TfrmMain& main) {
    for (const char* name :
         {"mnuFltValidate0", "mnuFltValidate1", "mnuFltValidate2", "mnuFltValidate3"})
        main.RegisterTaggedCommand(name, [&main](int tag) { actFltValidateOneExecute(main, tag); });
}

} // namespace jdx::ui
