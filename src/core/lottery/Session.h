#pragma once
// A session of the program below the workspace: the shell part (data home, settings,
// prompt, progress) and the lottery part: the database module, the lottery in use and the
// current issue. The workspace (core/workspace) is one; filters, statistics and the ticket
// core take it, or the lottery record they need, as a parameter.
#include "core/lottery/Clock.h"
#include "core/lottery/LotteryDef.h"
#include "core/lottery/dmLottery.h"
#include "core/shell/ShellSession.h"

#include <filesystem>
#include <string>

namespace jdx {

class TSession : public TShellSession {
public:
    explicit TSession(TDataHome home);

    // Opens Data/jdx.db in the data home (building it from the shipped schema and seed
    // scripts when it is missing), fills the sample lottery's history when absent, loads
    // SYSTEM/"CurLotteryID" into CurrentLottery and makes its issue on sale current (a new
    // home starts on the sample lottery). The settings must be open. False with the reason
    // in error when the database could not be opened; the module is then closed and every
    // operation on it fails.
    bool OpenDatabase(std::string* error = nullptr);
    // Closes the database; false when the lottery chosen in this session could not be
    // stored in SYSTEM/"CurLotteryID" (only a lottery chosen since the open is written).
    bool CloseDatabase();
    bool DatabaseOpen() const { return FModule.IsOpen(); }
    TdmLottery& Lottery() { return FModule; }

    // The lottery in use (the served game until the database answers); replaced only as a
    // whole.
    const TLotteryInfo& CurrentLottery() const { return FCurrent; }
    void SetCurrentLottery(const TLotteryInfo& info);
    // BigSmallPivot of the current basic rule.
    int BigSmallPivot() const { return FPivot; }
    // The issue selected on the main window (or with the CLI's "issue").
    const std::string& CurrentIssue() const { return FIssue; }
    void SetCurrentIssue(const std::string& issue) { FIssue = issue; }

    // Loads the lottery, makes it current and its issue on sale current. False when it has
    // no LotteryInfo row (nothing is changed then).
    bool SwitchLottery(int lotteryId);
    // Writes SYSTEM/"CurLotteryID" now; false when the settings file could not be written (its
    // errno in errorNumber).
    bool StoreLotteryChoice(int lotteryId, int* errorNumber = nullptr);
    // The user chose the lottery in force: the close stores it in SYSTEM/"CurLotteryID".
    void MarkLotteryChosen() { FLotteryChosen = true; }

    // Today and now for every date the session uses (the issue on sale, the sample history,
    // time stamps). Set it before OpenDatabase.
    const TClock& Clock() const { return FClock; }
    void SetClock(const TClock& clock) { FClock = clock; }

private:
    TdmLottery FModule;
    TLotteryInfo FCurrent = ServedGame();
    int FPivot = jdx::BigSmallPivot(ServedGame().RuleA);
    std::string FIssue;
    // SYSTEM/"CurLotteryID" as the session read it: only a lottery chosen since is written
    // back at the close, so a switch another program made meanwhile is not undone.
    int FOpenedLotteryID = 0;
    // A lottery the user chose in this session: stored at the close even when it is the one
    // the session opened with.
    bool FLotteryChosen = false;
    TClock FClock;
};

// Builds a fresh database file from the schema and seed scripts (atomically: the file
// appears complete or not at all).
void CreateLotteryDatabase(const std::filesystem::path& file,
                           const std::filesystem::path& scriptFolder);

} // namespace jdx
