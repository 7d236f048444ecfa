#pragma once
// Installs the editor dialogs of the advanced filters as the Edit openers of their
// catalogue names. The main window calls it once at start.
namespace jdx::ui {

void RegisterAdvancedEditors();

} // namespace jdx::ui
