#include "cli/CliCommand.h"
#include "cli/TerminalProgress.h"
#include "cli/TerminalPrompt.h"

#include "core/filters/advanced/AdvancedFilters.h"
#include "core/lottery/LotteryMessages.h"
#include "core/lottery/LotterySession.h"
#include "core/lottery/SqlDb.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"

#include <iostream>
#include <unistd.h>

namespace jdx::cli {
namespace {

std::vector<TCliRegister>& Groups() {
    static std::vector<TCliRegister> groups;
    return groups;
}

TCliOptions GlobalOptions;

std::string Lines(const std::string& text) {
    return ReplaceAll(text, "\r\n", "\n");
}

} // namespace

TCliRegistrar::TCliRegistrar(TCliRegister registerGroup) {
    Groups().push_back(std::move(registerGroup));
}

const TCliOptions& Options() {
    return GlobalOptions;
}

void PrintInfo(const std::string& text) {
    std::cout << Lines(text) << '\n';
}
void PrintWarning(const std::string& text) {
    std::cerr << Lines(text) << '\n';
}

} // namespace jdx::cli

int main(int argc, char** argv) {
    using namespace jdx;
    using namespace jdx::cli;
    IgnoreFileSizeSignal();
    RegisterAdvancedFilters();
    CLI::App app{"jdx-cli: the scripting front end of 金鼎星", "jdx-cli"};
    app.require_subcommand(1);
    app.add_option("--home", GlobalOptions.Home,
                   "data home (default $JDX_HOME or ~/.local/share/jdx)");
    auto* yes = app.add_flag("--yes", GlobalOptions.Yes, "answer Yes to every question");
    app.add_flag("--no", GlobalOptions.No, "answer No to every question")->excludes(yes);
    app.add_flag("--quiet", GlobalOptions.Quiet, "no progress bar");

    TCliAction chosen;
    for (const TCliRegister& group : Groups())
        group(app, chosen);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }

    TDataHome home = TDataHome::Resolve(GlobalOptions.Home);
    std::string error;
    if (!home.Prepare(&error)) {
        PrintWarning(error);
        return 1;
    }
    TTerminalPrompt prompt(GlobalOptions.Yes, GlobalOptions.No);
    TShareFunc::SetPrompt(&prompt);
    TTerminalProgress progress;
    if (!GlobalOptions.Quiet && ::isatty(STDERR_FILENO))
        SetProgress(&progress);
    if (!OpenSettings())
        PrintWarning(IniOpenFailedText);
    if (std::string dbError; !OpenLotterySession(&dbError))
        PrintWarning(std::string(msg::DatabaseOpenFailed) + "\r\n" + dbError);
    int rc = 1;
    try {
        rc = chosen ? chosen() : 2;
    } catch (const CommandRefused&) {
        rc = 1;
    } catch (const TSqlError& e) {
        PrintWarning(e.UserText());
        rc = 1;
    } catch (const std::exception& e) {
        PrintWarning(e.what());
        rc = 1;
    }
    progress.Close();
    SetProgress(nullptr);
    TShareFunc::SetPrompt(nullptr);
    CloseLotterySession();
    CloseSettings();
    return rc;
}
