#include "core/lottery/CurLottery.h"

namespace jdx {
namespace {

TLotteryInfo Current = [] {
    // Until the database answers, the served game: 7 of 01..30, draws of 7 + 1.
    TLotteryInfo info;
    info.LotteryID = 1;
    info.CodeCountA = 7;
    info.RuleA.CodeMin = 1;
    info.RuleA.CodeMax = 30;
    info.RuleA.CodeCount = 7;
    info.RuleA.KjBaseCodeCount = 7;
    info.RuleA.KjSpecCodeCount = 1;
    info.RuleA.HasSpecCode = true;
    return info;
}();
int Pivot = 16;
std::string Issue;

} // namespace

const TLotteryInfo& CurrentLottery() {
    return Current;
}

void SetCurrentLottery(const TLotteryInfo& info) {
    Current = info;
    Pivot = (info.RuleA.CodeMin + info.RuleA.CodeMax + 1) / 2;
}

int BigSmallPivot() {
    return Pivot;
}

const std::string& CurrentIssue() {
    return Issue;
}
void SetCurrentIssue(const std::string& issue) {
    Issue = issue;
}

} // namespace jdx
