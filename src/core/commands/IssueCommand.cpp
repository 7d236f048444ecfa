#include "core/commands/IssueCommand.h"

#include "core/workspace/Workspace.h"

namespace jdx {

TCommandResult TIssueCommand::Execute(TWorkspace& workspace) const {
    if (workspace.Lottery().QueryInt(
            "SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?", 0,
            {int64_t{workspace.CurrentLottery().LotteryID}, Issue}) == 0)
        return TCommandResult::Refused(TMsg::IssueUnknown, {Issue});
    workspace.SetCurrentIssue(Issue);
    return TCommandResult::Done(TMsg::None);
}

} // namespace jdx
