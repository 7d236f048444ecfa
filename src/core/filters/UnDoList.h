#pragma once
// The undo ring of the ticket store: before a command rewrites "~CurTZ.ltc" it copies the
// store into the next of a few snapshot files "~undo<k>.int" in the program folder, and
// "过滤恢复" copies the newest one back, stepping back one snapshot each time. The ring
// position is kept in "~undo.state" beside the slots, so the window and the command line
// step in one ring; callers hold the home's writer lock while they change it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace jdx {

class TMultiFileCommit;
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
    // answers whether the store existed. A missing store makes a step that gives back an
    // empty store: there were no tickets before the command.
    bool TakeSnapshot();
    // Puts back the store of the newest step and steps back one; answers whether a further
    // step is still available. A snapshot removed behind the ring's back restores nothing
    // (restored false) but the step is passed, so the older ones stay reachable. Throws
    // std::runtime_error when the store cannot be put back.
    bool Undo(bool* restored = nullptr);

    bool CanUndo() const { return FAvailable > 0; }
    int Available() const { return FAvailable; }
    int Depth() const { return FDepth; }
    const std::vector<std::filesystem::path>& Files() const { return FFiles; }

    // The two halves of each operation, for a caller that moves the files itself: the slot
    // a snapshot goes to and the step that makes it the newest (store: whether the slot
    // holds one); a complete temporary beside the store of what the newest step gives back
    // (empty with errorNumber set when it cannot be made, 0 when its snapshot is gone) and
    // the step back.
    const std::filesystem::path& NextSlot() const { return FFiles[static_cast<size_t>(FNext)]; }
    void Advance(bool store);
    std::filesystem::path RestoredStore(int& errorNumber) const;
    void StepBack();

    // The ring position, so that a ring can outlive one process (the command line's).
    std::string StateText() const;
    bool RestoreState(const std::string& text);

    std::filesystem::path StoreFile() const;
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
    // Per slot: its step was taken when there was no store, so it gives back an empty one.
    std::string FNoStore = "0";
};

// The ring of the session's data home, loaded with the current depth setting.
bool CanUndoStored(TShellSession& session);
// How many steps back the ring of the home holds.
int StoredUndoSteps(TShellSession& session);

enum class TUndoOutcome { Nothing, Done, Missing, Failed };
// Restores the newest stored snapshot and steps the ring back, both in one commit. More
// tells whether another step remains; a failure (its errno in errorNumber) changes nothing.
// Missing: the step's snapshot was removed behind the ring's back; the ring stepped past it
// and the store is unchanged.
TUndoOutcome UndoStored(TShellSession& session, bool* more = nullptr, int* errorNumber = nullptr);

// The undo step of one command. Begin puts a second link to the store aside (a copy where
// links are not possible) and writes the ring position the step gives, with a commit record
// that puts both in place once the store was replaced; Settle (or the end of the object)
// takes the step when the store is no longer the file it was at Begin, else drops it. A run
// killed in between is settled the same way at the next start (TMultiFileCommit::Recover),
// so the store and the ring always agree: the old store with the old ring, or the new store
// with its step.
class TStoredUndoStep {
public:
    explicit TStoredUndoStep(TShellSession& session);
    ~TStoredUndoStep();
    TStoredUndoStep(const TStoredUndoStep&) = delete;
    TStoredUndoStep& operator=(const TStoredUndoStep&) = delete;

    // Failed when the copy, the ring position or the record could not be written (a full
    // disk): nothing was changed, and LastErrno tells why.
    TSnapshotResult Begin();
    int LastErrno() const { return FErrno; }
    // Answers whether the step was taken. replaced, when given, frees the snapshot the step
    // drops off the ring off the caller's thread.
    bool Settle(TReleaseLater* replaced = nullptr);

private:
    TShellSession& FSession;
    std::unique_ptr<TMultiFileCommit> FCommit;
    // The store of Begin, held open while the step is: its inode cannot come back as that
    // of a new store meanwhile (where the snapshot is a copy, not a second link).
    int FPin = -1;
    int FErrno = 0;
};

} // namespace jdx
