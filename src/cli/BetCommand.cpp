// bet, shrink, undo: "投注", the result shrink "中N保N-c缩水" and "过滤恢复" on the store of the
// data home. Every command that rewrites the store takes a snapshot of the stored undo ring.
#include "cli/CliCommand.h"

#include "core/filters/UnDoList.h"
#include "core/lottery/CurLottery.h"
#include "core/shell/DataHome.h"
#include "core/shell/Progress.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/LtcChip.h"
#include "core/tickets/LtcResult.h"

#include <stdexcept>

namespace jdx::cli {
namespace {

constexpr const char* PositionRefused = "对不起，位势选号不能跟缩水投注组合使用！";
constexpr const char* BetSettingsError = "对不起，投注条件设置错误！";
constexpr const char* BetProgressText = "正在进行投注操作，请稍等...";
constexpr const char* PlanLoadFailed = "投注方案调出失败，请检查文件是否正确！";
constexpr const char* ShrinkEmptyText = "投注结果为空，请先进行投注操作！";
constexpr const char* ShrinkCancelledText = "缩水操作被用户取消！";
constexpr const char* UndoFailedText = "打开文件失败！\r\n文件格式错误或文件已损坏！";
// The window disables "过滤恢复" instead; a script is told.
constexpr const char* NothingToUndoText = "对不起，没有可以恢复的投注结果！";

struct TBetArgs {
    std::string Compound;
    std::string Mode = "全排列";
    std::string Setting;
    std::string Position;
    std::string Issue;
    std::string Plan;
};

bool CollectBetSettings(const TBetArgs& args, TLtcChip& chip) {
    if (!args.Plan.empty()) {
        if (!chip.LoadSettings(args.Plan)) {
            PrintWarning(PlanLoadFailed);
            return false;
        }
    } else {
        chip.BetIssue = args.Issue.empty() ? CurrentIssue() : args.Issue;
        chip.Mode = args.Mode;
        chip.Setting = Trim(args.Setting);
        chip.BetType = args.Position.empty() ? 0 : 1;
        chip.PositionText = args.Position;
        chip.Compound =
            args.Position.empty() ? Trim(args.Compound) : TLtcChip::PositionCompound(args.Position);
    }
    chip.OutFile = DataHome().Work(CurStoreName).string();
    return true;
}

int RunBet(const TBetArgs& args) {
    TLtcChip chip;
    if (!CollectBetSettings(args, chip))
        return 1;
    if (chip.BetType == 1) {
        PrintWarning(PositionRefused);
        return 1;
    }
    if (!chip.CheckSettings()) {
        PrintWarning(chip.BetError.empty() ? BetSettingsError : chip.BetError);
        return 1;
    }
    Progress().SetMessage(BetProgressText);
    Progress().SetBusy(true);
    TakeStoredSnapshot();
    const int64_t result = chip.Execute();
    Progress().SetBusy(false);
    Progress().Close();
    if (result <= 0) {
        PrintWarning(chip.BetError);
        return 1;
    }
    if (SystemOptions().ShowChipInfo)
        PrintInfo("投注原式: " + TLtcResult::CompoundSummary(chip.Compound) + "\r\n" +
                  "处理后为: " + std::to_string(result) + " 注" + "\r\n\r\n" +
                  "您可以使用条件过滤对投注结果进行进一步优化。");
    return 0;
}

int RunShrink(int level) {
    if (InspectStore(DataHome().Work(CurStoreName)) == TStoreState::Damaged) {
        PrintWarning(StoreDamagedText);
        return 1;
    }
    if (TChipResult::RecordCountOf() == 0) {
        PrintWarning(ShrinkEmptyText);
        return 1;
    }
    const std::string before = std::to_string(TChipResult::TicketCountOf());
    TakeStoredSnapshot();
    TLtcChip chip;
    chip.OutFile = DataHome().Work(CurStoreName).string();
    const int64_t kept = chip.ShrinkResult(level);
    Progress().Close();
    if (kept < 0) {
        PrintWarning(ShrinkCancelledText);
        return 1;
    }
    if (SystemOptions().ShowChipInfo)
        PrintInfo("缩水处理前：" + before + " 注\r\n缩水处理后：" + std::to_string(kept) + " 注");
    return 0;
}

int RunUndo() {
    try {
        if (!UndoStored()) {
            PrintWarning(NothingToUndoText);
            return 1;
        }
    } catch (const std::exception&) {
        PrintWarning(UndoFailedText);
        return 1;
    }
    return 0;
}

TCliRegistrar Bet([](CLI::App& app, TCliAction& chosen) {
    static TBetArgs args;
    auto* bet = app.add_subcommand("bet", "\"投注\": expand a compound bet into the store");
    auto* compound = bet->add_option("--compound", args.Compound, "compound bet in ticket form");
    auto* mode = bet->add_option("--mode", args.Mode, "bet mode (default 全排列)");
    mode->check(CLI::Validator(
        [](std::string& value) {
            return TLtcChip::IsKnownMode(value) ? std::string() : "unknown bet mode: " + value;
        },
        "MODE"));
    auto* setting = bet->add_option("--setting", args.Setting, "setting text of the mode");
    auto* position = bet->add_option("--position", args.Position,
                                     "seven \",\"-separated position groups (position page)");
    auto* issue = bet->add_option("--issue", args.Issue, "issue the bet is for");
    auto* plan = bet->add_option("--plan", args.Plan, "plan or bet-setting file (.byp)");
    for (CLI::Option* option : {compound, mode, setting, position, issue})
        plan->excludes(option);
    bet->callback([&chosen, compound, position, plan] {
        if (plan->count() == 0 && compound->count() == 0 && position->count() == 0)
            throw CLI::RequiredError("--compound or --plan");
        chosen = [] { return RunBet(args); };
    });

    static int level = 0;
    app.add_subcommand("shrink", "result shrink \"中N保N-LEVEL缩水\"")
        ->callback([&chosen] { chosen = [] { return RunShrink(level); }; })
        ->add_option("LEVEL", level, "1 to 3")
        ->required()
        ->check(CLI::Range(1, 3));

    app.add_subcommand("undo", "\"过滤恢复\": step back to the store before the last change")
        ->callback([&chosen] { chosen = RunUndo; });
});

} // namespace
} // namespace jdx::cli
