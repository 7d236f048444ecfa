#include "core/filters/advanced/CodeGradeFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

TCodeGradeFilter::TCodeGradeFilter(TSession& session) : TSupFilter(session) {
    FName = CodeGradeFilterName;
}

bool TCodeGradeFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TCodeGradeFilter::Prepare() {
    FGrades.clear();
    // Numbers that no entry names must read 0, so grades of an earlier condition are wiped first.
    FGradeOf.fill(0);
    if (!ParseHeader())
        return false;
    const std::string_view line = FLines.front();
    const size_t bar = line.find('|');
    if (bar == std::string_view::npos || bar < 1)
        return false;
    if (!TSupLine::ParseRange(line.substr(0, bar), FMin, FMax))
        return false;
    FGrades = TLtcFunc::ParseCodeGrades(line.substr(bar + 1));
    // GradeSum takes the first entry holding a number: fill the table from the back.
    for (auto g = FGrades.rbegin(); g != FGrades.rend(); ++g)
        for (int n = 0; n < 64; ++n)
            if (g->Numbers >> n & 1)
                FGradeOf[static_cast<size_t>(n)] = g->Grade;
    return !FGrades.empty();
}

// Grades 2, 0 and 5 give 7, which a range of 7-10 keeps because both ends are inclusive. A number
// of 64 or more adds 0, which keeps the index inside the table.
int TCodeGradeFilter::Value(const TByteArrayChip& numbers) const {
    int sum = 0;
    for (uint8_t n : numbers)
        sum += n < 64 ? FGradeOf[n] : 0;
    return sum;
}

// Without grades the filter passes the ticket, whatever FMin and FMax hold.
int TCodeGradeFilter::ErrorCount(std::string_view) {
    if (FGrades.empty())
        return 0;
    const int value = Value(CurTicket());
    return value < FMin || value > FMax;
}

void TCodeGradeFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    if (FGrades.empty() || FLines.empty())
        return;
    const int value = Value(TLtcResult::TextToNumbers(ticket));
    DebugLine(0, value, value < FMin || value > FMax, showAll, result);
}

} // namespace jdx
