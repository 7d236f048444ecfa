#pragma once
// The session both front ends run on: the session of the layers below (data home,
// settings with the cached SYSTEM keys, prompt, progress, the lottery database module, the
// current lottery and issue), and what only the commands need: the store paths, the one
// undo ring of the home (persisted there, so the window and the command line step in the
// same ring) and the home's writer lock. app/main.cpp, the command line's main and the
// test fixtures build one and pass it by reference.
#include "core/filters/FilterClasses.h"
#include "core/filters/UnDoList.h"
#include "core/lottery/Session.h"
#include "core/shell/ChangeFlag.h"
#include "core/shell/HomeLock.h"

#include <filesystem>
#include <memory>
#include <string>

namespace jdx {

class TWorkspace : public TSession {
public:
    explicit TWorkspace(const TDataHome& home);
    ~TWorkspace();

    // The start, in this order. PrepareHome checks the program's defaults, then creates
    // and seeds the home (false with the reason); OpenSettings answers false when
    // "jdx.ini" is not writable (an in-memory object stands in); OpenDatabase opens
    // Data/jdx.db and loads SYSTEM/"CurLotteryID".
    bool PrepareHome(std::string* error = nullptr);
    // Closes the database and the settings; false when the lottery chosen in this session
    // could not be stored.
    bool Close();

    // A file of the data home (the program folder), e.g. "help" or "User".
    std::filesystem::path HomePath(const std::string& name) const { return Home().Home / name; }
    std::filesystem::path StorePath() const;
    std::filesystem::path RemovedStorePath() const;

    // Switches and stores the choice in SYSTEM/"CurLotteryID" at once.
    enum class TUseResult { Done, Unknown, NotStored };
    // errorNumber: why NotStored.
    TUseResult UseLottery(int lotteryId, int* errorNumber = nullptr);

    // The undo ring of the home; a command takes its step through TWriteScope.
    bool CanUndo() { return CanUndoStored(*this); }
    TUndoOutcome Undo(bool* more = nullptr, int* errorNumber = nullptr) {
        return UndoStored(*this, more, errorNumber);
    }

    // The current plan was changed since it was loaded or saved (set by the number panel
    // and the filter rows, cleared by new, load, save and "全部清除"; the window's title
    // follows it).
    TChangeFlag ProjectModified;

    // Held by every command that rewrites files of the home while it runs.
    THomeLock& WriterLock() { return *FLock; }

    // The classes the filter registries of this program make their filters of; the front
    // end's main installs the advanced ones at start.
    TFilterClasses& FilterClasses() { return FFilterClasses; }

private:
    std::unique_ptr<THomeLock> FLock;
    TFilterClasses FFilterClasses;
};

} // namespace jdx
