// lottery list / lottery use, issue, draws list / import / export / delete: the lottery selection
// and the draw data maintenance on the command line.
#include "cli/CommandList.h"

#include "cli/ScriptOutput.h"
#include "cli/StreamFile.h"
#include "cli/UsageText.h"
#include "core/commands/DrawCommands.h"
#include "core/commands/IssueCommand.h"
#include "core/commands/WriteScope.h"

#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/LotteryEdit.h"
#include "core/lottery/LotteryMessages.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"
#include "core/workspace/Workspace.h"

#include <iostream>

namespace jdx::cli {
namespace {

// Three tab-separated columns, such as "1-35", "5", "5+2": the number range, the count, and the
// base and special numbers of a draw.
std::string RuleText(const TLotteryInfo& lot) {
    return std::to_string(lot.RuleA.CodeMin) + "-" + std::to_string(lot.RuleA.CodeMax) + "\t" +
           std::to_string(lot.RuleA.CodeCount) + "\t" + std::to_string(lot.RuleA.KjBaseCodeCount) +
           "+" + std::to_string(lot.RuleA.KjSpecCodeCount);
}

} // namespace

void TLotteryListCommand::Configure(CLI::App& command) {
    AddJsonFlag(command, FJson);
}

int TLotteryListCommand::Execute(TWorkspace& workspace) {
    const std::vector<TLotteryInfo> lotteries = TLotteryEdit(workspace.Lottery()).ListLotteries();
    if (!FJson) {
        for (const TLotteryInfo& lot : lotteries)
            PrintInfo(std::to_string(lot.LotteryID) + "\t" + lot.LotteryName + "\t" +
                      RuleText(lot));
        return 0;
    }
    TJsonWriter json(std::cout);
    json.Object().Key("lotteries").Array();
    for (const TLotteryInfo& lot : lotteries) {
        json.Object().Key("id").Int(lot.LotteryID).Key("name").String(lot.LotteryName);
        JsonRule(json.Key("rule"), lot);
        json.End();
    }
    json.End().End().Finish();
    return 0;
}

void TLotteryUseCommand::Configure(CLI::App& command) {
    command.add_option("ID", FLotteryID, "彩票编号（lottery list 的第一列）")->required();
}

int TLotteryUseCommand::Execute(TWorkspace& workspace) {
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return Render(TWriteScope::Busy());
    int errorNumber = 0;
    switch (workspace.UseLottery(FLotteryID, &errorNumber)) {
    case TWorkspace::TUseResult::Unknown:
        // The window's text speaks of its shortcuts; here the ID was typed.
        PrintWarning("对不起，没有编号为 " + std::to_string(FLotteryID) +
                     " 的彩票！\r\n“jdx-cli lottery list”列出全部彩票。");
        return 1;
    case TWorkspace::TUseResult::NotStored:
        return Render(TCommandResult::WriteFailed(errorNumber, TMsg::SettingsNotSaved));
    case TWorkspace::TUseResult::Done:
        break;
    }
    PrintInfo(std::to_string(FLotteryID) + "\t" + workspace.CurrentLottery().LotteryName);
    return 0;
}

void TIssueCliCommand::Configure(CLI::App& command) {
    command.add_option("ISSUE", FIssue, "期号，如 2026152")->check(IssueArgument());
}

int TIssueCliCommand::Execute(TWorkspace& workspace) {
    if (!FIssue.empty())
        if (const TCommandResult result = TIssueCommand(FIssue).Execute(workspace); !result.Ok())
            return Render(result);
    PrintInfo(workspace.CurrentIssue());
    return 0;
}

void TDrawsListCommand::Configure(CLI::App& command) {
    command.add_option("--from", FFrom, "第一期")->check(IssueArgument());
    command.add_option("--to", FTo, "最后一期")->check(IssueArgument());
    AddJsonFlag(command, FJson);
}

int TDrawsListCommand::Execute(TWorkspace& workspace) {
    const std::string& from = FFrom;
    const std::string& to = FTo;
    // Issues are digits: the longer one is the later.
    if (!from.empty() && !to.empty() && std::pair(from.size(), from) > std::pair(to.size(), to))
        throw TUsageError("第一期 " + from + " 在最后一期 " + to + " 之后");
    TdmLottery& db = workspace.Lottery();
    const int id = workspace.CurrentLottery().LotteryID;
    TArrIssue rows = from.empty() && to.empty() ? db.LoadAllIssues(id)
                                                : db.LoadIssues(id, from, to.empty() ? "\x7f" : to);
    std::erase_if(rows, [](const TLotIssueInfo& row) { return row.Issue.empty(); });
    if (!FJson) {
        for (const TLotIssueInfo& row : rows)
            PrintInfo(row.Issue + "\t" + FormatDate(row.EndTime) + "\t" + row.ResultA1 + "\t" +
                      row.ResultA2);
        return 0;
    }
    TJsonWriter json(std::cout);
    json.Object().Key("lottery");
    JsonLottery(json, workspace.CurrentLottery());
    json.Key("draws").Array();
    for (const TLotIssueInfo& row : rows) {
        json.Object().Key("issue").String(row.Issue).Key("date").String(FormatDate(row.EndTime));
        json.Key("basic").StringOrNull(Trim(row.ResultA1));
        json.Key("special").StringOrNull(Trim(row.ResultA2)).End();
    }
    json.End().End().Finish();
    return 0;
}

void TDrawsImportCommand::Configure(CLI::App& command) {
    command.add_option("FILE", FFile, "要导入的开奖记录文件（“-”为标准输入）")->required();
    command.add_flag("--no-special", FNoSpecial, "不导入特别号码");
}

int TDrawsImportCommand::Execute(TWorkspace& workspace) {
    // The input is read before the lock is taken: a pipe may be slow.
    TStreamFile file(FFile, TFileUse::Read);
    if (const std::string refusal = file.Open(); !refusal.empty())
        return WarnAboutFile(refusal, file);
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return Render(TWriteScope::Busy());
    const int id = workspace.CurrentLottery().LotteryID;
    TLotteryData::TImportResult result =
        TLotteryData(workspace.Lottery()).ImportDraws(file.Path(), !FNoSpecial, id);
    if (!result.Read || !result.Failure.empty())
        return WarnAboutFile(TLotteryData::ImportMessage(result), file);
    // The issue on sale may have come with the file.
    workspace.SetCurrentIssue(workspace.Lottery().GetCurrentIssue(id, workspace.Clock().Today()));
    PrintInfo(TLotteryData::ImportMessage(result));
    return 0;
}

void TDrawsExportCommand::Configure(CLI::App& command) {
    command.add_option("FILE", FFile, "要导出到的文件（“-”为标准输出）")->required();
    command.add_flag("--tails", FTails, "改为导出开奖号码尾数");
}

int TDrawsExportCommand::Execute(TWorkspace& workspace) {
    TStreamFile file(FFile, TFileUse::Write);
    if (const std::string refusal = file.Open(); !refusal.empty())
        return WarnAboutFile(refusal, file);
    TDrawExportCommand command;
    command.LotteryID = workspace.CurrentLottery().LotteryID;
    command.File = file.Path();
    command.Kind = FTails ? TDrawExportKind::Tails : TDrawExportKind::Results;
    const TCommandResult result = command.Execute(workspace);
    if (const std::string failure = result.Ok() ? file.Deliver() : ""; !failure.empty())
        return WarnAboutFile(failure, file);
    return Render(AboutFile(result, file), file.InfoOut());
}

void TDrawsDeleteCommand::Configure(CLI::App& command) {
    // Required here, unlike in the issue command, so a deletion never falls back on the current
    // issue.
    command.add_option("ISSUE", FIssue, "期号，如 2026152")->required()->check(IssueArgument());
}

int TDrawsDeleteCommand::Execute(TWorkspace& workspace) {
    // The core command carries out the whole deletion; only its result is turned into a message
    // and an exit status here.
    return Render(TDrawDeleteCommand{FIssue}.Execute(workspace));
}

} // namespace jdx::cli
