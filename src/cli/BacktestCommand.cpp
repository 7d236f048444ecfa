// backtest: "历史回测" of a plan over a range of issues, printed one line per issue and a
// summary, as tab-separated lines (--tsv) or as one JSON document (--json).
#include "cli/CommandList.h"
#include "cli/JsonText.h"
#include "cli/UsageText.h"

#include "core/commands/BacktestCommand.h"
#include "core/workspace/Workspace.h"

#include <cstdio>

namespace jdx::cli {
namespace {

std::string Line(const TBacktestResult& result, const TBacktestRow& row) {
    const std::string winners = BacktestWinnersText(result, row);
    return row.Issue + "  " + row.DrawCode + "  " + std::to_string(row.Tickets) + " 注  投入 " +
           YuanText(row.Cost) + "  中奖 " + YuanText(row.Won) + "  累计 " + YuanText(row.Balance) +
           (winners.empty() ? "" : "  " + winners);
}

std::string TsvLine(const TBacktestResult& result, const TBacktestRow& row) {
    return row.Issue + "\t" + std::to_string(row.Tickets) + "\t" + YuanText(row.Cost) + "\t" +
           YuanText(row.Won) + "\t" + YuanText(row.Balance) + "\t" +
           BacktestWinnersText(result, row);
}

// {"一等奖": 0, ...} in the order of the levels.
std::string JsonWinners(const TBacktestResult& result, const std::vector<int64_t>& winners) {
    std::string json = "{";
    for (size_t l = 0; l < result.Levels.size(); ++l)
        json += (l == 0 ? "" : ", ") + JsonString(result.Levels[l]) + ": " +
                std::to_string(l < winners.size() ? winners[l] : 0);
    return json + "}";
}

std::string JsonIssueOrNull(const std::string& issue) {
    return issue.empty() ? "null" : JsonString(issue);
}

std::string Json(const TWorkspace& workspace, const TBacktestResult& result,
                 const std::string& plan, const std::string& from, const std::string& to) {
    const TBacktestSummary& s = result.Summary;
    std::string json =
        "{\n  \"lottery\": {\"id\": " + std::to_string(workspace.CurrentLottery().LotteryID) +
        ", \"name\": " + JsonString(workspace.CurrentLottery().LotteryName) + "},\n";
    json += "  \"plan\": " + JsonString(plan) + ",\n  \"from\": " + JsonString(from) +
            ",\n  \"to\": " + JsonString(to) + ",\n  \"price\": " + YuanText(result.Price) +
            ",\n  \"fromStore\": " + (result.FromStore ? "true" : "false") + ",\n  \"levels\": [";
    for (size_t l = 0; l < result.Levels.size(); ++l)
        json += (l == 0 ? "" : ", ") + JsonString(result.Levels[l]);
    json += "],\n  \"issues\": [";
    for (size_t r = 0; r < result.Rows.size(); ++r) {
        const TBacktestRow& row = result.Rows[r];
        json += std::string(r == 0 ? "\n" : ",\n") + "    {\"issue\": " + JsonString(row.Issue) +
                ", \"draw\": " + JsonString(row.DrawCode) +
                ", \"tickets\": " + std::to_string(row.Tickets) +
                ", \"cost\": " + YuanText(row.Cost) + ", \"won\": " + YuanText(row.Won) +
                ", \"balance\": " + YuanText(row.Balance) +
                ", \"winners\": " + JsonWinners(result, row.Winners) + "}";
    }
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f", s.ReturnPercent);
    json += std::string(result.Rows.empty() ? "" : "\n  ") +
            "],\n  \"summary\": {\"issues\": " + std::to_string(s.Issues) +
            ", \"tickets\": " + std::to_string(s.Tickets) + ", \"cost\": " + YuanText(s.Cost) +
            ", \"won\": " + YuanText(s.Won) + ", \"returnPercent\": " + percent +
            ", \"winners\": " + JsonWinners(result, s.Winners) +
            ", \"bestIssue\": " + JsonIssueOrNull(s.BestIssue) +
            ", \"bestWon\": " + YuanText(s.BestWon) +
            ", \"longestDry\": " + std::to_string(s.LongestDry) +
            ", \"dryFrom\": " + JsonIssueOrNull(s.DryFrom) +
            ", \"dryTo\": " + JsonIssueOrNull(s.DryTo) + "}\n}";
    return json;
}

} // namespace

void TBacktestCliCommand::Configure(CLI::App& command) {
    command.add_option("--plan", FPlan, PlanOrFilterSettingHelp)->required();
    command.add_option("--from", FFrom, "第一期")->required()->check(IssueArgument());
    command.add_option("--to", FTo, "最后一期")->required()->check(IssueArgument());
    command
        .add_option("--price", FPrice,
                    "每注金额（元，默认为设置 SYSTEM/TicketPrice，没有时为 2 元）")
        ->check(CLI::Validator(
            [](std::string& value) {
                int64_t fen = 0;
                return ParseYuan(value, fen) ? std::string()
                                             : "每注金额“" + value + "”不是金额，例如 2 或 1.5";
            },
            ""))
        ->type_name("元");
    command.add_flag("--store", FStore, "只用过滤条件：对当前投注结果回测，不用方案的投注设置");
    auto* tsv = command.add_flag("--tsv", FTsv, "每期一行，以制表符分隔");
    auto* json = command.add_flag("--json", FJson, "输出一个 JSON 文档（见 docs/CLI.md）");
    tsv->excludes(json);
    json->excludes(tsv);
}

int TBacktestCliCommand::Execute(TWorkspace& workspace) {
    TBacktestCommand command;
    command.Plan = FPlan;
    command.From = FFrom;
    command.To = FTo;
    command.UseStore = FStore;
    if (!FPrice.empty()) {
        int64_t fen = 0;
        ParseYuan(FPrice, fen);
        command.Price = fen;
    }
    const TBacktestResult result = command.Execute(workspace);
    if (result.Command.Message == TMsg::BetPlanLoadFailed)
        return WarnAboutFile(MessageText(result.Command), FPlan);
    if (!result.Command.Ok())
        return Render(result.Command);
    if (FJson) {
        PrintInfo(Json(workspace, result, FPlan, FFrom, FTo));
        return 0;
    }
    for (const TBacktestRow& row : result.Rows)
        PrintInfo(FTsv ? TsvLine(result, row) : Line(result, row));
    if (!FTsv)
        PrintInfo(BacktestSummaryText(result));
    return 0;
}

} // namespace jdx::cli
