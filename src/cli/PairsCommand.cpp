// pairs standard / grouped / fast / stat / hits: "类162注校验选注" on the command line.
#include "cli/CommandList.h"
#include "cli/ScriptOutput.h"
#include "cli/UsageText.h"

#include "core/commands/IssueCommand.h"
#include "core/commands/PairsCommand.h"
#include "core/filters/UnDoList.h"
#include "core/lottery/LotteryMessages.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>

namespace jdx::cli {
namespace {

constexpr const char* AllowHelp = "本级容错范围 E1-E2（如 0-1），给出即启用容错";
constexpr const char* CountHelp = "匹配号码个数 N（1 到每注号码个数减 1）";

bool ParseInt(std::string_view text, int& value) {
    // from_chars takes a leading minus but no plus sign or spaces. The check on end refuses
    // trailing text, so "3x" fails although value is already 3 by then; a number too large for int
    // fails through ec. Callers must use value only after a true result.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// "A-B" into two whole numbers; a usage error otherwise.
void ParseRange(std::string_view text, int& low, int& high, const std::string& option) {
    // The search starts at the second character so that a minus sign in front belongs to the first
    // number: "0-2" gives 0 and 2, "-5-3" gives -5 and 3. A text without such a dash, the empty
    // one included, is refused.
    const size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos || !ParseInt(text.substr(0, dash), low) ||
        !ParseInt(text.substr(dash + 1), high))
        throw CLI::ValidationError(option, "“" + std::string(text) + "”应写作 MIN-MAX，如 0-2");
}

TPairsRow ParseRow(const std::string& text) {
    TPairsRow row;
    const size_t colon = text.find(':');
    // The tests run from left to right, so the part before the colon is parsed only when there is
    // a colon, and K is compared only once it is parsed. "2:0-5" gives K 2, Min 0 and Max 5;
    // "5:0-5" is refused for its K.
    if (colon == std::string::npos || !ParseInt(std::string_view(text).substr(0, colon), row.K) ||
        row.K < 1 || row.K > 4)
        throw CLI::ValidationError("--row", "“" + text + "”应写作 K:MIN-MAX，K 为 1 到 4");
    ParseRange(std::string_view(text).substr(colon + 1), row.Min, row.Max, "--row");
    return row;
}

// CombCount offers CodeCountA - 1 down to 1.
void RequireCount(TWorkspace& workspace, int count) {
    const int top = workspace.CurrentLottery().CodeCountA - 1;
    if (count < 1 || count > top)
        Refuse(workspace.Prompt(),
               "对不起，匹配号码个数必须在1到" + std::to_string(top) + "之间！");
}

int Select(TWorkspace& workspace, TPairsSelectInput input) {
    input.Store = workspace.StorePath();
    input.CodeCount = workspace.CurrentLottery().CodeCountA;
    input.Progress = &workspace.Progress();
    const TPairsSelectResult result = TPairsCommand::Select(workspace, input);
    if (result.Outcome != TPairsOutcome::Done)
        return PrintRefusal(result.Message);
    PrintInfo(result.Message);
    return 0;
}

TPairsSelectInput SelectInput(TPairsMode mode, const TPairsArgs& args) {
    TPairsSelectInput input;
    input.Mode = mode;
    // The first row that does not parse throws and ends the build. The sort below is stable, so
    // rows with the same K stay in the order they were typed.
    for (const std::string& row : args.Rows)
        input.Rows.push_back(ParseRow(row));
    // The standard check looks at the rows in the order K = 1 to 4.
    std::stable_sort(input.Rows.begin(), input.Rows.end(),
                     [](const TPairsRow& a, const TPairsRow& b) { return a.K < b.K; });
    input.Lines = args.Lines;
    // Giving the option is what turns the allowance on; there is no separate switch. An empty text
    // counts as not given and leaves Err1 and Err2 at their defaults.
    input.Allow = !args.Allow.empty();
    if (input.Allow)
        ParseRange(args.Allow, input.Err1, input.Err2, "--allow");
    // Copied for all modes alike; only the options of the fast kind set these three, otherwise
    // they carry what the arguments started with.
    input.Count = args.Count;
    input.FastMin = args.Min;
    input.FastMax = args.Max;
    return input;
}

int RunStat(TWorkspace& workspace, int count, bool asJson) {
    RequireCount(workspace, count);
    TPairsStatInput input;
    input.Count = count;
    input.Store = workspace.StorePath();
    input.Progress = &workspace.Progress();
    // --json: the document begins with the first run of tickets, so that a refusal prints none.
    TJsonWriter json(std::cout);
    bool begun = false;
    const auto begin = [&] {
        if (!begun)
            json.Object().Key("matchCount").Int(count).Key("tickets").Array();
        begun = true;
    };
    // Else one line per ticket, straight from the runs of records as they come: the ticket, a
    // tab, the counter and a line feed each, into one buffer written at once.
    std::string text;
    input.OnRun = [&](int64_t, std::string_view records, int length,
                      const std::vector<uint32_t>& counts) {
        const auto width = static_cast<size_t>(length);
        if (asJson) {
            begin();
            for (size_t i = 0; i < counts.size(); ++i)
                json.Object()
                    .Key("ticket")
                    .String(TrimRecord(records.substr(i * width, width)))
                    .Key("count")
                    .Int(counts[i])
                    .End();
            return;
        }
        text.resize(counts.size() * (width + 12));
        char* out = text.data();
        for (size_t i = 0; i < counts.size(); ++i) {
            const std::string_view ticket = TrimRecord(records.substr(i * width, width));
            std::memcpy(out, ticket.data(), ticket.size());
            out += ticket.size();
            *out++ = '\t';
            out = std::to_chars(out, out + 10, counts[i]).ptr;
            *out++ = '\n';
        }
        std::fwrite(text.data(), 1, static_cast<size_t>(out - text.data()), stdout);
    };
    const TPairsStatResult result = TPairsCommand::Stat(input);
    if (result.Outcome != TPairsOutcome::Done)
        return PrintRefusal(result.Message);
    if (asJson) {
        begin();
        json.End().End().Finish();
    }
    return 0;
}

int RunHits(TWorkspace& workspace, const std::string& issue) {
    TdmLottery& db = workspace.Lottery();
    const TLotteryInfo& lottery = workspace.CurrentLottery();
    TPairsHitsInput input;
    input.Draw = TPairsCommand::DrawText(db, lottery.LotteryID, issue);
    // An issue not drawn yet is warned about as in the window, and every ticket hits 0.
    if (input.Draw.empty()) {
        if (auto refused = RefuseUnknownIssue(db, lottery.LotteryID, issue))
            return Render(*refused);
        PrintWarning(PairsNoDrawText);
    }
    input.Count = lottery.CodeCountA - 1;
    input.Store = workspace.StorePath();
    input.Progress = &workspace.Progress();
    const TPairsHitsResult result = TPairsCommand::Hits(input);
    if (result.Outcome != TPairsOutcome::Done)
        return PrintRefusal(result.Message);
    std::string line;
    for (int64_t hits : result.Hits)
        line += (line.empty() ? "" : "\t") + std::to_string(hits);
    PrintInfo(line);
    return 0;
}

} // namespace

TPairsCliCommand::TPairsCliCommand(TKind kind)
    : TCommand("pairs",
               kind == Standard  ? "standard"
               : kind == Grouped ? "grouped"
               : kind == Fast    ? "fast"
               : kind == Stat    ? "stat"
                                 : "hits",
               kind == Standard  ? "标准150注校验选注"
               : kind == Grouped ? "分组162注校验选注"
               : kind == Fast    ? "快速二奖校验选注"
               : kind == Stat    ? "校验结果统计：每注一行，号码和计数"
                                 : "历史命中统计：命中 0 到 7 个号码的注数"),
      FKind(kind) {}

void TPairsCliCommand::Configure(CLI::App& command) {
    switch (FKind) {
    case Standard:
        command
            .add_option("--row", FArgs.Rows,
                        "K:MIN-MAX：匹配 K 个号码（1 到 4）的投注结果个数范围，可给多次")
            ->required();
        command.add_option("--allow", FArgs.Allow, AllowHelp);
        break;
    case Grouped:
        command
            .add_option("--line", FArgs.Lines,
                        "校验条件 匹配位置:最小个数~最大个数，如 YYYYYYY:1~3，可给多次")
            ->required();
        command.add_option("--allow", FArgs.Allow, AllowHelp);
        break;
    case Fast:
        command.add_option("--count", FArgs.Count, CountHelp)->required();
        command.add_option("--min", FArgs.Min, "命中 N 个号码的投注结果个数下限（N 为 --count）")
            ->required();
        command.add_option("--max", FArgs.Max, "命中 N 个号码的投注结果个数上限")->required();
        break;
    case Stat:
        command.add_option("--count", FArgs.Count, CountHelp)->required();
        AddJsonFlag(command, FArgs.Json);
        break;
    case Hits:
        command.add_option("--issue", FArgs.Issue, "要验证的历史开奖期号")
            ->required()
            ->check(IssueArgument());
        break;
    }
    // hits names its own issue: the draw it checks.
    if (FKind != Hits)
        FIssue.Add(command);
    // Rows, lines and allowances that do not parse are usage errors, found while parsing.
    if (FKind == Standard || FKind == Grouped)
        command.callback([this] { SelectInput(TPairsMode::Standard, FArgs); });
}

int TPairsCliCommand::Execute(TWorkspace& workspace) {
    if (const TCommandResult issue = FIssue.Apply(workspace); !issue.Ok())
        return Render(issue);
    switch (FKind) {
    case Standard:
        return Select(workspace, SelectInput(TPairsMode::Standard, FArgs));
    case Grouped:
        return Select(workspace, SelectInput(TPairsMode::Grouped, FArgs));
    case Fast: {
        const TPairsSelectInput input = SelectInput(TPairsMode::Fast, FArgs);
        RequireCount(workspace, input.Count);
        return Select(workspace, input);
    }
    case Stat:
        return RunStat(workspace, FArgs.Count, FArgs.Json);
    case Hits:
        break;
    }
    return RunHits(workspace, FArgs.Issue);
}

} // namespace jdx::cli
