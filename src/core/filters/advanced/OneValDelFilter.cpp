#include "core/filters/advanced/OneValDelFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

TOneValDelFilter::TOneValDelFilter(TSession& session) : TSupFilter(session) {
    FName = OneValDelFilterName;
}

bool TOneValDelFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TOneValDelFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    std::vector<TOneValDelSet> sets;
    for (const std::string& text : FLines) {
        const std::string_view line = text;
        const size_t colon = line.find(':');
        // Without a first colon the second search is skipped, since npos + 1 would wrap to 0 and
        // search from the start again.
        const size_t second = colon == std::string_view::npos ? colon : line.find(':', colon + 1);
        if (second == std::string_view::npos)
            return false;
        TOneValDelSet set;
        set.Mask = std::string(line.substr(0, colon));
        set.Positions = TSupLine::Mask(set.Mask);
        set.Attr = TSupLine::Attribute(line.substr(colon + 1, second - colon - 1));
        if (set.Attr < 0 || !ParseInt(Trim(line.substr(second + 1)), set.Value))
            return false;
        sets.push_back(std::move(set));
    }
    // Lines are gathered in a local list, so one bad line leaves FSets empty rather than half
    // filled.
    FSets = std::move(sets);
    return true;
}

int TOneValDelFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    return CountFiring(FSets.size(), [&](size_t i) { return Value(i, numbers) == FSets[i].Value; });
}

void TOneValDelFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value = Value(i, numbers);
        DebugLine(i, value, value == FSets[i].Value, showAll, result);
    }
}

} // namespace jdx
