#pragma once
// The four data commands: latest draw data ("最新开奖数据下载"), full draw history
// ("历史开奖数据下载"), lottery rules ("彩票玩法更新") and the issue calendar ("彩票期号下载").
// Each downloads its scripts, runs those that pass verification in the sandbox, and answers
// what to tell the user and what the window must refresh.
#include "core/lottery/LotteryDef.h"
#include "core/net/HttpDownload.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace jdx {

class TdmLottery;
class TExtIniFile;
class TWorkspace;

enum class TDataCommand { Latest, History, Rules, Issues };

// Bounds on what a server can make the program take and run.
struct TDataLimits {
    int64_t ScriptBytes = 4096 * 1024; // "SYSTEM"/"DataScriptMaxKB": one script
    int64_t ReplyBytes = 16 * 1024; // "SYSTEM"/"DataReplyMaxKB": the latest-data reply, a signature
    int ScriptSeconds = 30;         // "SYSTEM"/"DataScriptRunSeconds": running one script
};
// More script addresses than this in one latest-data reply refuse the reply.
inline constexpr size_t MaxLatestAddresses = 100;

struct TDataDownloadInput {
    TDataCommand Command = TDataCommand::Latest;
    std::string DataServer; // ends in "/"
    std::string WebService; // base of the history and rule scripts, ends in "/"
    TLotteryInfo Lottery;
    std::string Today; // yyyy-mm-dd, for the expiry of signatures
    std::filesystem::path WorkDir;
    std::filesystem::path Home;
    std::string TrustedKeys; // "SYSTEM"/"DataPubKeys"
    TDataLimits Limits;
};

struct TDataDownloadResult {
    enum class TOutcome { Updated, NothingUpdated, NotAvailable, DownloadFailed, Cancelled };
    TOutcome Outcome = TOutcome::NothingUpdated;
    // Shown first, one information box each: failed transfers, refused scripts.
    std::vector<std::string> Notices;
    std::string Message;
    bool Warning = false;
    int Statements = 0;
    int Refused = 0; // scripts that failed verification, the sandbox or the time limit
    bool RefreshIssues = false;
    bool ReapplyLottery = false;
};

// What the window and the command line both start from: the data server of the settings
// (or server, which then also serves the history and rule scripts, for one run), the
// current lottery, today, the home's folders, the trusted keys and the limits.
TDataDownloadInput DataDownloadInput(TWorkspace& workspace, TDataCommand command,
                                     const std::string& server = {});
// The transfer options of the settings: the proxy, the referer and the stall limit
// ("SYSTEM"/"DataStallSeconds").
TDownloadOptions DataDownloadOptions(TWorkspace& workspace);

// Fetches one address into a file, taking at most maxBytes (the window runs it on a worker
// thread with its dialog).
using TFetch = std::function<TDownloadResult(const std::string& url,
                                             const std::filesystem::path& file, int64_t maxBytes)>;

class TDataDownloadCommand {
public:
    TDataDownloadCommand(TdmLottery& db, TFetch fetch) : FDb(db), FFetch(std::move(fetch)) {}
    TDataDownloadResult Run(const TDataDownloadInput& input);

private:
    enum class TStep { Ran, Refused, Failed, Cancelled };
    // Downloads, verifies and runs one script into result; a failed transfer or a refused
    // script is noticed in result.
    TStep RunScript(const TDataDownloadInput& input, const std::string& address,
                    const std::filesystem::path& file, TDataDownloadResult& result);
    // A short text from the server ("~temp.tmp"); transfer tells how the download went.
    std::string FetchText(const TDataDownloadInput& input, const std::string& address,
                          TDownloadResult& transfer);
    void RunLatest(const TDataDownloadInput& input, TDataDownloadResult& result);

    TdmLottery& FDb;
    TFetch FFetch;
};

} // namespace jdx
