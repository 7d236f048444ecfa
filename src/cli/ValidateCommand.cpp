// validate: "过滤校验" of the filters of a plan or filter-setting file against one ticket,
// the store, the removed tickets or the draws of a range of issues.
#include "cli/CommandList.h"
#include "cli/ScriptOutput.h"
#include "cli/StreamFile.h"
#include "cli/UsageText.h"

#include "core/commands/ValidateCommand.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FltCheckReport.h"
#include "core/filters/FltProjectSet.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace jdx::cli {
namespace {

// One field of a row: a line break inside it (CR LF, CR or LF) and a tab are one blank each,
// so that every row is one line of tab-separated fields.
std::string Field(std::string text) {
    text = ReplaceAll(std::move(text), "\r\n", " ");
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return text;
}

void PrintRows(const std::string& ticket, const TDebugResult& result) {
    const std::string head = Field(ticket) + "\t" + Field(result.FilterName) + "\t";
    if (result.Items.empty()) {
        PrintInfo(head + "INFO\t" + Field(result.Info));
        return;
    }
    const std::string window = "\t" + Field(ReplaceAll(result.Remark, "<br>", " ")) + "\t" +
                               std::to_string(result.ErrCount) + "\t" +
                               std::to_string(result.SupErrCount) + "\t" +
                               std::to_string(result.Killed);
    for (const TOneDebugResult& item : result.Items)
        PrintInfo(head + Field(item.Cond) + "\t" + Field(item.Value) + "\t" +
                  FailedWord(item.Failed) + window);
}

// --efficiency: one line per filter, or the document of --json.
void PrintEfficiency(const TValidateArgs& args, const TValidateResult& result) {
    if (!args.Json) {
        PrintHeader(args.Header, {"filterName", "winnersRemoved", "draws", "storeShare"});
        for (const TFilterEfficiency& row : result.Efficiency) {
            char share[32];
            std::snprintf(share, sizeof share, "%0.2f", row.StoreShare());
            PrintInfo(TabLine({row.FilterName, std::to_string(row.WinnersRemoved),
                               std::to_string(row.Draws), share}));
        }
        return;
    }
    TJsonWriter json(std::cout);
    json.Object().Key("plan").String(args.Plan).Key("from").String(args.History[0]);
    json.Key("to").String(args.History[1]).Key("report").String(result.Report.string());
    json.Key("filters").Array();
    for (const TFilterEfficiency& row : result.Efficiency)
        json.Object()
            .Key("filterName")
            .String(row.FilterName)
            .Key("winnersRemoved")
            .Int(row.WinnersRemoved)
            .Key("draws")
            .Int(row.Draws)
            .Key("storeShare")
            .Fixed(row.StoreShare())
            .Key("storeRemoved")
            .Int(row.StoreRemoved)
            .Key("storeTickets")
            .Int(row.StoreTickets)
            .End();
    json.End().End().Finish();
}

int RunValidate(TWorkspace& workspace, const TValidateArgs& args) {
    TFilterFactory registry(workspace, workspace.FilterClasses());
    try {
        if (!TFltProjectSet::HoldsPlan(args.Plan))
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
    }
    input.ShowAll = !args.FailedOnly;
    input.Efficiency = args.Efficiency;
    TStreamFile report(args.Out, TFileUse::Write, ".htm");
    if (const std::string refusal = report.Open(); !refusal.empty())
        return WarnAboutFile(refusal, report);
    input.Report = report.Path();
    // The header comes with the first row, so that a refusal prints nothing on stdout.
    bool header = args.Header;
    const auto printHeader = [&header] {
        PrintHeader(header, {"ticket", "filterName", "cond", "value", "mark", "remark", "errCount",
                             "supErrCount", "killed"});
        header = false;
    };
    if (args.Tsv && !args.Efficiency)
        input.OnResult = [&](const std::string& ticket, const TDebugResult& result) {
            printHeader();
            PrintRows(ticket, result);
        };
    TValidateCommand command(registry);
    command.Prompt = &workspace.Prompt();
    const TValidateResult result = command.Execute(input);
    if (result.Outcome == TValidateOutcome::Refused || result.Outcome == TValidateOutcome::Failed)
        return PrintRefusal(result.Message, result.Hint);
    if (args.Tsv && !args.Efficiency)
        printHeader(); // a report without rows
    if (const std::string failure = report.Deliver(); !failure.empty())
        return WarnAboutFile(failure, report);
    if (args.Efficiency)
        PrintEfficiency(args, result);
    else if (!args.Tsv && !report.IsStream())
        PrintInfo(result.Report.string());
    // The report went on without them: that is no full validation.
    if (!result.Unprepared.empty()) {
        PrintWarning(result.UnpreparedText());
        return 1;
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
    validate.add_flag("--failed-only", args.FailedOnly, "只列出没有通过的条件");
    validate.add_option("--out", args.Out, std::string(ReportFileHelp) + "；“-”为标准输出");
    auto* tsv = validate.add_flag("--tsv", args.Tsv, "逐行输出校验结果，以制表符分隔");
    auto* efficiency = validate.add_flag("--efficiency", args.Efficiency,
                                         "与 --history 同用：列出各过滤条件的过滤效率");
    efficiency->needs(history);
    AddJsonFlag(validate, args.Json, tsv)
        ->description("与 --efficiency 同用：输出一个 JSON 文档（键名见 docs/CLI.md）")
        ->needs(efficiency);
    AddHeaderFlag(validate, args.Header, {tsv, efficiency});
    FIssue.Add(validate);
    validate.callback([this] {
        if (FArgs.Ticket.empty() && !FArgs.Store && !FArgs.Removed && FArgs.History.empty())
            throw CLI::RequiredError("--ticket、--store、--removed 或 --history");
        // The report and the lines would both go to the standard output.
        if (FArgs.Out == StreamName && (FArgs.Tsv || FArgs.Efficiency))
            throw CLI::ExcludesError("--out -", FArgs.Tsv ? "--tsv" : "--efficiency");
    });
}

int TValidateCliCommand::Execute(TWorkspace& workspace) {
    if (const TCommandResult issue = FIssue.Apply(workspace); !issue.Ok())
        return Render(issue);
    return RunValidate(workspace, FArgs);
}

} // namespace jdx::cli
