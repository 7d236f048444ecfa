// lottery list / lottery use, issue, draws list / import / export / delete: the lottery selection
// and the draw data maintenance on the command line.
#include "cli/CommandList.h"

#include "cli/UsageText.h"
#include "core/commands/DrawCommands.h"
#include "core/commands/IssueCommand.h"
#include "core/commands/WriteScope.h"

#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/LotteryEdit.h"
#include "core/lottery/LotteryMessages.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/WriteFailure.h"
#include "core/workspace/Workspace.h"

namespace jdx::cli {
namespace {

std::string RuleText(const TLotteryInfo& lot) {
    return std::to_string(lot.RuleA.CodeMin) + "-" + std::to_string(lot.RuleA.CodeMax) + "\t" +
           std::to_string(lot.RuleA.CodeCount) + "\t" + std::to_string(lot.RuleA.KjBaseCodeCount) +
           "+" + std::to_string(lot.RuleA.KjSpecCodeCount);
}

} // namespace

int TLotteryListCommand::Execute(TWorkspace& workspace) {
    for (const TLotteryInfo& lot : TLotteryEdit(workspace.Lottery()).ListLotteries())
        PrintInfo(std::to_string(lot.LotteryID) + "\t" + lot.LotteryName + "\t" + RuleText(lot));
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
    for (const TLotIssueInfo& row : rows)
        if (!row.Issue.empty())
            PrintInfo(row.Issue + "\t" + FormatDate(row.EndTime) + "\t" + row.ResultA1 + "\t" +
                      row.ResultA2);
    return 0;
}

void TDrawsImportCommand::Configure(CLI::App& command) {
    command.add_option("FILE", FFile, "要导入的开奖记录文件")->required();
    command.add_flag("--no-special", FNoSpecial, "不导入特别号码");
}

int TDrawsImportCommand::Execute(TWorkspace& workspace) {
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return Render(TWriteScope::Busy());
    const int id = workspace.CurrentLottery().LotteryID;
    TLotteryData::TImportResult result =
        TLotteryData(workspace.Lottery()).ImportDraws(FFile, !FNoSpecial, id);
    if (!result.Read || !result.Failure.empty())
        return WarnAboutFile(TLotteryData::ImportMessage(result), FFile);
    // The issue on sale may have come with the file.
    workspace.SetCurrentIssue(workspace.Lottery().GetCurrentIssue(id, workspace.Clock().Today()));
    PrintInfo(TLotteryData::ImportMessage(result));
    return 0;
}

void TDrawsExportCommand::Configure(CLI::App& command) {
    command.add_option("FILE", FFile, "要导出到的文件")->required();
    command.add_flag("--tails", FTails, "改为导出开奖号码尾数");
}

int TDrawsExportCommand::Execute(TWorkspace& workspace) {
    TDrawExportCommand command;
    command.LotteryID = workspace.CurrentLottery().LotteryID;
    command.File = FFile;
    command.Kind = FTails ? TDrawExportKind::Tails : TDrawExportKind::Results;
    return Render(AboutFile(command.Execute(workspace), FFile, TFileUse::Write));
}

void TDrawsDeleteCommand::Configure(CLI::App& command) {
    command.add_option("ISSUE", FIssue, "期号，如 2026152")->required()->check(IssueArgument());
}

int TDrawsDeleteCommand::Execute(TWorkspace& workspace) {
    return Render(TDrawDeleteCommand{FIssue}.Execute(workspace));
}

} // namespace jdx::cli
