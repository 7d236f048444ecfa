#include "core/filters/advanced/SupMTFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/filters/advanced/TwoRangeCount.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"

#include <bit>
#include <filesystem>

namespace jdx {

TSupMTFilter::TSupMTFilter(TSession& session) : TSupFilter(session) {
    FName = SupMTFilterName;
}

bool TSupMTFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TSupMTFilter::NamesFile(std::string_view condition) {
    const size_t at = condition.find(".lsm");
    return at != std::string_view::npos && at > 0;
}

// The prefix is skipped by length, not checked. A "|" at the end adds no field, while an empty
// field between two bars is kept: "Y|a||3-5|" gives "a", "" and "3-5".
std::vector<std::string> TSupMTFilter::LineFields(std::string_view line) {
    std::vector<std::string> fields;
    std::string_view rest = line.size() > 2 ? line.substr(2) : std::string_view{};
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        fields.emplace_back(rest.substr(0, bar));
        if (bar == std::string_view::npos)
            break;
        rest.remove_prefix(bar + 1);
    }
    return fields;
}

bool TSupMTFilter::Prepare() {
    // Emptied first, so that a failed Prepare leaves no sets of the previous condition behind.
    FSets.clear();
    // The file is read at every Prepare, so the condition keeps naming it.
    const std::string condition = FCondition;
    if (NamesFile(condition)) {
        const std::filesystem::path file = condition;
        // With an error code, a path that cannot be examined answers false here instead of
        // throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            return false;
        // ParseHeader reads FCondition, so the file's text takes the place of its name for the
        // length of that call.
        FCondition = TShareFunc::ReadTextFile(file);
    }
    const bool parsed = ParseHeader();
    // Restored before the result is looked at, so the file name also survives a failed parse.
    FCondition = condition;
    if (!parsed)
        return false;
    std::vector<TMTFilter> sets;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const std::string& line = FLines[i];
        // Skipped lines make FSets shorter than FLines, which is why each set records its own line
        // index for Debug.
        if (line.empty() || (line[0] != 'Y' && line[0] != 'y'))
            continue;
        const std::vector<std::string> fields = LineFields(line);
        // The action is the fifth field, index 4. One used line with too few fields or a bad range
        // fails the whole condition.
        if (fields.size() < 5)
            return false;
        TMTFilter set;
        set.Numbers = fields[1];
        set.NumberSet = TSupLine::NumberList(set.Numbers);
        // Any other action text counts as keep.
        set.Delete = fields[4] == MTDeleteText;
        set.Line = i;
        if (!TSupLine::ParseRange(fields[2], set.Min, set.Max) ||
            !TSupLine::ParseRange(fields[3], set.OuterMin, set.OuterMax))
            return false;
        sets.push_back(std::move(set));
    }
    FSets = std::move(sets);
    return true;
}

// For a keep line with 3-5 and 1-6, 2 common numbers give {true, false} and 0 give {true, true}.
// For a delete line with the same ranges, 4 give {true, true}.
std::pair<bool, bool> TSupMTFilter::Fires(const TMTFilter& set, int common) const {
    return {FiresOnRange(set.Delete, common, set.Min, set.Max),
            FiresOnRange(set.Delete, common, set.OuterMin, set.OuterMax)};
}

int TSupMTFilter::ErrorCount(std::string_view) {
    const uint64_t ticket = CurTicket().Mask();
    return CountTwoRanges(*this, FSets.size(), [&](size_t i) {
        return Fires(FSets[i], std::popcount(ticket & FSets[i].NumberSet));
    });
}

void TSupMTFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const uint64_t numbers = TLtcResult::TextToNumberSet(ticket);
    for (const TMTFilter& set : FSets) {
        const int common = std::popcount(numbers & set.NumberSet);
        const auto [first, second] = Fires(set, common);
        result.ErrCount += first;
        result.SupErrCount += first && second;
        if (showAll || (first && second))
            result.AddItem(FLines[set.Line], common, first ? (second ? 2 : 1) : 0);
    }
}

} // namespace jdx
