#pragma once
// The served game as the current lottery, for tests that need no database: tickets of
// 7 numbers from 01 to 30, draws of 7 basic and 1 special number.
#include "core/lottery/LotteryDef.h"

namespace jdx::testing {

inline TLotteryInfo ServedLottery() {
    TLotteryInfo info;
    info.LotteryID = 1;
    info.LotteryName = "30选7";
    info.CodeCountA = 7;
    info.RuleA.CodeMin = 1;
    info.RuleA.CodeMax = 30;
    info.RuleA.CodeCount = 7;
    info.RuleA.KjBaseCodeCount = 7;
    info.RuleA.KjSpecCodeCount = 1;
    info.RuleA.HasSpecCode = true;
    return info;
}

} // namespace jdx::testing
