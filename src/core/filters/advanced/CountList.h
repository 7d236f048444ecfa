#pragma once
// The strict reading of the ","-separated value lists of the tail, gap, number-match and
// single-value lines: unlike TSupLine::CountList a part that is not a number fails the line.
#include "core/filters/BatFltSet.h"
#include "core/lottery/LotteryDef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

class TCountList {
public:
    // Bit v for every value v of the list; values outside 0..63 are ignored and blank parts
    // skipped. False when a part is not a decimal integer.
    static bool Parse(std::string_view list, uint64_t& set);
    static bool Has(uint64_t set, int value) {
        return value >= 0 && value < 64 && (set >> value & 1) != 0;
    }

    // The batch aide of the lines that take a value list: for every line, the values of the
    // samples counted in `counters` counters (larger values are left out), and the text
    // after the line's first `separator` replaced by the covering list of values. The
    // caller has prepared the lines. Answers the number of lines changed.
    using TLineValue = std::function<int(size_t line, const TByteArrayChip& sample)>;
    static int AideLists(std::vector<std::string>& lines, const TBatFltSet& set, size_t counters,
                         char separator, const TLineValue& value);
};

} // namespace jdx
