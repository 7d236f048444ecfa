#pragma once
// What every command that rewrites files of the data home does first: take the home's
// writer lock (waiting a little, with a message, while another program holds it) and
// prepare its undo step. The step is kept pending until Commit, so a command that is
// refused or fails after this costs no undo step.
#include "core/commands/CommandResult.h"
#include "core/shell/ReleaseLater.h"
#include "core/workspace/Workspace.h"

#include <optional>

namespace jdx {

class TWriteScope {
public:
    explicit TWriteScope(TWorkspace& workspace);
    TWriteScope(const TWriteScope&) = delete;
    TWriteScope& operator=(const TWriteScope&) = delete;

    // False when the home stays busy: answer Busy().
    bool Locked() const { return static_cast<bool>(FGuard); }
    static TCommandResult Busy() { return TCommandResult::Refused(TMsg::HomeBusy); }

    // Copies the store aside for undo; false when that failed (answer SnapshotFailed()).
    bool BeginUndo();
    static TCommandResult SnapshotFailed() {
        return TCommandResult::Failed(TMsg::UndoSnapshotFailed);
    }
    // The store was rewritten: the copy becomes the newest undo step.
    void CommitUndo();
    // Frees the files the command replaced while it goes on; waited for at the scope's end.
    TReleaseLater& Replaced() { return FReplaced; }

private:
    TWorkspace& FWorkspace;
    TReleaseLater FReplaced; // first, so that it is waited for last
    THomeLockGuard FGuard;
    std::optional<TStoredUndoStep> FUndo;
};

} // namespace jdx
