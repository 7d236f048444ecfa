#pragma once
// Gives the media filter editors the windows of the assembled program: the ticket edit
// dialog, the media statistics window and the filter run of the filter panel.
namespace jdx::ui {

class TFilterPanel;
class TfrmMain;

void InstallMediaHooks(TfrmMain& main, TFilterPanel& filters);

} // namespace jdx::ui
