// bet, shrink, undo: "投注", the result shrink "中N保N-c缩水" and "过滤恢复" on the store of
// the data home.
#include "cli/CommandList.h"

#include "cli/UsageText.h"
#include "core/commands/BetCommands.h"
#include "core/commands/IssueCommand.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"

namespace jdx::cli {
namespace {

// What --setting takes in each bet mode, with an example that runs on the compound of
// ExampleCompound.
struct TModeHelp {
    const char* Mode;
    const char* Setting;
    // An empty text means the mode needs no setting; ModeFooter then leaves --setting out of the
    // example.
    const char* Example;
};

constexpr const char* ExampleCompound = "01 04 07 09 12 15 18 20 22 25 27 29";

// Feeds only the help and the error text, in this order. Whether a mode is accepted is decided by
// TLtcChip::IsKnownMode, so a new mode has to be added in both places.
constexpr TModeHelp ModeHelp[] = {
    {"全排列", "不用设置：复式的每一注", ""},
    {"普通胆拖", "胆码（号码文本），可空：含全部胆码的每一注", "01 04"},
    {"分组胆拖", "同“普通胆拖”，不可空", "01 04"},
    {"标准叠加", "以“;”分隔的组，每组为 号码文本:最少-最多", "01 04 07 09:1-2;12 15 18 20:2-3"},
    {"分组叠加", "同“标准叠加”，不可空", "01 04 07 09:1-2;12 15 18 20:2-3"},
    {"尾号叠加", "以“;”分隔的组，每组为 尾数串:最少-最多", "147:1-3;259:2-4"},
    {"标准缩水", "中a保b，可加“:”和一两个胆码", "中7保6"},
    {"复式缩水", "中a保b:复c式，可加“:”和胆码", "中7保6:复9式"},
    {"加胆缩水", "同“复式缩水”", "中7保6:复9式"},
    {"标准注水", "最少-最多：全部号码中含这么多个复式号码的每一注", "6-7"},
    {"冷号注水", "冷号（号码文本）:最少-最多：含这么多个冷号的每一注", "02 03:1-2"},
};

std::string ModeList() {
    std::string list;
    // The separator goes before each name but the first: "全排列、普通胆拖、分组胆拖" and so on.
    for (const TModeHelp& help : ModeHelp)
        list += (list.empty() ? "" : "、") + std::string(help.Mode);
    return list;
}

// The compound is named once in the heading, so the example lines below it carry only --mode and
// --setting.
std::string ModeFooter() {
    std::string text = "投注方式与 --setting（例子的复式为 --compound \"" +
                       std::string(ExampleCompound) + "\"）：";
    for (const TModeHelp& help : ModeHelp) {
        text += "\n  " + std::string(help.Mode) + "  " + help.Setting;
        text += "\n      例：--mode " + std::string(help.Mode);
        // The quotes are part of the example because settings contain blanks and ";", which a
        // shell would otherwise split on.
        if (*help.Example)
            text += " --setting \"" + std::string(help.Example) + "\"";
    }
    return text + "\n";
}

} // namespace

void TBetCliCommand::Configure(CLI::App& bet) {
    auto* compound = bet.add_option("--compound", FCompound, "投注复式（号码文本）");
    auto* mode = bet.add_option("--mode", FMode, "投注方式（默认“全排列”），见下");
    mode->check(CLI::Validator(
        [](std::string& value) {
            return TLtcChip::IsKnownMode(value)
                       ? std::string()
                       : "没有投注方式“" + value + "”，可用的投注方式：" + ModeList();
        },
        ""));
    mode->type_name("投注方式");
    auto* setting = bet.add_option("--setting", FSetting, "投注方式的设置，见下");
    auto* position =
        bet.add_option("--position", FPosition, "位势号码：以“,”分隔的七组号码（位势选号）");
    auto* plan = bet.add_option("--plan", FPlan,
                                "投注方案或投注设置文件（.byp）；投注期号为方案的“彩票期号”");
    FIssue.Add(bet);
    for (CLI::Option* option : {compound, mode, setting, position})
        plan->excludes(option);
    bet.callback([compound, position, plan] {
        if (plan->count() == 0 && compound->count() == 0 && position->count() == 0)
            throw CLI::RequiredError("--compound 或 --plan");
    });
    bet.footer(ModeFooter());
}

int TBetCliCommand::Execute(TWorkspace& workspace) {
    TLtcChip chip(workspace);
    if (!FPlan.empty()) {
        if (!chip.LoadSettings(FPlan))
            return WarnAboutFile(MessageText(TMsg::BetPlanLoadFailed), FPlan);
        // As when the window opens the plan: its issue becomes current when the lottery
        // lists it.
        if (!FIssue.Given() && !chip.BetIssue.empty())
            TIssueCommand(chip.BetIssue).Execute(workspace);
    }
    if (const TCommandResult issue = FIssue.Apply(workspace); !issue.Ok())
        return Render(issue);
    chip.BetIssue = workspace.CurrentIssue();
    if (FPlan.empty()) {
        chip.Mode = FMode;
        chip.Setting = Trim(FSetting);
        chip.BetType = FPosition.empty() ? 0 : 1;
        chip.PositionText = FPosition;
        chip.Compound = FPosition.empty() ? Trim(FCompound) : TLtcChip::PositionCompound(FPosition);
    }
    return Render(TBetCommand(chip).Execute(workspace));
}

void TShrinkCliCommand::Configure(CLI::App& command) {
    // The range is checked during parsing, so Execute passes on a level from 1 to 3 without
    // testing it again.
    command.add_option("LEVEL", FLevel, "1 到 3")
        ->required()
        ->check(NumberArgument("缩水级别", 1, 3));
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
