#include "ui/main/AppExtensions.h"

#include "core/workspace/Workspace.h"
#include "ui/filters/BacktestCommands.h"
#include "ui/filters/BatchCommands.h"
#include "ui/filters/FilterDock.h"
#include "ui/filters/ValidateCommands.h"
#include "ui/filters/advanced/AdvancedEditors.h"
#include "ui/filters/advanced/PairsCommands.h"
#include "ui/filters/advanced/StatAssistants.h"
#include "ui/filters/advanced/frmHisCondBase.h"
#include "ui/filters/frmBaseBatchFlt.h"
#include "ui/filters/frmBatFltSet.h"
#include "ui/filters/frmDllFltManage.h"
#include "ui/filters/frmFltBase.h"
#include "ui/lottery/ChipSelectMenu.h"
#include "ui/lottery/frmDownLoad.h"
#include "ui/lottery/frmLotteryData.h"
#include "ui/lottery/frmLotterySelect.h"
#include "ui/main/BetPanel.h"
#include "ui/main/MainCommands.h"
#include "ui/main/MediaHooks.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/frmMain.h"
#include "ui/stats/ShotQueryCommands.h"
#include "ui/stats/StatCommands.h"
#include "ui/stats/frmFltAssistant.h"

#include <QApplication>
#include <QStringList>

namespace jdx::ui {
namespace {

// The draw-history list in selection mode: the chosen draw ("ResultA1 + ResultA2"), empty
// when the user cancelled. The editors' simulation pages and the plug-ins pick from it.
QString PickDrawFromHistory(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner) {
    TfrmLotteryData dialog(workspace, hooks, TfrmLotteryData::IssuePage, true, owner);
    return dialog.exec() == QDialog::Accepted ? QString::fromStdString(dialog.SelectedDraw())
                                              : QString();
}

// The hooks the desktop serves and those of the dialogs every library may open.
void InstallDialogHooks(TfrmMain& main) {
    TWorkspace& workspace = main.Workspace();
    TAppHooks& hooks = main.Hooks();
    hooks.FileDialog = RunQtFileDialog;
    hooks.OpenFiles = OpenFilesWithQt;
    hooks.AskModelName = AskModelNameWithQt;
    hooks.PickDraw = [&workspace, &hooks](QWidget* owner) {
        return PickDrawFromHistory(workspace, hooks, owner);
    };
    // A plug-in gets the basic numbers only.
    hooks.FilterEditors.PluginDialogs.PickDraw = [&hooks] {
        return hooks.PickDraw(QApplication::activeWindow()).section(" +", 0, 0).toStdString();
    };
    hooks.EditorAssistants.BatchAide = [&workspace, &hooks](QWidget* owner, TBatFltSet& set) {
        return RunAideDialog(workspace, hooks, owner, set);
    };
    // The one slot whose service is not part of this build stays empty (PendingHooks):
    // DownloadPlugin, the plug-in download from the data server.
}

void InstallLottery(TfrmMain& main) {
    auto* shortcuts = new TChipSelectMenu(
        main.Workspace(), [&main](const TLotteryInfo& info) { main.SwitchToLottery(info); }, &main);
    main.SetLotterySwitchMenu(shortcuts->Menu());
    main.RegisterCommand("actSelectLottery", [&main, shortcuts] {
        TfrmLotterySelect dialog(main.Workspace(), main.Workspace().CurrentLottery().LotteryID,
                                 &main);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // The dialog may have added shortcuts even when it was cancelled.
        shortcuts->Rebuild();
        if (accepted && main.LoadLottery(dialog.SelectedLotteryID()))
            main.ApplyLottery();
    });
    // "开奖记录维护" and "历史媒体数据维护" open the draw data dialog on the page of their tag.
    for (const char* name : {"actDataBouns", "actDataBounsMedia"}) {
        main.RegisterTaggedCommand(name, [&main](int tag) {
            TfrmLotteryData dialog(main.Workspace(), main.Hooks(), tag, false, &main);
            QObject::connect(&dialog, &TfrmLotteryData::IssuesChanged, &main, [&main](int id) {
                if (id == main.Workspace().CurrentLottery().LotteryID)
                    main.ApplyLottery();
            });
            dialog.exec();
        });
    }
}

// The filter assistant on an editor's selected line through its source (IHelp: a chart of
// the line's value, IHtml: the match table); the accepted range goes back, as a window
// data-copy would, to the editor of that caption.
template <class Source>
auto LineAssistant(TWorkspace& workspace, const TAppHooks& hooks,
                   QString (*open)(TWorkspace&, const TAppHooks&, QWidget*, Source&, const QString&,
                                   const QString&, int)) {
    return [&workspace, &hooks, open](QWidget* owner, Source& source, const QString& title,
                                      const QString& line, int helpContext) {
        const QString range = open(workspace, hooks, owner, source, title, line, helpContext);
        if (!range.isEmpty())
            TfrmFltBase::SendRange(title, range);
    };
}

// What the line editors reach outside themselves: the filter assistant, the history
// condition generator and the numbers chosen in the bet panel.
void InstallLineAssistants(TfrmMain& main, const TBetPanel& bet) {
    TWorkspace& workspace = main.Workspace();
    TAppHooks& hooks = main.Hooks();
    TLineAssistants& assistants = hooks.LineAssistants;
    assistants.Filter =
        LineAssistant<IHelp>(workspace, hooks, &TfrmFltAssistant::OpenLineAssistant);
    assistants.Match =
        LineAssistant<IHtml>(workspace, hooks, &TfrmFltAssistant::OpenMatchAssistant);
    assistants.HisCond = [&workspace, &hooks](QWidget* owner, IHisCond& cond,
                                              const QString& firstPage, const QStringList& values,
                                              const QStringList& types) {
        const auto* editor = qobject_cast<const TfrmFltBase*>(owner);
        return RunHisCondFace(workspace, hooks, owner, &cond, QString(),
                              HisCondPageIndex(firstPage), values.join(','), types.join(','),
                              editor ? editor->HelpContext : 0);
    };
    // The panel's compound as the row button collected it before the editor opened.
    assistants.BetNumbers = [&bet] { return bet.CurrentCompound(); };
}

// The bet panel, the filter panel and the commands that join them with the ticket store.
void InstallBetAndFilters(TfrmMain& main) {
    TFilterPanel* filters = DockFilterPanel(main);
    InstallFilterAssistants(main, *filters);
    auto* bet = new TBetPanel(main);
    InstallLineAssistants(main, *bet);
    auto* commands = new TMainCommands(main, bet, filters);
    InstallBetCommands(*commands);
    InstallResultCommands(*commands);
    InstallPlanCommands(*commands);
    InstallPrintCommands(*commands);
    InstallBatchCommands(main, *filters);
    InstallMediaHooks(main, *filters);
}

} // namespace

std::vector<std::string> PendingHooks() {
    return {"DownloadPlugin"};
}

void InstallExtensions(TfrmMain& main) {
    InstallDialogHooks(main);
    // The row buttons open the advanced filters' editors.
    RegisterAdvancedEditors(main.Workspace(), main.Hooks());
    InstallLottery(main);
    InstallBetAndFilters(main);
    InstallStatCommands(main);
    InstallPluginManager(main);
    InstallDataDownloadCommands(main);
    InstallPairsCommands(main);
    InstallValidateCommands(main);
    InstallBacktestCommands(main);
    InstallShotQueryCommands(main);
}

} // namespace jdx::ui
