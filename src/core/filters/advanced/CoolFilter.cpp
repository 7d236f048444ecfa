#include "core/filters/advanced/CoolFilter.h"

#include "core/filters/advanced/CountList.h"
#include "core/filters/advanced/SupLine.h"
#include "core/tickets/LtcResult.h"

#include <bit>

namespace jdx {

TCoolFilter::TCoolFilter(TSession& session) : TSupFilter(session) {
    FName = CoolFilterName;
}

bool TCoolFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TCoolFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    std::vector<TCoolSet> sets;
    for (const std::string& line : FLines) {
        TMaskedLine parts;
        if (!TSupLine::SplitMasked(line, parts))
            return false;
        TCoolSet set;
        set.Delete = parts.Delete;
        set.Numbers = std::string(parts.Mask);
        set.NumberSet = TSupLine::NumberList(set.Numbers);
        // Only the first 100 characters of the count list are read. A part that is not a number
        // fails the whole condition, and FSets stays empty.
        if (!TCountList::Parse(parts.Rest.substr(0, 100), set.Counts))
            return false;
        sets.push_back(std::move(set));
    }
    FSets = std::move(sets);
    return true;
}

// With "D|03 11 18 24 29:0,1", a ticket holding 03 and 11 shares 2 numbers; 2 is not listed, so
// the line does not remove it.
bool TCoolFilter::Fires(size_t i, int common) const {
    return TSupLine::Fires(TCountList::Has(FSets[i].Counts, common), FSets[i].Delete);
}

int TCoolFilter::ErrorCount(std::string_view) {
    const uint64_t ticket = CurTicket().Mask();
    return CountFiring(FSets.size(), [&](size_t i) {
        return Fires(i, std::popcount(ticket & FSets[i].NumberSet));
    });
}

void TCoolFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const uint64_t numbers = TLtcResult::TextToNumberSet(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int common = std::popcount(numbers & FSets[i].NumberSet);
        DebugLine(i, common, Fires(i, common), showAll, result);
    }
}

// Each sample's value is the same shared count that ErrorCount tests, so the suggested counts and
// the filter agree. The lambda reads FSets by line index.
int TCoolFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    return AideLines(
        lines, set,
        [&](size_t i, size_t, const TByteArrayChip& sample) -> std::optional<int> {
            return std::popcount(sample.Mask() & FSets[i].NumberSet);
        },
        true);
}

} // namespace jdx
