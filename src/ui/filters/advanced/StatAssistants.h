#pragma once
// Connects the statistics assistants to the filter editors, the common filter and the main
// window's "总容错助手".
namespace jdx::ui {

class TfrmMain;
class TFilterPanel;

// The editors' attribute and error assistants.
void InstallEditorAssistants();
// The editors' assistants, the common filter's and "总容错助手".
void InstallFilterAssistants(TfrmMain& main, TFilterPanel& filters);

} // namespace jdx::ui
