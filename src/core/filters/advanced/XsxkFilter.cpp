#include "core/filters/advanced/XsxkFilter.h"

#include "core/filters/advanced/FreeFilter.h"
#include "core/filters/advanced/SupLine.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {
namespace {

constexpr std::string_view BringText = "生";
constexpr std::string_view ExcludeText = "克";

} // namespace

TXsxkFilter::TXsxkFilter(TSession& session) : TSupFilter(session) {
    FName = XsxkFilterName;
}

bool TXsxkFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

// "D|05生07 12" gives Delete true, bit 5 in ASet, Relation 1 and the numbers 07 and 12. A false
// answer can leave the set partly filled.
bool TXsxkFilter::ParseLine(std::string_view line, TXSXKFltSet& set) {
    set.Delete = TSupLine::IsDelete(line);
    const std::string_view rest = TSupLine::DropAction(line);
    if (rest.size() < 2)
        return false;
    set.CodeA = std::string(rest.substr(0, 2));
    int a = 0;
    // The bound keeps the shift below within 64 bits.
    if (!ParseInt(set.CodeA, a) || a < 0 || a > 63)
        return false;
    set.ASet = uint64_t{1} << a;
    const std::string_view relation = rest.substr(2);
    if (relation.starts_with(BringText))
        set.Relation = 1;
    else if (relation.starts_with(ExcludeText))
        set.Relation = 2;
    else
        return false;
    // Both relation signs take three bytes in UTF-8, so the length of one serves for either.
    set.Numbers = std::string(relation.substr(BringText.size()));
    set.NumberSet = TSupLine::NumberList(set.Numbers);
    return true;
}

bool TXsxkFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    std::vector<TXSXKFltSet> sets(FLines.size());
    for (size_t i = 0; i < FLines.size(); ++i)
        if (!ParseLine(FLines[i], sets[i]))
            return false;
    // Stored only once every line has parsed, so FSets[i] belongs to FLines[i]; Debug relies on
    // that pairing.
    FSets = std::move(sets);
    return true;
}

int TXsxkFilter::ErrorCount(std::string_view) {
    const uint64_t ticket = CurTicket().Mask();
    return CountFiring(FSets.size(), [&](size_t i) {
        // With the keep line "K|05生07", a ticket with 05 but without 07 is in state 1, so the
        // relation fails and the line fires. A ticket without 05 satisfies the relation.
        return TSupLine::Fires(Holds(FSets[i], ticket), FSets[i].Delete);
    });
}

void TXsxkFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const uint64_t numbers = TLtcResult::TextToNumberSet(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const bool holds = Holds(FSets[i], numbers);
        DebugTextLine(FLines[i], holds ? MatchText : NoMatchText,
                      TSupLine::Fires(holds, FSets[i].Delete), showAll, result);
    }
}

} // namespace jdx
