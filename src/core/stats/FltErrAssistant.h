#pragma once
// The error-allowance assistant's computation: for every past draw of a range, how many
// errors its numbers produce under the whole filter setting or under one filter, with the
// smallest, largest and average value and the views of the values.
#include "core/stats/StatChart.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace jdx {

class TFilter;
class TFilterFactoryBase;

inline constexpr int ErrHistogramMax = 500;

struct TErrValue {
    std::string Issue; // without its first two characters
    std::string Numbers;
    int Value = 0;
};

struct TErrAssistResult {
    std::vector<TErrValue> Values;
    double Min = 99999;
    double Max = -99999;
    double Average = 0; // rounded to four decimals
};

// Value of one draw (issue, numbers); may throw, which ends the loop with what was gathered.
using TErrValueOf = std::function<int(const std::string& issue, const std::string& numbers)>;

TErrAssistResult ComputeErrValues(const TArrStatDraw& draws, const TErrValueOf& valueOf);

// Mode 0: the sum over the registry's filters of their assistant verdicts (999999 counts 1).
TErrValueOf TotalErrValue(TFilterFactoryBase& registry);
// Mode 1: the filter's raw error count with its windows opened upwards.
TErrValueOf FilterErrValue(TFilter& filter);

// Values 0 ... ErrHistogramMax with a non-zero count, ascending.
std::vector<std::pair<int, int>> ErrHistogram(const TErrAssistResult& result);
// The table rows of the "统计表" view.
std::string ErrTableRows(const TErrAssistResult& result, const std::string& itemName);
// A value as the labels show it: without decimals when whole.
std::string ErrNumberText(double value);

} // namespace jdx
