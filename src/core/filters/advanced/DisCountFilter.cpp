#include "core/filters/advanced/DisCountFilter.h"

#include "core/filters/advanced/CountList.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

TDisCountFilter::TDisCountFilter(TSession& session) : TSupFilter(session) {
    FName = DisCountFilterName;
}

bool TDisCountFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TDisCountFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    TArrDisFltRec sets;
    for (const std::string& text : FLines) {
        // "D", the mode digit, "|", then mask ":" gaps ":" counts.
        const std::string_view line = text;
        // In "D0|YYYYYYY:0:2,3" the first colon is at 10, so the mask is the 7 characters from 3
        // on. Requiring the colon at 3 or later also makes the reads of line[0] to line[2] valid.
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon < 3 || line[0] != 'D' || line[2] != '|' ||
            line[1] < '0' || line[1] > '9')
            return false;
        const size_t second = line.find(':', colon + 1);
        if (second == std::string_view::npos)
            return false;
        TDisFltRec set;
        set.Mode = line[1] - '0';
        set.Mask = std::string(line.substr(3, colon - 3));
        if (!TCountList::Parse(line.substr(colon + 1, second - colon - 1), set.GapValues) ||
            !TCountList::Parse(line.substr(second + 1), set.Counts))
            return false;
        sets.push_back(std::move(set));
    }
    FSets = std::move(sets);
    return true;
}

int TDisCountFilter::Value(size_t i, const TByteArrayChip& numbers) const {
    return TLtcFunc::WrapRunCount(FSession.CurrentLottery().RuleA, numbers, FSets[i].GapValues,
                                  FSets[i].Mask);
}

int TDisCountFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    int count = 0;
    // There is no keep or remove choice here: a count that is not listed fires. A line with a
    // blank count list therefore fires for every ticket.
    for (size_t i = 0; i < FSets.size(); ++i)
        count += !TCountList::Has(FSets[i].Counts, Value(i, numbers));
    return count;
}

void TDisCountFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value = Value(i, numbers);
        DebugLine(i, value, !TCountList::Has(FSets[i].Counts, value), showAll, result);
    }
}

} // namespace jdx
