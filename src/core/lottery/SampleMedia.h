#pragma once
// Sample media recommendations for the sample lottery: six made-up media, each with a random
// compound per issue from a fixed seed, so the media statistics and the media filters can be
// tried on a new data home. Every name says it is random sample data.
#include "core/lottery/dmLottery.h"

#include <ctime>
#include <string>

namespace jdx {

inline constexpr int SampleMediaCount = 6;
// "随机样例媒体A" .. "随机样例媒体F".
std::string SampleMediaName(int medium);

// Gives the newest 120 drawn issues and the next 3 undrawn ones their sample
// recommendations, skipping issues at or below the newest issue that already has media rows
// (so rows the user deleted are not brought back). Answers the count of rows written.
int EnsureSampleMedia(TdmLottery& db, std::time_t today);

} // namespace jdx
