#pragma once
// The served game as the current lottery, for tests that need no database: tickets of
// 7 numbers from 01 to 30, draws of 7 basic and 1 special number.
#include "core/lottery/LotteryDef.h"

namespace jdx::testing {

inline TLotteryInfo ServedLottery() {
    TLotteryInfo info = ServedGame();
    info.LotteryName = "30选7";
    return info;
}

} // namespace jdx::testing
