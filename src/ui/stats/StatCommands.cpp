#include "ui/stats/StatCommands.h"

#include "core/lottery/dmLotteryStat.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmMain.h"
#include "ui/stats/frmDataStat.h"
#include "ui/stats/frmFltAssistant.h"
#include "ui/stats/frmResultStat.h"
#include "ui/stats/frmStat.h"

#include <QApplication>
#include <QTableWidget>

#include <algorithm>
#include <utility>

namespace jdx::ui {

bool RunDataStatRebuild(TWorkspace& workspace) {
    if (workspace.Prompt().Ask(StatRebuildAskText) != TMsgButton::Yes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = false;
    std::string failure;
    try {
        TdmLotteryStat stat(workspace);
        done = stat.RebuildStat(workspace.CurrentLottery().LotteryID, true);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    QApplication::restoreOverrideCursor();
    // A damaged draw has already been reported by the rebuild; only a finished run is
    // announced as done.
    if (!failure.empty())
        workspace.Prompt().ShowWarning("对不起，历史数据统计失败！\r\n" + failure);
    else if (done)
        workspace.Prompt().ShowInfo(StatRebuildDoneText);
    return done;
}

void ShowDataStat(TWorkspace& workspace, QWidget* owner) {
    auto* window = owner ? owner->findChild<TfrmDataStat*>("frmDataStat") : nullptr;
    if (!window) {
        window = new TfrmDataStat(workspace, owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

std::pair<int64_t, int64_t> SelectedTicketRange(const TResultListPanel& list) {
    const auto ranges = list.List()->selectedRanges();
    if (ranges.isEmpty() || list.IsEmptyList())
        return {0, 0};
    // Separate selections collapse into one span: rows 2-3 and 7-8 give 2 to 8, including the
    // unselected rows between them.
    int top = ranges.first().topRow(), bottom = ranges.first().bottomRow();
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
    }
    // A page below 1 counts as page 1. With 1000 tickets per page, rows 4 to 9 of page 3 give base
    // 2000 and the pair 2005, 2010.
    const int64_t base = static_cast<int64_t>(std::max(list.CurrentPage(), 1) - 1) * StorePageSize;
    return {base + top + 1, base + bottom + 1};
}

void InstallStatCommands(TfrmMain& main) {
    main.RegisterCommand("actDataStat", [&main] { RunDataStatRebuild(main.Workspace()); });
    main.RegisterCommand("actDataStatView",
                         [&main] { ShowKJStat(main.Workspace(), main.Hooks(), &main); });
    main.RegisterCommand("actDataMissStat", [&main] { ShowDataStat(main.Workspace(), &main); });
    main.RegisterCommand("actResultStat", [&main] {
        const auto [first, last] = main.ResultList() ? SelectedTicketRange(*main.ResultList())
                                                     : std::pair<int64_t, int64_t>{0, 0};
        TfrmResultStat dialog(main.Workspace(), main.Hooks(), first, last, &main);
        dialog.exec();
    });
    main.RegisterCommand("actResultStat2", [&main] {
        TfrmResultStat2 dialog(main.Workspace(), main.Hooks(), &main);
        // Modal from the start: exec() of a dialog already shown would not block the window.
        dialog.setModal(true);
        dialog.show();
        dialog.Refresh();
        dialog.exec();
    });
    main.RegisterCommand("actStatSet", [&main] {
        TfrmStatSet dialog(main.Workspace(), &main);
        dialog.exec();
    });
    // The number panels' chart entries and the smart pick's "历史命中".
    main.Hooks().FilterAssistant = [&main](const QString& name, const QString& item, int help) {
        TfrmFltAssistant::OpenFilterAssistant(
            main.Workspace(), main.Hooks(),
            QApplication::activeWindow() ? QApplication::activeWindow() : &main, name, item, help);
    };
    main.Hooks().BetAssistant = [&main](const QString& name, const QString& item) {
        TfrmFltAssistant::OpenBetAssistant(
            main.Workspace(), main.Hooks(),
            QApplication::activeWindow() ? QApplication::activeWindow() : &main, name, item);
    };
}

} // namespace jdx::ui
