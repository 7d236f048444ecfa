#pragma once
// The media statistics command of the main window ("历史媒体数据统计") and the windows the
// media filter editors open through their hooks.
class QWidget;

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

class TfrmMain;

// Opens the media statistics window without blocking, or brings the open one to the front.
void ShowMediaStat(TWorkspace& workspace, QWidget* owner);
void InstallMediaStatCommands(TfrmMain& main);

} // namespace jdx::ui
