#pragma once
// Where the subsystems join the main window: every UI library that adds panels, tabs or
// commands to the main window is installed here, since the shell library below them
// cannot know them; and the one place the application's hooks (TAppHooks, the main
// window's Hooks()) are filled.
#include <string>
#include <vector>

namespace jdx::ui {

class TfrmMain;

void InstallExtensions(TfrmMain& main);

// The hooks InstallExtensions leaves empty because the window that serves them is not part
// of this build, by their names in TAppHooks::Unset.
std::vector<std::string> PendingHooks();

} // namespace jdx::ui
