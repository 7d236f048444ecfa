#include "core/commands/RecoverCommand.h"

#include "core/commands/WriteScope.h"
#include "core/filters/FltRecover.h"

#include <stdexcept>

namespace jdx {

TCommandResult TRecoverCommand::Execute(TWorkspace& workspace) const {
    TWriteScope scope(workspace);
    if (!scope.Locked())
        return TWriteScope::Busy();
    if (!scope.BeginUndo())
        return scope.SnapshotFailed();
    int64_t recovered = 0;
    try {
        recovered = Recover.Recover(workspace.StorePath(), workspace.Prompt());
    } catch (const std::runtime_error& error) {
        TCommandResult result = TCommandResult::Failed(TMsg::StoreDamaged);
        result.Detail = error.what();
        return result;
    }
    TCommandResult result = TCommandResult::Done();
    result.Count = recovered;
    return result;
}

} // namespace jdx
