#include "core/tickets/SetAttributeRow.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace jdx {
namespace {

// Index of item in items, appended when it is new.
template <typename T> size_t IndexIn(std::vector<T>& items, const T& item) {
    const auto at = std::find(items.begin(), items.end(), item);
    if (at != items.end())
        return static_cast<size_t>(at - items.begin());
    items.push_back(item);
    return items.size() - 1;
}

} // namespace

// Prepare uses the result as an index into FSingles, which has no slot for SingleCount. A kind
// that reaches the default branch there therefore needs a case here.
TSetAttributeRow::TSingle TSetAttributeRow::SingleOf(TSetAttribute::TKind kind) {
    using K = TSetAttribute::TKind;
    switch (kind) {
    case K::Largest:
        return Largest;
    case K::Smallest:
        return Smallest;
    case K::Spread:
        return Spread;
    case K::Steps:
        return Steps;
    case K::StepGroups:
        return StepGroups;
    case K::TailGroups:
        return TailGroups;
    case K::Ac:
        return Ac;
    case K::LongestRun:
        return LongestRun;
    case K::LargestStep:
        return LargestStep;
    default:
        return SingleCount;
    }
}

bool TSetAttributeRow::Prepare(const TLotBaseRule& rule, std::span<const int> codes) {
    *this = TSetAttributeRow();
    FSingles.fill(-1);
    std::vector<std::array<uint8_t, 64>> weights;
    std::vector<uint64_t> runClasses;
    for (size_t i = 0; i < codes.size(); ++i) {
        const int lane = static_cast<int>(i);
        TSetAttribute form;
        if (!form.Prepare(rule, codes[i])) {
            *this = TSetAttributeRow();
            return false;
        }
        using K = TSetAttribute::TKind;
        switch (form.Kind()) {
        case K::Count:
            FCounts.push_back({form.Class(), lane});
            break;
        case K::WeightSum:
        case K::WeightSumTail:
        case K::PositionTailSum: {
            const size_t table = IndexIn(weights, form.Weights());
            const TSumForm sumForm = form.Kind() == K::WeightSum       ? TSumForm::Plain
                                     : form.Kind() == K::WeightSumTail ? TSumForm::LastDigit
                                                                       : TSumForm::ByPosition;
            FSums.push_back({static_cast<uint8_t>(table / SumsPerWord),
                             static_cast<uint8_t>(16 * (table % SumsPerWord)), sumForm, lane});
            FByPosition |= sumForm == TSumForm::ByPosition;
            break;
        }
        case K::ClassRun:
            if (ParityClass(form.Class())) {
                FRuns.push_back(
                    {form.Class() == OddNumbers ? TRunClass::Odd : TRunClass::Even, 0, lane});
                break;
            }
            FRuns.push_back(
                {TRunClass::Table, static_cast<uint8_t>(IndexIn(runClasses, form.Class())), lane});
            FTableRuns = true;
            break;
        default: {
            int& single = FSingles[SingleOf(form.Kind())];
            if (single >= 0)
                FCopies.push_back({single, lane});
            else
                single = lane;
        }
        }
    }
    // The catalogue has fewer weight tables and run classes than these bounds.
    if (weights.size() > static_cast<size_t>(SumsPerWord * MaxSumWords) || runClasses.size() > 8) {
        *this = TSetAttributeRow();
        return false;
    }
    // Entry 0 stays empty: Values looks up 0 past the last number.
    FSumWords = static_cast<int>((weights.size() + SumsPerWord - 1) / SumsPerWord);
    for (size_t t = 0; t < weights.size(); ++t)
        for (size_t n = 1; n < 64; ++n)
            FSumTables[t / SumsPerWord][n] |= uint64_t{weights[t][n]} << (16 * (t % SumsPerWord));
    for (size_t j = 0; j < runClasses.size(); ++j)
        for (size_t n = 1; n < 64; ++n)
            FRunClasses[n] |= static_cast<uint8_t>((runClasses[j] >> n & 1) << j);
    FSize = static_cast<int>(codes.size());
    return true;
}

void TSetAttributeRow::Values(const uint8_t* v, int n, uint64_t set, uint16_t* out) const {
    const auto put = [out](int lane, int value) { out[lane] = static_cast<uint16_t>(value); };
    // The tables give nothing for the 0 past the last number, so the loops below take a
    // fixed MaxNumbers steps, unrolled.
    uint64_t word = 0;
    // Reads eight bytes whatever n is, so v must be padded with zeros. The helpers expect number i
    // in byte i, which this copy gives on a little-endian machine.
    std::memcpy(&word, v, sizeof word);

    for (const TCount& count : FCounts)
        put(count.Lane, std::popcount(set & count.Class));

    // Per 16-bit field: the sum of the weights, and for sums by position the sum of each
    // weight times the MaxNumbers - 1 - i steps after it, which turns the sum times
    // MaxNumbers into the weights times their 1-based positions. No field exceeds 8 * 8 * 63.
    std::array<uint64_t, MaxSumWords> totals{};
    std::array<uint64_t, MaxSumWords> later{};
#pragma GCC unroll 3
    for (size_t w = 0; w < MaxSumWords; ++w) {
        if (static_cast<int>(w) >= FSumWords)
            break;
        const std::array<uint64_t, 64>& table = FSumTables[w];
#pragma GCC unroll 8
        for (size_t i = 0; i < MaxNumbers; ++i)
            totals[w] += table[v[i]];
        if (FByPosition) {
#pragma GCC unroll 8
            for (size_t i = 0; i < MaxNumbers; ++i)
                later[w] += table[v[i]] * (MaxNumbers - 1 - i);
        }
    }
    // For weights 3, 5, 2 the total is 10 and the later sum is 3*7 + 5*6 + 2*5 = 61, so the sum by
    // position is 8*10 - 61 = 19, the same as 3*1 + 5*2 + 2*3.
    for (const TSum& sum : FSums) {
        const int total = static_cast<int>(totals[sum.Word] >> sum.Shift & 0xFFFF);
        const int after = static_cast<int>(later[sum.Word] >> sum.Shift & 0xFFFF);
        put(sum.Lane, sum.Form == TSumForm::Plain       ? total
                      : sum.Form == TSumForm::LastDigit ? total % 10
                                                        : MaxNumbers * total - after);
    }

    if (!FRuns.empty()) {
        uint64_t classes = 0; // byte i: the run classes of number i
        if (FTableRuns) {
#pragma GCC unroll 8
            for (size_t i = 0; i < MaxNumbers; ++i)
                classes |= uint64_t{FRunClasses[v[i]]} << (8 * i);
        }
        // A run counts neighbouring places in the ticket, not consecutive numbers. If the first,
        // second and fourth numbers are in the class, the gathered byte is binary 1011 and the
        // longest run is 2. Padding zeros belong to no class and so end a run.
        for (const TRun& run : FRuns)
            put(run.Lane, run.Class == TRunClass::Table
                              ? LongestOnesOfByte[GatherBytes(classes >> run.Bit & Ones)]
                              : ParityRun(word, n, run.Class == TRunClass::Odd));
    }

    const auto lane = [this](TSingle single) { return FSingles[single]; };
    // Bit n stands for number n. The set must not be empty: with no bit set these two would give
    // -1 and 64.
    const int largest = 63 - std::countl_zero(set);
    const int smallest = std::countr_zero(set);
    if (lane(Largest) >= 0)
        put(lane(Largest), largest);
    if (lane(Smallest) >= 0)
        put(lane(Smallest), smallest);
    if (lane(Spread) >= 0)
        put(lane(Spread), largest - smallest);
    // Bit n survives when n and n + 1 are both present. For 3, 4, 5, 9 that leaves bits 3 and 4,
    // so two steps; dropping each bit whose lower neighbour is set leaves bit 3 alone, so one
    // group.
    const uint64_t steps = set & set >> 1;
    if (lane(Steps) >= 0)
        put(lane(Steps), std::popcount(steps));
    if (lane(StepGroups) >= 0)
        put(lane(StepGroups), std::popcount(steps & ~(steps << 1)));
    if (lane(TailGroups) >= 0)
        put(lane(TailGroups), std::popcount(TSetFeatures::Word<TSetFeatures::Tails>(set) & 0x3FF));
    // For 3, 4, 5, 9 the distinct differences are 1, 2, 4, 5 and 6, and 5 - (4 - 1) gives 2.
    if (lane(Ac) >= 0)
        put(lane(Ac), AcValue(word, n, set));
    // Needs n of at least 1, since the mask shifts by n - 1 bytes. For 3, 4, 5, 9 the gaps are 1,
    // 1, 4, giving a longest run of 3 and a largest step of 4; a single number has no gaps and
    // gives 1 and 0.
    const uint64_t gaps = Gaps(word, n);
    if (lane(LongestRun) >= 0)
        put(lane(LongestRun), LongestStepRun(gaps));
    if (lane(LargestStep) >= 0)
        put(lane(LargestStep), LargestGap(gaps));
    // Has to stay last, because the source lanes are filled by the code above.
    for (const TCopy& copy : FCopies)
        out[copy.To] = out[copy.From];
}

} // namespace jdx
