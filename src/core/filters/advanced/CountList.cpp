/*
 * Value lists are held as 64-bit sets, so a later membership test is one shift. Parse builds such
 * a set from text, and AideLists goes the other way, tallying the values of sample tickets and
 * writing a list that covers them back into the lines.
 */
#include "core/filters/advanced/CountList.h"

#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

// "2,3" sets bits 2 and 3, giving 12, and repeated values change nothing. An empty list succeeds
// with an empty set, which Has answers false for. On failure the set may already hold the earlier
// parts.
bool TCountList::Parse(std::string_view list, uint64_t& set) {
    set = 0;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string part = Trim(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (part.empty())
            continue;
        int value = 0;
        if (!ParseInt(part, value))
            return false;
        if (value >= 0 && value < 64)
            set |= uint64_t{1} << value;
    }
    return true;
}

int TCountList::AideLists(std::vector<std::string>& lines, const TBatFltSet& set, size_t counters,
                          char separator, const TLineValue& value) {
    std::vector<TByteArrayChip> samples;
    samples.reserve(set.Samples.size());
    for (const std::string& sample : set.Samples)
        samples.push_back(TLtcResult::TextToNumbers(sample));
    std::vector<int64_t> histogram;
    int changed = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t at = lines[i].find(separator);
        if (at == std::string::npos)
            continue;
        histogram.assign(counters, 0);
        for (const TByteArrayChip& sample : samples) {
            // The callback gets the index into lines, so its own data must be in the same order. A
            // negative value is left out of the tally.
            const int v = value(i, sample);
            if (v >= 0 && static_cast<size_t>(v) < counters)
                ++histogram[static_cast<size_t>(v)];
        }
        const std::string list = CoverageRange(histogram, 1, set.CoverageRate);
        // With no covering list the line keeps its old text and is not counted as changed.
        if (list.empty())
            continue;
        lines[i] = lines[i].substr(0, at + 1) + list;
        ++changed;
    }
    return changed;
}

} // namespace jdx
