#include "core/filters/advanced/PosModFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/filters/advanced/SupListAide.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

TPosModFilter::TPosModFilter(TSession& session) : TSupFilter(session) {
    FName = PosModFilterName;
}

bool TPosModFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TPosModFilter::ParseLine(std::string_view line, TPosModSet& set) {
    set.Delete = TSupLine::IsDelete(line);
    const size_t bar = line.find('|');
    if (bar == std::string_view::npos)
        return false;
    const std::string_view text = line.substr(bar + 1);
    const size_t slash = text.find('/');
    // The slash has to follow one or two characters, so the divisor is written with at most two
    // digits.
    if (slash != 1 && slash != 2)
        return false;
    if (!ParseInt(text.substr(0, slash), set.Divisor) || set.Divisor <= 0)
        return false;
    const size_t colon = text.find(':');
    // At least five characters must precede the colon: "3/0,1:2" has it at index 5 and passes.
    if (colon == std::string_view::npos || colon < 5 || colon < slash)
        return false;
    // The caller may pass in a set that was used before, and the groups are appended below.
    set.Residues.clear();
    std::string_view groups = text.substr(slash + 1, colon - slash - 1);
    while (true) {
        const size_t comma = groups.find(',');
        uint64_t residues = 0;
        // Each digit is a remainder of its own, so the group "12" sets bits 1 and 2 (value 6) and
        // does not mean twelve.
        for (char c : groups.substr(0, comma))
            if (c >= '0' && c <= '9')
                residues |= uint64_t{1} << (c - '0');
        // The group is stored before the end test, so the last group counts too, and an empty one
        // keeps its position with no remainders.
        set.Residues.push_back(residues);
        if (comma == std::string_view::npos)
            break;
        groups.remove_prefix(comma + 1);
    }
    set.Counts = TSupLine::CountList(text.substr(colon + 1));
    return true;
}

int TPosModFilter::Value(const TPosModSet& set, const TByteArrayChip& numbers) {
    return TLtcFunc::ResidueHits(numbers, set.Divisor, set.Residues);
}

bool TPosModFilter::LineFires(const TPosModSet& set, int value) {
    // The test against 63 keeps the shift within the 64 bits of Counts; a larger count is simply
    // not listed. A delete line fires on a listed count, a keep line on an unlisted one.
    const bool listed = value <= 63 && (set.Counts >> value & 1);
    return listed == set.Delete;
}

bool TPosModFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    std::vector<TPosModSet> sets(FLines.size());
    for (size_t i = 0; i < FLines.size(); ++i)
        if (!ParseLine(FLines[i], sets[i]))
            return false;
    FSets = std::move(sets);
    return true;
}

int TPosModFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    int count = 0;
    for (const TPosModSet& set : FSets)
        count += LineFires(set, Value(set, numbers));
    return count;
}

void TPosModFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value = Value(FSets[i], numbers);
        DebugLine(i, value, LineFires(FSets[i], value), showAll, result);
    }
}

int TPosModFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    return AideCountLists(*this, lines, set, [this](size_t i, const TByteArrayChip& numbers) {
        return Value(FSets[i], numbers);
    });
}

std::string TPosModFilter::HisCondFixedLine(const std::string& prefix, int divisor,
                                            std::string_view draw, std::string_view mask) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(draw);
    if (numbers.empty() || divisor <= 0)
        return {};
    std::string line = prefix + std::to_string(divisor) + "/";
    for (int i = 0; i < numbers.size(); ++i) {
        // The comma is written for unselected positions too, which keeps the groups aligned: draw
        // 04 11 18 with divisor 3, mask "YNY" and prefix "D|" gives "D|3/1,,0:0".
        if (i > 0)
            line += ',';
        if (static_cast<size_t>(i) < mask.size() && mask[static_cast<size_t>(i)] == 'Y')
            line += std::to_string(numbers[i] % divisor);
    }
    return line + ":0";
}

} // namespace jdx
