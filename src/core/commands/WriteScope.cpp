#include "core/commands/WriteScope.h"

namespace jdx {
namespace {

THomeLock& PreparedLock(TWorkspace& workspace) {
    THomeLock& lock = workspace.WriterLock();
    if (!lock.Waiting)
        lock.Waiting = [&workspace](const std::string& text) {
            workspace.Progress().SetMessage(text);
        };
    return lock;
}

} // namespace

TWriteScope::TWriteScope(TWorkspace& workspace)
    : FOutermost(!workspace.WriterLock().Held()), FGuard(PreparedLock(workspace)),
      FWorkspace(workspace) {
    // A run killed midway while this one waited for the lock has left its commit for the
    // next writer to complete before anything is read.
    if (FGuard && FOutermost)
        workspace.Home().CompleteCommits();
}

TWriteScope::~TWriteScope() {
    if (FUndo)
        FUndo->Settle(&FReplaced);
}

bool TWriteScope::BeginUndo() {
    FUndo.emplace(FWorkspace);
    return FUndo->Begin() != TSnapshotResult::Failed;
}

TCommandResult TWriteScope::SnapshotFailed() const {
    return TCommandResult::WriteFailed(FUndo ? FUndo->LastErrno() : 0, TMsg::UndoSnapshotFailed);
}

} // namespace jdx
