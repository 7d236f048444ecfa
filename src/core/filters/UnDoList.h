#pragma once
// The undo ring of the ticket store: before a command rewrites "~CurTZ.ltc" it copies the
// store into the next of a few snapshot files "~undo<k>.int" in the program folder, and
// "过滤恢复" copies the newest one back, stepping back one snapshot each time. The ring
// position is kept in "~undo.state" beside the slots, so the window and the command line
// step in one ring; callers hold the home's writer lock while they change it.
#include <filesystem>
#include <string>
#include <vector>

namespace jdx {

class TReleaseLater;
class TShellSession;

inline constexpr const char* UndoSnapshotFailedText =
    "对不起，无法保存可恢复的投注结果，操作被取消！";

enum class TSnapshotResult { Taken, NoStore, Failed };

class TUnDoList {
public:
    // The ring of the session's data home and store.
    explicit TUnDoList(TShellSession& session);

    // SYSTEM/"RecordEdit" holds the depth plus one; a missing or smaller value means 1.
    // A changed depth empties the ring.
    void SetDepth(int settingValue);
    // Copies the store into the next slot (overwriting the oldest once the ring is full);
    // answers whether the store existed. A missing store leaves that slot empty.
    bool TakeSnapshot() { return Snapshot() == TSnapshotResult::Taken; }
    TSnapshotResult Snapshot();
    // The two halves of Snapshot: the copy goes to a pending file first and becomes the
    // newest slot only on commit, so a command that fails after its copy costs no step.
    // A failed copy (full disk) leaves the ring and every slot as they were.
    TSnapshotResult PrepareSnapshot();
    // replaced, when given, frees the snapshot the commit drops off the caller's thread.
    bool CommitSnapshot(TReleaseLater* replaced = nullptr);
    void DropSnapshot();
    // Whether the pending copy is of a store (a missing store makes an empty step).
    void MarkPending(bool store) { FPendingStore = store; }
    // Copies the newest snapshot over the store and steps back one; answers whether a
    // further snapshot is still available. Throws std::runtime_error when the copy fails.
    bool Undo();

    bool CanUndo() const { return FAvailable > 0; }
    int Available() const { return FAvailable; }
    int Depth() const { return FDepth; }
    const std::vector<std::filesystem::path>& Files() const { return FFiles; }

    // The ring position, so that a ring can outlive one process (the command line's).
    std::string StateText() const;
    bool RestoreState(const std::string& text);

    std::filesystem::path StoreFile() const;
    std::filesystem::path PendingFile() const;
    // The current SYSTEM/"RecordEdit", bounded to 1..MaxRecordEdit (it sizes the ring).
    int DepthSetting() const;
    static constexpr int MaxRecordEdit = 100;
    // The depth the settings dialog shows and the ring keeps when nothing is stored.
    static constexpr int DefaultDepth = 5;

private:
    void BuildFiles();
    int Previous(int slot) const { return (slot + FDepth - 1) % FDepth; }

    TShellSession& FSession;
    std::vector<std::filesystem::path> FFiles;
    int FDepth = 1;
    int FNext = 0;
    int FNewest = -1;
    bool FWrapped = false;
    int FAvailable = 0;
    bool FPendingStore = false;
};

// The ring of the session's data home: these load it with the current depth setting, act,
// and store its position again.
TSnapshotResult TakeStoredSnapshot(TShellSession& session);
bool CanUndoStored(TShellSession& session);
// How many steps back the ring of the home holds.
int StoredUndoSteps(TShellSession& session);
// Restores the newest stored snapshot; false when none is available. More tells whether
// another one remains. Throws std::runtime_error when the copy fails.
bool UndoStored(TShellSession& session, bool* more = nullptr);

// The snapshot of one command that may still fail: Begin copies the store aside, Commit
// (once the store was rewritten) makes it the newest step; without Commit it is dropped.
class TStoredUndoStep {
public:
    explicit TStoredUndoStep(TShellSession& session) : FSession(session) {}
    ~TStoredUndoStep();
    TStoredUndoStep(const TStoredUndoStep&) = delete;
    TStoredUndoStep& operator=(const TStoredUndoStep&) = delete;

    TSnapshotResult Begin();
    // False when the ring position could not be stored. replaced: as for CommitSnapshot.
    bool Commit(TReleaseLater* replaced = nullptr);

private:
    TShellSession& FSession;
    bool FPending = false;
};

} // namespace jdx
