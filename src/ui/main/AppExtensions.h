#pragma once
// Where the subsystems join the main window: every UI library that adds panels, tabs or
// commands to the main window is installed here, since the shell library below them
// cannot know them.
namespace jdx::ui {

class TfrmMain;

void InstallExtensions(TfrmMain& main);

} // namespace jdx::ui
