/*
 * Counts the past draws of an issue range from which a ticket differs in one of the chosen
 * amounts. Prepare reads the range and the amounts from the body lines, loads the draws from the
 * lottery session and keeps them as bit sets. ErrorCount and Debug both go through Count, which
 * applies the amounts to each draw.
 */
#include "core/filters/advanced/unt_Filter_KjRec.h"

#include "core/filters/advanced/unt_Filter_History.h"
#include "core/lottery/LotterySession.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/unt_LtcResult.h"

#include <bit>

namespace jdx {

TKjRecFilter::TKjRecFilter() {
    FName = KjRecFilterName;
}

bool TKjRecFilter::Edit() {
    return EditWithRegisteredEditor();
}

bool TKjRecFilter::Prepare() {
    FText.clear();
    FDiffs = 0;
    FDraws.clear();
    if (!ParseHeader())
        return false;
    // Saved now because FLines is replaced by the draw texts further down; the range and the "D"
    // lines must also be read before that.
    FText = Join(FLines, "\r\n");
    const std::string_view range = FLines.front();
    const size_t dash = range.find('-');
    if (dash == std::string_view::npos)
        return false;
    const std::string issueMin(range.substr(0, std::min<size_t>(dash, 100)));
    const std::string issueMax(range.substr(dash + 1, 100));
    for (size_t i = 1; i < FLines.size(); ++i) {
        const std::string& line = FLines[i];
        // Only the second character is read: "D2" sets bit 2. Lines with anything but 0 to 7 there
        // are ignored.
        if (line.size() > 1 && line[1] >= '0' && line[1] <= '7')
            FDiffs |= 1u << (line[1] - '0');
    }
    try {
        FLines = DrawLines(Lottery().ListResultsInRange(issueMin, issueMax));
    } catch (const std::exception&) {
        // A failed query leaves no draws, so a count would find nothing.
        FLines.clear();
        return false;
    }
    // An issue not drawn yet has no numbers to differ from.
    for (const std::string& draw : FLines)
        if (!Trim(draw).empty())
            FDraws.push_back(TLtcResult::TextToNumberSet(draw));
    return true;
}

int TKjRecFilter::Count(const TByteArrayChip& numbers) const {
    const uint64_t ticket = numbers.Mask();
    const int size = numbers.size();
    return CountFiring(FDraws.size(), [&](size_t i) {
        // A ticket of 7 numbers sharing 5 with a draw differs in 2, so the draw counts when bit 2
        // of FDiffs is set.
        const int differing = size - std::popcount(ticket & FDraws[i]);
        return differing <= 7 && (FDiffs >> differing & 1) != 0;
    });
}

int TKjRecFilter::ErrorCount(std::string_view) {
    return Count(CurTicket());
}

void TKjRecFilter::Debug(std::string_view ticket, bool, TDebugResult& result) {
    // The count is reduced to one verdict by the own window, so Debug adds a single item for the
    // whole condition.
    const bool goes = StopCounting(Count(TLtcResult::TextToNumbers(ticket)));
    result.Items.push_back({FText, goes ? "符合" : "不符合", goes ? 1 : 0});
    if (goes)
        result.ErrCount = 1;
}

} // namespace jdx
