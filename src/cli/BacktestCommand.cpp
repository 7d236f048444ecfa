// backtest: "历史回测" of a plan over a range of issues, printed one line per issue and a
// summary, as tab-separated lines (--tsv) or as one JSON document (--json).
#include "cli/CommandList.h"
#include "cli/JsonWriter.h"
#include "cli/ScriptOutput.h"
#include "cli/UsageText.h"

#include "core/commands/BacktestCommand.h"
#include "core/workspace/Workspace.h"

#include <iostream>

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
void JsonWinners(TJsonWriter& json, const TBacktestResult& result,
                 const std::vector<int64_t>& winners) {
    json.Object();
    for (size_t l = 0; l < result.Levels.size(); ++l)
        json.Key(result.Levels[l]).Int(l < winners.size() ? winners[l] : 0);
    json.End();
}

void Json(const TWorkspace& workspace, const TBacktestResult& result, const std::string& plan,
          const std::string& from, const std::string& to) {
    TJsonWriter json(std::cout);
    json.Object().Key("lottery");
    JsonLottery(json, workspace.CurrentLottery());
    json.Key("plan").String(plan).Key("from").String(from).Key("to").String(to);
    json.Key("price").Decimal(YuanText(result.Price)).Key("fromStore").Bool(result.FromStore);
    json.Key("levels").Array();
    for (const std::string& level : result.Levels)
        json.String(level);
    json.End().Key("issues").Array();
    for (const TBacktestRow& row : result.Rows) {
        json.Object().Key("issue").String(row.Issue).Key("draw").String(row.DrawCode);
        json.Key("tickets").Int(row.Tickets).Key("cost").Decimal(YuanText(row.Cost));
        json.Key("won").Decimal(YuanText(row.Won)).Key("balance").Decimal(YuanText(row.Balance));
        JsonWinners(json.Key("winners"), result, row.Winners);
        json.End();
    }
    const TBacktestSummary& s = result.Summary;
    json.End().Key("summary").Object().Key("issues").Int(s.Issues).Key("tickets").Int(s.Tickets);
    json.Key("cost").Decimal(YuanText(s.Cost)).Key("won").Decimal(YuanText(s.Won));
    json.Key("returnPercent").Fixed(s.ReturnPercent);
    JsonWinners(json.Key("winners"), result, s.Winners);
    json.Key("bestIssue").StringOrNull(s.BestIssue).Key("bestWon").Decimal(YuanText(s.BestWon));
    json.Key("longestDry").Int(s.LongestDry);
    json.Key("dryFrom").StringOrNull(s.DryFrom).Key("dryTo").StringOrNull(s.DryTo);
    json.End().End().Finish();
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
    AddJsonFlag(command, FJson, tsv);
    AddHeaderFlag(command, FHeader, {tsv});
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
        Json(workspace, result, FPlan, FFrom, FTo);
        return 0;
    }
    PrintHeader(FHeader, {"issue", "tickets", "cost", "won", "balance", "winners"});
    for (const TBacktestRow& row : result.Rows)
        PrintInfo(FTsv ? TsvLine(result, row) : Line(result, row));
    if (!FTsv)
        PrintInfo(BacktestSummaryText(result));
    return 0;
}

} // namespace jdx::cli
