#include "core/filters/advanced/HMDPFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/filters/advanced/SupListAide.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

THMDPFilter::THMDPFilter(TSession& session) : TSupFilter(session) {
    FName = HMDPFilterName;
}

bool THMDPFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool THMDPFilter::ParseLine(std::string_view line, THMDPFltSet& set) {
    if (line.size() < 3 || line[2] != '|')
        return false;
    set.CodeA = std::string(line.substr(0, 2));
    int a = 0;
    // The range check keeps the shift below within 64 bits: "05" gives bit 5, which is 32.
    if (!ParseInt(set.CodeA, a) || a < 0 || a > 63)
        return false;
    set.ASet = uint64_t{1} << a;
    const std::string_view rest = line.substr(3);
    const size_t colon = rest.find(':');
    set.Numbers = std::string(rest.substr(0, colon));
    set.NumberSet = TSupLine::NumberList(set.Numbers);
    // Without a colon the whole rest is the number list and Counts is 0, so the line fires for
    // each ticket that holds A.
    set.Counts = colon == std::string_view::npos ? 0 : TSupLine::CountList(rest.substr(colon + 1));
    return true;
}

bool THMDPFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    // The sets are built aside, so one bad line leaves FSets empty rather than half filled.
    std::vector<THMDPFltSet> sets(FLines.size());
    for (size_t i = 0; i < FLines.size(); ++i)
        if (!ParseLine(FLines[i], sets[i]))
            return false;
    FSets = std::move(sets);
    return true;
}

int THMDPFilter::ErrorCount(std::string_view) {
    const uint64_t ticket = CurTicket().Mask();
    return CountFiring(FSets.size(), [&](size_t i) {
        return LineFires(FSets[i], CompanionCount(FSets[i], ticket));
    });
}

void THMDPFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const uint64_t numbers = TLtcResult::TextToNumberSet(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value = CompanionCount(FSets[i], numbers);
        DebugLine(i, value, LineFires(FSets[i], value), showAll, result);
    }
}

int THMDPFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    return AideCountLists(*this, lines, set, [this](size_t i, const TByteArrayChip& numbers) {
        return CompanionCount(FSets[i], numbers.Mask());
    });
}

} // namespace jdx
