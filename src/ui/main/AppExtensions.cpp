#include "ui/main/AppExtensions.h"

#include "core/workspace/Workspace.h"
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
#include "ui/tickets/fraChipCode.h"

#include <QApplication>
#include <QStringList>

namespace jdx::ui {
namespace {

// The history condition generator opens on these pages (TfrmHisCondFace's tabs).
int HisCondPage(const QString& name) {
    const QStringList pages = {"固定位置", "连续组合", "类型组合"};
    const auto page = pages.indexOf(name);
    return page < 0 ? 0 : static_cast<int>(page);
}

// The hooks the desktop serves and those of the dialogs every library may open.
void InstallDialogHooks(TfrmMain& main) {
    TWorkspace& workspace = main.Workspace();
    TAppHooks& hooks = main.Hooks();
    hooks.FileDialog = RunQtFileDialog;
    hooks.OpenFiles = OpenFilesWithQt;
    hooks.AskModelName = AskModelNameWithQt;
    hooks.PickDraw = [&workspace, &hooks](QWidget* owner) {
        TfrmLotteryData dialog(workspace, hooks, TfrmLotteryData::IssuePage, true, owner);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return QString::fromStdString(dialog.SelectedDraw());
    };
    hooks.FilterEditors.PluginDialogs.PickDraw = [&hooks] {
        return hooks.PickDraw(QApplication::activeWindow()).toStdString();
    };
    hooks.LineAssistants.HisCond =
        [&workspace, &hooks](QWidget* owner, IHisCond& cond, const QString& firstPage,
                             const QStringList& values, const QStringList& types) {
            return RunHisCondFace(workspace, hooks, owner, &cond, QString(), HisCondPage(firstPage),
                                  values.join(','), types.join(','), 0);
        };
    hooks.EditorAssistants.BatchAide = [&workspace, &hooks](QWidget* owner, TBatFltSet& set) {
        return RunAideDialog(workspace, hooks, owner, set);
    };
    // Slots whose windows are not part of this build stay empty (their buttons disabled,
    // PendingHooks lists them): LineAssistants.Filter, the statistics window's line
    // assistant; DownloadPlugin, the plug-in download from the data server.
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

// The bet panel, the filter panel and the commands that join them with the ticket store.
void InstallBetAndFilters(TfrmMain& main) {
    TFilterPanel* filters = DockFilterPanel(main);
    InstallFilterAssistants(main, *filters);
    auto* bet = new TBetPanel(main);
    main.Hooks().LineAssistants.BetNumbers = [bet] { return bet->ChipCode()->GetSelected(); };
    // "投注助手": the smart pick of the number panel, whose "历史命中" charts the pick method.
    main.RegisterCommand("actChipAssistant", [bet] { bet->ChipCode()->SmartNumbers(); });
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
    return {"DownloadPlugin", "LineAssistants.Filter"};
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
    InstallShotQueryCommands(main);
}

} // namespace jdx::ui
