/*
 * Gives the rest of the program one lottery state: the installed one, or a built-in default while
 * none is installed. All getters and setters go through LotteryState(), so installing another
 * state switches lottery, pivot and issue together.
 */
#include "core/lottery/CurLottery.h"

#include "core/lottery/LotteryState.h"

namespace jdx {
namespace {

// Not owned: an installed state must stay alive until another, or null, replaces it.
TLotteryState* Installed = nullptr;

TLotteryState& DefaultState() {
    static TLotteryState state;
    return state;
}

} // namespace

TLotteryState::TLotteryState() {
    // Until the database answers, the served game: 7 of 01..30, draws of 7 + 1.
    Current.LotteryID = 1;
    Current.CodeCountA = 7;
    Current.RuleA.CodeMin = 1;
    Current.RuleA.CodeMax = 30;
    Current.RuleA.CodeCount = 7;
    Current.RuleA.KjBaseCodeCount = 7;
    Current.RuleA.KjSpecCodeCount = 1;
    Current.RuleA.HasSpecCode = true;
}

TLotteryState& LotteryState() {
    return Installed ? *Installed : DefaultState();
}

// Answers the previous pointer, so that a caller can put it back later.
TLotteryState* InstallLotteryState(TLotteryState* state) {
    TLotteryState* previous = Installed;
    Installed = state;
    return previous;
}

const TLotteryInfo& CurrentLottery() {
    return LotteryState().Current;
}

void SetCurrentLottery(const TLotteryInfo& info) {
    TLotteryState& state = LotteryState();
    state.Current = info;
    // Kept in step with the record: 1 to 30 gives 32 / 2 = 16, so 16 and above are big.
    state.Pivot = (info.RuleA.CodeMin + info.RuleA.CodeMax + 1) / 2;
}

int BigSmallPivot() {
    return LotteryState().Pivot;
}

const std::string& CurrentIssue() {
    return LotteryState().Issue;
}
void SetCurrentIssue(const std::string& issue) {
    LotteryState().Issue = issue;
}

} // namespace jdx
