#pragma once
// The sample lottery: random draws from a fixed seed, so every history feature can be tried
// on a new data home. Its name says it is random data; it is never mixed with real draws.
#include "core/lottery/LotteryDM.h"

#include <ctime>

namespace jdx {

inline constexpr int SampleLotteryID = 99;

// Generates about 1,500 drawn issues up to the day before today and undrawn issues up to
// 30 days after it (three draws a week), when the sample lottery has no issue yet.
// Answers the count of issues written.
int EnsureSampleHistory(TdmLottery& db, std::time_t today = 0);

} // namespace jdx
