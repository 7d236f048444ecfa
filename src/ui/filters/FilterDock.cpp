#include "ui/filters/FilterDock.h"

#include "core/workspace/Workspace.h"
#include "ui/filters/FilterPanel.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmMain.h"

#include <QAction>

namespace jdx::ui {

TFilterPanel* DockFilterPanel(TfrmMain& main) {
    auto* panel = new TFilterPanel(main.Workspace(), main.Hooks(), main.FilterTabs(),
                                   main.FilterFooter(), &main);
    TfrmMain* window = &main;
    panel->ReloadList = [window] { window->RefreshResultList(); };
    panel->UndoAvailable = [window] {
        if (QAction* undo = window->Action("actUnDo"))
            undo->setEnabled(true);
    };
    TWorkspace& workspace = main.Workspace();
    panel->SettingsChanged = [&workspace] { workspace.ProjectModified = true; };
    panel->SettingsCleared = [&workspace] { workspace.ProjectModified = false; };
    QObject::connect(window, &TfrmMain::lotteryApplied, panel, &TFilterPanel::ApplyLottery);
    panel->ApplyLottery();
    main.RegisterCommand("actFilter", [panel] { panel->actFilterExecute(); });
    main.RegisterCommand("N48", [panel] { panel->ClearFilterConditions(); });
    // "调出过滤设置" opens the file chosen, one in the recent list or one dropped alike.
    static constexpr const char* LoadCommand = "actFileLoadFltSet";
    main.RegisterCommand(LoadCommand, [panel, window] {
        const QString file = panel->ChooseFilterSettingFile(window);
        if (!file.isEmpty())
            window->OpenFile(LoadCommand, file);
    });
    main.RegisterFileOpener(LoadCommand, [panel, window](const QString& file) {
        if (panel->LoadFilterSettings(file))
            window->NoteRecentFile(LoadCommand, file);
    });
    main.RegisterCommand("actFileSaveFltSet", [panel, window, &workspace] {
        const QString name = QString::fromStdString(workspace.CurrentIssue() +
                                                    workspace.CurrentLottery().LotteryName) +
                             "过滤方案";
        const QString file = panel->actFileSaveFltSetExecute(window, name);
        if (!file.isEmpty())
            window->NoteRecentFile(LoadCommand, file);
    });
    return panel;
}

} // namespace jdx::ui
