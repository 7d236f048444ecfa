#include "core/filters/advanced/HzJoFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

THzJoFilter::THzJoFilter(TSession& session) : TSupFilter(session) {
    FName = HzJoFilterName;
}

bool THzJoFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool THzJoFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    std::vector<TJOFltSet> sets;
    for (const std::string& line : FLines) {
        TMaskedLine parts;
        if (!TSupLine::SplitMasked(line, parts))
            return false;
        TJOFltSet set;
        set.Delete = parts.Delete;
        set.Mask = std::string(parts.Mask);
        set.Positions = TSupLine::Mask(parts.Mask);
        const size_t colon = parts.Rest.find(':');
        if (colon == std::string_view::npos)
            return false;
        set.Attr = TSupLine::Attribute(parts.Rest.substr(0, colon));
        // A negative index means the attribute name is not known, and the whole condition is
        // refused.
        if (set.Attr < 0)
            return false;
        set.Parity = std::string(parts.Rest.substr(colon + 1, 100));
        // The parity text must match exactly. Anything else gives -1, which equals neither parity,
        // so the line then counts as unmatched for every value.
        set.Wanted = set.Parity == OddText ? 1 : (set.Parity == EvenText ? 0 : -1);
        sets.push_back(std::move(set));
    }
    FSets = std::move(sets);
    return true;
}

int THzJoFilter::Value(size_t i, const TByteArrayChip& numbers) const {
    return TLtcFunc::AttributeValueMasked(FSession.CurrentLottery().RuleA, FSets[i].Attr, numbers,
                                          FSets[i].Positions);
}

bool THzJoFilter::Fires(size_t i, int value) const {
    const TJOFltSet& set = FSets[i];
    // Comparing the remainder with 0 also suits negative values, since -3 % 2 is -1 in C++ and not
    // 1.
    return TSupLine::Fires(set.Wanted == (value % 2 != 0 ? 1 : 0), set.Delete);
}

int THzJoFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    int count = 0;
    for (size_t i = 0; i < FSets.size(); ++i)
        count += Fires(i, Value(i, numbers));
    return count;
}

void THzJoFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value = Value(i, numbers);
        const bool fires = Fires(i, value);
        result.ErrCount += fires;
        if (fires || showAll)
            result.AddItem(FLines[i], std::to_string(value) + "[" + ParityText(value) + "]", fires);
    }
}

} // namespace jdx
