#include "core/commands/WriteScope.h"

namespace jdx {

TWriteScope::TWriteScope(TWorkspace& workspace)
    : FWorkspace(workspace), FGuard([&workspace]() -> THomeLock& {
          THomeLock& lock = workspace.WriterLock();
          if (!lock.Waiting)
              lock.Waiting = [&workspace](const std::string& text) {
                  workspace.Progress().SetMessage(text);
              };
          return lock;
      }()) {}

bool TWriteScope::BeginUndo() {
    FUndo.emplace(FWorkspace);
    return FUndo->Begin() != TSnapshotResult::Failed;
}

void TWriteScope::CommitUndo() {
    if (FUndo)
        FUndo->Commit(&FReplaced);
}

} // namespace jdx
