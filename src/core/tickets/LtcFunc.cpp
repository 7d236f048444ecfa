#include "core/tickets/LtcFunc.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace jdx {
namespace {

// Counts 1 as prime, so the prime class really means "1 or prime". Larger odd numbers go through
// trial division: for 9 the loop reaches d = 3, 3 * 3 <= 9 holds, 9 % 3 is 0 and the answer is
// false.
constexpr bool IsPrimeOrOne(int n) {
    if (n < 1)
        return false;
    // Accepts 1, 2 and 3 here, so 2 never meets the even test below, which would reject it.
    if (n < 4)
        return true;
    if (n % 2 == 0)
        return false;
    for (int d = 3; d * d <= n; d += 2)
        if (n % d == 0)
            return false;
    return true;
}

// The flags live in 16 bits, so a class index must stay below 16 or the cast drops its bit.
constexpr uint16_t Bit(int numberClass) {
    return static_cast<uint16_t>(1u << numberClass);
}

// Flags of the classes that do not depend on the lottery, for every byte value.
constexpr std::array<uint16_t, 256> FixedClasses = [] {
    std::array<uint16_t, 256> flags{};
    for (int n = 0; n < 256; ++n) {
        uint16_t f = n % 2 != 0 ? Bit(TLtcFunc::Odd) : Bit(TLtcFunc::Even);
        if (IsPrimeOrOne(n))
            f |= Bit(TLtcFunc::Prime);
        // Relies on the three TailRoute classes being consecutive. For 17 the tail is 7 and 7 % 3
        // = 1, which sets TailRoute1.
        f |= Bit(TLtcFunc::TailRoute0 + n % 10 % 3);
        flags[static_cast<size_t>(n)] = f;
    }
    return flags;
}();

// All class flags of n: big and small split at the pivot of the lottery in use.
uint16_t ClassesOf(int n, int pivot) {
    // Indexed first by "n >= pivot" and then by "n is odd", both used as 0 or 1. With pivot 17,
    // the number 20 picks [1][0], which is Big and BigEven.
    static constexpr uint16_t BigSmall[2][2] = {
        {Bit(TLtcFunc::Small) | Bit(TLtcFunc::SmallEven),
         Bit(TLtcFunc::Small) | Bit(TLtcFunc::SmallOdd)},
        {Bit(TLtcFunc::Big) | Bit(TLtcFunc::BigEven), Bit(TLtcFunc::Big) | Bit(TLtcFunc::BigOdd)},
    };
    // The table index is cut to a byte while the pivot comparison uses the full n, so n must lie
    // in 0..255; NumberIs checks this before calling.
    return FixedClasses[static_cast<uint8_t>(n)] | BigSmall[n >= pivot][n & 1];
}

// Tails that count as "1 or prime".
constexpr bool PrimeTail(int t) {
    return t == 1 || t == 2 || t == 3 || t == 5 || t == 7;
}

// Last digit of every byte value: a load instead of a division in the per-ticket loops.
constexpr std::array<uint8_t, 256> Tail = [] {
    std::array<uint8_t, 256> tails{};
    for (int n = 0; n < 256; ++n)
        tails[static_cast<size_t>(n)] = static_cast<uint8_t>(n % 10);
    return tails;
}();

// Which class each count (codes 1..12) and sum (codes 22..26) attribute looks at.
constexpr std::array<int, 13> CountClassOf = {
    -1,
    TLtcFunc::Odd,
    TLtcFunc::Even,
    TLtcFunc::Prime,
    TLtcFunc::Big,
    TLtcFunc::Small,
    TLtcFunc::BigOdd,
    TLtcFunc::SmallOdd,
    TLtcFunc::BigEven,
    TLtcFunc::SmallEven,
    TLtcFunc::TailRoute0,
    TLtcFunc::TailRoute1,
    TLtcFunc::TailRoute2,
};
// Indexed by code - 22. Small comes before big here, the reverse of the count codes: 25 sums the
// small numbers, but 4 counts the big ones.
constexpr std::array<int, 5> SumClassOf = {TLtcFunc::Odd, TLtcFunc::Even, TLtcFunc::Prime,
                                           TLtcFunc::Small, TLtcFunc::Big};

// Order matters where a code appears twice. Code 572 has two names: AttributeCode finds the code
// from either, while AttributeName(572) returns the one listed first.
constexpr TAttributeInfo Catalogue[] = {
    {"奇号个数", 1},         {"偶号个数", 2},       {"质号个数", 3},
    {"大号个数", 4},         {"小号个数", 5},       {"大奇号个数", 6},
    {"小奇号个数", 7},       {"大偶号个数", 8},     {"小偶号个数", 9},
    {"尾数0路个数", 10},     {"尾数1路个数", 11},   {"尾数2路个数", 12},
    {"号码和值", 21},        {"奇号和值", 22},      {"偶号和值", 23},
    {"质号和值", 24},        {"小号和值", 25},      {"大号和值", 26},
    {"尾数和值", 27},        {"尾号位积和", 28},    {"邻号间距和", 29},
    {"和值尾数", 30},        {"大尾和值", 31},      {"质尾和值", 32},
    {"最大升序连号", 41},    {"最大奇号连续", 42},  {"最大偶号连续", 43},
    {"最大质号连续", 44},    {"连号个数", 45},      {"连号组数", 46},
    {"最大邻号间距", 61},    {"AC值", 63},          {"最大号码", 64},
    {"最小号码", 65},        {"极号间距", 66},      {"尾数组数", 67},
    {"号码散度", 71},        {"号码偏度", 601},     {"号码遗漏总值", 501},
    {"特征串过滤", 111},     {"冷温热号过滤", 551}, {"遗传号码过滤", 552},
    {"余数过滤", 561},       {"号码区间过滤", 562}, {"遗漏区间过滤", 502},
    {"行列组合过滤", 571},   {"江恩螺旋过滤", 572}, {"号码搭配过滤", 581},
    {"号码等级和过滤", 573}, {"遗漏尾数过滤", 602}, {"江恩螺旋热码选号", 572},
    {"黄金分割选号", 802},   {"差值组合过滤", 603}, {"和值组合过滤", 604},
    {"定位余数过滤", 605},   {"间距个数过滤", 606},
};

// Longest stretch of consecutive entries carrying the class.
int LongestClassRun(const uint8_t* v, int n, uint16_t classBit) {
    int best = 0;
    int run = 0;
    // A run is measured over neighbouring list entries, not over consecutive values: {1, 3, 4, 5}
    // for the odd class gives runs 1, 2, 0, 1 and the result 2. FixedClasses carries no big or
    // small flags, so classBit must be a class that does not depend on the pivot.
    for (int i = 0; i < n; ++i) {
        run = (FixedClasses[v[i]] & classBit) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// The largest distance from a number to its nearest neighbour in the ascending list.
int Dispersion(const uint8_t* v, int n) {
    if (n == 0)
        return 0;
    // A lone number has no neighbour, so it gets 1000, a value above any difference of two bytes.
    if (n == 1)
        return 1000;
    int best = 0;
    // For {1, 5, 6, 20} the nearest distances are 4, 1, 1 and 14, so the result is 14. The list
    // must ascend, otherwise the differences can turn negative.
    for (int i = 0; i < n; ++i) {
        int nearest = 1000;
        if (i > 0)
            nearest = v[i] - v[i - 1];
        if (i + 1 < n)
            nearest = std::min(nearest, v[i + 1] - v[i]);
        best = std::max(best, nearest);
    }
    return best;
}

// Taking absolute differences makes this work on an unsorted list too. {3, 10, 12} gives 7; fewer
// than two numbers give 0.
int LargestNeighbourDiff(const uint8_t* v, int n) {
    int best = 0;
    for (int i = 1; i < n; ++i)
        best = std::max(best, std::abs(v[i] - v[i - 1]));
    return best;
}

// Counts the distinct differences over all pairs and subtracts n - 1. This slower form is the
// fallback of AcValue for numbers that do not fit a 64-bit set; differences of 64 or more are not
// counted.
int AcValueByPairs(const uint8_t* v, int n) {
    uint64_t diffs = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const int d = std::abs(v[j] - v[i]);
            if (d < 64)
                diffs |= uint64_t{1} << d;
        }
    return std::popcount(diffs) - (n - 1);
}

int AcValue(const uint8_t* v, int n) {
    // Shifting the number set right by each number lays every difference to a larger number
    // on its bit; bit 0 only survives for a repeated number.
    uint64_t set = 0;
    bool repeated = false;
    for (int i = 0; i < n; ++i) {
        // A number of 64 or more has no bit in the set, and shifting by it would be undefined, so
        // the whole list goes to the pair loop instead.
        if (v[i] >= 64)
            return AcValueByPairs(v, n);
        // Only neighbours are compared, so repeated numbers are noticed only if they stand side by
        // side, as they do in an ascending list.
        repeated |= i > 0 && v[i] == v[i - 1];
        set |= uint64_t{1} << v[i];
    }
    uint64_t diffs = 0;
    // For {1, 3, 6} the shift by 1 leaves bits 0, 2 and 5, the shift by 3 leaves 0 and 3, and the
    // shift by 6 leaves 0. Without bit 0 the differences are 2, 3 and 5, so the result is 3 - 2 =
    // 1.
    for (int i = 0; i < n; ++i)
        diffs |= set >> v[i];
    // Each number lands on bit 0 when shifted by itself, so that bit is cleared and set again only
    // for a real repeat. This keeps the result equal to that of AcValueByPairs, which counts a
    // difference of 0 between equal numbers.
    diffs = (diffs & ~uint64_t{1}) | (repeated ? 1 : 0);
    return std::popcount(diffs) - (n - 1);
}

// The attribute over an ascending list of numbers: the whole ticket, or its masked positions
// (then each number's neighbour is the previous masked number). pos holds the 1-based ticket
// position of each entry; null means entry i is position i + 1.
// The numbers 0..63 of a class as a set, big and small split at pivot.
uint64_t ClassSet(int numberClass, int pivot) {
    static constexpr auto FixedSet = [](int numberClass) {
        uint64_t set = 0;
        for (int n = 0; n < 64; ++n)
            if (FixedClasses[static_cast<size_t>(n)] & Bit(numberClass))
                set |= uint64_t{1} << n;
        return set;
    };
    static constexpr uint64_t Odd = FixedSet(TLtcFunc::Odd);
    static constexpr uint64_t Even = ~Odd;
    static constexpr std::array<uint64_t, 4> Fixed = {
        FixedSet(TLtcFunc::Prime), FixedSet(TLtcFunc::TailRoute0), FixedSet(TLtcFunc::TailRoute1),
        FixedSet(TLtcFunc::TailRoute2)};
    // The pivot is tested first because shifting a 64-bit value by 64 or more, or by a negative
    // amount, is undefined. A pivot of 17 sets bits 17 to 63; a pivot of 0 or less makes all
    // numbers big, one of 64 or more makes none big.
    const uint64_t big = pivot <= 0 ? ~uint64_t{0} : (pivot >= 64 ? 0 : ~uint64_t{0} << pivot);
    switch (numberClass) {
    case TLtcFunc::Odd:
        return Odd;
    case TLtcFunc::Even:
        return Even;
    case TLtcFunc::Big:
        return big;
    case TLtcFunc::Small:
        return ~big;
    case TLtcFunc::Prime:
        return Fixed[0];
    case TLtcFunc::BigOdd:
        return big & Odd;
    case TLtcFunc::SmallOdd:
        return ~big & Odd;
    case TLtcFunc::BigEven:
        return big & Even;
    case TLtcFunc::SmallEven:
        return ~big & Even;
    default:
        // Slot 0 holds the primes, so the tail routes start at slot 1: TailRoute0 reads slot 1 and
        // TailRoute2 slot 3. A new class needs its own case above, or it would index outside the
        // array.
        return Fixed[static_cast<size_t>(numberClass - TLtcFunc::TailRoute0 + 1)];
    }
}

// Attributes that look at number classes.
int ClassValue(int code, const uint8_t* v, int n, int pivot) {
    if (code >= 42)
        return LongestClassRun(v, n,
                               Bit(code == 42   ? TLtcFunc::Odd
                                   : code == 43 ? TLtcFunc::Even
                                                : TLtcFunc::Prime));
    // Numbers lie in 1..60, so the numbers of a ticket form a 64-bit set.
    if (code <= 12) {
        uint64_t numbers = 0;
        for (int i = 0; i < n; ++i)
            numbers |= uint64_t{1} << (v[i] & 63);
        return std::popcount(numbers & ClassSet(CountClassOf[static_cast<size_t>(code)], pivot));
    }
    const uint64_t set = ClassSet(SumClassOf[static_cast<size_t>(code - 22)], pivot);
    int r = 0;
    for (int i = 0; i < n; ++i)
        r += (set >> (v[i] & 63) & 1) ? v[i] : 0;
    return r;
}

int ListValue(int code, const uint8_t* v, const uint8_t* pos, int n, int pivot) {
    int r = 0;
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 42:
    case 43:
    case 44:
        return ClassValue(code, v, n, pivot);
    case 21:
    case 30:
        for (int i = 0; i < n; ++i)
            r += v[i];
        return code == 21 ? r : r % 10;
    case 27:
        for (int i = 0; i < n; ++i)
            r += Tail[v[i]];
        return r;
    case 28:
        for (int i = 0; i < n; ++i)
            r += Tail[v[i]] * (pos ? pos[i] : i + 1);
        return r;
    case 29:
    case 62:
        for (int i = 1; i < n; ++i)
            r += std::abs(v[i] - v[i - 1]);
        return r;
    case 31:
        for (int i = 0; i < n; ++i)
            if (Tail[v[i]] >= 5)
                r += Tail[v[i]];
        return r;
    case 32:
        for (int i = 0; i < n; ++i)
            if (PrimeTail(Tail[v[i]]))
                r += Tail[v[i]];
        return r;
    case 41: {
        int best = 1;
        int run = 1;
        for (int i = 1; i < n; ++i) {
            run = v[i] - v[i - 1] == 1 ? run + 1 : 1;
            best = std::max(best, run);
        }
        return best;
    }
    case 45:
        for (int i = 1; i < n; ++i)
            r += v[i] - v[i - 1] == 1;
        return r;
    case 46: {
        bool inRun = false;
        for (int i = 1; i < n; ++i) {
            const bool step = v[i] - v[i - 1] == 1;
            r += step && !inRun;
            inRun = step;
        }
        return r;
    }
    case 61:
        return LargestNeighbourDiff(v, n);
    case 63:
        return AcValue(v, n);
    case 64:
        return n > 0 ? v[n - 1] : 0;
    case 65:
        return n > 0 ? v[0] : 60;
    case 66:
        return (n > 0 ? v[n - 1] : 0) - (n > 0 ? v[0] : 60);
    case 67: {
        unsigned tails = 0;
        for (int i = 0; i < n; ++i)
            tails |= 1u << (Tail[v[i]]);
        return std::popcount(tails);
    }
    case 71:
        return Dispersion(v, n);
    default:
        return 0;
    }
}

int TailOf(int n) {
    return n % 10;
}

// Pads to two characters and keeps only the last two digits: 7 becomes "07" and 100 would become
// "00". A negative n would not give digits.
std::string TwoDigits(int n) {
    return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

} // namespace

// --- Set forms of the attributes

void TSetAttribute::MakeLinear(TSetFeatures::TWord word, uint64_t bits) {
    // Sets the flag together with the feature word and the mask, so the two fields describe a
    // linear attribute only while FLinear is true.
    FLinear = true;
    FWord = word;
    FClass = bits;
}

bool TSetAttribute::Prepare(const TLotBaseRule& rule, int code) {
    FKind = TKind::None;
    FLinear = false;
    FWord = TSetFeatures::Set;
    FClass = 0;
    const int pivot = BigSmallPivot(rule);
    const auto weigh = [this](TKind kind, auto weight) {
        FKind = kind;
        for (int n = 0; n < 64; ++n)
            FWeight[static_cast<size_t>(n)] = static_cast<uint8_t>(weight(n));
    };
    const auto tail = [](int n) { return Tail[static_cast<size_t>(n)]; };
    if (code >= 1 && code <= 12) {
        FKind = TKind::Count;
        MakeLinear(TSetFeatures::Set, ClassSet(CountClassOf[static_cast<size_t>(code)], pivot));
        return true;
    }
    if (code >= 22 && code <= 26) {
        const uint64_t set = ClassSet(SumClassOf[static_cast<size_t>(code - 22)], pivot);
        weigh(TKind::WeightSum, [set](int n) { return (set >> n & 1) ? n : 0; });
        return true;
    }
    switch (code) {
    case 21:
        weigh(TKind::WeightSum, [](int n) { return n; });
        break;
    case 30:
        weigh(TKind::WeightSumTail, [](int n) { return n; });
        break;
    case 27:
        weigh(TKind::WeightSum, tail);
        break;
    case 31:
        weigh(TKind::WeightSum, [&](int n) { return tail(n) >= 5 ? tail(n) : 0; });
        break;
    case 32:
        weigh(TKind::WeightSum, [&](int n) { return PrimeTail(tail(n)) ? tail(n) : 0; });
        break;
    case 28:
        weigh(TKind::PositionTailSum, tail);
        break;
    case 67:
        FKind = TKind::TailGroups;
        MakeLinear(TSetFeatures::Tails, 0x3FF);
        break;
    case 29:
    case 62:
    case 66:
        FKind = TKind::Spread;
        MakeLinear(TSetFeatures::Between, ~uint64_t{0});
        break;
    case 64:
        FKind = TKind::Largest;
        MakeLinear(TSetFeatures::BelowLargest, ~uint64_t{0});
        break;
    case 65:
        FKind = TKind::Smallest;
        MakeLinear(TSetFeatures::BelowSmallest, ~uint64_t{0});
        break;
    case 41:
        FKind = TKind::LongestRun;
        break;
    case 42:
    case 43:
    case 44:
        FKind = TKind::ClassRun;
        FClass = ClassSet(code == 42   ? TLtcFunc::Odd
                          : code == 43 ? TLtcFunc::Even
                                       : TLtcFunc::Prime,
                          pivot);
        break;
    case 45:
        FKind = TKind::Steps;
        MakeLinear(TSetFeatures::Steps, ~uint64_t{0});
        break;
    case 46:
        FKind = TKind::StepGroups;
        MakeLinear(TSetFeatures::StepStarts, ~uint64_t{0});
        break;
    case 61:
        FKind = TKind::LargestStep;
        break;
    case 63:
        FKind = TKind::Ac;
        break;
    default:
        return false;
    }
    return true;
}

// A relative rank, not a measured time. None ranks last, which covers objects that were never
// prepared as well as codes without a set form.
int TSetAttribute::Cost() const {
    switch (FKind) {
    case TKind::Count:
    case TKind::Spread:
    case TKind::Largest:
    case TKind::Smallest:
    case TKind::Steps:
    case TKind::StepGroups:
        return 1;
    case TKind::ClassRun:
        return 3;
    case TKind::None:
        return 4;
    default:
        return 2;
    }
}

// --- Number classes and digit features

bool TLtcFunc::NumberIs(const TLotBaseRule& rule, int n, int numberClass) {
    if (n < 0 || n > 255 || numberClass < 0 || numberClass >= ClassCount)
        return false;
    return (ClassesOf(n, BigSmallPivot(rule)) & Bit(numberClass)) != 0;
}

bool TLtcFunc::IsPrime(int n) {
    return n >= 0 && n <= 255 && (FixedClasses[static_cast<size_t>(n)] & Bit(Prime)) != 0;
}

int TLtcFunc::DigitFeatureValue(const TLotBaseRule& rule, int n, int kind) {
    const int t = TailOf(n);
    switch (kind) {
    case 0:
        return n % 2 != 0;
    case 1:
        return n >= BigSmallPivot(rule);
    case 2:
        return IsPrime(n);
    case 3:
        return n % 3;
    case 4:
        return t >= 5;
    case 5:
        return t % 3;
    case 6:
        return PrimeTail(t);
    case 8:
        return t == 0 || t == 3 || t == 4 || t == 6 || t == 7;
    case 9:
        return t <= 2 ? 0 : (t <= 6 ? 1 : 2);
    default:
        return -1;
    }
}

std::string TLtcFunc::DigitFeature(const TLotBaseRule& rule, int n, int kind) {
    const int value = DigitFeatureValue(rule, n, kind);
    return value < 0 ? std::string() : std::string(1, static_cast<char>('0' + value));
}

std::string TLtcFunc::FeatureString(const TLotBaseRule& rule, const TByteArrayChip& numbers,
                                    int kind) {
    std::string text;
    for (uint8_t n : numbers) {
        const int value = DigitFeatureValue(rule, n, kind);
        if (value >= 0)
            text += static_cast<char>('0' + value);
    }
    return text;
}

bool TLtcFunc::FeatureMatches(const TLotBaseRule& rule, const TByteArrayChip& numbers,
                              std::string_view pattern, int kind) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '*')
            continue;
        if (static_cast<int>(i) >= numbers.size())
            return false;
        const int value = DigitFeatureValue(rule, numbers[static_cast<int>(i)], kind);
        if (value < 0 || pattern[i] != '0' + value)
            return false;
    }
    return true;
}

// --- Attribute catalogue

std::span<const TAttributeInfo> TLtcFunc::Attributes() {
    return Catalogue;
}

int TLtcFunc::AttributeCode(std::string_view name) {
    for (const TAttributeInfo& a : Attributes())
        if (a.Name == name)
            return a.Code;
    return -1;
}

std::string_view TLtcFunc::AttributeName(int code) {
    for (const TAttributeInfo& a : Attributes())
        if (a.Code == code)
            return a.Name;
    return {};
}

int TLtcFunc::AttributeValue(const TLotBaseRule& rule, int code, const TByteArrayChip& numbers) {
    return ListValue(code, numbers.data(), nullptr, numbers.size(), BigSmallPivot(rule));
}

int TLtcFunc::AttributeValueMasked(const TLotBaseRule& rule, int code,
                                   const TByteArrayChip& numbers, TPositionMask mask) {
    if (code == 61 || code == 63)
        return AttributeValue(rule, code, numbers);
    std::array<uint8_t, TByteArrayChip::Capacity> values;
    std::array<uint8_t, TByteArrayChip::Capacity> positions;
    int n = 0;
    for (int i = 0; i < numbers.size(); ++i)
        if (mask >> i & 1) {
            values[static_cast<size_t>(n)] = numbers[i];
            positions[static_cast<size_t>(n++)] = static_cast<uint8_t>(i + 1);
        }
    return ListValue(code, values.data(), positions.data(), n, BigSmallPivot(rule));
}

// --- Gaps

TByteArrayChip TLtcFunc::Gaps(const TLotBaseRule& rule, const TByteArrayChip& numbers) {
    TByteArrayChip gaps;
    const int n = numbers.size();
    if (n == 0)
        return gaps;
    const int codeMax = rule.CodeMax;
    gaps.push_back(static_cast<uint8_t>(std::max(0, numbers[0] + codeMax - numbers[n - 1] - 1)));
    for (int i = 1; i < n; ++i)
        gaps.push_back(static_cast<uint8_t>(std::max(0, numbers[i] - numbers[i - 1] - 1)));
    return gaps;
}

namespace {
bool InSet(uint64_t set, int value) {
    // Values outside 0..63 are never members; the bounds also keep the shift defined.
    return value >= 0 && value < 64 && (set >> value & 1);
}
} // namespace

int TLtcFunc::GapSetCount(const TLotBaseRule& rule, const TByteArrayChip& numbers, uint64_t set) {
    int count = 0;
    for (uint8_t g : Gaps(rule, numbers))
        count += InSet(set, g);
    return count;
}

int TLtcFunc::WrapRunCount(const TLotBaseRule& rule, const TByteArrayChip& numbers, uint64_t set,
                           std::string_view mask) {
    const TByteArrayChip gaps = Gaps(rule, numbers);
    const TPositionMask selected = PositionMask(mask);
    const auto sel = [&](int i) { return (selected >> i & 1) != 0; };
    const int last = gaps.size() - 1;
    int count = 0;
    for (int i = 1; i <= last; ++i) {
        if (!InSet(set, gaps[i]))
            continue;
        if (i == last)
            count += sel(i);
        else
            count += sel(i - 1) && sel(i);
    }
    // The gap between the last and the first number closes the circle only when the ticket
    // holds both ends of the range.
    if (last >= 0 && gaps[0] == 0 && InSet(set, 0) && sel(0) && sel(last) &&
        numbers[last] == rule.CodeMax && numbers[0] == 1)
        ++count;
    return count;
}

// --- Residues, ranges and weights

int TLtcFunc::ResidueHits(const TByteArrayChip& numbers, int divisor,
                          std::span<const uint64_t> sets) {
    // A remainder by zero is undefined, so a divisor of 0 or less counts nothing.
    if (divisor <= 0)
        return 0;
    // Positions beyond the last set count nothing.
    const int n = std::min(numbers.size(), static_cast<int>(sets.size()));
    int count = 0;
    // Each position has a set of its own. With divisor 5, a 12 in first place leaves 2 and counts
    // only if bit 2 of sets[0] is set.
    for (int i = 0; i < n; ++i)
        count += InSet(sets[static_cast<size_t>(i)], numbers[i] % divisor);
    return count;
}

int TLtcFunc::ResidueHitCount(const TByteArrayChip& numbers, int divisor, uint32_t set) {
    if (divisor <= 0)
        return 0;
    int count = 0;
    for (uint8_t n : numbers) {
        const int r = n % divisor;
        // One set serves all positions, and only residues 0 to 15 can count, although the set has
        // 32 bits.
        count += r <= 15 && (set >> r & 1);
    }
    return count;
}

int TLtcFunc::RangeCount(const TByteArrayChip& numbers, std::string_view mask, int max, int min) {
    const TPositionMask selected = PositionMask(mask);
    int count = 0;
    // Both bounds are inclusive, and max comes before min in the parameter list.
    for (int i = 0; i < numbers.size(); ++i)
        count += (selected >> i & 1) && numbers[i] >= min && numbers[i] <= max;
    return count;
}

int TLtcFunc::SortedHits(const TByteArrayChip& numbers, std::string_view mask,
                         const TByteArrayChip& reference) {
    // An empty mask selects all positions here instead of being passed to PositionMask.
    const TPositionMask selected = mask.empty() ? AllPositions : PositionMask(mask);
    int count = 0;
    int j = 0;
    for (int i = 0; i < numbers.size(); ++i) {
        // Walks both lists once, so both must ascend. For {3, 8, 12} against {5, 8, 12}, j skips
        // past 5 at the number 8 and two hits remain. A hit does not move j, so a repeated number
        // can match the same reference entry again.
        while (j < reference.size() && reference[j] < numbers[i])
            ++j;
        if (j == reference.size())
            break;
        count += (selected >> i & 1) && reference[j] == numbers[i];
    }
    return count;
}

int64_t TLtcFunc::WeightSum(std::span<const int> weights, const TByteArrayChip& numbers,
                            std::string_view mask) {
    const TPositionMask selected = PositionMask(mask);
    int64_t sum = 0;
    for (int i = 0; i < numbers.size(); ++i) {
        // weights[0] belongs to number 1. For number 0 the unsigned subtraction wraps to a huge
        // index, which the size check rejects along with numbers past the last weight.
        const size_t at = static_cast<size_t>(numbers[i]) - 1;
        if ((selected >> i & 1) && at < weights.size())
            sum += weights[at];
    }
    return sum;
}

int TLtcFunc::WeightRangeCount(const TByteArrayChip& numbers, std::span<const int> weights,
                               std::string_view mask, int max, int min) {
    TByteArrayChip values;
    for (uint8_t n : numbers) {
        const size_t at = static_cast<size_t>(n) - 1;
        // A number without a weight still pushes a 0, so the values stay aligned with the
        // positions of the mask. Weights are cut to a byte and must lie in 0..255: 300 would be
        // compared as 44.
        values.push_back(at < weights.size() ? static_cast<uint8_t>(weights[at]) : 0);
    }
    return RangeCount(values, mask, max, min);
}

int TLtcFunc::DiffOrSum(int code, std::string_view mask, const TByteArrayChip& numbers) {
    const TPositionMask selected = PositionMask(mask);
    int value = 0;
    for (int i = 0; i < numbers.size(); ++i) {
        if (!(selected >> i & 1))
            continue;
        // Code 603 folds from left to right, so order matters: {10, 4, 9} goes 10, 6, 3. Code 604
        // adds the same numbers to 23, and any other code leaves 0.
        if (code == 603)
            value = std::abs(value - numbers[i]);
        else if (code == 604)
            value += numbers[i];
    }
    return value;
}

int TLtcFunc::MinDistanceMax(const TByteArrayChip& a, const TByteArrayChip& b,
                             std::string_view mask) {
    const TPositionMask selected = PositionMask(mask);
    int best = 0;
    for (int i = 0; i < a.size(); ++i) {
        if (!(selected >> i & 1))
            continue;
        // For a = {3, 10} and b = {4, 20} the nearest distances are 1 and 6, so the result is 6.
        // Swapping a and b can change it. The mask applies to the positions of both lists; if it
        // leaves nothing of b, 1000 remains as the distance.
        int nearest = 1000;
        for (int j = 0; j < b.size(); ++j)
            if (selected >> j & 1)
                nearest = std::min(nearest, std::abs(a[i] - b[j]));
        best = std::max(best, nearest);
    }
    return best;
}

int TLtcFunc::GradeSum(const TByteArrayChip& numbers, const TArrCodeGrade& grades) {
    int sum = 0;
    for (uint8_t n : numbers) {
        // Grades are 64-bit sets, so larger numbers can't be looked up and add nothing.
        if (n > 63)
            continue;
        for (const TCodeGrade& g : grades)
            if (g.Numbers >> n & 1) {
                sum += g.Grade;
                // The first grade that holds the number wins, so overlapping sets make the order
                // of the grades matter.
                break;
            }
    }
    return sum;
}

namespace {
template <typename Same>
int SamePositions(const TByteArrayChip& a, const TByteArrayChip& b, std::string_view mask,
                  Same same) {
    const TPositionMask selected = TCPBaseFunc::PositionMask(mask);
    // Only positions present in both lists are compared; the tail of the longer one is ignored.
    const int n = std::min(a.size(), b.size());
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += (selected >> i & 1) && same(a[i], b[i]);
    return count;
}
} // namespace

int TLtcFunc::SamePrimeCount(const TByteArrayChip& a, const TByteArrayChip& b,
                             std::string_view mask) {
    return SamePositions(a, b, mask,
                         [](int x, int y) { return IsPrimeOrOne(x) == IsPrimeOrOne(y); });
}

int TLtcFunc::SameParityCount(const TByteArrayChip& a, const TByteArrayChip& b,
                              std::string_view mask) {
    return SamePositions(a, b, mask, [](int x, int y) { return x % 2 == y % 2; });
}

// --- Tail digits

std::string TLtcFunc::TailDigits(const TByteArrayChip& numbers) {
    std::string digits;
    unsigned seen = 0;
    for (uint8_t n : numbers) {
        const int t = TailOf(n);
        // Digits appear once, in order of first appearance: {12, 3, 22} gives "23".
        if (!(seen >> t & 1))
            digits += static_cast<char>('0' + t);
        seen |= 1u << t;
    }
    return digits;
}

int TLtcFunc::TailHits(std::string_view digits, const TByteArrayChip& numbers, bool all) {
    unsigned wanted = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9')
            wanted |= 1u << (c - '0');
    unsigned seen = 0;
    int count = 0;
    for (uint8_t n : numbers) {
        const int t = TailOf(n);
        // With all set each matching number counts, otherwise each tail counts once. For digits
        // "15" and {1, 11, 5} that is 3 against 2. Characters that are not digits were ignored
        // when wanted was built.
        if ((wanted >> t & 1) && (all || !(seen >> t & 1)))
            ++count;
        seen |= 1u << t;
    }
    return count;
}

// --- Grids

TNumberGrid::TNumberGrid(int side) : FSide(std::clamp(side, 0, MaxSide)) {}

void TNumberGrid::Set(int row, int col, int n) {
    // Cells are spaced by MaxSide whatever the side of this grid, and Find divides by the same
    // value. Row and col are not checked and must lie below MaxSide.
    const size_t cell = static_cast<size_t>(row * MaxSide + col);
    FCells[cell] = static_cast<uint8_t>(n);
    // FWhere stores the cell plus one, so 0 can mean "not in the grid". The first placement of a
    // number is kept. An empty cell, written as 0, and numbers from 64 up get no entry, so Find
    // does not report them.
    if (n > 0 && n < 64 && FWhere[static_cast<size_t>(n)] == 0)
        FWhere[static_cast<size_t>(n)] = static_cast<uint8_t>(cell + 1);
}

bool TNumberGrid::Find(int n, int& row, int& col) const {
    // On failure row and col are left as they were, so callers may use them only after a true
    // result.
    if (n <= 0 || n >= 64 || FWhere[static_cast<size_t>(n)] == 0)
        return false;
    const int cell = FWhere[static_cast<size_t>(n)] - 1;
    row = cell / MaxSide;
    col = cell % MaxSide;
    return true;
}

int TLtcFunc::GridSide(const TLotBaseRule& rule) {
    const int span = std::max(0, rule.CodeMax - rule.CodeMin + 1);
    return std::clamp(static_cast<int>(std::lround(std::sqrt(span) + 0.49999)), 0,
                      TNumberGrid::MaxSide);
}

TNumberGrid TLtcFunc::RowColumnGrid(const TLotBaseRule& rule) {
    TNumberGrid grid(GridSide(rule));
    for (int r = 0; r < grid.Side(); ++r)
        for (int c = 0; c < grid.Side(); ++c) {
            const int n = rule.CodeMin + r * grid.Side() + c;
            grid.Set(r, c, n <= rule.CodeMax ? n : 0);
        }
    return grid;
}

TNumberGrid TLtcFunc::SpiralGrid(const TLotBaseRule& rule) {
    static constexpr uint8_t Spiral[8][8] = {
        {57, 58, 59, 60, 61, 62, 63, 64}, {56, 31, 32, 33, 34, 35, 36, 37},
        {55, 30, 13, 14, 15, 16, 17, 38}, {54, 29, 12, 3, 4, 5, 18, 39},
        {53, 28, 11, 2, 1, 6, 19, 40},    {52, 27, 10, 9, 8, 7, 20, 41},
        {51, 26, 25, 24, 23, 22, 21, 42}, {50, 49, 48, 47, 46, 45, 44, 43},
    };
    const int codeMax = rule.CodeMax;
    TNumberGrid grid(GridSide(rule));
    const int first = 4 - grid.Side() / 2;
    for (int r = 0; r < grid.Side(); ++r)
        for (int c = 0; c < grid.Side(); ++c) {
            const int n = Spiral[first + r][first + c];
            grid.Set(r, c, n <= codeMax ? n : 0);
        }
    return grid;
}

bool TLtcFunc::FindInGrid(int n, const TNumberGrid& grid, int& row, int& col) {
    return grid.Find(n, row, col);
}

TLineCounts TLtcFunc::LineCounts(const TByteArrayChip& numbers, const TNumberGrid& grid) {
    TLineCounts counts;
    int row = 0;
    int col = 0;
    for (uint8_t n : numbers)
        if (grid.Find(n, row, col)) {
            // Rows and columns are counted from 1 here, as in the "R" and "C" codes, while Find
            // returns them from 0. Readers of the counts must add the same 1.
            ++counts.Rows[static_cast<size_t>(row + 1)];
            ++counts.Cols[static_cast<size_t>(col + 1)];
        }
    return counts;
}

std::string TLtcFunc::CrowdedLines(const TLineCounts& counts) {
    std::string lines;
    // Rows and columns take turns by number: two or more hits in row 2, column 2 and column 5 give
    // "R2C2C5". The line number must stay a single digit, because ParseLineCodes reads fixed pairs
    // of characters.
    for (int r = 1; r <= 8; ++r) {
        if (counts.Rows[static_cast<size_t>(r)] > 1)
            lines += 'R' + std::to_string(r);
        if (counts.Cols[static_cast<size_t>(r)] > 1)
            lines += 'C' + std::to_string(r);
    }
    return lines;
}

std::string TLtcFunc::HotNumbers(const TLotBaseRule& rule, const TNumberGrid& grid,
                                 const TLineCounts& counts) {
    std::string text;
    int row = 0;
    int col = 0;
    for (int n = rule.CodeMin; n <= rule.CodeMax; ++n) {
        if (!grid.Find(n, row, col))
            continue;
        if (counts.Rows[static_cast<size_t>(row + 1)] > 1 ||
            counts.Cols[static_cast<size_t>(col + 1)] > 1) {
            if (!text.empty())
                text += ' ';
            text += TwoDigits(n);
        }
    }
    return text;
}

namespace {
// The "R"k and "C"k codes of a line list as bit sets of k.
void ParseLineCodes(std::string_view lines, unsigned& rows, unsigned& cols) {
    rows = 0;
    cols = 0;
    // Reads two characters at a time, so "R2C5" sets bit 2 of rows and bit 5 of cols. A pair with
    // another letter or no digit is skipped whole, and a single leftover character is ignored.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const char d = lines[i + 1];
        if (d < '0' || d > '9')
            continue;
        if (lines[i] == 'R')
            rows |= 1u << (d - '0');
        else if (lines[i] == 'C')
            cols |= 1u << (d - '0');
    }
}

bool OnLine(unsigned lines, int k) {
    return k >= 0 && k <= 9 && (lines >> k & 1);
}
} // namespace

int TLtcFunc::LineHits(const TByteArrayChip& numbers, std::string_view lines,
                       const TNumberGrid& grid) {
    unsigned rows = 0;
    unsigned cols = 0;
    ParseLineCodes(lines, rows, cols);
    int count = 0;
    int row = 0;
    int col = 0;
    for (uint8_t n : numbers)
        count += grid.Find(n, row, col) && (OnLine(rows, row + 1) || OnLine(cols, col + 1));
    return count;
}

int TLtcFunc::LineHitsByWidth(const TByteArrayChip& numbers, std::string_view lines, int width) {
    if (width <= 0)
        return 0;
    unsigned rows = 0;
    unsigned cols = 0;
    ParseLineCodes(lines, rows, cols);
    int count = 0;
    // Works out the lines without a grid, for numbers laid out row by row from 1: with width 6,
    // number 16 lies in row 15 / 6 + 1 = 3 and column 15 % 6 + 1 = 4.
    for (uint8_t n : numbers)
        count += OnLine(rows, (n - 1) / width + 1) || OnLine(cols, (n - 1) % width + 1);
    return count;
}

namespace {
// How many of the groups 0..groups-1 no number falls in; group of n by groupOf.
template <typename GroupOf>
int EmptyGroups(const TByteArrayChip& numbers, int groups, GroupOf groupOf) {
    // Groups are marked in a 64-bit set, so several numbers in one group mark it once. Groups from
    // 64 up are neither marked nor counted as empty.
    uint64_t hit = 0;
    for (uint8_t n : numbers) {
        const int g = groupOf(n);
        if (g >= 0 && g < 64)
            hit |= uint64_t{1} << g;
    }
    int empty = 0;
    for (int g = 0; g < groups && g < 64; ++g)
        empty += !(hit >> g & 1);
    return empty;
}
} // namespace

int TLtcFunc::EmptyColumnsByWidth(const TByteArrayChip& numbers, int width) {
    if (width <= 0)
        return 0;
    // With width 6, {1, 7, 8} falls in columns 0, 0 and 1, so 4 columns are empty.
    return EmptyGroups(numbers, width, [width](int n) { return (n - 1) % width; });
}

int TLtcFunc::EmptyRowsByWidth(const TLotBaseRule& rule, const TByteArrayChip& numbers, int width) {
    if (width <= 0)
        return 0;
    // A last row left over by a range that fills one row less is no row of the grid.
    const bool lastRowUnused = width * width - width == rule.CodeMax;
    return EmptyGroups(numbers, lastRowUnused ? width - 1 : width,
                       [width](int n) { return (n - 1) / width; });
}

int TLtcFunc::EmptyGridColumns(const TByteArrayChip& numbers, const TNumberGrid& grid) {
    unsigned hit = 0;
    int row = 0;
    int col = 0;
    // Columns are taken from the grid itself, so this also works for the spiral layout, where
    // arithmetic on the number would not give the column.
    for (uint8_t n : numbers)
        if (grid.Find(n, row, col))
            hit |= 1u << col;
    int empty = 0;
    for (int c = 0; c < grid.Side(); ++c)
        empty += !(hit >> c & 1);
    return empty;
}

int TLtcFunc::EmptyGridRows(const TByteArrayChip& numbers, const TNumberGrid& grid) {
    unsigned hit = 0;
    int row = 0;
    int col = 0;
    for (uint8_t n : numbers)
        if (grid.Find(n, row, col))
            hit |= 1u << row;
    int empty = 0;
    // A row that starts with an empty cell lies beyond the range and is never empty.
    for (int r = 0; r < grid.Side(); ++r)
        empty += grid.At(r, 0) != 0 && !(hit >> r & 1);
    return empty;
}

std::string TLtcFunc::SpiralPick(const TLotBaseRule& rule, const TByteArrayChip& draw) {
    const TNumberGrid grid = SpiralGrid(rule);
    return HotNumbers(rule, grid, LineCounts(draw, grid));
}

} // namespace jdx
