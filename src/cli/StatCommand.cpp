// stat numbers / combos / dist: the ticket statistics of the analysis menu on the command
// line, printed as tab-separated lines.
#include "cli/CommandList.h"
#include "cli/ScriptOutput.h"
#include "cli/UsageText.h"

#include "core/commands/StatCommands.h"
#include "core/workspace/Workspace.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

namespace jdx::cli {
namespace {

TStatSource Source(const THistoryOption& history) {
    TStatSource source;
    // The option is declared with exactly two values, so the size is 2 when it was given and 0
    // when not. Without it the source keeps its defaults.
    if (history.Range.size() == 2) {
        source.History = true;
        source.IssueMin = history.Range[0];
        source.IssueMax = history.Range[1];
    }
    return source;
}

void AddHistory(CLI::App* command, THistoryOption& history) {
    command->add_option("--history", history.Range, "改为统计两个期号之间（含这两期）的开奖号码")
        ->expected(2);
}

std::string TwoDigits(int n) {
    // Sixteen bytes hold any 32-bit int with its sign and the final zero. Shorter numbers are
    // padded and longer ones kept whole: 7 gives "07", 123 gives "123".
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

int RunNumbers(TWorkspace& workspace, const THistoryOption& history, const std::string& rows,
               bool asJson) {
    TStatNumbersInput input;
    input.Source = Source(history);
    if (!rows.empty()) {
        input.AllRows = false;
        const size_t dash = rows.find('-');
        input.FirstRow = rows.substr(0, dash);
        input.LastRow = dash == std::string::npos ? std::string() : rows.substr(dash + 1);
    }
    const TStatNumbersResult result = TStatNumbersCommand::Run(workspace, input);
    if (result.Outcome != TStatOutcome::Done)
        return PrintRefusal(result.Message, result.Hint);
    const TNumberStat& stat = result.Stat;
    if (asJson) {
        TJsonWriter json(std::cout);
        json.Object().Key("numbers").Array();
        for (size_t i = 0; i < stat.Counts.size(); ++i)
            json.Object()
                .Key("number")
                .Int(stat.CodeMin + static_cast<int>(i))
                .Key("count")
                .Int(stat.Counts[i])
                .End();
        json.End().Key("total").Int(stat.Total).Key("single").Int(stat.Single);
        json.Key("compound").Int(stat.Compound).Key("amount").Int(stat.Amount).End().Finish();
        return 0;
    }
    for (size_t i = 0; i < stat.Counts.size(); ++i)
        PrintInfo(TwoDigits(stat.CodeMin + static_cast<int>(i)) + "\t" +
                  std::to_string(stat.Counts[i]));
    PrintInfo("总注数\t" + std::to_string(stat.Total));
    PrintInfo("单式注数\t" + std::to_string(stat.Single));
    PrintInfo("复式注数\t" + std::to_string(stat.Compound));
    PrintInfo("总金额\t" + std::to_string(stat.Amount));
    return 0;
}

int RunCombos(TWorkspace& workspace, const THistoryOption& history, int k, bool nonzero,
              bool asJson) {
    TStatCombosInput input;
    input.Source = Source(history);
    input.K = k;
    input.OnlyDrawn = nonzero;
    const TStatCombosResult result = TStatCombosCommand::Run(workspace, input);
    if (result.Outcome == TStatOutcome::Refused)
        return PrintRefusal(result.Message);
    if (asJson) {
        TJsonWriter json(std::cout);
        json.Object().Key("k").Int(k).Key("lines").Int(result.Stat.Lines).Key("combos").Array();
        for (const TComboRow& row : result.Stat.Rows)
            json.Object()
                .Key("index")
                .Int(row.Index)
                .Key("numbers")
                .String(row.Numbers)
                .Key("count")
                .Int(row.Count)
                .Key("percent")
                .Decimal(row.Percent)
                .End();
        json.End().End().Finish();
        return 0;
    }
    for (const TComboRow& row : result.Stat.Rows)
        PrintInfo(std::to_string(row.Index) + "\t" + row.Numbers + "\t" +
                  std::to_string(row.Count) + "\t" + row.Percent);
    return 0;
}

int RunDist(TWorkspace& workspace, const std::string& attribute, const std::string& mask,
            bool asJson) {
    TStatDistInput input;
    input.Attribute = attribute;
    input.Mask = mask;
    const TStatDistResult result = TStatDistCommand::Run(workspace, input);
    if (result.Outcome != TStatOutcome::Done)
        return PrintRefusal(result.Message, result.Hint);
    if (asJson) {
        TJsonWriter json(std::cout);
        json.Object().Key("attribute").String(attribute).Key("mask").StringOrNull(mask);
        json.Key("lines").Int(result.Stat.Records).Key("values").Array();
        for (int v = result.Stat.Min; v <= result.Stat.Max; ++v)
            json.Object()
                .Key("value")
                .Int(v)
                .Key("count")
                .Int(result.Stat.CountOf(v))
                .Key("percent")
                .Decimal(result.Stat.PercentOf(v))
                .End();
        json.End().End().Finish();
        return 0;
    }
    for (int v = result.Stat.Min; v <= result.Stat.Max; ++v)
        PrintInfo(std::to_string(v) + "\t" + std::to_string(result.Stat.CountOf(v)) + "\t" +
                  result.Stat.PercentOf(v));
    return 0;
}

} // namespace

TStatCliCommand::TStatCliCommand(TKind kind)
    : TCommand("stat",
               kind == Numbers  ? "numbers"
               : kind == Combos ? "combos"
                                : "dist",
               kind == Numbers  ? "单码出号统计"
               : kind == Combos ? "多码组合统计"
                                : "投注结果分布"),
      FKind(kind) {}

void TStatCliCommand::Configure(CLI::App& command) {
    switch (FKind) {
    case Numbers:
        command.add_option("--rows", FText, "只统计投注结果中这几行，如 1-100（默认全部）");
        AddHistory(&command, FHistory);
        break;
    case Combos:
        command.add_option("K", FK, "每个组合的号码个数：1 单码，2 二码，3 三码")
            ->required()
            ->check(NumberArgument("组合的号码个数", 1, 3));
        AddHistory(&command, FHistory);
        command.add_flag("--nonzero", FNonzero, "只显示已出号组合码");
        break;
    case Dist:
        command.add_option("ATTRIBUTE", FText, "统计项目，即“投注结果分布”的页名，如 号码和值")
            ->required();
        command.add_option("--mask", FMask, "统计位置，每位 Y 或 N，如 YYNNYYY（默认全部位置）");
        break;
    }
    FIssue.Add(command);
    AddJsonFlag(command, FJson);
}

int TStatCliCommand::Execute(TWorkspace& workspace) {
    if (const TCommandResult issue = FIssue.Apply(workspace); !issue.Ok())
        return Render(issue);
    switch (FKind) {
    case Numbers:
        return RunNumbers(workspace, FHistory, FText, FJson);
    case Combos:
        return RunCombos(workspace, FHistory, FK, FNonzero, FJson);
    case Dist:
        break;
    }
    return RunDist(workspace, FText, FMask, FJson);
}

} // namespace jdx::cli
