#include "core/filters/advanced/SupFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>

namespace jdx {
namespace {

// Sample values above this are not counted (no line of the catalogue gets near it).
constexpr int MaxAideValue = 1 << 16;

} // namespace

std::string BatchAideDoneText(int changed) {
    return "批量过滤助手完成，本次成功更新 " + std::to_string(changed) + " 条过滤条件的参数值！";
}

TSupFilter::TSupFilter(TSession& session) : TFilter(session) {}

int TSupFilter::ErrorCount(std::string_view) {
    return 0;
}
void TSupFilter::Debug(std::string_view, bool, TDebugResult&) {}
bool TSupFilter::Edit(const TFilterEditors&) {
    return true;
}
bool TSupFilter::Available() {
    return true;
}
bool TSupFilter::Prepare() {
    return true;
}

// The header is an optional error line followed by an optional window line, tried in that order.
// Each is removed from FLines, so index 0 is the first real condition; a text with nothing left
// after the header fails.
bool TSupFilter::ParseHeader() {
    FLines.clear();
    FSupWinOn = false;
    if (Trim(FCondition).empty())
        return false;
    FLines = TSupLine::Lines(FCondition.find(';') != std::string::npos ? FromOneLine(FCondition)
                                                                       : FCondition);
    if (FLines.empty())
        return false;
    if (ParseErrLine(FLines.front())) {
        FLines.erase(FLines.begin());
        if (FLines.empty())
            return false;
    }
    if (!ParseWindowLine(FLines.front(), FSupWinOn, FSupWinMin, FSupWinMax, 's')) {
        // The flag was handed to the failed parse, so it is cleared again; the line stays in
        // FLines as a condition.
        FSupWinOn = false;
        return true;
    }
    FLines.erase(FLines.begin());
    return !FLines.empty();
}

void TSupFilter::DebugLine(size_t line, int value, bool fires, bool showAll,
                           TDebugResult& result) const {
    if (fires)
        ++result.ErrCount;
    if (fires || showAll)
        result.AddItem(line < FLines.size() ? std::string_view(FLines[line]) : std::string_view(),
                       value, fires);
}

int TSupFilter::AideLines(std::vector<std::string>& lines, const TBatFltSet& set,
                          const TSampleValue& value, bool countList) {
    // The filter's own condition is replaced by these lines. They should carry no header, because
    // Prepare would strip it from FLines and lines[i] would no longer match set i.
    FCondition = Join(lines, "\r\n");
    if (!Prepare())
        return 0;
    std::vector<TByteArrayChip> samples;
    samples.reserve(set.Samples.size());
    for (const std::string& sample : set.Samples)
        samples.push_back(TLtcResult::TextToNumbers(sample));
    const size_t lineCount = std::min(lines.size(), FLines.size());
    int changed = 0;
    std::vector<int64_t> histogram;
    for (size_t i = 0; i < lineCount; ++i) {
        // Clears the counts of the previous line but keeps the storage.
        histogram.assign(histogram.size(), 0);
        for (size_t j = 0; j < samples.size(); ++j) {
            const std::optional<int> v = value(i, j, samples[j]);
            // An empty value ends the whole run; lines already rewritten keep their new tails and
            // are included in the result.
            if (!v)
                return changed;
            if (*v < 0 || *v > MaxAideValue)
                continue;
            if (static_cast<size_t>(*v) >= histogram.size())
                histogram.resize(static_cast<size_t>(*v) + 1);
            // The index is the value and the entry its number of samples: values 1, 2, 2 and 3
            // give 0, 1, 2, 1.
            ++histogram[static_cast<size_t>(*v)];
        }
        std::string range = CoverageRange(histogram, 0, set.CoverageRate);
        if (range.empty())
            continue;
        // Filters whose lines end in a list of counts need the range rewritten in that form.
        if (countList) {
            int32_t from = 0;
            int32_t to = 0;
            TSupLine::ParseRange(range, from, to);
            range = TSupLine::CountListText(from, to);
        }
        lines[i] = TSupLine::ReplaceTail(lines[i], range);
        // A line counts as changed even when its new tail equals the old one.
        ++changed;
    }
    return changed;
}

} // namespace jdx
