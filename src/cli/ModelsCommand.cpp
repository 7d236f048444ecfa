// models: the model manager ("模型管家") — list, add a plan under a name, show a model's
// plan text, delete a model.
#include "cli/CliCommand.h"

#include "core/commands/ModelCommand.h"
#include "core/filters/FltModel.h"
#include "core/lottery/LotterySession.h"
#include "core/shell/ShareFunc.h"

#include <filesystem>
#include <optional>

namespace jdx::cli {
namespace {

constexpr const char* NoSuchModel = "对不起，指定的模型不存在！";
constexpr const char* PlanLoadFailed = "投注方案调出失败，请检查文件是否正确！";

struct TModelsArgs {
    std::string Name;
    std::string Plan;
    int Id = 0;
};

// The model of that RecID, if there is one.
std::optional<TFltModelRec> Find(int id) {
    for (const TFltModelRec& model : TFltModel::ListModels(Lottery()))
        if (model.RecID == id)
            return model;
    return std::nullopt;
}

int List() {
    for (const TFltModelRec& model : TFltModel::ListModels(Lottery()))
        PrintInfo(std::to_string(model.RecID) + "\t" + model.ModelName + "\t" + model.ModelTime);
    return 0;
}

int Add(const TModelsArgs& args) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(args.Plan, ec)) {
        PrintWarning(PlanLoadFailed);
        return 1;
    }
    const TModelResult result =
        TAddModelCommand::Execute(Lottery(), args.Name, TShareFunc::ReadTextFile(args.Plan));
    if (result.Outcome != TModelOutcome::Done) {
        PrintWarning(result.Message);
        return 1;
    }
    PrintInfo(result.Message);
    return 0;
}

int Show(int id) {
    if (!Find(id)) {
        PrintWarning(NoSuchModel);
        return 1;
    }
    PrintInfo(TFltModel::ReadModelText(Lottery(), id));
    return 0;
}

int Delete(int id) {
    const std::optional<TFltModelRec> model = Find(id);
    if (!model) {
        PrintWarning(NoSuchModel);
        return 1;
    }
    if (TShareFunc::Ask(DeleteModelQuestion(model->ModelName)) != TMsgButton::Yes)
        return 1;
    if (!TFltModel::DeleteModel(Lottery(), id)) {
        PrintWarning(ModelText::DeleteFailed);
        return 1;
    }
    return 0;
}

TCliRegistrar Models([](CLI::App& app, TCliAction& chosen) {
    static TModelsArgs args;
    auto* models = app.add_subcommand("models", "the filter model manager (\"模型管家\")");
    models->require_subcommand(1);
    models->add_subcommand("list", "RecID, ModelName and ModelTime of every model")
        ->callback([&chosen] { chosen = [] { return List(); }; });
    auto* add = models->add_subcommand("add", "\"加入模型管家\": store a plan under a name");
    add->add_option("NAME", args.Name, "model name")->required();
    add->add_option("--plan", args.Plan, "plan file")->required();
    add->callback([&chosen] { chosen = [] { return Add(args); }; });
    auto* show = models->add_subcommand("show", "print a model's plan text");
    show->add_option("ID", args.Id, "RecID")->required();
    show->callback([&chosen] { chosen = [] { return Show(args.Id); }; });
    auto* remove = models->add_subcommand("delete", "delete a model");
    remove->add_option("ID", args.Id, "RecID")->required();
    remove->callback([&chosen] { chosen = [] { return Delete(args.Id); }; });
});

} // namespace
} // namespace jdx::cli
