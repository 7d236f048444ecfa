#include "core/filters/advanced/KjRecFilter.h"

#include "core/filters/TicketBlock.h"
#include "core/filters/advanced/IssueDraws.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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
    // Per ticket size, the common counts that fire.
    for (int size = 0; size <= 7; ++size) {
        TFiring& firing = FFiring[static_cast<size_t>(size)];
        firing = {};
        for (int k = 0; k <= size; ++k)
            if (FDiffs >> k & 1)
                firing.Counts |= 1u << (size - k);
        if (firing.Counts == 0)
            continue;
        firing.Lowest = static_cast<unsigned>(std::countr_zero(firing.Counts));
        firing.Above = static_cast<unsigned>(std::bit_width(firing.Counts));
        firing.Run = firing.Counts == ((1u << firing.Above) - 1) >> firing.Lowest << firing.Lowest;
    }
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

void TKjRecFilter::AddNumber(TPlanes& planes, uint8_t number) const {
    const uint64_t* row = FDrawsOf.data() + static_cast<size_t>(number) * FWords;
    const size_t words = FWords;
    for (size_t w = 0; w < words; ++w) {
        const uint64_t carry0 = planes.C0[w] & row[w];
        planes.C0[w] ^= row[w];
        planes.C2[w] ^= planes.C1[w] & carry0;
        planes.C1[w] ^= carry0;
    }
}

int TKjRecFilter::FiringDraws(const TPlanes& planes, int number, int size) const {
    const TFiring& firing = FFiring[static_cast<size_t>(size)];
    if (firing.Counts == 0)
        return 0;
    // The counters with the number added, word by word as they are made.
    const uint64_t* row =
        number < 0 ? nullptr : FDrawsOf.data() + static_cast<size_t>(number) * FWords;
    const size_t words = FWords;
    const auto count = [&](size_t w, uint64_t& c0, uint64_t& c1, uint64_t& c2) {
        c0 = planes.C0[w];
        c1 = planes.C1[w];
        c2 = planes.C2[w];
        if (row != nullptr) {
            const uint64_t carry0 = c0 & row[w];
            c0 ^= row[w];
            c2 ^= c1 & carry0;
            c1 ^= carry0;
        }
    };
    int total = 0;
    if (firing.Run) {
        // One run of counts, as "D0 D1" gives: the draws holding at least Lowest numbers but
        // not Above of them, compared on the bit planes from the lowest bit up.
        const auto atLeast = [](unsigned t, uint64_t c0, uint64_t c1, uint64_t c2) {
            if (t >= 8)
                return uint64_t{0};
            uint64_t ge = t & 1 ? c0 : ~uint64_t{0};
            ge = t & 2 ? c1 & ge : c1 | ge;
            return t & 4 ? c2 & ge : c2 | ge;
        };
        for (size_t w = 0; w < words; ++w) {
            uint64_t c0, c1, c2;
            count(w, c0, c1, c2);
            total += std::popcount(atLeast(firing.Lowest, c0, c1, c2) &
                                   ~atLeast(firing.Above, c0, c1, c2) & FLive[w]);
        }
        return total;
    }
    // Any other counts: the firing word of each count, chosen bit plane by bit plane.
    std::array<uint64_t, 8> fires{};
    for (unsigned common = 0; common < 8; ++common)
        fires[common] = firing.Counts >> common & 1 ? ~uint64_t{0} : 0;
    const auto pick = [](uint64_t select, uint64_t one, uint64_t zero) {
        return (select & one) | (~select & zero);
    };
    for (size_t w = 0; w < words; ++w) {
        uint64_t c0, c1, c2;
        count(w, c0, c1, c2);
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
    TPlanes prefix;
    Clear(prefix);
    TByteArrayChip held; // the numbers prefix counts
    const int stopAt = StopAt();
    for (const uint8_t i : which) {
        const TByteArrayChip& numbers = block.Numbers(i);
        if (!Sliced(numbers) || numbers.empty()) {
            counts[i] = Count(numbers);
            continue;
        }
        const int last = numbers.size() - 1;
        if (held.size() != last ||
            std::memcmp(held.data(), numbers.data(), static_cast<size_t>(last)) != 0) {
            Clear(prefix);
            held.clear();
            for (int k = 0; k < last; ++k) {
                AddNumber(prefix, numbers[k]);
                held.push_back(numbers[k]);
            }
        }
        counts[i] = std::min(FiringDraws(prefix, numbers[last], numbers.size()), stopAt);
    }
}

int TKjRecFilter::Count(const TByteArrayChip& numbers) const {
    if (Sliced(numbers)) {
        TPlanes planes;
        Clear(planes);
        for (const uint8_t n : numbers)
            AddNumber(planes, n);
        return std::min(FiringDraws(planes, -1, numbers.size()), StopAt());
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
