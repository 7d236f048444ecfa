#include "core/commands/DataDownloadCommand.h"

#include "core/commands/CommandResult.h"
#include "core/lottery/DrawDate.h"
#include "core/lottery/dmLottery.h"
#include "core/net/DataEndpoints.h"
#include "core/net/DataScript.h"
#include "core/net/UrlPath.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/Gbk.h"
#include "core/workspace/Workspace.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace jdx {
namespace {

// A work file that is gone when the command ends, whatever happened.
class TWorkFile {
public:
    explicit TWorkFile(std::filesystem::path file) : FFile(std::move(file)) {}
    ~TWorkFile() {
        // The error_code overload keeps the destructor from throwing; a file that was never
        // created is no error either.
        std::error_code ec;
        std::filesystem::remove(FFile, ec);
    }
    TWorkFile(const TWorkFile&) = delete;
    TWorkFile& operator=(const TWorkFile&) = delete;
    const std::filesystem::path& Path() const { return FFile; }

private:
    std::filesystem::path FFile;
};

std::string ReadBytes(const std::filesystem::path& file) {
    // Binary mode keeps line endings as they came, which the signature check depends on. A file
    // that cannot be opened reads as empty.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A size limit of the settings in KB, in bytes; the default where the value is unusable.
int64_t KilobyteLimit(const TExtIniFile& settings, const char* key, int64_t fallback) {
    const int kilobytes = settings.ReadInteger("SYSTEM", key, 0);
    return kilobytes > 0 ? int64_t{kilobytes} * 1024 : fallback;
}

int PositiveSetting(const TExtIniFile& settings, const char* key, int fallback) {
    const int value = settings.ReadInteger("SYSTEM", key, fallback);
    return value > 0 ? value : fallback;
}

// What the user is told about a transfer that did not complete.
std::string FailureText(const TDownloadResult& transfer, const std::string& address,
                        const std::filesystem::path& file, int64_t maxBytes) {
    std::string name = FileNameOfUrl(address);
    if (name.empty())
        name = address;
    switch (transfer.Failure) {
    case TDownloadFailure::None:
    case TDownloadFailure::Unreachable:
        return MessageText(TMsg::DataNetworkFailed);
    case TDownloadFailure::NotFound:
        return MessageText(TMsg::DataNotFound, {name});
    case TDownloadFailure::ServerError:
        return MessageText(TMsg::DataServerError, {std::to_string(transfer.HttpStatus), name});
    case TDownloadFailure::Stalled:
        return MessageText(TMsg::DataStalled, {name});
    case TDownloadFailure::TimedOut:
        return MessageText(TMsg::DataTimedOut, {name});
    case TDownloadFailure::TooLarge:
        return MessageText(TMsg::DataTooLarge, {name, std::to_string(maxBytes / 1024)});
    case TDownloadFailure::LocalFile:
        return MessageText(TMsg::DataNotSaved, {file.string()});
    case TDownloadFailure::Cancelled:
        break;
    }
    return MessageText(TMsg::DataCancelled);
}

void EndCancelled(TDataDownloadResult& result) {
    result.Outcome = TDataDownloadResult::TOutcome::Cancelled;
    result.Message = MessageText(TMsg::DataCancelled);
    result.Warning = false;
}

} // namespace

TDataDownloadInput DataDownloadInput(TWorkspace& workspace, TDataCommand command,
                                     const std::string& server) {
    const TExtIniFile& settings = workspace.Settings();
    TDataDownloadInput input;
    input.Command = command;
    input.DataServer = DataServerBase(settings);
    input.WebService = BuiltInDataServer;
    if (!server.empty()) {
        input.DataServer = server + (server.back() == '/' ? "" : "/");
        input.WebService = input.DataServer;
    }
    input.Lottery = workspace.CurrentLottery();
    input.Today = FormatDate(workspace.Clock().Today());
    input.WorkDir = workspace.Home().WorkDir;
    input.Home = workspace.Home().Home;
    input.TrustedKeys = settings.ReadString("SYSTEM", "DataPubKeys", "");
    const TDataLimits defaults;
    input.Limits.ScriptBytes = KilobyteLimit(settings, "DataScriptMaxKB", defaults.ScriptBytes);
    input.Limits.ReplyBytes = KilobyteLimit(settings, "DataReplyMaxKB", defaults.ReplyBytes);
    input.Limits.ScriptSeconds =
        PositiveSetting(settings, "DataScriptRunSeconds", defaults.ScriptSeconds);
    return input;
}

TDownloadOptions DataDownloadOptions(TWorkspace& workspace) {
    TDownloadOptions options;
    options.Proxy = ProxyFromSettings(workspace.Settings());
    options.Referer = MakerHomePage;
    options.StallSeconds = PositiveSetting(workspace.Settings(), "DataStallSeconds",
                                           static_cast<int>(options.StallSeconds));
    return options;
}

std::string TDataDownloadCommand::FetchText(const TDataDownloadInput& input,
                                            const std::string& address, TDownloadResult& transfer) {
    const TWorkFile temp(input.WorkDir / "~temp.tmp");
    transfer = FFetch(address, temp.Path(), input.Limits.ReplyBytes);
    return transfer.Ok ? DecodeFileText(ReadBytes(temp.Path())) : std::string();
}

TDataDownloadCommand::TStep TDataDownloadCommand::RunScript(const TDataDownloadInput& input,
                                                            const std::string& address,
                                                            const std::filesystem::path& file,
                                                            TDataDownloadResult& result) {
    const TDownloadResult got = FFetch(address, file, input.Limits.ScriptBytes);
    if (!got.Ok) {
        if (got.Failure == TDownloadFailure::Cancelled)
            return TStep::Cancelled;
        result.Notices.push_back(FailureText(got, address, file, input.Limits.ScriptBytes));
        return TStep::Failed;
    }
    // The signature covers the bytes as they came; the statements run as text.
    const std::string bytes = ReadBytes(file);
    const std::string signatureAddress = address + ".minisig";
    TDownloadResult signatureTransfer;
    const std::string signature = FetchText(input, signatureAddress, signatureTransfer);
    if (!signatureTransfer.Ok && signatureTransfer.Failure != TDownloadFailure::NotFound) {
        if (signatureTransfer.Failure == TDownloadFailure::Cancelled)
            return TStep::Cancelled;
        result.Notices.push_back(FailureText(signatureTransfer, signatureAddress,
                                             input.WorkDir / "~temp.tmp", input.Limits.ReplyBytes));
        return TStep::Failed;
    }
    TDataScript runner(FDb.Connection());
    const TScriptVerdict verdict = runner.Verify(
        bytes, signature, TrustedDataKeys(input.TrustedKeys), FileNameOfUrl(address), input.Today);
    if (verdict.Check != TScriptCheck::Ok) {
        ++result.Refused;
        result.Notices.push_back(ScriptRefusalText(verdict.Check, verdict.FileName));
        return TStep::Refused;
    }
    const int seconds = input.Limits.ScriptSeconds;
    const TDataScript::TRun run =
        runner.Run(DecodeFileText(bytes), verdict, std::chrono::seconds(seconds));
    if (run.Refused || run.Failed || run.TimedOut) {
        ++result.Refused;
        result.Notices.push_back(
            run.Refused
                ? std::string(ScriptSandboxRefusalText) + verdict.FileName + "\r\n" + run.Detail
            : run.TimedOut
                ? MessageText(TMsg::DataScriptTimedOut, {verdict.FileName, std::to_string(seconds)})
                : MessageText(TMsg::DataScriptFailed, {verdict.FileName, run.Detail}));
        return TStep::Refused;
    }
    result.Statements += run.Statements;
    return TStep::Ran;
}

void TDataDownloadCommand::RunLatest(const TDataDownloadInput& input, TDataDownloadResult& result) {
    const std::string query = LatestDataQuery(input.DataServer);
    TDownloadResult transfer;
    const TLatestReply reply = ParseLatestReply(FetchText(input, query, transfer));
    if (transfer.Failure == TDownloadFailure::Cancelled)
        return EndCancelled(result);
    result.Outcome = TDataDownloadResult::TOutcome::NotAvailable;
    result.Warning = true;
    if (!transfer.Ok && transfer.Failure != TDownloadFailure::Unreachable) {
        result.Message =
            FailureText(transfer, query, input.WorkDir / "~temp.tmp", input.Limits.ReplyBytes);
        return;
    }
    if (reply.Kind != TLatestReply::TKind::Addresses) {
        result.Message = reply.Kind == TLatestReply::TKind::Notice
                             ? reply.Notice
                             : MessageText(TMsg::DataUpdateFailed);
        return;
    }
    if (reply.Addresses.size() > MaxLatestAddresses) {
        result.Message =
            MessageText(TMsg::DataTooManyAddresses, {std::to_string(MaxLatestAddresses)});
        return;
    }
    const TWorkFile script(input.WorkDir / "~down.sql");
    result.RefreshIssues = true;
    for (const std::string& address : reply.Addresses) {
        if (RunScript(input, address, script.Path(), result) == TStep::Cancelled) {
            result.RefreshIssues = result.Statements > 0;
            return EndCancelled(result);
        }
    }
    const bool updated = result.Statements > 0;
    result.Outcome = updated ? TDataDownloadResult::TOutcome::Updated
                             : TDataDownloadResult::TOutcome::NothingUpdated;
    result.Warning = !updated;
    result.Message = MessageText(updated ? TMsg::DataLatestDone : TMsg::DataLatestNothing);
}

TDataDownloadResult TDataDownloadCommand::Run(const TDataDownloadInput& input) {
    TDataDownloadResult result;
    switch (input.Command) {
    case TDataCommand::Latest:
        RunLatest(input, result);
        return result;
    case TDataCommand::Issues:
        result.Outcome = TDataDownloadResult::TOutcome::NotAvailable;
        result.Message = MessageText(TMsg::DataNoIssueServer);
        return result;
    case TDataCommand::History:
    case TDataCommand::Rules:
        break;
    }
    const bool history = input.Command == TDataCommand::History;
    const TWorkFile script(input.Home / "~team.sql");
    const std::string address =
        history ? HistoryDataAddress(input.WebService, input.Lottery.LotteryName)
                : RuleDataAddress(input.WebService);
    switch (RunScript(input, address, script.Path(), result)) {
    case TStep::Cancelled:
        EndCancelled(result);
        return result;
    case TStep::Failed:
        result.Outcome = TDataDownloadResult::TOutcome::DownloadFailed;
        return result;
    case TStep::Ran:
    case TStep::Refused:
        break;
    }
    const bool updated = result.Statements > 0;
    result.Outcome = updated ? TDataDownloadResult::TOutcome::Updated
                             : TDataDownloadResult::TOutcome::NothingUpdated;
    result.Warning = !updated;
    result.Message =
        MessageText(history ? (updated ? TMsg::DataHistoryDone : TMsg::DataHistoryNothing)
                            : (updated ? TMsg::DataRulesDone : TMsg::DataRulesNothing));
    result.ReapplyLottery = history && updated;
    return result;
}

} // namespace jdx
