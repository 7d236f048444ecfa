#pragma once
// The command "中奖查询": the store against one draw (typed, or the draw of an issue),
// all prize levels or one, with the closing message and the result rows.
#include "core/commands/CommandResult.h"
#include "core/stats/ShotQuery.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace jdx {

namespace PrizeText {
inline constexpr const char* NoIssue = "对不起，该期没有开奖号码！";
inline constexpr const char* NoLevel = "对不起，没有这个奖项：";
} // namespace PrizeText

// Floating levels are paid what the issue of the draw stores: the issue given, or the one
// whose draw a typed draw code is.
struct TPrizeInput {
    std::string Draw;  // as the draw frame gives it; used when Issue is empty
    std::string Issue; // that issue's basic and special numbers
    std::string Level; // empty or "所有奖项": every level
};

enum class TPrizeOutcome { Done, Cancelled, Refused };

struct TPrizeResult {
    TPrizeOutcome Outcome = TPrizeOutcome::Refused;
    std::string Message;
    std::string Hint; // what would make a refused check work (see TCommandResult::Hint)
    std::string DrawCode;
    int64_t Checked = 0;
    int64_t Winners = 0;
};

class TWorkspace;

class TPrizeCommand {
public:
    // The working folder (default: the workspace's).
    std::filesystem::path WorkDir;

    TPrizeResult Execute(TWorkspace& workspace, const TPrizeInput& input) const;
    // The draw code of an issue of the session's lottery, "" when it has no numbers.
    static std::string IssueDrawCode(TSession& session, const std::string& issue);
    // The newest issue of the lottery whose draw is this draw code, "" for none.
    static std::string DrawCodeIssue(TdmLottery& db, int lotteryId, const std::string& drawCode);
};

class TWorkspace;

// "保存结果": the result rows, one line each, into a text file; an existing file is
// replaced only when the user agrees.
class TPrizeSaveCommand {
public:
    std::filesystem::path File;
    std::vector<TShotQueryRow> Rows; // in the order the grid shows them
    TCommandResult Execute(TWorkspace& workspace) const;
};

} // namespace jdx
