// models: the model manager ("模型管家") — list, add a plan under a name, show a model's
// plan text, delete a model.
#include "cli/CommandList.h"

#include "core/commands/ModelCommand.h"
#include "core/filters/FltModel.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"

#include <filesystem>
#include <optional>

namespace jdx::cli {
namespace {

constexpr const char* NoSuchModel = "对不起，指定的模型不存在！";
constexpr const char* ListHint = "“jdx-cli models list”列出全部模型和它们的编号";
constexpr const char* PlanLoadFailed = "投注方案调出失败，请检查文件是否正确！";

// The model of that RecID, if there is one.
std::optional<TFltModelRec> Find(TWorkspace& workspace, int id) {
    for (const TFltModelRec& model : TFltModel::ListModels(workspace.Lottery()))
        if (model.RecID == id)
            return model;
    return std::nullopt;
}

int ListModels(TWorkspace& workspace) {
    for (const TFltModelRec& model : TFltModel::ListModels(workspace.Lottery()))
        PrintInfo(std::to_string(model.RecID) + "\t" + model.ModelName + "\t" + model.ModelTime);
    return 0;
}

int AddModel(TWorkspace& workspace, const TModelsArgs& args) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(args.Plan, ec))
        return WarnAboutFile(PlanLoadFailed, args.Plan);
    const TModelResult result =
        TAddModelCommand::Execute(workspace.Lottery(), args.Name,
                                  TShareFunc::ReadTextFile(args.Plan), workspace.Clock().Now());
    if (result.Outcome != TModelOutcome::Done)
        return PrintRefusal(result.Message);
    PrintInfo(result.Message);
    return 0;
}

int ShowModel(TWorkspace& workspace, int id) {
    if (!Find(workspace, id)) {
        return PrintRefusal(NoSuchModel, ListHint);
    }
    PrintInfo(TFltModel::ReadModelText(workspace.Lottery(), id));
    return 0;
}

int DeleteModel(TWorkspace& workspace, int id) {
    const std::optional<TFltModelRec> model = Find(workspace, id);
    if (!model) {
        return PrintRefusal(NoSuchModel, ListHint);
    }
    if (workspace.Prompt().Ask(DeleteModelQuestion(model->ModelName), TAskButtons::YesNo,
                               TMsgButton::Yes) != TMsgButton::Yes)
        return 1;
    if (!TFltModel::DeleteModel(workspace.Lottery(), id)) {
        PrintWarning(ModelText::DeleteFailed);
        return 1;
    }
    return 0;
}

} // namespace

TModelsCliCommand::TModelsCliCommand(TKind kind)
    : TCommand("models",
               kind == List   ? "list"
               : kind == Add  ? "add"
               : kind == Show ? "show"
                              : "delete",
               kind == List   ? "每个模型一行：编号、名称、时间"
               : kind == Add  ? "加入模型管家：以名称保存一个方案"
               : kind == Show ? "显示一个模型的方案内容"
                              : "删除一个模型"),
      FKind(kind) {}

void TModelsCliCommand::Configure(CLI::App& command) {
    // CLI11 keeps references to the FArgs fields and fills them while parsing, so Execute finds
    // the values there. Show and delete share the ID argument.
    switch (FKind) {
    case List:
        break;
    case Add:
        command.add_option("NAME", FArgs.Name, "模型名称")->required();
        command.add_option("--plan", FArgs.Plan, "要保存的方案文件")->required();
        break;
    case Show:
    case Delete:
        command.add_option("ID", FArgs.Id, "模型编号（models list 的第一列）")->required();
        break;
    }
}

int TModelsCliCommand::Execute(TWorkspace& workspace) {
    switch (FKind) {
    case List:
        return ListModels(workspace);
    case Add:
        return AddModel(workspace, FArgs);
    case Show:
        return ShowModel(workspace, FArgs.Id);
    case Delete:
        break;
    }
    return DeleteModel(workspace, FArgs.Id);
}

} // namespace jdx::cli
