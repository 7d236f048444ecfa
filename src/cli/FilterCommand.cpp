// filter: "过滤" with the filter sections of a plan or filter-setting file, optionally after
// regenerating the store from the plan's bet ("原单处理"); plan show: a plan as loaded.
#include "cli/CommandList.h"

#include "core/commands/FilterCommand.h"
#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/filters/FltProjectSet.h"
#include "core/tickets/LtcChip.h"
#include "core/workspace/Workspace.h"

#include <filesystem>

namespace jdx::cli {
namespace {

// Gives for example "Y|0-2": the switch, then the lowest and highest total error count.
std::string WindowText(const TFilterFactoryBase& registry) {
    return std::string(registry.TotalErrOn() ? "Y|" : "N|") +
           std::to_string(registry.TotalErrMin()) + "-" + std::to_string(registry.TotalErrMax());
}

// False for a folder and for a missing path; the error_code overload makes a failed lookup false
// too instead of throwing.
bool IsFile(const std::string& plan) {
    std::error_code ec;
    return std::filesystem::is_regular_file(plan, ec);
}

} // namespace

void TFilterCliCommand::Configure(CLI::App& command) {
    command.add_option("--plan", FPlan, PlanOrFilterSettingHelp)->required();
    command.add_flag("--regenerate", FRegenerate, "原单处理：先按方案的投注设置重新投注");
    FIssue.Add(command);
}

int TFilterCliCommand::Execute(TWorkspace& workspace) {
    if (!IsFile(FPlan))
        return WarnAboutFile(MessageText(TMsg::BetPlanLoadFailed), FPlan);
    if (const TCommandResult issue = FIssue.Apply(workspace); !issue.Ok())
        return Render(issue);
    TFilterFactory registry(workspace, workspace.FilterClasses());
    TFilterRun run(registry);
    TLtcChip chip(workspace);
    TFilterCommand command;
    if (FRegenerate) {
        if (!chip.LoadSettings(FPlan))
            return WarnAboutFile(MessageText(TMsg::RegenerateSettingsError), FPlan);
        command.Regenerate = &chip;
    }
    command.Collect = [&] {
        registry.LoadFromFile(FPlan);
        return true;
    };
    const TCommandResult result = command.Execute(workspace, run);
    if (result.Ok())
        return Render(result);
    // Refusals and a cancel go to stderr whatever ShowFltInfo says; a failed filter run has
    // shown its warning already (it leaves the kind None), a failed bet of --regenerate not.
    if (MessageText(result).empty())
        return 1;
    if (result.Outcome != TOutcome::Failed)
        PrintRefusal(MessageText(result),
                     // The window asks whether to skip that filter; here --yes answers.
                     result.Hint.empty() ? ""
                                         : result.Hint + "\r\n“jdx-cli --yes filter …”"
                                                         "忽略设置错误的过滤条件，继续过滤");
    else if (result.Kind == TMsgKind::Warning)
        return WarnAboutFile(MessageText(result), FPlan);
    return 1;
}

void TPlanShowCommand::Configure(CLI::App& command) {
    command.add_option("FILE", FPlan, "投注方案文件（.byp）")->required();
}

int TPlanShowCommand::Execute(TWorkspace& workspace) {
    TLtcChip chip(workspace);
    if (!TFltProjectSet::HoldsPlan(FPlan) || !chip.LoadSettings(FPlan))
        return WarnAboutFile(MessageText(TMsg::BetPlanLoadFailed), FPlan);
    const std::pair<const char*, std::string> bet[] = {
        {"彩票期号", chip.BetIssue},     {"投注复式", chip.Compound},
        {"投注方式", chip.Mode},         {"投注设置", chip.Setting},
        {"复式保留", chip.KeepMask},     {"投注类型", std::to_string(chip.BetType)},
        {"位势号码", chip.PositionText},
    };
    for (const auto& [key, value] : bet)
        PrintInfo(std::string("bet\t") + key + "\t" + value);
    TFilterFactory registry(workspace, workspace.FilterClasses());
    registry.StoreLongConditions = false;
    try {
        registry.LoadFromFile(FPlan);
    } catch (const std::exception& error) {
        return WarnAboutFile(MessageText(TMsg::BetPlanLoadFailed) + "\r\n" + error.what(), FPlan);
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

} // namespace jdx::cli
