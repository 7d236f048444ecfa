#include "core/commands/DrawCommands.h"

#include "core/commands/WriteScope.h"
#include "core/lottery/LotteryData.h"

namespace jdx {

TCommandResult TDrawDeleteCommand::Execute(TWorkspace& workspace) const {
    TdmLottery& db = workspace.Lottery();
    const int id = workspace.CurrentLottery().LotteryID;
    if (db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?", 0,
                    {int64_t{id}, Issue}) == 0)
        return TCommandResult::Refused(TMsg::IssueUnknown, {Issue});
    if (workspace.Prompt().Ask(DrawDeleteQuestion(Issue), TAskButtons::YesNo, TMsgButton::No) !=
        TMsgButton::Yes)
        return TCommandResult::Cancelled(TMsg::None);
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (!TLotteryData(db).DeleteIssue(id, Issue)) {
        TCommandResult result = TCommandResult::Failed(TMsg::DrawDeleteFailed);
        result.Detail = db.LastError();
        return result;
    }
    // The deleted issue may have been the current one.
    workspace.SetCurrentIssue(db.GetCurrentIssue(id, workspace.Clock().Today()));
    return TCommandResult::Done();
}

} // namespace jdx
