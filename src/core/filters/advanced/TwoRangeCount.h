#pragma once
// The count of the filters whose lines carry two ranges: a line that fires on its first
// range counts toward the own window; one that also fires on its second range counts toward
// the filter's outer window ("超容错"), and breaking that answers SupHardFail at once.
#include "core/filters/advanced/SupFilter.h"

#include <cstddef>
#include <utility>

namespace jdx {

// fires(i) answers {fires on the first range, fires on the second range} of line i.
template <typename Fires>
int CountTwoRanges(const TSupFilter& filter, size_t lineCount, Fires&& fires) {
    int n = 0;
    int s = 0;
    for (size_t i = 0; i < lineCount; ++i) {
        const auto [first, second] = fires(i);
        if (!first)
            continue;
        ++n;
        if (second && (++s, !filter.FSupWinOn || s > filter.FSupWinMax))
            return SupHardFail;
    }
    return filter.FSupWinOn && s < filter.FSupWinMin ? SupHardFail : n;
}

// A keep line fires on a range when the value lies outside it, a delete line when inside.
inline bool FiresOnRange(bool isDelete, long long value, long long minimum, long long maximum) {
    const bool inside = minimum <= value && value <= maximum;
    return inside == isDelete;
}

} // namespace jdx
