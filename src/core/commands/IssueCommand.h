#pragma once
// Makes an issue of the current lottery the current issue ("投注期号"): what the history
// filters and statistics count back from.
#include "core/commands/CommandResult.h"

#include <optional>
#include <string>

namespace jdx {

class TWorkspace;
class TdmLottery;

// The issues a command can name, as the hint of a refusal: "当前彩票的期号从 A 到 B" or, with
// drawn, only the issues with a draw ("已开奖的期号从 A 到 B"); said so when there are none.
std::string IssueRangeHint(TdmLottery& db, int lotteryId, bool drawn);
// Refused (IssueUnknown, with the range as the hint) when the lottery does not list issue.
std::optional<TCommandResult> RefuseUnknownIssue(TdmLottery& db, int lotteryId,
                                                 const std::string& issue);

class TIssueCommand {
public:
    explicit TIssueCommand(std::string issue) : Issue(std::move(issue)) {}
    // Refused with the issue named when the current lottery does not list it (with the
    // range of its issues as the hint).
    TCommandResult Execute(TWorkspace& workspace) const;

    std::string Issue;
};

} // namespace jdx
