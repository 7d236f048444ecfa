#include "ui/stats/MediaStatCommands.h"

#include "ui/shell/frmMain.h"
#include "ui/stats/frmMTStat.h"

#include <QApplication>

namespace jdx::ui {

void ShowMediaStat(TWorkspace& workspace, QWidget* owner) {
    QWidget* parent = owner ? owner->window() : nullptr;
    // One window for the whole program, whoever opened it.
    TfrmMTStat* window = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* open = qobject_cast<TfrmMTStat*>(widget); open && !window)
            window = open;
    if (!window) {
        window = new TfrmMTStat(workspace, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void InstallMediaStatCommands(TfrmMain& main) {
    main.RegisterCommand("actMediaStat", [&main] { ShowMediaStat(main.Workspace(), &main); });
}

} // namespace jdx::ui
