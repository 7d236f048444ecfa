// download latest | history | rules | issues [--server URL]: the data commands on the
// command line; only verified scripts run.
#include "cli/CommandList.h"

#include "core/commands/DataDownloadCommand.h"
#include "core/workspace/Workspace.h"

namespace jdx::cli {
namespace {

// The position of a row is the number that Commands() passes to the constructor. Name, help and
// core command stay together in a row, so the three cannot drift apart.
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

int RunData(TWorkspace& workspace, TDataCommand command, const std::string& server) {
    const TDataDownloadInput input = DataDownloadInput(workspace, command, server);
    const TDownloadOptions options = DataDownloadOptions(workspace);
    TDataDownloadCommand run(
        workspace.Lottery(),
        [&options](const std::string& url, const std::filesystem::path& file, int64_t maxBytes) {
            TDownloadOptions limited = options;
            limited.MaxBytes = maxBytes;
            return DownloadToFile(url, file, limited);
        });
    const TDataDownloadResult result = run.Run(input);
    for (const std::string& notice : result.Notices)
        PrintWarning(notice);
    if (result.RefreshIssues || result.ReapplyLottery)
        workspace.SetCurrentIssue(workspace.Lottery().GetCurrentIssue(
            workspace.CurrentLottery().LotteryID, workspace.Clock().Today()));
    if (!result.Message.empty())
        (result.Warning ? PrintWarning : PrintInfo)(result.Message);
    using TOutcome = TDataDownloadResult::TOutcome;
    const bool failed = result.Refused > 0 || result.Outcome == TOutcome::DownloadFailed ||
                        result.Outcome == TOutcome::Cancelled ||
                        (result.Warning && result.Outcome != TOutcome::Updated);
    return failed ? 1 : 0;
}

} // namespace

// command must be 0 to 3, as it indexes DataCommands directly.
TDownloadCliCommand::TDownloadCliCommand(int command)
    : TCommand("download", DataCommands[command].Name, DataCommands[command].Help),
      FCommand(command) {}

void TDownloadCliCommand::Configure(CLI::App& command) {
    command.add_option("--server", FServer,
                       "本次使用的数据服务器地址（历史数据和彩票玩法也从这里下载）");
}

int TDownloadCliCommand::Execute(TWorkspace& workspace) {
    // The guard holds the writer lock of the home until RunData has returned; if the lock cannot
    // be had, nothing is downloaded.
    THomeLockGuard locked(workspace.WriterLock());
    if (!locked)
        return Render(TCommandResult::Refused(TMsg::HomeBusy));
    return RunData(workspace, DataCommands[FCommand].Command, FServer);
}

} // namespace jdx::cli
