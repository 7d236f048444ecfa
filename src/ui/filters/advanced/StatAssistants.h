#pragma once
// Connects the statistics assistants to the filter editors, the common filter and the main
// window's "总容错助手".
namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

struct TAppHooks;
class TfrmMain;
class TFilterPanel;

// The editors' attribute and error assistants (the common filter's rows use the attribute
// assistant too).
void InstallEditorAssistants(TWorkspace& workspace, TAppHooks& hooks);
// The editors' assistants and "总容错助手".
void InstallFilterAssistants(TfrmMain& main, TFilterPanel& filters);

} // namespace jdx::ui
