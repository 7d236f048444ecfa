// validate: "过滤校验" of the filters of a plan or filter-setting file against one ticket,
// the store, the removed tickets or the draws of a range of issues.
#include "cli/CommandList.h"
#include "cli/UsageText.h"

#include "core/commands/ValidateCommand.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FltCheckReport.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace jdx::cli {
namespace {

void PrintRows(const std::string& ticket, const TDebugResult& result) {
    if (result.Items.empty()) {
        PrintInfo(ticket + "\t" + result.FilterName + "\tINFO\t" +
                  ReplaceAll(ReplaceAll(result.Info, "\r\n", " "), "\n", " "));
        return;
    }
    const std::string window =
        "\t" + ReplaceAll(result.Remark, "<br>", " ") + "\t" + std::to_string(result.ErrCount) +
        "\t" + std::to_string(result.SupErrCount) + "\t" + std::to_string(result.Killed);
    for (const TOneDebugResult& item : result.Items)
        PrintInfo(ticket + "\t" + result.FilterName + "\t" + item.Cond + "\t" + item.Value + "\t" +
                  FailedWord(item.Failed) + window);
}

int RunValidate(TWorkspace& workspace, const TValidateArgs& args) {
    std::error_code ec;
    TFilterFactory registry(workspace, workspace.FilterClasses());
    try {
        if (!std::filesystem::is_regular_file(args.Plan, ec))
            throw std::runtime_error("no plan");
        registry.LoadFromFile(args.Plan);
    } catch (const std::exception&) {
        return WarnAboutFile(MessageText(TMsg::BetPlanLoadFailed), args.Plan);
    }
    TValidateInput input;
    if (!args.History.empty()) {
        input.Mode = TValidateMode::History;
        input.IssueFrom = args.History[0];
        input.IssueTo = args.History[1];
    } else if (args.Store) {
        input.Mode = TValidateMode::Store;
    } else if (args.Removed) {
        input.Mode = TValidateMode::Removed;
    } else {
        input.Ticket = args.Ticket;
        input.ShowAll = !args.FailedOnly;
    }
    input.Report = args.Out;
    if (args.Tsv && !args.Efficiency)
        input.OnResult = PrintRows;
    TValidateCommand command(registry);
    const TValidateResult result = command.Execute(input);
    if (result.Outcome == TValidateOutcome::Refused || result.Outcome == TValidateOutcome::Failed) {
        PrintWarning(result.Message);
        return 1;
    }
    if (args.Efficiency) {
        for (const TFilterEfficiency& row : result.Efficiency) {
            char share[32];
            std::snprintf(share, sizeof share, "%0.2f", row.StoreShare());
            PrintInfo(row.FilterName + "\t" + std::to_string(row.WinnersRemoved) + "\t" +
                      std::to_string(row.Draws) + "\t" + share);
        }
    } else if (!args.Tsv) {
        PrintInfo(result.Report.string());
    }
    return 0;
}

} // namespace

void TValidateCliCommand::Configure(CLI::App& validate) {
    TValidateArgs& args = FArgs;
    validate.add_option("--plan", args.Plan, PlanOrFilterSettingHelp)->required();
    auto* ticket = validate.add_option("--ticket", args.Ticket, "单注校验：校验这一注号码");
    auto* store = validate.add_flag("--store", args.Store, "过滤前校验：校验投注结果");
    auto* removed = validate.add_flag("--removed", args.Removed, "被滤除注校验：校验被滤除的注");
    auto* history = validate.add_option("--history", args.History,
                                        "历史开奖校验：校验 FROM 到 TO 各期（含这两期）的开奖号码");
    history->expected(2)->type_name("FROM TO")->check(IssueArgument());
    for (CLI::Option* mode : {ticket, store, removed, history})
        for (CLI::Option* other : {ticket, store, removed, history})
            if (mode != other)
                mode->excludes(other);
    validate.add_flag("--failed-only", args.FailedOnly, "与 --ticket 同用：只列出没有通过的条件");
    validate.add_option("--out", args.Out, ReportFileHelp);
    validate.add_flag("--tsv", args.Tsv, "逐行输出校验结果，以制表符分隔");
    auto* efficiency = validate.add_flag("--efficiency", args.Efficiency,
                                         "与 --history 同用：列出各过滤条件的过滤效率");
    efficiency->needs(history);
    FIssue.Add(validate);
    validate.callback([this] {
        if (FArgs.Ticket.empty() && !FArgs.Store && !FArgs.Removed && FArgs.History.empty())
            throw CLI::RequiredError("--ticket、--store、--removed 或 --history");
    });
}

int TValidateCliCommand::Execute(TWorkspace& workspace) {
    if (const TCommandResult issue = FIssue.Apply(workspace); !issue.Ok())
        return Render(issue);
    return RunValidate(workspace, FArgs);
}

} // namespace jdx::cli
