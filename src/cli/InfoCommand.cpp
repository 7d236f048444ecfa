// info: the current lottery, the current issue, the data home, WorkDir and the store count.
#include "cli/CommandList.h"
#include "cli/ScriptOutput.h"

#include "core/tickets/ChipResult.h"
#include "core/workspace/Workspace.h"

#include <iostream>

namespace jdx::cli {

void TInfoCommand::Configure(CLI::App& command) {
    AddJsonFlag(command, FJson);
}

int TInfoCommand::Execute(TWorkspace& workspace) {
    const TLotteryInfo& lot = workspace.CurrentLottery();
    const TDataHome& home = workspace.Home();
    const int64_t tickets = TChipResult::TicketCountOf(workspace.StorePath());
    if (FJson) {
        TJsonWriter json(std::cout);
        json.Object().Key("lottery");
        JsonLottery(json, lot);
        JsonRule(json.Key("rule"), lot);
        json.Key("issue").String(workspace.CurrentIssue()).Key("home").String(home.Home.string());
        json.Key("workDir").String(home.WorkDir.string()).Key("tickets").Int(tickets);
        json.End().Finish();
        return 0;
    }
    PrintInfo("lottery\t" + std::to_string(lot.LotteryID) + "\t" + lot.LotteryName);
    PrintInfo("rule\t" + std::to_string(lot.RuleA.CodeMin) + "-" +
              std::to_string(lot.RuleA.CodeMax) + "\t" + std::to_string(lot.CodeCountA) + "\t" +
              std::to_string(lot.RuleA.KjBaseCodeCount) + "+" +
              std::to_string(lot.RuleA.KjSpecCodeCount));
    PrintInfo("issue\t" + workspace.CurrentIssue());
    PrintInfo("home\t" + home.Home.string());
    PrintInfo("workdir\t" + home.WorkDir.string());
    PrintInfo("tickets\t" + std::to_string(tickets));
    return 0;
}

} // namespace jdx::cli
