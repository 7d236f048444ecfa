// prize: "中奖查询" of the store against one draw, typed or of an issue.
#include "cli/CliCommand.h"

#include "core/commands/PrizeCommand.h"
#include "core/lottery/LotterySession.h"

namespace jdx::cli {
namespace {

struct TPrizeArgs {
    std::string Draw;
    std::string Issue;
    std::string Level;
    bool Rows = false;
    std::string Out;
};

int RunPrize(const TPrizeArgs& args) {
    const TPrizeResult result = TPrizeCommand().Execute({args.Draw, args.Issue, args.Level});
    if (result.Outcome == TPrizeOutcome::Refused) {
        PrintWarning(result.Message);
        return 1;
    }
    PrintInfo(result.Message);
    const std::vector<TShotQueryRow> rows = TShotQuery::Rows(Lottery());
    if (args.Rows)
        for (const TShotQueryRow& row : rows)
            PrintInfo(std::to_string(row.ChipID) + "\t" + row.ChipStr + "\t" + row.WinName + "\t" +
                      std::to_string(row.WinBonus));
    if (!args.Out.empty()) {
        if (rows.empty()) {
            PrintWarning(ShotQueryText::EmptyResult);
            return 1;
        }
        if (!TShotQuery::SaveRows(args.Out, rows)) {
            PrintWarning(ShotQueryText::SaveFailed);
            return 1;
        }
    }
    return result.Outcome == TPrizeOutcome::Done ? 0 : 1;
}

TCliRegistrar Prize([](CLI::App& app, TCliAction& chosen) {
    static TPrizeArgs args;
    auto* prize = app.add_subcommand("prize", "\"中奖查询\" of the store against one draw");
    auto* draw = prize->add_option("--draw", args.Draw,
                                   "draw as the draw frame gives it (\"**\": not given)");
    auto* issue = prize->add_option("--issue", args.Issue, "that issue's draw");
    draw->excludes(issue);
    issue->excludes(draw);
    prize->add_option("--level", args.Level, "check this prize level only");
    prize->add_flag("--rows", args.Rows, "print the result rows");
    prize->add_option("--out", args.Out, "write the \"保存结果\" file");
    prize->callback([&chosen] {
        if (args.Draw.empty() && args.Issue.empty())
            throw CLI::RequiredError("--draw or --issue");
        chosen = [] { return RunPrize(args); };
    });
});

} // namespace
} // namespace jdx::cli
