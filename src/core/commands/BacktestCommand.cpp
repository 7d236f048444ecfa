#include "core/commands/BacktestCommand.h"

#include "core/commands/BacktestTickets.h"
#include "core/commands/IssueCommand.h"
#include "core/commands/PlanFilters.h"
#include "core/commands/PrizeCommand.h"
#include "core/filters/FilterRun.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/Progress.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"
#include "core/stats/ShotQuery.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/LtcChip.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace jdx {
namespace {

// A folder of the temporary directory that goes with the object, and all in it.
class TScratchFolder {
public:
    TScratchFolder() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "jdx-backtest-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()))
            FPath = pattern;
    }
    ~TScratchFolder() {
        std::error_code ec;
        if (!FPath.empty())
            std::filesystem::remove_all(FPath, ec);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

// The current issue of the workspace, put back however the command ends.
class TIssueKeeper {
public:
    explicit TIssueKeeper(TWorkspace& workspace)
        : FWorkspace(workspace), FIssue(workspace.CurrentIssue()) {}
    ~TIssueKeeper() { FWorkspace.SetCurrentIssue(FIssue); }
    TIssueKeeper(const TIssueKeeper&) = delete;
    TIssueKeeper& operator=(const TIssueKeeper&) = delete;

private:
    TWorkspace& FWorkspace;
    std::string FIssue;
};

// The display of the issues played, closed however the command ends.
class TIssueProgress {
public:
    TIssueProgress(IProgress& progress, int64_t issues) : FProgress(progress) {
        FProgress.SetMax(issues);
        FProgress.SetMessage(BacktestText::Progress);
        FProgress.SetPosition(0);
    }
    ~TIssueProgress() { FProgress.Close(); }
    TIssueProgress(const TIssueProgress&) = delete;
    TIssueProgress& operator=(const TIssueProgress&) = delete;

    // false when the user cancelled.
    bool At(int64_t played) {
        FProgress.SetPosition(played);
        return !FProgress.Cancelled();
    }

private:
    IProgress& FProgress;
};

int UsableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return CPU_COUNT(&allowed);
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The drawn issues of the range, oldest first.
std::vector<std::string> DrawnIssues(TWorkspace& workspace, const std::string& from,
                                     const std::string& to) {
    std::vector<std::string> issues;
    for (const TLotIssueInfo& row :
         workspace.Lottery().LoadIssues(workspace.CurrentLottery().LotteryID, from, to))
        if (!Trim(row.ResultA1).empty())
            issues.push_back(row.Issue);
    std::reverse(issues.begin(), issues.end());
    return issues;
}

bool HasBetPart(const std::filesystem::path& plan) {
    std::vector<std::string> keys;
    TExtIniFile(plan).ReadSectionKeys(BetSection, keys);
    return !keys.empty();
}

TCommandResult Failure(std::string text, std::string detail = {}) {
    TCommandResult result = TCommandResult::Failed(TMsg::Text, {std::move(text)});
    result.Detail = std::move(detail);
    return result;
}

// The plan's bet expanded into the scratch folder as the source, when there is one. The bet
// modes take every number from the settings: one bet serves every issue.
TCommandResult ExpandBet(TWorkspace& workspace, TLtcChip* bet, const std::filesystem::path& scratch,
                         std::filesystem::path& source) {
    if (!bet)
        return TCommandResult::Done();
    bet->OutFile = (scratch / CurStoreName).string();
    workspace.Progress().SetBusy(true);
    int64_t count = 0;
    try {
        count = bet->Execute();
    } catch (const std::exception& error) {
        bet->BetError = error.what();
    }
    workspace.Progress().SetBusy(false);
    if (count <= 0)
        return Failure(bet->BetError.empty() ? BetText::Failed : bet->BetError, bet->BetError);
    source = bet->OutFile;
    return TCommandResult::Done();
}

// As the filter run does with SYSTEM/"UncombineBeforeFlt": the compound records of the
// source are judged as their single tickets, split in a copy in the scratch folder.
TCommandResult SplitCompounds(TWorkspace& workspace, TLtcChip*,
                              const std::filesystem::path& scratch, std::filesystem::path& source) {
    if (!workspace.Settings().ReadBool(SysSection, "UncombineBeforeFlt", false))
        return TCommandResult::Done();
    const std::filesystem::path split = scratch / "split.ltc";
    if (!TChipResult::CopyStore(source, split))
        return Failure(WriteFailureText(errno));
    int errorNumber = 0;
    const auto outcome = TLtcResult::SplitStore(workspace, split, &errorNumber);
    if (outcome == TLtcResult::TSplitOutcome::Declined)
        return TCommandResult::Cancelled(TMsg::BacktestCancelled);
    if (outcome != TLtcResult::TSplitOutcome::Done)
        return Failure(TLtcResult::SplitMessage(outcome, errorNumber));
    source = split;
    return TCommandResult::Done();
}

TBacktestResult Refusal(TBacktestResult result, TMsg message, std::vector<std::string> args = {}) {
    result.Command = TCommandResult::Refused(message, std::move(args));
    return result;
}

} // namespace

std::string YuanText(int64_t fen) {
    const int64_t whole = fen / 100;
    const int64_t cents = std::abs(fen % 100);
    std::string text = fen < 0 && whole == 0 ? "-" : "";
    text += std::to_string(whole) + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
    return text;
}

bool ParseYuan(std::string_view text, int64_t& fen) {
    const std::string trimmed = Trim(text);
    const size_t dot = trimmed.find('.');
    const std::string whole = trimmed.substr(0, dot);
    const std::string cents = dot == std::string::npos ? "" : trimmed.substr(dot + 1);
    const auto digits = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 12 || cents.size() > 2 || !digits(whole) ||
        !digits(cents) || (dot != std::string::npos && cents.empty()))
        return false;
    fen = std::stoll(whole) * 100 +
          (cents.empty() ? 0 : std::stoll(cents) * (cents.size() == 1 ? 10 : 1));
    return true;
}

int64_t TBacktestCommand::DefaultPrice(TWorkspace& workspace) {
    int64_t fen = 0;
    return ParseYuan(workspace.Settings().ReadString(SysSection, BacktestText::PriceKey, ""), fen)
               ? fen
               : DefaultTicketPrice;
}

TBacktestResult TBacktestCommand::Execute(TWorkspace& workspace) const {
    TBacktestResult result;
    result.Price = Price.value_or(DefaultPrice(workspace));
    if (result.Price < 0)
        return Refusal(std::move(result), TMsg::BacktestPrice);
    if (From.empty() || To.empty() || From > To)
        return Refusal(std::move(result), TMsg::BacktestRange);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Plan, ec))
        return Refusal(std::move(result), TMsg::BetPlanLoadFailed);
    // Read only: long conditions stay inline instead of going to their ".mod" files.
    TPlanFilters issueFree(workspace, workspace.FilterClasses());
    try {
        issueFree.LoadFromFile(Plan, true);
    } catch (const std::exception& error) {
        result = Refusal(std::move(result), TMsg::BetPlanLoadFailed);
        result.Command.Detail = error.what();
        return result;
    }
    TArrWinMod levels;
    if (!LoadWinMods(workspace.Lottery(), workspace.CurrentLottery(), levels))
        return Refusal(std::move(result), TMsg::Text, {ShotQueryText::NoTemplate});
    EnableLevels(levels, ShotQueryText::AllLevels);
    for (const TWinMod& level : levels)
        result.Levels.push_back(level.GradeName);
    const std::vector<std::string> issues = DrawnIssues(workspace, From, To);
    if (issues.empty()) {
        result = Refusal(std::move(result), TMsg::BacktestNoDraws, {From, To});
        result.Command.Hint =
            IssueRangeHint(workspace.Lottery(), workspace.CurrentLottery().LotteryID, true);
        return result;
    }

    result.FromStore = UseStore || !HasBetPart(Plan);
    TLtcChip chip(workspace);
    if (result.FromStore) {
        TStoreHeader header;
        switch (InspectStore(workspace.StorePath(), &header)) {
        case TStoreState::Missing:
            return Refusal(std::move(result), TMsg::StoreEmpty);
        case TStoreState::Damaged:
            return Refusal(std::move(result), TMsg::StoreDamaged);
        case TStoreState::Ok:
            if (header.RecordCount == 0)
                return Refusal(std::move(result), TMsg::StoreEmpty);
            break;
        }
    } else if (!chip.LoadSettings(Plan) || !chip.CheckSettings()) {
        if (chip.BetError.empty())
            return Refusal(std::move(result), TMsg::RegenerateSettingsError);
        return Refusal(std::move(result), TMsg::BetReason, {chip.BetError});
    }

    const TScratchFolder scratch;
    if (scratch.Path().empty()) {
        result.Command = Failure(WriteFailureText(errno));
        return result;
    }
    const TIssueKeeper keeper(workspace);
    // The issue-free filters and the bet see the first issue, as every later one would.
    workspace.SetCurrentIssue(issues.front());
    std::filesystem::path source = workspace.StorePath();
    for (const auto& step : {&ExpandBet, &SplitCompounds}) {
        const TCommandResult done =
            step(workspace, result.FromStore ? nullptr : &chip, scratch.Path(), source);
        if (!done.Ok()) {
            result.Command = done;
            return result;
        }
    }
    TPlanFilters perIssue(workspace, workspace.FilterClasses());
    issueFree.MoveIssueBound(perIssue);
    const int workers = Threads > 0 ? Threads : UsableCores();
    TBacktestTickets tickets(scratch.Path(), workers);
    TIssueProgress progress(workspace.Progress(), static_cast<int64_t>(issues.size()));
    try {
        if (!issueFree.PrepareAll())
            return Refusal(std::move(result), TMsg::Text, {FilterText::BadCondition});
        tickets.Sieve(source, issueFree);
        const int ticketSize = workspace.CurrentLottery().CodeCountA;
        int64_t balance = 0;
        for (const std::string& issue : issues) {
            if (!progress.At(static_cast<int64_t>(result.Rows.size()))) {
                result.Command = TCommandResult::Cancelled(TMsg::BacktestCancelled);
                break;
            }
            workspace.SetCurrentIssue(issue);
            if (!perIssue.PrepareAll()) {
                result.Command = TCommandResult::Refused(TMsg::Text, {FilterText::BadCondition});
                break;
            }
            TBacktestRow& row = result.Rows.emplace_back();
            row.Issue = issue;
            row.DrawCode = TPrizeCommand::IssueDrawCode(workspace, issue);
            // Floating levels pay what the issue stores, as in "中奖查询".
            TArrWinMod paid = levels;
            UseIssueAmounts(workspace.Lottery(), workspace.CurrentLottery().LotteryID, issue, paid);
            const TIssuePlay play =
                tickets.Play(perIssue, TPrizeMatcher(row.DrawCode), paid, ticketSize);
            row.Tickets = play.Tickets;
            row.Cost = play.Tickets * result.Price;
            row.Won = play.Won * 100;
            balance += row.Won - row.Cost;
            row.Balance = balance;
            row.Winners = play.Winners;
        }
    } catch (const std::exception& error) {
        result.Command = Failure(FilterText::RunFailed, error.what());
        return result;
    }
    result.Summary = SummarizeBacktest(result.Rows, result.Levels.size());
    return result;
}

TBacktestSummary SummarizeBacktest(const std::vector<TBacktestRow>& rows, size_t levels) {
    TBacktestSummary summary;
    summary.Winners.assign(levels, 0);
    int64_t dry = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const TBacktestRow& row = rows[r];
        ++summary.Issues;
        summary.Tickets += row.Tickets;
        summary.Cost += row.Cost;
        summary.Won += row.Won;
        int64_t winners = 0;
        for (size_t l = 0; l < levels && l < row.Winners.size(); ++l) {
            summary.Winners[l] += row.Winners[l];
            winners += row.Winners[l];
        }
        if (row.Won > summary.BestWon) {
            summary.BestWon = row.Won;
            summary.BestIssue = row.Issue;
        }
        dry = winners == 0 ? dry + 1 : 0;
        if (dry > summary.LongestDry) {
            summary.LongestDry = dry;
            summary.DryFrom = rows[r + 1 - static_cast<size_t>(dry)].Issue;
            summary.DryTo = row.Issue;
        }
    }
    summary.ReturnPercent = summary.Cost > 0 ? 100.0 * static_cast<double>(summary.Won) /
                                                   static_cast<double>(summary.Cost)
                                             : 0.0;
    return summary;
}

std::string BacktestWinnersText(const TBacktestResult& result, const TBacktestRow& row) {
    std::string text;
    for (size_t l = 0; l < row.Winners.size() && l < result.Levels.size(); ++l)
        if (row.Winners[l] > 0)
            text +=
                (text.empty() ? "" : ",") + result.Levels[l] + "×" + std::to_string(row.Winners[l]);
    return text;
}

std::string BacktestSummaryText(const TBacktestResult& result) {
    const TBacktestSummary& s = result.Summary;
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f", s.ReturnPercent);
    TBacktestRow all;
    all.Winners = s.Winners;
    const std::string winners = BacktestWinnersText(result, all);
    std::string text = "回测 " + std::to_string(s.Issues) + " 期，共 " + std::to_string(s.Tickets) +
                       " 注，投入 " + YuanText(s.Cost) + " 元，中奖 " + YuanText(s.Won) +
                       " 元，回报率 " + percent + "%\r\n";
    text += "中奖注数：" + (winners.empty() ? std::string("无") : winners) + "\r\n";
    text += "最佳一期：" +
            (s.BestIssue.empty() ? std::string("无")
                                 : s.BestIssue + "，中奖 " + YuanText(s.BestWon) + " 元") +
            "\r\n";
    text += "最长未中奖：" + std::to_string(s.LongestDry) + " 期" +
            (s.LongestDry > 0 ? "（" + s.DryFrom + " 至 " + s.DryTo + "）" : std::string());
    return text;
}

std::string BacktestCsv(const TBacktestResult& result) {
    // A field with a comma or a quote is quoted, its quotes doubled.
    const auto field = [](const std::string& text) {
        if (text.find_first_of(",\"\r\n") == std::string::npos)
            return text;
        return "\"" + ReplaceAll(text, "\"", "\"\"") + "\"";
    };
    std::string csv = "\xEF\xBB\xBF期号,开奖号码,注数,投入(元),中奖(元),累计(元)";
    for (const std::string& level : result.Levels)
        csv += "," + field(level);
    csv += "\r\n";
    for (const TBacktestRow& row : result.Rows) {
        csv += row.Issue + "," + field(row.DrawCode) + "," + std::to_string(row.Tickets) + "," +
               YuanText(row.Cost) + "," + YuanText(row.Won) + "," + YuanText(row.Balance);
        for (size_t l = 0; l < result.Levels.size(); ++l)
            csv += "," + std::to_string(l < row.Winners.size() ? row.Winners[l] : 0);
        csv += "\r\n";
    }
    return csv;
}

} // namespace jdx
