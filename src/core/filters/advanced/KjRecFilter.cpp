#include "core/filters/advanced/KjRecFilter.h"

#include "core/filters/advanced/IssueDraws.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace jdx {

TKjRecFilter::TKjRecFilter(TSession& session) : TSupFilter(session) {
    FName = KjRecFilterName;
}

bool TKjRecFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TKjRecFilter::Prepare() {
    FText.clear();
    FDiffs = 0;
    FDraws.clear();
    if (!ParseHeader())
        return false;
    FText = Join(FLines, "\r\n");
    const std::string_view range = FLines.front();
    const size_t dash = range.find('-');
    if (dash == std::string_view::npos)
        return false;
    const std::string issueMin(range.substr(0, std::min<size_t>(dash, 100)));
    const std::string issueMax(range.substr(dash + 1, 100));
    for (size_t i = 1; i < FLines.size(); ++i) {
        const std::string& line = FLines[i];
        if (line.size() > 1 && line[1] >= '0' && line[1] <= '7')
            FDiffs |= 1u << (line[1] - '0');
    }
    try {
        FLines = DrawLines(FSession.Lottery().ListResultsInRange(
            FSession.CurrentLottery().LotteryID, issueMin, issueMax));
    } catch (const std::exception&) {
        FLines.clear();
        return false;
    }
    // An issue not drawn yet has no numbers to differ from.
    for (const std::string& draw : FLines)
        if (!Trim(draw).empty())
            FDraws.push_back(TLtcResult::TextToNumberSet(draw));
    FWords = (FDraws.size() + 63) / 64;
    FDrawsOf.assign(64 * FWords, 0);
    for (size_t d = 0; d < FDraws.size(); ++d)
        for (uint64_t set = FDraws[d]; set != 0; set &= set - 1)
            FDrawsOf[static_cast<size_t>(std::countr_zero(set)) * FWords + d / 64] |= uint64_t{1}
                                                                                      << (d % 64);
    return true;
}

int TKjRecFilter::CountSliced(const TByteArrayChip& numbers) const {
    const int size = numbers.size();
    // The common counts that fire, as a mask over 0..7.
    unsigned firingCommon = 0;
    for (int k = 0; k <= size; ++k)
        if (FDiffs >> k & 1)
            firingCommon |= 1u << (size - k);
    if (firingCommon == 0)
        return 0;
    int total = 0;
    for (size_t w = 0; w < FWords; ++w) {
        // Three bit planes of a counter per draw: how many ticket numbers the draw holds.
        uint64_t c0 = 0, c1 = 0, c2 = 0;
        for (uint8_t n : numbers) {
            const uint64_t x = FDrawsOf[static_cast<size_t>(n) * FWords + w];
            const uint64_t carry0 = c0 & x;
            c0 ^= x;
            c2 ^= c1 & carry0;
            c1 ^= carry0;
        }
        uint64_t fires = 0;
        for (unsigned common = 0; common < 8; ++common)
            if (firingCommon >> common & 1)
                fires |=
                    (common & 1 ? c0 : ~c0) & (common & 2 ? c1 : ~c1) & (common & 4 ? c2 : ~c2);
        const size_t drawsHere = std::min<size_t>(64, FDraws.size() - 64 * w);
        if (drawsHere < 64)
            fires &= (uint64_t{1} << drawsHere) - 1;
        total += std::popcount(fires);
    }
    return total;
}

int TKjRecFilter::Count(const TByteArrayChip& numbers) const {
    // The counting loop stops at the first count that breaks the own window; the total
    // capped there is the same answer.
    const int stopAt =
        FErrOn ? static_cast<int>(std::clamp<int64_t>(int64_t{FErrMax} + 1, 1, INT32_MAX)) : 1;
    if (numbers.size() <= 7 && (numbers.empty() || numbers[numbers.size() - 1] < 64))
        return std::min(CountSliced(numbers), stopAt);
    const uint64_t ticket = numbers.Mask();
    const int size = numbers.size();
    return CountFiring(FDraws.size(), [&](size_t i) {
        const int differing = size - std::popcount(ticket & FDraws[i]);
        return differing <= 7 && (FDiffs >> differing & 1) != 0;
    });
}

int TKjRecFilter::ErrorCount(std::string_view) {
    return Count(CurTicket());
}

void TKjRecFilter::Debug(std::string_view ticket, bool, TDebugResult& result) {
    const bool goes = StopCounting(Count(TLtcResult::TextToNumbers(ticket)));
    result.Items.push_back({FText, goes ? "符合" : "不符合", goes ? 1 : 0});
    if (goes)
        result.ErrCount = 1;
}

} // namespace jdx
