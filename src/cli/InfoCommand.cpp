// info: the current lottery, the current issue, the data home, WorkDir and the store count.
#include "cli/CommandList.h"

#include "core/tickets/ChipResult.h"
#include "core/workspace/Workspace.h"

namespace jdx::cli {

// Prints one tab-separated row per fact, starting with a fixed key that scripts can look for.
int TInfoCommand::Execute(TWorkspace& workspace) {
    const TLotteryInfo& lot = workspace.CurrentLottery();
    const TDataHome& home = workspace.Home();
    PrintInfo("lottery\t" + std::to_string(lot.LotteryID) + "\t" + lot.LotteryName);
    // A range of 1 to 33 with 6 numbers and a 6+1 draw reads "1-33", "6", "6+1". The middle column
    // is CodeCountA, whereas lottery list prints RuleA.CodeCount.
    PrintInfo("rule\t" + std::to_string(lot.RuleA.CodeMin) + "-" +
              std::to_string(lot.RuleA.CodeMax) + "\t" + std::to_string(lot.CodeCountA) + "\t" +
              std::to_string(lot.RuleA.KjBaseCodeCount) + "+" +
              std::to_string(lot.RuleA.KjSpecCodeCount));
    PrintInfo("issue\t" + workspace.CurrentIssue());
    PrintInfo("home\t" + home.Home.string());
    PrintInfo("workdir\t" + home.WorkDir.string());
    // Counted from the store file at this moment, not from a value kept in the workspace.
    PrintInfo("tickets\t" + std::to_string(TChipResult::TicketCountOf(workspace.StorePath())));
    return 0;
}

} // namespace jdx::cli
