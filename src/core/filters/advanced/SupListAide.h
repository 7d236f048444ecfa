#pragma once
// The batch aide of the count-list filters: each line's sample values are counted, and the
// text after its first ":" becomes the values that occur within the coverage rate
// ("1,3"), not a range.
#include "core/filters/BatFltSet.h"
#include "core/filters/advanced/SupFilter.h"

#include <functional>
#include <string>
#include <vector>

namespace jdx {

// value(line, sample numbers) answers the value of a prepared line, or -1 for a sample
// the line does not count. Answers the number of lines changed.
int AideCountLists(TSupFilter& filter, std::vector<std::string>& lines, const TBatFltSet& set,
                   const std::function<int(size_t line, const TByteArrayChip&)>& value);

} // namespace jdx
