// filter: "过滤" with the filter sections of a plan or filter-setting file, optionally after
// regenerating the store from the plan's bet ("原单处理"); plan show: a plan as loaded.
#include "cli/CliCommand.h"

#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/filters/UnDoList.h"
#include "core/shell/SystemOptions.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/LtcChip.h"

#include <filesystem>
#include <stdexcept>

namespace jdx::cli {
namespace {

constexpr const char* PlanLoadFailed = "投注方案调出失败，请检查文件是否正确！";

struct TFilterArgs {
    std::string Plan;
    bool Regenerate = false;
};

bool LoadFilters(TFilterFactory& registry, const std::string& plan, bool readOnly = false) {
    try {
        registry.LoadFromFile(plan, readOnly);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// "原单处理": the plan's bet run again into the store, with its own undo snapshot.
bool RegenerateBet(const std::string& plan) {
    TLtcChip chip;
    if (!chip.LoadSettings(plan) || !chip.CheckSettings()) {
        PrintWarning(chip.BetError.empty() ? FilterText::BetFailed : chip.BetError);
        return false;
    }
    TakeStoredSnapshot();
    if (chip.Execute() < 1) {
        PrintWarning(chip.BetError.empty() ? BetText::Failed : chip.BetError);
        return false;
    }
    return true;
}

int RunFilterCommand(const TFilterArgs& args) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(args.Plan, ec)) {
        PrintWarning(PlanLoadFailed);
        return 1;
    }
    TFilterFactory registry;
    TFilterRun run(registry);
    run.TakeSnapshot = [] { return TakeStoredSnapshot(); };
    TFilterCommand command;
    if (args.Regenerate)
        command.Regenerate = [&] { return RegenerateBet(args.Plan); };
    command.Collect = [&] { return LoadFilters(registry, args.Plan); };
    command.ListEmpty = [] { return TChipResult::TicketCountOf() == 0; };
    command.CountBefore = [] { return std::to_string(TChipResult::TicketCountOf()); };
    command.ShowMessage = false;
    const std::string message = command.Execute(run);
    if (run.Outcome() == TFilterOutcome::Done) {
        if (Settings().ReadBool(SysSection, "ShowFltInfo", true))
            PrintInfo(message);
        return 0;
    }
    // Refusals and a cancel go to stderr; a failed run has shown its warning already.
    if (!message.empty())
        PrintWarning(message);
    return 1;
}

std::string WindowText(const TFilterFactoryBase& registry) {
    return std::string(registry.TotalErrOn() ? "Y|" : "N|") +
           std::to_string(registry.TotalErrMin()) + "-" + std::to_string(registry.TotalErrMax());
}

int RunPlanShow(const std::string& plan) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(plan, ec)) {
        PrintWarning(PlanLoadFailed);
        return 1;
    }
    TLtcChip chip;
    if (!chip.LoadSettings(plan)) {
        PrintWarning(PlanLoadFailed);
        return 1;
    }
    const std::pair<const char*, std::string> bet[] = {
        {"彩票期号", chip.BetIssue},     {"投注复式", chip.Compound},
        {"投注方式", chip.Mode},         {"投注设置", chip.Setting},
        {"复式保留", chip.KeepMask},     {"投注类型", std::to_string(chip.BetType)},
        {"位势号码", chip.PositionText},
    };
    for (const auto& [key, value] : bet)
        PrintInfo(std::string("bet\t") + key + "\t" + value);
    TFilterFactory registry;
    if (!LoadFilters(registry, plan, true)) {
        PrintWarning(PlanLoadFailed);
        return 1;
    }
    for (int i = 0; i < registry.Count(); ++i) {
        const TFilter* filter = registry.Filters(i);
        std::string line = "filter\t" + filter->FName + "\t" + (filter->FInTotalErr ? "Y" : "N") +
                           "\t" + ToOneLine(filter->FCondition);
        if (const auto* comm = dynamic_cast<const TCommFilterBase*>(filter))
            line += "\t" + comm->FMayFail;
        PrintInfo(line);
    }
    PrintInfo("total\t" + WindowText(registry));
    return 0;
}

TCliRegistrar Filter([](CLI::App& app, TCliAction& chosen) {
    static TFilterArgs args;
    auto* filter =
        app.add_subcommand("filter", "\"过滤\" with the filters of a plan or filter-setting file");
    filter->add_option("--plan", args.Plan, "plan (.byp) or filter-setting file")->required();
    filter->add_flag("--regenerate", args.Regenerate, "run the plan's bet first (\"原单处理\")");
    filter->callback([&chosen] { chosen = [] { return RunFilterCommand(args); }; });

    static std::string planFile;
    auto* plan = app.add_subcommand("plan", "plan files");
    plan->require_subcommand(1);
    plan->add_subcommand("show", "the plan's bet settings and filters as loaded")
        ->callback([&chosen] { chosen = [] { return RunPlanShow(planFile); }; })
        ->add_option("FILE", planFile, "plan file")
        ->required();
});

} // namespace
} // namespace jdx::cli
