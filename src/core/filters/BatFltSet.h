#pragma once
// The sample tickets and options that the batch filter aide hands to the filters, and the
// coverage range every BatchAide derives from a histogram of sample values.
#include "core/lottery/LotteryDef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jdx {

struct TBatFltSet {
    std::vector<std::string> Samples;
    std::vector<TByteArrayChip> Parsed;
    bool DeleteOutliers = false;
    int64_t CoverageRate = 0; // hundredths of a percent: 10000 is 100 %
    std::string IssueFrom;
    std::string IssueTo;
    // The issue each sample was drawn in when the samples are draws of the history; empty
    // for tickets the user typed or imported.
    std::vector<std::string> SampleIssues;
};

// The narrowest index range of the histogram that still covers rate/10000 of its weight,
// trimmed alternately from the low and the high end: "lo-hi", or for mode 1 the indexes of
// the range with a positive count joined by ","; empty for an empty or all-zero histogram.
std::string CoverageRange(const std::vector<int64_t>& histogram, int mode, int64_t rate);

} // namespace jdx
