#include "core/filters/advanced/ModCountFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/filters/advanced/SupListAide.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

TModCountFilter::TModCountFilter(TSession& session) : TSupFilter(session) {
    FName = ModCountFilterName;
}

bool TModCountFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TModCountFilter::ParseLine(std::string_view line, TModFltSet& set) {
    const size_t slash = line.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return false;
    // The divisor must be positive, since a remainder modulo 0 is undefined.
    if (!ParseInt(line.substr(0, slash), set.Divisor) || set.Divisor <= 0)
        return false;
    const std::string_view rest = line.substr(slash + 1, 100);
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
        return false;
    // Single-digit residues sit at every second character of "r1,r2,...,".
    const std::string residues = std::string(rest.substr(0, colon)) + ",";
    set.Residues = 0;
    // "3/0,1:2" reads '0' and '1' from "0,1," and sets bits 0 and 1. The added comma makes an
    // empty list or a lone two-digit remainder fail: the loop then lands on a comma, which is no
    // digit.
    for (size_t i = 0; i < residues.size(); i += 2) {
        const int r = residues[i] - '0';
        if (r < 0 || r > 9)
            return false;
        set.Residues |= uint32_t{1} << r;
    }
    set.Counts = TSupLine::CountList(rest.substr(colon + 1));
    return true;
}

bool TModCountFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    // Parsing into a local list keeps FSets empty when a line fails.
    std::vector<TModFltSet> sets(FLines.size());
    for (size_t i = 0; i < FLines.size(); ++i)
        if (!ParseLine(FLines[i], sets[i]))
            return false;
    FSets = std::move(sets);
    return true;
}

int TModCountFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    return CountFiring(FSets.size(),
                       [&](size_t i) { return LineFires(FSets[i], Value(FSets[i], numbers)); });
}

void TModCountFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value = Value(FSets[i], numbers);
        DebugLine(i, value, LineFires(FSets[i], value), showAll, result);
    }
}

int TModCountFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    // The sets are read through this at each call, so the callback sees what FSets holds at that
    // moment.
    return AideCountLists(*this, lines, set, [this](size_t i, const TByteArrayChip& numbers) {
        return Value(FSets[i], numbers);
    });
}

} // namespace jdx
