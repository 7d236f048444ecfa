#pragma once
// Docks the filter panel into the main window: its tabs and footer, the commands "过滤",
// "清空过滤条件", "调出过滤设置" and "保存过滤设置", and the hooks into the ticket list.
#include <functional>

namespace jdx::ui {

class TfrmMain;
class TFilterPanel;

TFilterPanel* DockFilterPanel(TfrmMain& main);

} // namespace jdx::ui
