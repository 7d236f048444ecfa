#include "ui/main/AppExtensions.h"

#include "core/lottery/CurLottery.h"
#include "core/lottery/LotterySession.h"
#include "ui/filters/BacktestCommands.h"
#include "ui/filters/BatchCommands.h"
#include "ui/filters/FilterDock.h"
#include "ui/filters/ValidateCommands.h"
#include "ui/filters/advanced/AdvancedEditors.h"
#include "ui/filters/advanced/PairsCommands.h"
#include "ui/filters/advanced/StatAssistants.h"
#include "ui/filters/advanced/frmSupFltBase.h"
#include "ui/filters/frmBatFltSet.h"
#include "ui/filters/frmDllFltManage.h"
#include "ui/lottery/ChipSelectMenu.h"
#include "ui/lottery/frmDownLoad.h"
#include "ui/lottery/frmLotteryData.h"
#include "ui/lottery/frmLotterySelect.h"
#include "ui/main/BetPanel.h"
#include "ui/main/MainCommands.h"
#include "ui/main/MediaHooks.h"
#include "ui/shell/frmMain.h"
#include "ui/stats/ShotQueryCommands.h"
#include "ui/stats/StatCommands.h"

namespace jdx::ui {
namespace {

void InstallLottery(TfrmMain& main) {
    auto* shortcuts = new TChipSelectMenu(
        [&main](const TLotteryInfo& info) { main.SwitchToLottery(info); }, &main);
    main.SetLotterySwitchMenu(shortcuts->Menu());
    main.RegisterCommand("actSelectLottery", [&main, shortcuts] {
        TfrmLotterySelect dialog(CurrentLottery().LotteryID, &main);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // The dialog may have added shortcuts even when it was cancelled.
        shortcuts->Rebuild();
        if (accepted && main.LoadLottery(dialog.SelectedLotteryID()))
            main.ApplyLottery();
    });
    // "开奖记录维护" and "历史媒体数据维护" open the draw data dialog on the page of their tag.
    for (const char* name : {"actDataBouns", "actDataBounsMedia"}) {
        main.RegisterTaggedCommand(name, [&main](int tag) {
            TfrmLotteryData dialog(tag, false, &main);
            QObject::connect(&dialog, &TfrmLotteryData::IssuesChanged, &main, [&main](int id) {
                if (id == CurrentLottery().LotteryID)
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
    auto* commands = new TMainCommands(main, new TBetPanel(main), filters);
    InstallBetCommands(*commands);
    InstallResultCommands(*commands);
    InstallPlanCommands(*commands);
    InstallPrintCommands(*commands);
    InstallBatchCommands(main, *filters);
    InstallMediaHooks(main, *filters);
}

} // namespace

void InstallExtensions(TfrmMain& main) {
    // The row buttons open the advanced filters' editors.
    RegisterAdvancedEditors();
    EditorAssistants().BatchAide = RunAideDialog;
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
