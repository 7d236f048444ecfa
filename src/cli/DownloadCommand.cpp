// download latest | history | rules | issues [--server URL]: the data commands on the
// command line; only verified scripts run.
#include "cli/CliCommand.h"

#include "core/commands/DataDownloadCommand.h"
#include "core/lottery/CurLottery.h"
#include "core/lottery/DrawDate.h"
#include "core/lottery/LotterySession.h"
#include "core/net/DataEndpoints.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"

namespace jdx::cli {
namespace {

struct TArgs {
    std::string Server;
};

TArgs Args;

int RunData(TDataCommand command) {
    TDataDownloadInput input;
    input.Command = command;
    input.DataServer = DataServerBase(Settings());
    input.WebService = BuiltInDataServer;
    if (!Args.Server.empty()) {
        input.DataServer = Args.Server + (Args.Server.back() == '/' ? "" : "/");
        input.WebService = input.DataServer;
    }
    input.Lottery = CurrentLottery();
    input.Today = FormatDate(Today());
    input.WorkDir = DataHome().WorkDir;
    input.Home = DataHome().Home;
    input.TrustedKeys = Settings().ReadString("SYSTEM", "DataPubKeys", "");
    TDownloadOptions options;
    options.Proxy = ProxyFromSettings(Settings());
    options.Referer = MakerHomePage;
    TDataDownloadCommand run(Lottery(),
                             [&options](const std::string& url, const std::filesystem::path& file) {
                                 return DownloadToFile(url, file, options);
                             });
    const TDataDownloadResult result = run.Run(input);
    for (const std::string& notice : result.Notices)
        PrintWarning(notice);
    if (result.RefreshIssues || result.ReapplyLottery)
        SetCurrentIssue(Lottery().GetCurrentIssue(CurrentLottery().LotteryID));
    (result.Warning ? PrintWarning : PrintInfo)(result.Message);
    const bool failed =
        result.Refused > 0 || result.Outcome == TDataDownloadResult::TOutcome::NetworkFailed ||
        (result.Warning && result.Outcome != TDataDownloadResult::TOutcome::Updated);
    return failed ? 1 : 0;
}

TCliRegistrar Register([](CLI::App& app, TCliAction& chosen) {
    auto* download = app.add_subcommand("download", "download draw data, rules or issues");
    download->require_subcommand(1);
    download->add_option("--server", Args.Server,
                         "data server address for this run (also serves history and rules)");
    const struct {
        const char* Name;
        const char* Help;
        TDataCommand Command;
    } commands[] = {
        {"latest", "最新开奖数据下载", TDataCommand::Latest},
        {"history", "历史开奖数据下载", TDataCommand::History},
        {"rules", "彩票玩法更新", TDataCommand::Rules},
        {"issues", "彩票期号下载", TDataCommand::Issues},
    };
    for (const auto& c : commands) {
        auto* sub = download->add_subcommand(c.Name, c.Help);
        sub->add_option("--server", Args.Server, "data server address for this run");
        const TDataCommand command = c.Command;
        sub->callback([&chosen, command] { chosen = [command] { return RunData(command); }; });
    }
});

} // namespace
} // namespace jdx::cli
