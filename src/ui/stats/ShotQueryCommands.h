#pragma once
// The prize check command of the main window ("中奖查询").
namespace jdx::ui {

class TfrmMain;

void InstallShotQueryCommands(TfrmMain& main);

} // namespace jdx::ui
