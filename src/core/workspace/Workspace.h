#pragma once
// The session both front ends run on: the data home and its store paths, the settings
// file with the cached SYSTEM keys, the lottery database module, the current lottery and
// issue, the one undo ring of the home (persisted there, so the window and the command
// line step in the same ring), the prompt, the progress display, and the home's writer
// lock. app/main.cpp, the command line's main and the test fixtures build one and pass it
// by reference.
//
// While it lives it is the active workspace: the four accessors deep core code keeps
// calling, CurrentLottery(), CurrentIssue(), Lottery() and Settings(), forward to it (as
// do DataHome(), SystemOptions(), Progress() and TShareFunc's prompt calls, which the
// filters and the ticket core still use at their entry points).
#include "core/filters/UnDoList.h"
#include "core/lottery/LotteryState.h"
#include "core/shell/ChangeFlag.h"
#include "core/shell/HomeLock.h"
#include "core/shell/ShellSession.h"

#include <filesystem>
#include <memory>
#include <string>

namespace jdx {

class TWorkspace {
public:
    explicit TWorkspace(const TDataHome& home);
    ~TWorkspace();
    TWorkspace(const TWorkspace&) = delete;
    TWorkspace& operator=(const TWorkspace&) = delete;

    // The start, in this order. PrepareHome checks the program's defaults, then creates
    // and seeds the home (false with the reason); OpenSettings answers false when
    // "jdx.ini" is not writable (an in-memory object stands in); OpenDatabase opens
    // Data/jdx.db and loads SYSTEM/"CurLotteryID".
    bool PrepareHome(std::string* error = nullptr);
    bool OpenSettings();
    bool OpenDatabase(std::string* error = nullptr);
    // Closes the database and the settings; false when the lottery chosen in this session
    // could not be stored.
    bool Close();

    const TDataHome& Home() const { return FShell.Home; }
    std::filesystem::path Work(const std::string& name) const { return FShell.Home.Work(name); }
    // A file of the data home (the program folder), e.g. "help" or "User".
    std::filesystem::path HomePath(const std::string& name) const {
        return FShell.Home.Home / name;
    }
    std::filesystem::path StorePath() const;
    std::filesystem::path RemovedStorePath() const;

    TExtIniFile& Settings();
    TSystemOptions& Options() { return FShell.Options; }
    TdmLottery& Lottery() { return FLottery.Module; }
    bool DatabaseOpen() const { return FLottery.Module.IsOpen(); }
    const TLotteryInfo& CurrentLottery() const { return FLottery.Current; }
    const std::string& CurrentIssue() const { return FLottery.Issue; }
    void SetCurrentIssue(const std::string& issue) { FLottery.Issue = issue; }
    // Makes a lottery current for this session (false: no such lottery, nothing changed).
    bool SwitchLottery(int lotteryId);
    // The user chose the lottery in force: the close stores it in SYSTEM/"CurLotteryID".
    void MarkLotteryChosen() { FLottery.LotteryChosen = true; }
    // Switches and stores the choice in SYSTEM/"CurLotteryID" at once.
    enum class TUseResult { Done, Unknown, NotStored };
    TUseResult UseLottery(int lotteryId);

    // Today and now for every date the session uses (the issue on sale, the sample history,
    // time stamps). Set it before OpenDatabase.
    const TClock& Clock() const { return FLottery.Clock; }
    void SetClock(const TClock& clock) { FLottery.Clock = clock; }

    IUserPrompt& Prompt();
    void SetPrompt(IUserPrompt* prompt) { FShell.Prompt = prompt; }
    IProgress& Progress();
    void SetProgress(IProgress* progress) { FShell.Progress = progress; }

    // The undo ring of the home. Take a snapshot only once a command is certain to change
    // the store (TStoredUndoStep keeps it pending until then).
    TSnapshotResult TakeUndoSnapshot() { return TakeStoredSnapshot(); }
    bool CanUndo() const { return CanUndoStored(); }
    bool Undo(bool* more = nullptr, bool* restored = nullptr) { return UndoStored(more, restored); }

    // The current plan was changed since it was loaded or saved (set by the number panel
    // and the filter rows, cleared by new, load, save and "全部清除"; the window's title
    // follows it).
    TChangeFlag ProjectModified;

    // Held by every command that rewrites files of the home while it runs.
    THomeLock& WriterLock() { return *FLock; }

    static TWorkspace* Active();
    // The active workspace, else one on the process-default session (what a test that
    // only prepared a home and opened the settings runs on).
    static TWorkspace& Current();

private:
    struct TOnDefaultSession {};
    explicit TWorkspace(TOnDefaultSession);

    std::unique_ptr<TShellSession> FOwnShell;
    std::unique_ptr<TLotteryState> FOwnLottery;
    TShellSession& FShell;
    TLotteryState& FLottery;
    std::unique_ptr<THomeLock> FLock;
    TShellSession* FPreviousShell = nullptr;
    TLotteryState* FPreviousLottery = nullptr;
    TWorkspace* FPreviousActive = nullptr;
};

} // namespace jdx
