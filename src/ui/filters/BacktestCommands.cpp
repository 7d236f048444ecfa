#include "ui/filters/BacktestCommands.h"

#include "ui/filters/frmBacktest.h"
#include "ui/shell/frmMain.h"

namespace jdx::ui {

void InstallBacktestCommands(TfrmMain& main) {
    main.RegisterCommand("actBacktest", [&main] {
        TfrmBacktest dialog(main.Workspace(), main.Hooks(), &main);
        dialog.exec();
    });
}

} // namespace jdx::ui
