/*
 * Fits the count lists of a filter's condition lines to sample draws. The lines are first prepared
 * in the filter, because value works on prepared lines by index; the values that CoverageRange
 * selects from each line's histogram are then written into the caller's lines. The filter keeps
 * the joined condition afterwards.
 */
#include "core/filters/advanced/SupListAide.h"

#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>

namespace jdx {

int AideCountLists(TSupFilter& filter, std::vector<std::string>& lines, const TBatFltSet& set,
                   const std::function<int(size_t line, const TByteArrayChip&)>& value) {
    filter.FCondition = Join(lines, "\r\n");
    // Lines that do not prepare are left untouched.
    if (!filter.Prepare())
        return 0;
    std::vector<TByteArrayChip> samples;
    samples.reserve(set.Samples.size());
    for (const std::string& sample : set.Samples)
        samples.push_back(TLtcResult::TextToNumbers(sample));
    // Header lines come first in the condition; the body lines are its last lines.
    const size_t body = std::min(lines.size(), filter.FLines.size());
    const size_t first = lines.size() - body;
    int changed = 0;
    for (size_t i = 0; i < body; ++i) {
        // One slot for each value 0 to 64; the -1 of an uncounted sample falls outside and is
        // skipped.
        std::vector<int64_t> histogram(65, 0);
        for (const TByteArrayChip& sample : samples) {
            const int v = value(i, sample);
            if (v >= 0 && v <= 64)
                ++histogram[static_cast<size_t>(v)];
        }
        const std::string list = CoverageRange(histogram, 1, set.CoverageRate);
        if (list.empty())
            continue;
        std::string& line = lines[first + i];
        const size_t colon = line.find(':');
        line = (colon == std::string::npos ? line + ':' : line.substr(0, colon + 1)) + list;
        ++changed;
    }
    return changed;
}

} // namespace jdx
