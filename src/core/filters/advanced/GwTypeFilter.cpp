#include "core/filters/advanced/GwTypeFilter.h"

#include "core/filters/advanced/CountList.h"
#include "core/filters/advanced/SupLine.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

TGwTypeFilter::TGwTypeFilter(TSession& session) : TSupFilter(session) {
    FName = GwTypeFilterName;
}

std::string TGwTypeFilter::TypeString(const TLotBaseRule& rule, int digit) {
    std::string types;
    for (int kind : TypeKinds)
        types += static_cast<char>('0' + TLtcFunc::DigitFeatureValue(rule, digit, kind));
    return types;
}

// A "*" scores nothing instead of counting as a match. Types "1012" against "1*02" give 2, from
// the first and last characters; characters beyond the shorter text are ignored.
int TGwTypeFilter::TypeMatches(std::string_view types, std::string_view pattern) {
    int matches = 0;
    for (size_t k = 0; k < types.size() && k < pattern.size(); ++k)
        matches += pattern[k] != '*' && pattern[k] == types[k];
    return matches;
}

bool TGwTypeFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TGwTypeFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    std::vector<TGwTypeSet> sets;
    for (const std::string& raw : FLines) {
        const std::string line = Trim(raw);
        const size_t bar = line.find('|');
        const size_t colon = line.find(':', bar == std::string::npos ? 0 : bar);
        const size_t equals = line.find('=', colon == std::string::npos ? 0 : colon);
        if (bar == std::string::npos || colon == std::string::npos || equals == std::string::npos)
            return false;
        TGwTypeSet set;
        // An attribute outside the catalogue is taken as the value 0.
        set.Attr = TSupLine::Attribute(std::string_view(line).substr(0, bar));
        set.Mask = line.substr(bar + 1, colon - bar - 1);
        set.Positions = TSupLine::Mask(set.Mask);
        set.Types = line.substr(colon + 1, equals - colon - 1);
        if (!TCountList::Parse(std::string_view(line).substr(equals + 1), set.Counts))
            return false;
        for (int d = 0; d < 10; ++d)
            set.Hits[static_cast<size_t>(d)] = static_cast<uint8_t>(
                TypeMatches(TypeString(FSession.CurrentLottery().RuleA, d), set.Types));
        sets.push_back(std::move(set));
    }
    FSets = std::move(sets);
    return true;
}

int TGwTypeFilter::Digit(size_t i, const TByteArrayChip& numbers) const {
    const TGwTypeSet& set = FSets[i];
    const int value = set.Attr < 0
                          ? 0
                          : TLtcFunc::AttributeValueMasked(FSession.CurrentLottery().RuleA,
                                                           set.Attr, numbers, set.Positions);
    return (value % 10 + 10) % 10;
}

int TGwTypeFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    int count = 0;
    for (size_t i = 0; i < FSets.size(); ++i)
        count += !TCountList::Has(FSets[i].Counts,
                                  FSets[i].Hits[static_cast<size_t>(Digit(i, numbers))]);
    return count;
}

void TGwTypeFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int digit = Digit(i, numbers);
        const int value = FSets[i].Hits[static_cast<size_t>(digit)];
        const bool fires = !TCountList::Has(FSets[i].Counts, value);
        result.ErrCount += fires;
        if (fires || showAll)
            result.AddItem(FLines[i],
                           std::to_string(value) + "[" + std::to_string(digit) + ":" +
                               TypeString(FSession.CurrentLottery().RuleA, digit) + "]",
                           fires);
    }
}

int TGwTypeFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    // The lines replace the filter's condition and must be prepared first, because the lambda
    // reads FSets. If they do not parse, they are left as they are and 0 is returned.
    FCondition = Join(lines, "\r\n");
    if (!Prepare())
        return 0;
    return TCountList::AideLists(lines, set, 10, '=', [&](size_t i, const TByteArrayChip& sample) {
        // An index without a parsed set gives -1, which AideLists leaves out of its tally.
        return i < FSets.size() ? int{FSets[i].Hits[static_cast<size_t>(Digit(i, sample))]} : -1;
    });
}

} // namespace jdx
