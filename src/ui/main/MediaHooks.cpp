#include "ui/main/MediaHooks.h"

#include "core/commands/FilterCommand.h"
#include "core/workspace/Workspace.h"

#include "core/filters/advanced/SupMTFilter.h"
#include "ui/filters/FilterPanel.h"
#include "ui/main/frmChipEdit.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/frmMain.h"
#include "ui/stats/MediaStatCommands.h"

#include <QApplication>

namespace jdx::ui {

void InstallMediaHooks(TfrmMain& main, TFilterPanel& filters) {
    InstallMediaStatCommands(main);
    TWorkspace& workspace = main.Workspace();
    TMediaEditorHooks& hooks = main.Hooks().Media;
    hooks.EditTicket = [&main](QWidget* owner, QString& compound) {
        TfrmChipEdit dialog(main.Workspace(), main.Hooks(), owner);
        return dialog.Execute(compound);
    };
    hooks.ShowMediaStat = [&workspace](QWidget* owner) { ShowMediaStat(workspace, owner); };
    // The batch replaces the registry's filters; the panel's next filter command collects
    // its own rows again.
    hooks.RunBatch = [&filters, &workspace](const QStringList& files, bool totalOn, int minimum,
                                            int maximum) {
        TFilterCommand command;
        command.Collect = [&] {
            TFilterFactory& registry = filters.Registry();
            registry.Clear();
            for (const QString& file : files) {
                auto filter = std::make_unique<TSupMTFilter>(workspace);
                filter->FCondition = file.toStdString();
                filter->FInTotalErr = true;
                registry.Add(std::move(filter));
            }
            registry.SetTotalErr(totalOn, totalOn ? minimum : 0, totalOn ? maximum : 0);
            return true;
        };
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const TCommandResult result = command.Execute(workspace, filters.Run());
        QApplication::restoreOverrideCursor();
        if (result.Outcome != TOutcome::Failed && filters.ReloadList)
            filters.ReloadList();
        return QString::fromStdString(MessageText(result));
    };
}

} // namespace jdx::ui
