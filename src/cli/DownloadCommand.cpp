// download latest | history | rules | issues [--server URL]: the data commands on the
// command line; only verified scripts run.
#include "cli/CommandList.h"

#include "core/commands/DataDownloadCommand.h"
#include "core/lottery/CurLottery.h"
#include "core/lottery/DrawDate.h"
#include "core/lottery/LotterySession.h"
#include "core/net/DataEndpoints.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"

namespace jdx::cli {
namespace {

constexpr struct {
    const char* Name;
    const char* Help;
    TDataCommand Command;
} DataCommands[] = {
    {"latest", "最新开奖数据下载", TDataCommand::Latest},
    {"history", "历史开奖数据下载", TDataCommand::History},
    {"rules", "彩票玩法更新", TDataCommand::Rules},
    {"issues", "彩票期号下载", TDataCommand::Issues},
};

int RunData(TDataCommand command, const std::string& server) {
    TDataDownloadInput input;
    input.Command = command;
    input.DataServer = DataServerBase(Settings());
    input.WebService = BuiltInDataServer;
    if (!server.empty()) {
        input.DataServer = server + (server.back() == '/' ? "" : "/");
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

} // namespace

TDownloadCliCommand::TDownloadCliCommand(int command)
    : TCommand("download", DataCommands[command].Name, DataCommands[command].Help),
      FCommand(command) {}

void TDownloadCliCommand::Configure(CLI::App& command) {
    command.add_option("--server", FServer,
                       "data server address for this run (also serves history and rules)");
}

int TDownloadCliCommand::Execute(TWorkspace&) {
    THomeLockGuard locked(TWorkspace::Current().WriterLock());
    if (!locked)
        return Render(TCommandResult::Refused(TMsg::HomeBusy));
    return RunData(DataCommands[FCommand].Command, FServer);
}

} // namespace jdx::cli
