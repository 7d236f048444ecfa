#include "ui/filters/BatchCommands.h"

#include "core/commands/ModelCommand.h"
#include "core/filters/FltModel.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/FilterPanel.h"
#include "ui/filters/frmBatBatFlt.h"
#include "ui/filters/frmBatchFlt.h"
#include "ui/filters/frmFltModel.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/frmMain.h"

#include <QAction>
#include <QInputDialog>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace jdx::ui {
namespace {

std::filesystem::path ModelFile(const TShellSession& session) {
    return session.AppPath(ModelText::TempFile);
}

TBatchHooks BatchHooks(TFilterPanel& filters) {
    return {[&filters] {
        if (filters.ReloadList)
            filters.ReloadList();
        if (filters.UndoAvailable)
            filters.UndoAvailable();
    }};
}

} // namespace

bool AskModelNameWithQt(QWidget* owner, QString& name) {
    bool ok = false;
    name = QInputDialog::getText(owner, "加入模型管家", "请输入新模型的名称：          ",
                                 QLineEdit::Normal, QString(), &ok);
    return ok;
}

void AddModel(TfrmMain& main) {
    TWorkspace& workspace = main.Workspace();
    const auto& ask = main.Hooks().AskModelName;
    QString name;
    if (!ask || !ask(&main, name))
        return;
    const std::filesystem::path file = ModelFile(workspace);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // The plan is written by the window's own plan save, as at exit.
    emit main.autoSaveProject(QString::fromStdString(file.string()));
    const std::string text =
        std::filesystem::exists(file, ec) ? TShareFunc::ReadTextFile(file) : std::string();
    const TModelResult result = TAddModelCommand::Execute(workspace.Lottery(), name.toStdString(),
                                                          text, workspace.Clock().Now());
    if (result.Outcome == TModelOutcome::Done)
        workspace.Prompt().ShowInfo(result.Message);
    else
        workspace.Prompt().ShowWarning(result.Message);
}

void OpenModelManager(TfrmMain& main, TFilterPanel& filters) {
    TWorkspace& workspace = main.Workspace();
    TfrmFltModel manager(workspace, &main);
    if (manager.exec() != QDialog::Accepted)
        return;
    const std::string text = TFltModel::ReadModelText(workspace.Lottery(), manager.SelectedID());
    if (!TShareFunc::WriteTextFile(ModelFile(workspace), text))
        return;
    filters.LoadFilterSettings(QString::fromStdString(ModelFile(workspace).string()));
}

void InstallBatchCommands(TfrmMain& main, TFilterPanel& filters) {
    main.RegisterCommand("actBatchFilter", [&main, &filters] {
        TfrmBatchFlt dialog(main.Workspace(), main.Hooks(), BatchHooks(filters), &main);
        dialog.exec();
    });
    // A plan list dropped on the window joins the batch dialog's list (after the list kept
    // from last time, which the dialog loads as it opens).
    main.RegisterFileDrop({BatchListExt}, [&main, &filters](const QString& file) {
        TfrmBatchFlt dialog(main.Workspace(), main.Hooks(), BatchHooks(filters), &main);
        QTimer::singleShot(0, &dialog, [&dialog, file] { dialog.AppendList(file); });
        dialog.exec();
    });
    main.RegisterCommand("actBatchBatchFilter", [&main, &filters] {
        TfrmBatBatFlt dialog(main.Workspace(), main.Hooks(), BatchHooks(filters), &main);
        dialog.exec();
    });
    // The footer buttons and the filter menu's entries of the same names run one command.
    main.RegisterCommand("RzBitBtn2", [&main] { AddModel(main); });
    main.RegisterCommand("RzBitBtn7", [&main, &filters] { OpenModelManager(main, filters); });
    for (const char* name : {"RzBitBtn2", "RzBitBtn7"})
        if (auto* button = main.findChild<QPushButton*>(name)) {
            QAction* command = main.Action(name);
            QObject::connect(button, &QPushButton::clicked, command, &QAction::trigger);
        }
}

} // namespace jdx::ui
