#include "ui/stats/StatCommands.h"

#include "core/lottery/LotterySession.h"
#include "core/lottery/dmLotteryStat.h"
#include "core/lottery/CurLottery.h"
#include "core/shell/ShareFunc.h"
#include "ui/shell/frmMain.h"
#include "ui/stats/frmDataStat.h"

#include <QApplication>

namespace jdx::ui {

bool RunDataStatRebuild() {
    if (TShareFunc::Ask(StatRebuildAskText) != TMsgButton::Yes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = false;
    std::string failure;
    try {
        TdmLotteryStat stat(Lottery());
        done = stat.RebuildStat(CurrentLottery().LotteryID, true);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    QApplication::restoreOverrideCursor();
    // A damaged draw has already been reported by the rebuild; only a finished run is
    // announced as done.
    if (!failure.empty())
        TShareFunc::ShowWarning("对不起，历史数据统计失败！\r\n" + failure);
    else if (done)
        TShareFunc::ShowInfo(StatRebuildDoneText);
    return done;
}

void ShowDataStat(QWidget* owner) {
    auto* window = owner ? owner->findChild<TfrmDataStat*>("frmDataStat") : nullptr;
    if (!window) {
        window = new TfrmDataStat(owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void InstallStatCommands(TfrmMain& main) {
    main.RegisterCommand("actDataStat", [] { RunDataStatRebuild(); });
    main.RegisterCommand("actDataStatView", [&main] { ShowDataStat(&main); });
}

} // namespace jdx::ui
