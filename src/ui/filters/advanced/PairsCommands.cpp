#include "ui/filters/advanced/PairsCommands.h"

#include "ui/filters/advanced/frmValidate26.h"
#include "ui/shell/frmMain.h"

namespace jdx::ui {

void InstallPairsCommands(TfrmMain& main) {
    main.RegisterCommand("actSecondPrizeCheck", [&main] {
        TfrmValidate26 dialog(main.Workspace(), main.Hooks(),
                              {[&main] { main.RefreshResultList(); }}, &main);
        dialog.exec();
    });
}

} // namespace jdx::ui
