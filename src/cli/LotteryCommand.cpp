// lottery list / lottery use, issue, draws list / import / export: the lottery selection and
// the draw data maintenance on the command line.
#include "cli/CliCommand.h"

#include "core/lottery/CurLottery.h"
#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/LotteryEdit.h"
#include "core/lottery/LotteryMessages.h"
#include "core/lottery/LotterySession.h"
#include "core/shell/ShareFunc.h"

namespace jdx::cli {
namespace {

std::string RuleText(const TLotteryInfo& lot) {
    return std::to_string(lot.RuleA.CodeMin) + "-" + std::to_string(lot.RuleA.CodeMax) + "\t" +
           std::to_string(lot.RuleA.CodeCount) + "\t" + std::to_string(lot.RuleA.KjBaseCodeCount) +
           "+" + std::to_string(lot.RuleA.KjSpecCodeCount);
}

int ListLotteries() {
    for (const TLotteryInfo& lot : TLotteryEdit(Lottery()).ListLotteries())
        PrintInfo(std::to_string(lot.LotteryID) + "\t" + lot.LotteryName + "\t" + RuleText(lot));
    return 0;
}

int UseLottery(int id) {
    Lottery().ClearLastError();
    if (!SwitchLottery(id))
        TShareFunc::Refuse(Lottery().LastErrorCode() != 0
                               ? TSqlError({}, Lottery().LastErrorCode()).UserText()
                               : std::string(msg::LotteryMaybeDeleted));
    PrintInfo(std::to_string(id) + "\t" + CurrentLottery().LotteryName);
    return 0;
}

int ShowIssue(const std::string& issue) {
    if (!issue.empty()) {
        if (Lottery().QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND "
                               "Issue = ?",
                               0, {int64_t{CurrentLottery().LotteryID}, issue}) == 0)
            TShareFunc::Refuse(msg::UnknownIssue);
        SetCurrentIssue(issue);
    }
    PrintInfo(CurrentIssue());
    return 0;
}

int ListDraws(const std::string& from, const std::string& to) {
    TdmLottery& db = Lottery();
    const int id = CurrentLottery().LotteryID;
    TArrIssue rows = from.empty() && to.empty() ? db.LoadAllIssues(id)
                                                : db.LoadIssues(id, from, to.empty() ? "\x7f" : to);
    for (const TLotIssueInfo& row : rows)
        if (!row.Issue.empty())
            PrintInfo(row.Issue + "\t" + FormatDate(row.EndTime) + "\t" + row.ResultA1 + "\t" +
                      row.ResultA2);
    return 0;
}

int ImportDraws(const std::string& file, bool noSpecial) {
    TLotteryData::TImportResult result =
        TLotteryData(Lottery()).ImportDraws(file, !noSpecial, CurrentLottery().LotteryID);
    if (!result.Read || !result.Failure.empty())
        TShareFunc::Refuse(TLotteryData::ImportMessage(result));
    // The issue on sale may have come with the file.
    SetCurrentIssue(Lottery().GetCurrentIssue(CurrentLottery().LotteryID));
    TShareFunc::ShowInfo(TLotteryData::ImportMessage(result));
    return 0;
}

int ExportDraws(const std::string& file, bool tails) {
    int count = TLotteryData(Lottery()).ExportDraws(CurrentLottery().LotteryID, file,
                                                    tails ? TDrawExportKind::Tails
                                                          : TDrawExportKind::Results);
    if (count < 0)
        TShareFunc::Refuse(msg::DrawFileUnwritable);
    TShareFunc::ShowInfo(msg::ExportDone(count));
    return 0;
}

struct TArgs {
    int LotteryID = 0;
    std::string Issue, From, To, File;
    bool Flag = false;
};

TArgs Args;

TCliRegistrar Register([](CLI::App& app, TCliAction& chosen) {
    auto* lottery = app.add_subcommand("lottery", "list the lotteries or choose one");
    lottery->require_subcommand(1);
    lottery->add_subcommand("list", "one line per lottery: ID, name, range, count, draw")
        ->callback([&chosen] { chosen = ListLotteries; });
    auto* use = lottery->add_subcommand("use", "make a lottery current");
    use->add_option("ID", Args.LotteryID, "LotteryID")->required();
    use->callback([&chosen] { chosen = [] { return UseLottery(Args.LotteryID); }; });

    auto* issue = app.add_subcommand("issue", "print the current issue, or make ISSUE current");
    issue->add_option("ISSUE", Args.Issue, "issue such as 2004001");
    issue->callback([&chosen] { chosen = [] { return ShowIssue(Args.Issue); }; });

    auto* draws = app.add_subcommand("draws", "the draws of the current lottery");
    draws->require_subcommand(1);
    auto* list = draws->add_subcommand("list", "issues newest first");
    list->add_option("--from", Args.From, "first issue");
    list->add_option("--to", Args.To, "last issue");
    list->callback([&chosen] { chosen = [] { return ListDraws(Args.From, Args.To); }; });
    auto* import = draws->add_subcommand("import", "全部导入 (--no-special: 不导入特码)");
    import->add_option("FILE", Args.File, "draw-record file")->required();
    import->add_flag("--no-special", Args.Flag, "leave the special numbers out");
    import->callback([&chosen] { chosen = [] { return ImportDraws(Args.File, Args.Flag); };
});
auto* exp = draws->add_subcommand("export", "开奖结果 (--tails: 开奖号码尾数)");
exp->add_option("FILE", Args.File, "draw-record file")->required();
exp->add_flag("--tails", Args.Flag, "write the last digits of the basic numbers");
exp->callback([&chosen] { chosen = [] { return ExportDraws(Args.File, Args.Flag); }; });
});

} // namespace
} // namespace jdx::cli
