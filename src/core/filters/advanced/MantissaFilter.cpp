#include "core/filters/advanced/MantissaFilter.h"

#include "core/filters/advanced/CountList.h"
#include "core/filters/advanced/SupLine.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>

namespace jdx {

TMantissaFilter::TMantissaFilter(TSession& session) : TSupFilter(session) {
    FName = MantissaFilterName;
}

bool TMantissaFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

// Every character of a group adds to the digits it matches, so "1*" scores 2 for digit 1 and 1 for
// the other digits, while "#" adds nothing. An empty pattern still gives one group, without hits.
TMantissaFilter::TGroupHits TMantissaFilter::GroupHits(std::string_view pattern) {
    TGroupHits hits;
    while (true) {
        const size_t comma = pattern.find(',');
        std::array<uint8_t, 10>& group = hits.emplace_back();
        for (char c : pattern.substr(0, comma))
            for (int d = 0; d < 10; ++d)
                group[static_cast<size_t>(d)] += c == '*' || c == '0' + d;
        if (comma == std::string_view::npos)
            break;
        pattern.remove_prefix(comma + 1);
    }
    return hits;
}

int TMantissaFilter::DigitPatternHits(std::string_view lastDigits, std::string_view pattern) {
    const TGroupHits hits = GroupHits(pattern);
    int count = 0;
    // The shorter of the two sides ends the comparison, and characters that are not digits score
    // nothing.
    for (size_t k = 0; k < hits.size() && k < lastDigits.size(); ++k) {
        const int d = lastDigits[k] - '0';
        if (d >= 0 && d <= 9)
            count += hits[k][static_cast<size_t>(d)];
    }
    return count;
}

bool TMantissaFilter::Prepare() {
    FSets.clear();
    FHits.clear();
    std::string lines;
    // A semicolon separates lines just as a line break does, so it is rewritten before the split.
    for (char c : FCondition)
        lines += c == ';' ? std::string("\r\n") : std::string(1, c);
    FLines = TSupLine::Lines(lines);
    if (FLines.empty())
        return false;
    // The first line may set the error window; it is then removed so that it is not parsed as a
    // pattern.
    if (ParseErrLine(FLines.front()))
        FLines.erase(FLines.begin());
    std::vector<TShotNumSet> sets;
    std::vector<TGroupHits> hits;
    for (const std::string& line : FLines) {
        const std::string_view body = TSupLine::DropAction(line);
        const size_t colon = body.find(':');
        if (colon == std::string_view::npos)
            return false;
        TShotNumSet set;
        set.Delete = TSupLine::IsDelete(line);
        set.Numbers = std::string(body.substr(0, colon));
        if (!TCountList::Parse(body.substr(colon + 1), set.Counts))
            return false;
        hits.push_back(GroupHits(set.Numbers));
        sets.push_back(std::move(set));
    }
    // The members are replaced only after every line has parsed; a bad line leaves both empty.
    FSets = std::move(sets);
    FHits = std::move(hits);
    return true;
}

int TMantissaFilter::Value(size_t i, const TByteArrayChip& numbers) const {
    const TGroupHits& hits = FHits[i];
    const int positions = std::min(numbers.size(), static_cast<int>(hits.size()));
    int count = 0;
    // Pattern "1,#,9" with the numbers 1, 12 and 19 scores 1 + 0 + 1 = 2.
    for (int k = 0; k < positions; ++k)
        count += hits[static_cast<size_t>(k)][numbers[k] % 10];
    return count;
}

bool TMantissaFilter::Fires(size_t i, int value) const {
    return TSupLine::Fires(TCountList::Has(FSets[i].Counts, value), FSets[i].Delete);
}

int TMantissaFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    int count = 0;
    for (size_t i = 0; i < FSets.size(); ++i)
        count += Fires(i, Value(i, numbers));
    return count;
}

void TMantissaFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value = Value(i, numbers);
        DebugLine(i, value, Fires(i, value), showAll, result);
    }
}

int TMantissaFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    FCondition = Join(lines, "\r\n");
    if (!Prepare())
        return 0;
    // Value is never negative, so -1 marks a line index that has no prepared set.
    return TCountList::AideLists(lines, set, 220, ':', [&](size_t i, const TByteArrayChip& sample) {
        return i < FSets.size() ? Value(i, sample) : -1;
    });
}

} // namespace jdx
