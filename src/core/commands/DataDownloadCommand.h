#pragma once
// The four data commands: latest draw data ("最新开奖数据下载"), full draw history
// ("历史开奖数据下载"), lottery rules ("彩票玩法更新") and the issue calendar ("彩票期号下载").
// Each downloads its scripts, runs those that pass verification in the sandbox, and answers
// what to tell the user and what the window must refresh.
#include "core/lottery/LotteryDef.h"
#include "core/net/HttpDownload.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace jdx {

class TdmLottery;
class TExtIniFile;
class TWorkspace;

enum class TDataCommand { Latest, History, Rules, Issues };

struct TDataDownloadInput {
    TDataCommand Command = TDataCommand::Latest;
    std::string DataServer; // ends in "/"
    std::string WebService; // base of the history and rule scripts, ends in "/"
    TLotteryInfo Lottery;
    std::string Today; // yyyy-mm-dd, for the expiry of signatures
    std::filesystem::path WorkDir;
    std::filesystem::path Home;
    std::string TrustedKeys; // "SYSTEM"/"DataPubKeys"
};

struct TDataDownloadResult {
    enum class TOutcome { Updated, NothingUpdated, NotAvailable, NetworkFailed };
    TOutcome Outcome = TOutcome::NothingUpdated;
    // Shown first, one information box each: network failures, refused scripts.
    std::vector<std::string> Notices;
    std::string Message;
    bool Warning = false;
    int Statements = 0;
    int Refused = 0; // scripts that failed verification or the sandbox
    bool RefreshIssues = false;
    bool ReapplyLottery = false;
};

// What the window and the command line both start from: the data server of the settings
// (or server, which then also serves the history and rule scripts, for one run), the
// current lottery, today, the home's folders and the trusted keys.
TDataDownloadInput DataDownloadInput(TWorkspace& workspace, TDataCommand command,
                                     const std::string& server = {});
// The transfer options of the settings: the proxy and the referer.
TDownloadOptions DataDownloadOptions(TWorkspace& workspace);

// Fetches one address into a file (the window runs it on a worker thread with its dialog).
using TFetch =
    std::function<TDownloadResult(const std::string& url, const std::filesystem::path& file)>;

class TDataDownloadCommand {
public:
    TDataDownloadCommand(TdmLottery& db, TFetch fetch) : FDb(db), FFetch(std::move(fetch)) {}
    TDataDownloadResult Run(const TDataDownloadInput& input);

private:
    // Downloads, verifies and runs one script into result; answers false on a network
    // failure (noticed in result).
    bool RunScript(const TDataDownloadInput& input, const std::string& address,
                   const std::filesystem::path& file, TDataDownloadResult& result);
    std::string FetchText(const TDataDownloadInput& input, const std::string& address);
    void RunLatest(const TDataDownloadInput& input, TDataDownloadResult& result);

    TdmLottery& FDb;
    TFetch FFetch;
};

namespace msg {
inline constexpr const char* NetworkFailed =
    "网络连接失败，请确认您的计算机已经接入互联网或稍后再试！\r\n\r\n如果您使用代理服务器连接，"
    "请在[系统设置]里设置代理服务器信息！\r\n如果您通过局域网连接，请与局域网管理员联系确保数据"
    "下载权限！\r\n如果您安装了防火墙软件，请关闭后重试！";
inline constexpr const char* DataUpdateFailed =
    "对不起，数据更新失败！\r\n请检查网络连接是否正常，或请稍后再试！";
inline constexpr const char* LatestNothing = "彩票数据更新完毕，但本次未更新任何数据！\r\n可能您的"
                                             "彩票期号已经更新，或者服务商未提供最新数据下载！";
inline constexpr const char* LatestDone = "彩票期号及开奖数据更新成功，感谢使用！";
inline constexpr const char* HistoryNothing = "对不起，历史开奖结果更新失败！\r\n可能您的历史开奖结"
                                              "果已经是完整的，或者服务器未提供历史数据下载！";
inline constexpr const char* HistoryDone = "恭喜，历史开奖结果更新成功！";
inline constexpr const char* RulesNothing =
    "对不起，更新彩票玩法失败！\r\n可能您的彩票玩法已经更新，或者服务器未提供最新数据下载！";
inline constexpr const char* RulesDone = "恭喜，彩票玩法在线升级成功！";
inline constexpr const char* NoIssueServer = "未搜索到当前可用的服务器，请稍候再试!!";
} // namespace msg

} // namespace jdx
