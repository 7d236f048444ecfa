// prize: "中奖查询" of the store against one draw, typed or of an issue.
#include "cli/CommandList.h"
#include "cli/ScriptOutput.h"
#include "cli/StreamFile.h"
#include "cli/UsageText.h"

#include "core/commands/PrizeCommand.h"
#include "core/workspace/Workspace.h"

#include <iostream>

namespace jdx::cli {
namespace {

void Json(TdmLottery& db, const TPrizeResult& result, const std::vector<TShotQueryRow>& rows) {
    TJsonWriter json(std::cout);
    json.Object().Key("draw").String(result.DrawCode).Key("checked").Int(result.Checked);
    json.Key("winners").Int(result.Winners).Key("levels").Array();
    for (const TShotLevelSum& sum : TShotQuery::LevelSums(db))
        json.Object()
            .Key("level")
            .String(sum.WinName)
            .Key("count")
            .Int(sum.Count)
            .Key("amount")
            .Int(sum.Bonus)
            .End();
    json.End().Key("rows").Array();
    for (const TShotQueryRow& row : rows)
        json.Object()
            .Key("index")
            .Int(row.ChipID)
            .Key("ticket")
            .String(row.ChipStr)
            .Key("level")
            .String(row.WinName)
            .Key("bonus")
            .Int(row.WinBonus)
            .End();
    json.End().End().Finish();
}

int RunPrize(TWorkspace& workspace, const TPrizeArgs& args) {
    const TPrizeResult result =
        TPrizeCommand().Execute(workspace, {args.Draw, args.Issue, args.Level});
    if (result.Outcome == TPrizeOutcome::Refused)
        return PrintRefusal(result.Message, result.Hint);
    TStreamFile out(args.Out, TFileUse::Write);
    if (!args.Json)
        PrintInfo(result.Message, out.InfoOut());
    if (!args.Rows && !args.Json && args.Out.empty())
        return result.Outcome == TPrizeOutcome::Done ? 0 : 1;
    const std::vector<TShotQueryRow> rows = TShotQuery::Rows(workspace.Lottery());
    if (args.Json)
        Json(workspace.Lottery(), result, rows);
    if (args.Rows && !args.Json)
        for (const TShotQueryRow& row : rows)
            PrintInfo(TabLine({std::to_string(row.ChipID), row.ChipStr, row.WinName,
                               std::to_string(row.WinBonus)}));
    if (!args.Out.empty()) {
        if (const std::string refusal = out.Open(); !refusal.empty())
            return WarnAboutFile(refusal, out);
        const TCommandResult saved = TPrizeSaveCommand{out.Path(), rows}.Execute(workspace);
        if (!saved.Ok())
            return Render(AboutFile(saved, out));
        if (const std::string failure = out.Deliver(); !failure.empty())
            return WarnAboutFile(failure, out);
    }
    return result.Outcome == TPrizeOutcome::Done ? 0 : 1;
}

} // namespace

void TPrizeCliCommand::Configure(CLI::App& prize) {
    auto* draw = prize.add_option("--draw", FArgs.Draw,
                                  "开奖号码，如“01 02 03 04 05 06 07 + 08”，未定的号码写“**”");
    auto* issue =
        prize.add_option("--issue", FArgs.Issue, "用这一期的开奖号码")->check(IssueArgument());
    draw->excludes(issue);
    issue->excludes(draw);
    prize.add_option("--level", FArgs.Level, "只查询这个奖项，如“一等奖”（默认所有奖项）");
    prize.add_flag("--rows", FArgs.Rows, "列出中奖的每一注：序号、号码、奖项、奖金");
    AddJsonFlag(prize, FArgs.Json)
        ->description("输出一个 JSON 文档，含各奖项和中奖的每一注（键名见 docs/CLI.md）");
    prize.add_option("--out", FArgs.Out, "保存结果：把中奖的各注写入这个文件（“-”为标准输出）");
    prize.callback([this] {
        if (FArgs.Draw.empty() && FArgs.Issue.empty())
            throw CLI::RequiredError("--draw 或 --issue");
        // Both would go to the standard output.
        if (FArgs.Out == StreamName && (FArgs.Rows || FArgs.Json))
            throw CLI::ExcludesError("--out -", FArgs.Json ? "--json" : "--rows");
    });
}

int TPrizeCliCommand::Execute(TWorkspace& workspace) {
    return RunPrize(workspace, FArgs);
}

} // namespace jdx::cli
