#include "core/commands/DataDownloadCommand.h"

#include "core/lottery/DrawDate.h"
#include "core/lottery/dmLottery.h"
#include "core/net/DataEndpoints.h"
#include "core/net/DataScript.h"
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
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TDataDownloadInput DataDownloadInput(TWorkspace& workspace, TDataCommand command,
                                     const std::string& server) {
    TDataDownloadInput input;
    input.Command = command;
    input.DataServer = DataServerBase(workspace.Settings());
    input.WebService = BuiltInDataServer;
    if (!server.empty()) {
        input.DataServer = server + (server.back() == '/' ? "" : "/");
        input.WebService = input.DataServer;
    }
    input.Lottery = workspace.CurrentLottery();
    input.Today = FormatDate(workspace.Clock().Today());
    input.WorkDir = workspace.Home().WorkDir;
    input.Home = workspace.Home().Home;
    input.TrustedKeys = workspace.Settings().ReadString("SYSTEM", "DataPubKeys", "");
    return input;
}

TDownloadOptions DataDownloadOptions(TWorkspace& workspace) {
    TDownloadOptions options;
    options.Proxy = ProxyFromSettings(workspace.Settings());
    options.Referer = MakerHomePage;
    return options;
}

std::string TDataDownloadCommand::FetchText(const TDataDownloadInput& input,
                                            const std::string& address) {
    const TWorkFile temp(input.WorkDir / "~temp.tmp");
    if (!FFetch(address, temp.Path()).Ok)
        return {};
    return DecodeFileText(ReadBytes(temp.Path()));
}

bool TDataDownloadCommand::RunScript(const TDataDownloadInput& input, const std::string& address,
                                     const std::filesystem::path& file,
                                     TDataDownloadResult& result) {
    if (!FFetch(address, file).Ok) {
        result.Notices.push_back(msg::NetworkFailed);
        return false;
    }
    // The signature covers the bytes as they came; the statements run as text.
    const std::string bytes = ReadBytes(file);
    const std::string signature = FetchText(input, address + ".minisig");
    TDataScript runner(FDb.Connection());
    const TScriptVerdict verdict = runner.Verify(
        bytes, signature, TrustedDataKeys(input.TrustedKeys), FileNameOfUrl(address), input.Today);
    if (verdict.Check != TScriptCheck::Ok) {
        ++result.Refused;
        result.Notices.push_back(ScriptRefusalText(verdict.Check, verdict.FileName));
        return true;
    }
    const TDataScript::TRun run = runner.Run(DecodeFileText(bytes), verdict);
    if (run.Refused || run.Failed) {
        ++result.Refused;
        result.Notices.push_back(
            run.Refused
                ? std::string(ScriptSandboxRefusalText) + verdict.FileName + "\r\n" + run.Detail
                : "数据脚本执行失败，未更新任何数据：" + verdict.FileName + "\r\n" + run.Detail);
        return true;
    }
    result.Statements += run.Statements;
    return true;
}

void TDataDownloadCommand::RunLatest(const TDataDownloadInput& input, TDataDownloadResult& result) {
    const TLatestReply reply =
        ParseLatestReply(FetchText(input, LatestDataQuery(input.DataServer)));
    if (reply.Kind != TLatestReply::TKind::Addresses) {
        result.Outcome = TDataDownloadResult::TOutcome::NotAvailable;
        result.Warning = true;
        result.Message =
            reply.Kind == TLatestReply::TKind::Notice ? reply.Notice : msg::DataUpdateFailed;
        return;
    }
    const TWorkFile script(input.WorkDir / "~down.sql");
    for (const std::string& address : reply.Addresses)
        RunScript(input, address, script.Path(), result);
    result.RefreshIssues = true;
    const bool updated = result.Statements > 0;
    result.Outcome = updated ? TDataDownloadResult::TOutcome::Updated
                             : TDataDownloadResult::TOutcome::NothingUpdated;
    result.Warning = !updated;
    result.Message = updated ? msg::LatestDone : msg::LatestNothing;
}

TDataDownloadResult TDataDownloadCommand::Run(const TDataDownloadInput& input) {
    TDataDownloadResult result;
    switch (input.Command) {
    case TDataCommand::Latest:
        RunLatest(input, result);
        return result;
    case TDataCommand::Issues:
        result.Outcome = TDataDownloadResult::TOutcome::NotAvailable;
        result.Message = msg::NoIssueServer;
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
    if (!RunScript(input, address, script.Path(), result)) {
        result.Outcome = TDataDownloadResult::TOutcome::NetworkFailed;
        return result;
    }
    const bool updated = result.Statements > 0;
    result.Outcome = updated ? TDataDownloadResult::TOutcome::Updated
                             : TDataDownloadResult::TOutcome::NothingUpdated;
    result.Warning = !updated;
    result.Message = history ? (updated ? msg::HistoryDone : msg::HistoryNothing)
                             : (updated ? msg::RulesDone : msg::RulesNothing);
    result.ReapplyLottery = history && updated;
    return result;
}

} // namespace jdx
