#pragma once
// The statistics commands of the main window: the statistics window, the omission
// statistics window, the rebuild of the per-issue miss cache ("历史数据统计"), the ticket
// statistics dialogs and the assistants the number panels open.
#include <cstdint>
#include <utility>

class QWidget;

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

class TfrmMain;
class TResultListPanel;

// Asks, rebuilds the miss cache of the current lottery with the hourglass cursor and
// reports the end. False when the user declined or the rebuild stopped.
bool RunDataStatRebuild(TWorkspace& workspace);
// Opens the statistics window without blocking, or brings the open one to the front.
void ShowDataStat(TWorkspace& workspace, QWidget* owner);
// Ticket numbers (page - 1) * 1000 + row of the first and last selected rows; {0, 0}
// when nothing is selected.
std::pair<int64_t, int64_t> SelectedTicketRange(const TResultListPanel& list);
void InstallStatCommands(TfrmMain& main);

} // namespace jdx::ui
