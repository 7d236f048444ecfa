// bet, shrink, undo: "投注", the result shrink "中N保N-c缩水" and "过滤恢复" on the store of
// the data home.
#include "cli/CommandList.h"

#include "core/commands/BetCommands.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"

namespace jdx::cli {

void TBetCliCommand::Configure(CLI::App& bet) {
    auto* compound = bet.add_option("--compound", FCompound, "compound bet in ticket form");
    auto* mode = bet.add_option("--mode", FMode, "bet mode (default 全排列)");
    mode->check(CLI::Validator(
        [](std::string& value) {
            return TLtcChip::IsKnownMode(value) ? std::string() : "unknown bet mode: " + value;
        },
        "MODE"));
    auto* setting = bet.add_option("--setting", FSetting, "setting text of the mode");
    auto* position = bet.add_option("--position", FPosition,
                                    "seven \",\"-separated position groups (position page)");
    auto* issue = bet.add_option("--issue", FIssue, "issue the bet is for");
    auto* plan = bet.add_option("--plan", FPlan, "plan or bet-setting file (.byp)");
    for (CLI::Option* option : {compound, mode, setting, position, issue})
        plan->excludes(option);
    bet.callback([compound, position, plan] {
        if (plan->count() == 0 && compound->count() == 0 && position->count() == 0)
            throw CLI::RequiredError("--compound or --plan");
    });
}

int TBetCliCommand::Execute(TWorkspace& workspace) {
    TLtcChip chip;
    if (!FPlan.empty()) {
        if (!chip.LoadSettings(FPlan))
            return Render(TCommandResult::Refused(TMsg::BetPlanLoadFailed));
    } else {
        chip.BetIssue = FIssue.empty() ? workspace.CurrentIssue() : FIssue;
        chip.Mode = FMode;
        chip.Setting = Trim(FSetting);
        chip.BetType = FPosition.empty() ? 0 : 1;
        chip.PositionText = FPosition;
        chip.Compound = FPosition.empty() ? Trim(FCompound) : TLtcChip::PositionCompound(FPosition);
    }
    return Render(TBetCommand(chip).Execute(workspace));
}

void TShrinkCliCommand::Configure(CLI::App& command) {
    command.add_option("LEVEL", FLevel, "1 to 3")->required()->check(CLI::Range(1, 3));
}

int TShrinkCliCommand::Execute(TWorkspace& workspace) {
    TShrinkCommand shrink;
    shrink.Level = FLevel;
    return Render(shrink.Execute(workspace));
}

int TUndoCliCommand::Execute(TWorkspace& workspace) {
    return Render(TUndoCommand().Execute(workspace));
}

} // namespace jdx::cli
