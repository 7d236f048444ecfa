#pragma once
// The main window's batch filtering and model commands: "批量方案过滤", "批量批量方案过滤",
// "加入模型管家" and "模型管家".
#include <QString>

class QWidget;

#include <functional>

namespace jdx::ui {

class TFilterPanel;
class TfrmMain;

void InstallBatchCommands(TfrmMain& main, TFilterPanel& filters);

// The desktop's name box of "加入模型管家" (the application's hook TAppHooks::AskModelName):
// false when the user cancels.
bool AskModelNameWithQt(QWidget* owner, QString& name);

// "加入模型管家": the current plan stored as a new model (messages shown).
void AddModel(TfrmMain& main);
// "模型管家": opens the manager; a loaded model's filter part goes into the filter panel.
void OpenModelManager(TfrmMain& main, TFilterPanel& filters);

} // namespace jdx::ui
