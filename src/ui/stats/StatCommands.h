#pragma once
// The statistics commands of the main window: the omission statistics window and the
// rebuild of the per-issue miss cache ("历史数据统计").
class QWidget;

namespace jdx::ui {

class TfrmMain;

// Asks, rebuilds the miss cache of the current lottery with the hourglass cursor and
// reports the end. False when the user declined or the rebuild stopped.
bool RunDataStatRebuild();
// Opens the statistics window without blocking, or brings the open one to the front.
void ShowDataStat(QWidget* owner);
void InstallStatCommands(TfrmMain& main);

} // namespace jdx::ui
