#pragma once
// What every command that rewrites files of the data home does first: take the home's
// writer lock (waiting a little, with a message, while another program holds it; then
// completing what a killed run left midway) and prepare its undo step. The step is taken at
// the scope's end exactly when the store was replaced meanwhile, so a command that is
// refused or fails before it replaces the store costs no undo step, and a crash at any point
// leaves the store and the ring in agreement.
#include "core/commands/CommandResult.h"
#include "core/shell/ReleaseLater.h"
#include "core/workspace/Workspace.h"

#include <optional>

namespace jdx {

class TWriteScope {
public:
    explicit TWriteScope(TWorkspace& workspace);
    ~TWriteScope();
    TWriteScope(const TWriteScope&) = delete;
    TWriteScope& operator=(const TWriteScope&) = delete;

    // False when the home stays busy: answer Busy().
    bool Locked() const { return static_cast<bool>(FGuard); }
    static TCommandResult Busy() { return TCommandResult::Refused(TMsg::HomeBusy); }

    // Puts the store aside for undo; false when that failed (answer SnapshotFailed(), which
    // names a full disk). Nothing is changed then.
    bool BeginUndo();
    TCommandResult SnapshotFailed() const;
    // Frees the files the command replaced while it goes on; waited for at the scope's end.
    TReleaseLater& Replaced() { return FReplaced; }

private:
    TReleaseLater FReplaced; // first, so that it is waited for last
    const bool FOutermost;   // the lock was not held in this process before
    THomeLockGuard FGuard;
    std::optional<TStoredUndoStep> FUndo;
    TWorkspace& FWorkspace;
};

} // namespace jdx
