#pragma once
// Docks the filter panel into the main window: its tabs and footer, the commands "过滤",
// "清空过滤条件", "调出过滤设置" and "保存过滤设置", and the hooks into the ticket list.
#include <functional>

namespace jdx::ui {

class TfrmMain;
class TFilterPanel;

// takeSnapshot: the undo snapshot the run takes before it rewrites the store.
TFilterPanel* DockFilterPanel(TfrmMain& main, std::function<bool()> takeSnapshot);

} // namespace jdx::ui
