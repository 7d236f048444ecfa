// prize: "中奖查询" of the store against one draw, typed or of an issue.
#include "cli/CommandList.h"
#include "cli/UsageText.h"

#include "core/commands/PrizeCommand.h"
#include "core/workspace/Workspace.h"

namespace jdx::cli {
namespace {

int RunPrize(TWorkspace& workspace, const TPrizeArgs& args) {
    const TPrizeResult result =
        TPrizeCommand().Execute(workspace, {args.Draw, args.Issue, args.Level});
    if (result.Outcome == TPrizeOutcome::Refused) {
        PrintWarning(result.Message);
        return 1;
    }
    PrintInfo(result.Message);
    if (!args.Rows && args.Out.empty())
        return result.Outcome == TPrizeOutcome::Done ? 0 : 1;
    const std::vector<TShotQueryRow> rows = TShotQuery::Rows(workspace.Lottery());
    if (args.Rows)
        for (const TShotQueryRow& row : rows)
            PrintInfo(std::to_string(row.ChipID) + "\t" + row.ChipStr + "\t" + row.WinName + "\t" +
                      std::to_string(row.WinBonus));
    if (!args.Out.empty()) {
        const TCommandResult saved = TPrizeSaveCommand{args.Out, rows}.Execute(workspace);
        if (!saved.Ok())
            return Render(AboutFile(saved, args.Out, TFileUse::Write));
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
    prize.add_option("--out", FArgs.Out, "保存结果：把中奖的各注写入这个文件");
    prize.callback([this] {
        if (FArgs.Draw.empty() && FArgs.Issue.empty())
            throw CLI::RequiredError("--draw 或 --issue");
    });
}

int TPrizeCliCommand::Execute(TWorkspace& workspace) {
    return RunPrize(workspace, FArgs);
}

} // namespace jdx::cli
