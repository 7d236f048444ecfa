// info: the current lottery, the current issue, the data home, WorkDir and the store count.
#include "cli/CliCommand.h"

#include "core/lottery/CurLottery.h"
#include "core/shell/DataHome.h"
#include "core/tickets/ChipResult.h"

namespace jdx::cli {
namespace {

int RunInfo() {
    const TLotteryInfo& lot = CurrentLottery();
    const TDataHome& home = DataHome();
    PrintInfo("lottery\t" + std::to_string(lot.LotteryID) + "\t" + lot.LotteryName);
    PrintInfo("rule\t" + std::to_string(lot.RuleA.CodeMin) + "-" +
              std::to_string(lot.RuleA.CodeMax) + "\t" + std::to_string(lot.CodeCountA) + "\t" +
              std::to_string(lot.RuleA.KjBaseCodeCount) + "+" +
              std::to_string(lot.RuleA.KjSpecCodeCount));
    PrintInfo("issue\t" + CurrentIssue());
    PrintInfo("home\t" + home.Home.string());
    PrintInfo("workdir\t" + home.WorkDir.string());
    PrintInfo("tickets\t" + std::to_string(TChipResult::TicketCountOf(home.Work(CurStoreName))));
    return 0;
}

TCliRegistrar Info([](CLI::App& app, TCliAction& chosen) {
    app.add_subcommand("info", "current lottery, issue, data home, WorkDir, store count")
        ->callback([&chosen] { chosen = RunInfo; });
});

} // namespace
} // namespace jdx::cli
