#pragma once
// The report tables of the statistics window: one row per draw of the range with counts,
// sums and other attributes, number distributions, remainders and pair counts, as HTML rows
// for the report template.
#include "core/stats/StatChart.h"

#include <string>

namespace jdx {

// The caption of a report tag; empty for a tag without a report.
std::string ReportCaption(int tag);
// The rows of the report; empty for a tag without a report.
std::string ReportRows(int tag, const TArrStatDraw& draws, const TByteArrayChip& drawBefore,
                       const TLotteryInfo& lottery);

} // namespace jdx
