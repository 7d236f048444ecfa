// jdx-cli: parses the global options and the command line, builds the workspace on the data
// home and runs the chosen command of the table.
#include "cli/Command.h"
#include "cli/TerminalProgress.h"
#include "cli/TerminalPrompt.h"
#include "cli/UsageText.h"

#include "core/filters/advanced/AdvancedFilters.h"
#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryMessages.h"
#include "core/lottery/SqlDb.h"
#include "core/shell/ProgramVersion.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/WriteFailure.h"
#include "core/workspace/Workspace.h"

#include <iostream>
#include <map>
#include <unistd.h>

namespace {

using namespace jdx;
using namespace jdx::cli;

// The parent commands and their help.
const std::map<std::string, std::string> GroupHelp = {
    {"store", "投注结果 ~CurTZ.ltc"},
    {"lottery", "列出彩票或选用一种"},
    {"draws", "当前彩票的开奖记录"},
    {"plan", "投注方案文件"},
    {"pairs", "类162注校验选注"},
    {"stat", "投注结果统计"},
    {"batch", "用多个方案批量过滤"},
    {"models", "过滤模型管家"},
    {"plugin", "过滤插件"},
    {"download", "下载开奖数据、玩法或期号（只执行校验通过的脚本）"},
};

// Finds the parser node a command is added under. An empty group means the top level; otherwise
// the parent is created on first use and found again by name afterwards, so "store count" and
// "store page" end up under one "store".
CLI::App* GroupOf(CLI::App& app, const std::string& group) {
    if (group.empty())
        return &app;
    // The filter that accepts everything is needed: without one, CLI11 returns only the
    // sub-commands already parsed, and nothing is parsed while the table is being added.
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        if (sub->get_name() == group)
            return sub;
    // A group missing from GroupHelp still works; it only gets an empty help text.
    const auto help = GroupHelp.find(group);
    CLI::App* sub = AddCommand(app, group, help == GroupHelp.end() ? "" : help->second);
    sub->require_subcommand(1);
    return sub;
}

int RunChosen(TCommand& command, const CLI::App& parsed, const TCliOptions& options) {
    TWorkspace workspace(TDataHome::Resolve(options.Home));
    RegisterAdvancedFilters(workspace.FilterClasses());
    workspace.SetClock(TClock::FromEnvironment());
    std::string error;
    if (!workspace.PrepareHome(&error)) {
        PrintWarning(error);
        return 1;
    }
    TTerminalPrompt prompt(options.Yes, options.No);
    workspace.SetPrompt(&prompt);
    TTerminalProgress progress;
    if (!options.Quiet && ::isatty(STDERR_FILENO))
        workspace.SetProgress(&progress);
    workspace.WriterLock().Waiting = [](const std::string& text) { PrintWarning(text); };
    if (!workspace.OpenSettings())
        PrintWarning(IniOpenFailedText);
    if (std::string dbError; !workspace.OpenDatabase(&dbError))
        PrintWarning(std::string(msg::DatabaseOpenFailed) + "\r\n" + dbError);
    int rc = 1;
    try {
        rc = command.Execute(workspace);
    } catch (const TUsageError& e) {
        std::cerr << UsageErrorText(e.what(), parsed);
        rc = UsageExitStatus;
    } catch (const CommandRefused&) {
        rc = 1; // its warning was shown
    } catch (const TSqlError& e) {
        PrintWarning(e.UserText()); // no SQLite text reaches the user
        rc = 1;
    } catch (const std::exception& e) {
        PrintWarning(e.what());
        rc = 1;
    }
    progress.Close();
    if (!workspace.Close()) {
        PrintWarning(MessageText(TMsg::SettingsNotSaved));
        rc = 1;
    }
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal(); // a size limit then reads as a full disk
    PinLocalTimeZone();
    CLI::App app{"jdx-cli：金鼎星的命令行", "jdx-cli"};
    UseChineseTexts(app);
    app.require_subcommand(1);
    TCliOptions options;
    app.set_help_all_flag("--help-all", "列出每个命令的帮助");
    app.set_version_flag("--version", "jdx-cli " + std::string(ProgramVersion()), "显示版本后退出");
    app.add_option("--home", options.Home,
                   "数据目录（默认 $JDX_HOME，再没有时为 ~/.local/share/jdx）");
    auto* yes = app.add_flag("--yes", options.Yes, "每个提问都回答“是”");
    app.add_flag("--no", options.No, "每个提问都回答“否”")->excludes(yes);
    app.add_flag("--quiet", options.Quiet, "不显示进度条");

    TCommandTable commands = Commands();
    TCommand* chosen = nullptr;
    const CLI::App* chosenApp = nullptr;
    for (const auto& command : commands) {
        CLI::App* sub = AddCommand(*GroupOf(app, command->Group), command->Name, command->Help);
        command->Configure(*sub);
        TCommand* self = command.get();
        sub->parse_complete_callback([&chosen, &chosenApp, self, sub] {
            chosen = self;
            chosenApp = sub;
        });
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e); // the help or the version asked for
    } catch (const CLI::ParseError& e) {
        std::cerr << ParseErrorText(e, app);
        return UsageExitStatus;
    }
    return chosen ? RunChosen(*chosen, *chosenApp, options) : UsageExitStatus;
}
