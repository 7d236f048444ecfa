#pragma once
// The main window's command "二奖缩水校验(类似双色162)": the pairwise match selection dialog.
namespace jdx::ui {

class TfrmMain;

void InstallPairsCommands(TfrmMain& main);

} // namespace jdx::ui
