#pragma once
// Installs the editor dialogs of the advanced filters in the hooks' table of filter editors,
// keyed by catalogue name; each opens on the workspace and the hooks given here. The
// application calls it once at start.
namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

struct TAppHooks;

void RegisterAdvancedEditors(TWorkspace& workspace, TAppHooks& hooks);

} // namespace jdx::ui
