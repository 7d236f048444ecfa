#include "core/filters/advanced/KjRecFilter.h"

#include "core/filters/TicketBlock.h"
#include "core/filters/advanced/IssueDraws.h"
#include "core/lottery/LotterySession.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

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
        FLines = DrawLines(Lottery().ListResultsInRange(issueMin, issueMax));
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
    FLive.assign(FWords, 0);
    for (size_t d = 0; d < FDraws.size(); ++d)
        FLive[d / 64] |= uint64_t{1} << (d % 64);
    for (size_t d = 0; d < FDraws.size(); ++d)
        for (uint64_t set = FDraws[d]; set != 0; set &= set - 1)
            FDrawsOf[static_cast<size_t>(std::countr_zero(set)) * FWords + d / 64] |= uint64_t{1}
                                                                                      << (d % 64);
    return true;
}

void TKjRecFilter::Clear(TPlanes& planes) const {
    std::fill_n(planes.C0.begin(), FWords, 0);
    std::fill_n(planes.C1.begin(), FWords, 0);
    std::fill_n(planes.C2.begin(), FWords, 0);
}

void TKjRecFilter::AddNumber(const TPlanes& from, uint8_t number, TPlanes& to) const {
    const uint64_t* row = &FDrawsOf[static_cast<size_t>(number) * FWords];
    for (size_t w = 0; w < FWords; ++w) {
        const uint64_t carry0 = from.C0[w] & row[w];
        to.C0[w] = from.C0[w] ^ row[w];
        to.C2[w] = from.C2[w] ^ (from.C1[w] & carry0);
        to.C1[w] = from.C1[w] ^ carry0;
    }
}

void TKjRecFilter::AddNumber(TPlanes& planes, uint8_t number) const {
    AddNumber(planes, number, planes);
}

int TKjRecFilter::FiringDraws(const TPlanes& planes, int size) const {
    // The common counts that fire, as a mask over 0..7.
    unsigned firing = 0;
    for (int k = 0; k <= size; ++k)
        if (FDiffs >> k & 1)
            firing |= 1u << (size - k);
    if (firing == 0)
        return 0;
    int total = 0;
    const unsigned lowest = static_cast<unsigned>(std::countr_zero(firing));
    const unsigned above = static_cast<unsigned>(std::bit_width(firing)); // past the highest
    if (firing == ((1u << above) - 1) >> lowest << lowest) {
        // One run of counts, as "D0 D1" gives: the draws holding at least lowest numbers
        // but not above of them, compared on the bit planes from the lowest bit up.
        const auto atLeast = [](unsigned t, uint64_t c0, uint64_t c1, uint64_t c2) {
            if (t >= 8)
                return uint64_t{0};
            uint64_t ge = t & 1 ? c0 : ~uint64_t{0};
            ge = t & 2 ? c1 & ge : c1 | ge;
            return t & 4 ? c2 & ge : c2 | ge;
        };
        for (size_t w = 0; w < FWords; ++w) {
            const uint64_t c0 = planes.C0[w], c1 = planes.C1[w], c2 = planes.C2[w];
            total +=
                std::popcount(atLeast(lowest, c0, c1, c2) & ~atLeast(above, c0, c1, c2) & FLive[w]);
        }
        return total;
    }
    // Any other counts: the firing word of each count, chosen bit plane by bit plane.
    std::array<uint64_t, 8> fires{};
    for (unsigned common = 0; common < 8; ++common)
        fires[common] = firing >> common & 1 ? ~uint64_t{0} : 0;
    const auto pick = [](uint64_t select, uint64_t one, uint64_t zero) {
        return (select & one) | (~select & zero);
    };
    for (size_t w = 0; w < FWords; ++w) {
        const uint64_t c0 = planes.C0[w], c1 = planes.C1[w], c2 = planes.C2[w];
        const uint64_t low = pick(c1, pick(c0, fires[3], fires[2]), pick(c0, fires[1], fires[0]));
        const uint64_t high = pick(c1, pick(c0, fires[7], fires[6]), pick(c0, fires[5], fires[4]));
        total += std::popcount(pick(c2, high, low) & FLive[w]);
    }
    return total;
}

bool TKjRecFilter::Sliced(const TByteArrayChip& numbers) const {
    return FWords <= MaxSlicedWords && numbers.size() <= 7 &&
           (numbers.empty() || numbers[numbers.size() - 1] < 64);
}

int TKjRecFilter::StopAt() const {
    // The counting loop stops at the first count that breaks the own window; the total
    // capped there is the same answer.
    return FErrOn ? static_cast<int>(std::clamp<int64_t>(int64_t{FErrMax} + 1, 1, INT32_MAX)) : 1;
}

void TKjRecFilter::BlockErrorCounts(const TTicketBlock& block, std::span<const uint8_t> which,
                                    int* counts) {
    // Tickets in store order mostly hold the numbers of the one before but the last: the
    // counters of those numbers are kept from ticket to ticket.
    TPlanes prefix, planes;
    Clear(prefix);
    TByteArrayChip held; // the numbers prefix counts
    for (const uint8_t i : which) {
        const TByteArrayChip& numbers = block.Numbers(i);
        if (!Sliced(numbers) || numbers.empty()) {
            counts[i] = Count(numbers);
            continue;
        }
        const int last = numbers.size() - 1;
        bool same = held.size() == last;
        for (int k = 0; same && k < last; ++k)
            same = held[k] == numbers[k];
        if (!same) {
            Clear(prefix);
            held.clear();
            for (int k = 0; k < last; ++k) {
                AddNumber(prefix, numbers[k]);
                held.push_back(numbers[k]);
            }
        }
        AddNumber(prefix, numbers[last], planes);
        counts[i] = std::min(FiringDraws(planes, numbers.size()), StopAt());
    }
}

int TKjRecFilter::Count(const TByteArrayChip& numbers) const {
    if (Sliced(numbers)) {
        TPlanes planes;
        Clear(planes);
        for (const uint8_t n : numbers)
            AddNumber(planes, n);
        return std::min(FiringDraws(planes, numbers.size()), StopAt());
    }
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
    result.AddItem(FText, goes ? "符合" : "不符合", goes ? 1 : 0);
    if (goes)
        result.ErrCount = 1;
}

} // namespace jdx
