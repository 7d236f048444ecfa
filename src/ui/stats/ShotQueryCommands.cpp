#include "ui/stats/ShotQueryCommands.h"

#include "ui/shell/frmMain.h"
#include "ui/stats/frmShotQuery.h"

namespace jdx::ui {

void InstallShotQueryCommands(TfrmMain& main) {
    main.RegisterCommand("actQueryWinResult", [&main] {
        TfrmShotQuery dialog(main.Workspace(), main.Hooks(), &main);
        dialog.exec();
    });
}

} // namespace jdx::ui
