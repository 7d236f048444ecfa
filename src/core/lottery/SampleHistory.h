#pragma once
// The sample lottery: random draws from a fixed seed, so every history feature can be tried
// on a new data home. Its name says it is random data; it is never mixed with real draws.
#include "core/lottery/dmLottery.h"

#include <ctime>

namespace jdx {

inline constexpr int SampleLotteryID = 99;

// An empty history gets the drawn issues up to the day before today, from the draw that makes
// 2026151 the 1,500th (or earlier, so that 1,500 draws come before today), and undrawn issues
// up to 30 days after it (three draws a week). A history from an earlier start is brought up to
// date: issues closed since then are drawn and the calendar is extended again. Each issue's
// numbers come from a generator seeded with the issue, so they never depend on the day they
// were made. Answers the count of issues written.
int EnsureSampleHistory(TdmLottery& db, std::time_t today);

} // namespace jdx
