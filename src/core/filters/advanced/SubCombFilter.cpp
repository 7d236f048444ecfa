#include "core/filters/advanced/SubCombFilter.h"

#include "core/filters/advanced/FreeFilter.h"
#include "core/filters/advanced/SupLine.h"
#include "core/tickets/LtcResult.h"

#include <cstdio>
#include <cstdlib>

namespace jdx {

TSubCombFilter::TSubCombFilter(TSession& session) : TSupFilter(session) {
    FName = SubCombFilterName;
}

TSumCombFilter::TSumCombFilter(TSession& session) : TSubCombFilter(session) {
    FName = SumCombFilterName;
    FMode = 1;
}

bool TSubCombFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TSubCombFilter::Prepare() {
    FSubSets.clear();
    // The condition is split here instead of through ParseHeader, so an error line is recognised
    // but no window line is looked for.
    FLines = TSupLine::Lines(FCondition.find(';') != std::string::npos ? FromOneLine(FCondition)
                                                                       : FCondition);
    if (FLines.empty())
        return false;
    if (ParseErrLine(FLines.front()))
        FLines.erase(FLines.begin());
    for (const std::string& line : FLines) {
        TSubSet set;
        set.Delete = TSupLine::IsDelete(line);
        const std::string_view rest = TSupLine::DropAction(line);
        // In "D|YNY:VAL=07,70" the mask is the text between the action and the colon, and the
        // values are all that follows the equals sign. Without an equals sign the value set stays
        // empty and no pair can match.
        set.Mask = std::string(rest.substr(0, rest.find(':')));
        set.Positions = TSupLine::Mask(set.Mask);
        const size_t eq = rest.find('=');
        set.Values =
            eq == std::string_view::npos ? std::string() : std::string(rest.substr(eq + 1));
        std::string blanks = set.Values;
        for (char& c : blanks)
            if (c == ',')
                c = ' ';
        for (uint8_t v : TLtcResult::TextToNumbers(blanks))
            if (v < 128)
                set.ValueSet[v >> 6] |= uint64_t{1} << (v & 63);
        FSubSets.push_back(std::move(set));
    }
    return true;
}

bool TSubCombFilter::PairTest(const TSubSet& set, int mode, const TByteArrayChip& numbers) {
    for (int i = 0; i < numbers.size(); ++i) {
        if (!(set.Positions >> i & 1))
            continue;
        // Starting after i tests each pair once and never pairs a position with itself, which
        // would give a difference of 0.
        for (int j = i + 1; j < numbers.size(); ++j) {
            if (!(set.Positions >> j & 1))
                continue;
            const int v = mode == 0 ? std::abs(numbers[i] - numbers[j]) : numbers[i] + numbers[j];
            // Sums can reach beyond the 128 bits of the set, so the bound has to be tested before
            // the word is indexed. The first match settles the line.
            if (v < 128 && (set.ValueSet[v >> 6] >> (v & 63) & 1))
                return true;
        }
    }
    return false;
}

int TSubCombFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    int count = 0;
    // Every line is tested with no early stop, so the result is the full number of firing lines.
    for (const TSubSet& set : FSubSets)
        count += TSupLine::Fires(PairTest(set, FMode, numbers), set.Delete);
    return count;
}

void TSubCombFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSubSets.size(); ++i) {
        const bool holds = PairTest(FSubSets[i], FMode, numbers);
        DebugTextLine(FLines[i], holds ? MatchText : NoMatchText,
                      TSupLine::Fires(holds, FSubSets[i].Delete), showAll, result);
    }
}

std::string TSubCombFilter::HisCondFixedLine(const std::string& prefix, int mode,
                                             std::string_view draw, std::string_view mask) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(draw);
    int picked[2] = {0, 0};
    int count = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] != 'Y')
            continue;
        // A third selected position is refused before it could be written past the two entries of
        // picked. A draw that yields no numbers also ends here, at the first 'Y'.
        if (count == 2 || static_cast<int>(i) >= numbers.size())
            return {};
        picked[count++] = numbers[static_cast<int>(i)];
    }
    if (count != 2)
        return {};
    const int value = mode == 0 ? std::abs(picked[0] - picked[1]) : picked[0] + picked[1];
    char text[8];
    // Two digits are the minimum width: draw 05 09 12 with mask "YNY", mode 0 and prefix "D|"
    // gives "D|YNY:VAL=07".
    std::snprintf(text, sizeof text, "%02d", value);
    return prefix + std::string(mask) + ":VAL=" + text;
}

} // namespace jdx
