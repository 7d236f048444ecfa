#pragma once
// The menu command "历史回测" of the filter menu.
namespace jdx::ui {

class TfrmMain;

void InstallBacktestCommands(TfrmMain& main);

} // namespace jdx::ui
