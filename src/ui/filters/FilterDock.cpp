#include "ui/filters/FilterDock.h"

#include "core/lottery/CurLottery.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/FilterPanel.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmMain.h"

#include <QAction>

namespace jdx::ui {

TFilterPanel* DockFilterPanel(TfrmMain& main) {
    auto* panel = new TFilterPanel(main.FilterTabs(), main.FilterFooter(), &main);
    TfrmMain* window = &main;
    panel->ReloadList = [window] { window->RefreshResultList(); };
    panel->UndoAvailable = [window] {
        if (QAction* undo = window->Action("actUnDo"))
            undo->setEnabled(true);
    };
    panel->SettingsChanged = [] { TWorkspace::Current().ProjectModified = true; };
    panel->SettingsCleared = [] { TWorkspace::Current().ProjectModified = false; };
    QObject::connect(window, &TfrmMain::lotteryApplied, panel, &TFilterPanel::ApplyLottery);
    panel->ApplyLottery();
    main.RegisterCommand("actFilter", [panel] { panel->actFilterExecute(); });
    main.RegisterCommand("N48", [panel] { panel->ClearFilterConditions(); });
    // "调出过滤设置" opens the file chosen, one in the recent list or one dropped alike.
    static constexpr const char* LoadCommand = "actFileLoadFltSet";
    main.RegisterCommand(LoadCommand, [window] {
        const QString file = TFilterPanel::ChooseFilterSettingFile(window);
        if (!file.isEmpty())
            window->OpenFile(LoadCommand, file);
    });
    main.RegisterFileOpener(LoadCommand, [panel, window](const QString& file) {
        if (panel->LoadFilterSettings(file))
            window->NoteRecentFile(LoadCommand, file);
    });
    main.RegisterCommand("actFileSaveFltSet", [panel, window] {
        const QString name =
            QString::fromStdString(CurrentIssue() + CurrentLottery().LotteryName) + "过滤方案";
        const QString file = panel->actFileSaveFltSetExecute(window, name);
        if (!file.isEmpty())
            window->NoteRecentFile(LoadCommand, file);
    });
    return panel;
}

} // namespace jdx::ui
