#include "core/filters/advanced/MissGWFilter.h"

#include "core/filters/advanced/CountList.h"
#include "core/filters/advanced/SupLine.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

TMissGWFilter::TMissGWFilter(TSession& session) : TSupFilter(session) {
    FName = MissGWFilterName;
}

bool TMissGWFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TMissGWFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    std::vector<TMissGWSet> sets;
    for (const std::string& line : FLines) {
        const std::string_view rest = TSupLine::DropAction(line);
        TMissGWSet set;
        set.Delete = TSupLine::IsDelete(line);
        set.All = rest.find('/') == std::string_view::npos;
        // The separator decides the way of counting, and the colon is searched only behind it.
        // "M0\2479:0,1" gives the digits 2479, which set bits 2, 4, 7 and 9.
        const size_t separator = rest.find(set.All ? '\\' : '/');
        const size_t colon = rest.find(':', separator == std::string_view::npos ? 0 : separator);
        if (separator == std::string_view::npos || colon == std::string_view::npos)
            return false;
        set.Digits = std::string(rest.substr(separator + 1, colon - separator - 1));
        for (char c : set.Digits)
            if (c >= '0' && c <= '9')
                set.DigitSet |= 1u << (c - '0');
        if (!TCountList::Parse(rest.substr(colon + 1), set.Counts))
            return false;
        sets.push_back(std::move(set));
    }
    FSets = std::move(sets);
    return true;
}

int TMissGWFilter::Value(size_t i, const TByteArrayChip& numbers) const {
    // TailHits of the digits, on the prepared digit set.
    const TMissGWSet& set = FSets[i];
    unsigned seen = 0;
    int count = 0;
    for (uint8_t n : numbers) {
        const unsigned bit = 1u << (n % 10);
        // For the digits 2 and 4, the numbers 2, 12 and 14 count 3 with "\" but 2 with "/", where
        // the second ending in 2 is skipped. The digit is marked as seen only after this test, or
        // no number would count in "/" mode.
        count += (set.DigitSet & bit) && (set.All || !(seen & bit));
        seen |= bit;
    }
    return count;
}

bool TMissGWFilter::Fires(size_t i, int value) const {
    return TSupLine::Fires(TCountList::Has(FSets[i].Counts, value), FSets[i].Delete);
}

int TMissGWFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    int count = 0;
    for (size_t i = 0; i < FSets.size(); ++i)
        count += Fires(i, Value(i, numbers));
    return count;
}

void TMissGWFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value = Value(i, numbers);
        DebugLine(i, value, Fires(i, value), showAll, result);
    }
}

} // namespace jdx
