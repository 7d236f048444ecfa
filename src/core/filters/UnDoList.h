#pragma once
// The undo ring of the ticket store: before a command rewrites "~CurTZ.ltc" it copies the
// store into the next of a few snapshot files "~undo<k>.int" in the program folder, and
// "过滤恢复" copies the newest one back, stepping back one snapshot each time.
#include <filesystem>
#include <string>
#include <vector>

namespace jdx {

class TUnDoList {
public:
    TUnDoList();

    // SYSTEM/"RecordEdit" holds the depth plus one; a missing or smaller value means 1.
    // A changed depth empties the ring.
    void SetDepth(int settingValue);
    // Copies the store into the next slot (overwriting the oldest once the ring is full);
    // answers whether the store existed. A missing store leaves that slot empty.
    bool TakeSnapshot();
    // Copies the newest snapshot over the store and steps back one; answers whether a
    // further snapshot is still available. Throws std::runtime_error when the copy fails.
    bool Undo();

    bool CanUndo() const { return FAvailable > 0; }
    int Depth() const { return FDepth; }
    const std::vector<std::filesystem::path>& Files() const { return FFiles; }

    // The ring position, so that a ring can outlive one process (the command line's).
    std::string StateText() const;
    bool RestoreState(const std::string& text);

    static std::filesystem::path StoreFile();
    static int DepthSetting(); // the current SYSTEM/"RecordEdit"

private:
    void BuildFiles();
    int Previous(int slot) const { return (slot + FDepth - 1) % FDepth; }

    std::vector<std::filesystem::path> FFiles;
    int FDepth = 1;
    int FNext = 0;
    int FNewest = -1;
    bool FWrapped = false;
    int FAvailable = 0;
};

// The command line keeps its ring in the data home between runs: these load the ring with
// the current depth setting, act, and store its position again.
bool TakeStoredSnapshot();
// Restores the newest stored snapshot; false when none is available. More tells whether
// another one remains. Throws std::runtime_error when the copy fails.
bool UndoStored(bool* more = nullptr);

} // namespace jdx
