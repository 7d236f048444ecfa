#pragma once
// Connects the statistics assistants to the filter editors, the common filter and the main
// window's "总容错助手".
namespace jdx::ui {

class TfrmMain;
class TFilterPanel;

void InstallFilterAssistants(TfrmMain& main, TFilterPanel& filters);

} // namespace jdx::ui
