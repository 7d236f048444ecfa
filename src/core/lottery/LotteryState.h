#pragma once
// The lottery side of a session: the database module, the lottery in use and the current
// issue. The workspace (core/workspace) owns one and installs it while it is active;
// Lottery(), CurrentLottery() and CurrentIssue() read the installed one. Until a workspace
// is active a process default stands in (the served game, no database).
#include "core/lottery/Clock.h"
#include "core/lottery/LotteryDef.h"
#include "core/lottery/dmLottery.h"

#include <string>

namespace jdx {

struct TLotteryState {
    TLotteryState();

    TdmLottery Module;
    TLotteryInfo Current;
    int Pivot = 16;
    std::string Issue;
    // SYSTEM/"CurLotteryID" as the session read it: only a lottery chosen since is written
    // back at the close, so a switch another program made meanwhile is not undone.
    int OpenedLotteryID = 0;
    // A lottery the user chose in this session: stored at the close even when it is the one
    // the session opened with.
    bool LotteryChosen = false;
    TClock Clock;
};

TLotteryState& LotteryState();
// Answers the state installed before; nullptr reinstalls the process default.
TLotteryState* InstallLotteryState(TLotteryState* state);

} // namespace jdx
