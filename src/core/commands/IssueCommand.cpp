#include "core/commands/IssueCommand.h"

#include "core/lottery/dmLottery.h"
#include "core/workspace/Workspace.h"

namespace jdx {

std::string IssueRangeHint(TdmLottery& db, int lotteryId, bool drawn) {
    const std::string where = std::string("FROM LotteryIssue WHERE LotteryID = ?") +
                              (drawn ? " AND TRIM(IFNULL(ResultA1, '')) <> ''" : "");
    const std::string first = db.QueryText("SELECT MIN(Issue) " + where, "", {int64_t{lotteryId}});
    const std::string last = db.QueryText("SELECT MAX(Issue) " + where, "", {int64_t{lotteryId}});
    if (first.empty())
        return drawn ? "当前彩票还没有开奖记录" : "当前彩票还没有期号";
    return std::string(drawn ? "已开奖的期号从 " : "当前彩票的期号从 ") + first + " 到 " + last;
}

std::optional<TCommandResult> RefuseUnknownIssue(TdmLottery& db, int lotteryId,
                                                 const std::string& issue) {
    if (db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?", 0,
                    {int64_t{lotteryId}, issue}) > 0)
        return std::nullopt;
    TCommandResult result = TCommandResult::Refused(TMsg::IssueUnknown, {issue});
    result.Hint = IssueRangeHint(db, lotteryId, false);
    return result;
}

TCommandResult TIssueCommand::Execute(TWorkspace& workspace) const {
    if (auto refused =
            RefuseUnknownIssue(workspace.Lottery(), workspace.CurrentLottery().LotteryID, Issue))
        return *refused;
    workspace.SetCurrentIssue(Issue);
    return TCommandResult::Done(TMsg::None);
}

} // namespace jdx
