#include "core/commands/DrawCommands.h"

#include "core/commands/OverwriteQuestion.h"
#include "core/commands/WriteScope.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/LotteryMessages.h"

namespace jdx {

TCommandResult TDrawDeleteCommand::Execute(TWorkspace& workspace) const {
    TdmLottery& db = workspace.Lottery();
    const int id = workspace.CurrentLottery().LotteryID;
    if (db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?", 0,
                    {int64_t{id}, Issue}) == 0)
        return TCommandResult::Refused(TMsg::IssueUnknown, {Issue});
    if (workspace.Prompt().Ask(DrawDeleteQuestion(Issue), TAskButtons::YesNo, TMsgButton::No) !=
        TMsgButton::Yes) {
        TCommandResult kept = TCommandResult::Cancelled(TMsg::DrawNotDeleted, TMsgKind::Terminal);
        kept.Args = {Issue};
        return kept;
    }
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (!TLotteryData(db).DeleteIssue(id, Issue)) {
        TCommandResult result = TCommandResult::Failed(
            db.LastErrorIsDiskFull() ? TMsg::DiskFull : TMsg::DrawDeleteFailed);
        result.Detail = db.LastError();
        return result;
    }
    // The deleted issue may have been the current one.
    workspace.SetCurrentIssue(db.GetCurrentIssue(id, workspace.Clock().Today()));
    return TCommandResult::Done(TMsg::DrawDeleted, {Issue}, TMsgKind::Terminal);
}

TCommandResult TDrawExportCommand::Execute(TWorkspace& workspace) const {
    if (!MayReplace(workspace.Prompt(), File))
        return FileKept(File);
    int errorNumber = 0;
    const int count =
        TLotteryData(workspace.Lottery()).ExportDraws(LotteryID, File, Kind, &errorNumber);
    if (count < 0)
        return TCommandResult::WriteFailed(errorNumber, TMsg::Text, {msg::DrawFileUnwritable});
    return TCommandResult::Done(TMsg::Text, {msg::ExportDone(count)});
}

} // namespace jdx
