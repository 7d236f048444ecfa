#pragma once
// The validation commands of the main window: "历史开奖校验", "过滤前校验", "被滤除注校验"
// and "单注校验" open the one validation window on the filters of the filter panel.
namespace jdx::ui {

class TfrmMain;
class TfrmFltValidate;

// Collects the panel's filters, validates them in the mode of the tag and shows the window
// (created on first use, kept until the program ends). Answers the window.
TfrmFltValidate* actFltValidateOneExecute(TfrmMain& main, int tag);
void InstallValidateCommands(TfrmMain& main);

} // namespace jdx::ui
