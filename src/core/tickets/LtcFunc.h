#pragma once
// Number attributes of a ticket: number classes, digit features, gaps, grids and the
// attribute catalogue the filters and statistics address by name or code. Everything
// works on the ascending number array of a ticket; the hot paths never allocate.
#include "core/lottery/LotteryDef.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

// Bit i set when position i of a ticket (its i-th smallest number) is selected.
using TPositionMask = uint64_t;
inline constexpr TPositionMask AllPositions = ~TPositionMask{0};

// One entry of a grade table: numbers graded by the user.
struct TCodeGrade {
    uint8_t Grade = 0;
    uint64_t Numbers = 0; // bit n for number n
};
using TArrCodeGrade = std::vector<TCodeGrade>;

// One residue set per ticket position: bit r set for remainder r.
using TArrModSet = std::vector<uint64_t>;

// Draw history seen from the issue a condition refers to. The database module implements it.
class IDrawLookup {
public:
    virtual ~IDrawLookup() = default;
    // Basic numbers of the draw issuesBack issues before the reference issue; empty when
    // there is no such draw.
    virtual TByteArrayChip DrawNumbersBefore(int issuesBack) const = 0;
};

// A condition on hits with a past draw.
struct TCodeShotSet {
    bool IsD = false;
    TByteArrayChip DrawNumbers;
    std::string Name; // position mask
    int IssueBack = 0;
    int Kind = 0; // 0 inherited numbers, 1 same parity, 2 same prime class
    int Min = 0;
    int Max = 0;
};

// A square grid of numbers; 0 marks an empty cell. Keeps where each number sits so that
// locating the numbers of a ticket is a table lookup.
class TNumberGrid {
public:
    static constexpr int MaxSide = 8;

    explicit TNumberGrid(int side = 0);
    int Side() const { return FSide; }
    int At(int row, int col) const { return FCells[static_cast<size_t>(row * MaxSide + col)]; }
    void Set(int row, int col, int n);
    // Row and column (0-based) of the first cell holding n.
    bool Find(int n, int& row, int& col) const;

private:
    int FSide = 0;
    std::array<uint8_t, MaxSide * MaxSide> FCells{};
    std::array<uint8_t, 64> FWhere{}; // row * 8 + col + 1 of number n; 0 when absent
};

// Numbers per row and per column of a grid, 1-based (index 0 unused).
struct TLineCounts {
    std::array<int, 10> Rows{};
    std::array<int, 10> Cols{};
};

struct TAttributeInfo {
    std::string_view Name;
    int Code;
};

// Helpers that do not depend on the lottery in use.
class TCPBaseFunc {
public:
    // "Y" at character i selects position i; anything else leaves it out.
    static TPositionMask PositionMask(std::string_view mask);
    // A ","-separated list of values as a set; values outside 0..63 are ignored.
    static uint64_t ValueSet(std::string_view list);
    // The digits 0..9 that do not occur in digits, ascending.
    static std::string MissingDigits(std::string_view digits);
    // Narrows the positive range of a weight array to the smallest core that keeps at least
    // target / 10000 of the total weight: "low-high", or (mode 1) the indexes with weight.
    static std::string CoreRange(std::span<const int> weights, int mode, int64_t target);
};

// One catalogue attribute worked out from the number set of a ticket whose numbers ascend
// strictly within 1..63, as every single ticket of a store does: a popcount or a shift for
// most, a table sum for the sums. Prepared once per run with the rule (its big/small pivot),
// it answers what AttributeValue answers for such a ticket, without a catalogue lookup.
// What the cheapest attributes of a ticket are made of, worked out once per ticket, each a
// word whose bits some of them count: its set, its neighbours one apart, the starts of their
// stretches, as many bits as its largest number, its smallest number and their distance, and
// the last digits of its numbers.
struct TSetFeatures {
    enum TWord { Set, Steps, StepStarts, BelowLargest, BelowSmallest, Between, Tails, WordCount };
    uint64_t Words[WordCount];

    // Feature word W of a set that is not 0.
    template <TWord W> static constexpr uint64_t Word(uint64_t set) {
        const uint64_t steps = set & set >> 1;
        // The set is not 0: the builtin needs no test for it, as std::bit_floor does.
        const uint64_t belowLargest = ~uint64_t{0} >> 1 >> __builtin_clzll(set);
        const uint64_t belowSmallest = (set & (~set + 1)) - 1;
        switch (W) {
        case Set:
            return set;
        case Steps:
            return steps;
        case StepStarts:
            return steps & ~(steps << 1);
        case BelowLargest:
            return belowLargest;
        case BelowSmallest:
            return belowSmallest;
        case Between:
            return belowLargest & ~belowSmallest;
        default: {
            // Bit d (0..9): some number 10k + d is in the set; the bits above are folds too.
            uint64_t tails = set | set >> 10;
            tails |= tails >> 20;
            return tails | tails >> 40;
        }
        }
    }
    // f(word), word(set) = Word<w>(set), for a word w known only at run time: the caller's
    // loop over tickets is made once per word, each with its word worked out inline (each
    // word a type of its own, not a function pointer, so that it stays inline).
    template <class TUse> static void WithWord(TWord w, TUse f) {
        switch (w) {
        case Set:
            return f([](uint64_t set) { return Word<Set>(set); });
        case Steps:
            return f([](uint64_t set) { return Word<Steps>(set); });
        case StepStarts:
            return f([](uint64_t set) { return Word<StepStarts>(set); });
        case BelowLargest:
            return f([](uint64_t set) { return Word<BelowLargest>(set); });
        case BelowSmallest:
            return f([](uint64_t set) { return Word<BelowSmallest>(set); });
        case Between:
            return f([](uint64_t set) { return Word<Between>(set); });
        default:
            return f([](uint64_t set) { return Word<Tails>(set); });
        }
    }
    static TSetFeatures Of(uint64_t set) {
        return {{Word<Set>(set), Word<Steps>(set), Word<StepStarts>(set), Word<BelowLargest>(set),
                 Word<BelowSmallest>(set), Word<Between>(set), Word<Tails>(set)}};
    }
};

class TSetAttribute {
public:
    enum class TKind : uint8_t {
        None,
        Count,           // numbers in Class()
        WeightSum,       // sum of Weights() over the numbers
        WeightSumTail,   // its last digit
        PositionTailSum, // weight times 1-based position
        Spread,          // largest minus smallest
        Largest,
        Smallest,
        LongestRun,  // longest stretch of consecutive numbers
        ClassRun,    // longest stretch of neighbouring entries in Class()
        Steps,       // neighbours one apart
        StepGroups,  // stretches of such neighbours
        LargestStep, // largest distance of neighbours
        Ac,
        TailGroups, // different last digits
    };
    // False for an attribute without a set form; that one stays with AttributeValue. The
    // big numbers are those of the rule.
    bool Prepare(const TLotBaseRule& rule, int code);
    bool Ready() const { return FKind != TKind::None; }
    TKind Kind() const { return FKind; }
    uint64_t Class() const { return FClass; }
    const std::array<uint8_t, 64>& Weights() const { return FWeight; }
    // Work per ticket, to test the cheap conditions first.
    int Cost() const;
    // A linear attribute is the popcount of one feature word masked with Class(): no
    // branch, no loop.
    bool Linear() const { return FLinear; }
    TSetFeatures::TWord Word() const { return FWord; }
    int LinearValue(const TSetFeatures& features) const {
        return std::popcount(features.Words[FWord] & FClass);
    }
    // Longest stretch of set bits.
    static constexpr int LongestOnes(uint64_t bits) {
        int length = 0;
        for (; bits != 0; bits &= bits >> 1)
            ++length;
        return length;
    }
    // set: AscendingSet(numbers), not 0.
    int Value(const TByteArrayChip& numbers, uint64_t set) const;
    // The numbers as a set when they ascend strictly within 1..63; 0 otherwise.
    static uint64_t AscendingSet(const TByteArrayChip& numbers) {
        if (numbers.size() <= 8)
            return ShortAscendingSet(numbers);
        uint64_t set = 0;
        unsigned previous = 0;
        bool ascending = true;
        for (uint8_t n : numbers) {
            ascending &= n > previous;
            previous = n;
            set |= BitOf[n];
        }
        // Ascending, so the last number is the largest.
        return ascending && previous < 64 ? set : 0;
    }

    // Bit n for every byte value n below 64 (0 for the others): a load in place of a
    // variable shift.
    static constexpr std::array<uint64_t, 256> BitOf = [] {
        std::array<uint64_t, 256> bits{};
        for (size_t n = 0; n < 64; ++n)
            bits[n] = uint64_t{1} << n;
        return bits;
    }();

private:
    // Up to eight numbers compared all at once, byte i of a word holding number i: with
    // every number below 64, byte i of (word | 0x80..) - (word << 8) - 0x01.. borrows from
    // no other byte and keeps its high bit exactly when number i exceeds the one before it
    // (0 before the first).
    static uint64_t ShortAscendingSet(const TByteArrayChip& numbers) {
        constexpr uint64_t High = 0x8080808080808080;
        constexpr uint64_t Ones = 0x0101010101010101;
        const int size = numbers.size();
        const uint64_t used = size == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * size)) - 1;
        uint64_t word = 0;
        std::memcpy(&word, numbers.data(), sizeof word);
        word &= used;
        if ((word & 0xC0C0C0C0C0C0C0C0) != 0 ||
            (((word | High) - (word << 8) - Ones) & High & used) != (High & used))
            return 0;
        // Unused bytes are 0 and add bit 0, which no number of an ascending ticket has.
        const auto bit = [word](int i) { return BitOf[word >> (8 * i) & 0xFF]; };
        return (bit(0) | bit(1) | bit(2) | bit(3) | bit(4) | bit(5) | bit(6) | bit(7)) &
               ~uint64_t{1};
    }

    void MakeLinear(TSetFeatures::TWord word, uint64_t bits);

    TKind FKind = TKind::None;
    bool FLinear = false;
    TSetFeatures::TWord FWord = TSetFeatures::Set;
    uint64_t FClass = 0;
    std::array<uint8_t, 64> FWeight{};
};

inline int TSetAttribute::Value(const TByteArrayChip& numbers, uint64_t set) const {
    const uint8_t* v = numbers.data();
    const int n = numbers.size();
    const auto largest = [set] { return 63 - std::countl_zero(set); };
    const auto smallest = [set] { return std::countr_zero(set); };
    int r = 0;
    switch (FKind) {
    case TKind::Count:
        return std::popcount(set & FClass);
    case TKind::WeightSum:
    case TKind::WeightSumTail:
        for (int i = 0; i < n; ++i)
            r += FWeight[v[i]];
        return FKind == TKind::WeightSum ? r : r % 10;
    case TKind::PositionTailSum:
        for (int i = 0; i < n; ++i)
            r += FWeight[v[i]] * (i + 1);
        return r;
    case TKind::Spread:
        return largest() - smallest();
    case TKind::Largest:
        return largest();
    case TKind::Smallest:
        return smallest();
    case TKind::LongestRun:
        return LongestOnes(set);
    case TKind::ClassRun: {
        uint64_t positions = 0;
        for (int i = 0; i < n; ++i)
            positions |= (FClass >> v[i] & 1) << i;
        return LongestOnes(positions);
    }
    case TKind::Steps:
        return std::popcount(set & set >> 1);
    case TKind::StepGroups: {
        const uint64_t steps = set & set >> 1;
        return std::popcount(steps & ~(steps << 1));
    }
    case TKind::LargestStep:
        for (int i = 1; i < n; ++i)
            r = std::max(r, v[i] - v[i - 1]);
        return r;
    case TKind::Ac: {
        // Shifting the set right by each number lays every difference to a larger number on
        // its bit; bit 0 is each number's difference to itself.
        uint64_t diffs = 0;
        for (int i = 0; i < n; ++i)
            diffs |= set >> v[i];
        return std::popcount(diffs & ~uint64_t{1}) - (n - 1);
    }
    case TKind::TailGroups:
        return std::popcount(TSetFeatures::Word<TSetFeatures::Tails>(set) & FClass);
    case TKind::None:
        break;
    }
    return 0;
}

class TLtcFunc : public TCPBaseFunc {
public:
    // --- Number classes and digit features
    enum TNumberClass {
        Odd = 0,
        Even,
        Big,
        Small,
        Prime,
        BigOdd,
        SmallOdd,
        BigEven,
        SmallEven,
        TailRoute0,
        TailRoute1,
        TailRoute2,
        ClassCount
    };
    // Big and small after the pivot of rule; the other classes do not depend on it.
    static bool NumberIs(const TLotBaseRule& rule, int n, int numberClass);
    // The class Prime (1 counts as prime), which no rule changes.
    static bool IsPrime(int n);
    // Feature value 0..2 of a number, or -1 for a kind without a feature.
    static int DigitFeatureValue(const TLotBaseRule& rule, int n, int kind);
    // The one-character feature text; empty for a kind without a feature.
    static std::string DigitFeature(const TLotBaseRule& rule, int n, int kind);
    static std::string FeatureString(const TLotBaseRule& rule, const TByteArrayChip& numbers,
                                     int kind);
    static bool FeatureMatches(const TLotBaseRule& rule, const TByteArrayChip& numbers,
                               std::string_view pattern, int kind);

    // --- Attribute catalogue
    static std::span<const TAttributeInfo> Attributes();
    // -1 for a name not in the catalogue.
    static int AttributeCode(std::string_view name);
    // Empty for a code without a name.
    static std::string_view AttributeName(int code);
    // Codes below 100; 0 for any other code. Big numbers are those of rule.
    static int AttributeValue(const TLotBaseRule& rule, int code, const TByteArrayChip& numbers);
    static int AttributeValueMasked(const TLotBaseRule& rule, int code,
                                    const TByteArrayChip& numbers, TPositionMask mask);
    static int AttributeValueMasked(const TLotBaseRule& rule, int code,
                                    const TByteArrayChip& numbers, std::string_view mask) {
        return AttributeValueMasked(rule, code, numbers, PositionMask(mask));
    }

    // --- Gaps
    // Entry 0 is the gap around the end of the range of rule, entry i the gap before number i.
    static TByteArrayChip Gaps(const TLotBaseRule& rule, const TByteArrayChip& numbers);
    static int GapSetCount(const TLotBaseRule& rule, const TByteArrayChip& numbers, uint64_t set);
    static int WrapRunCount(const TLotBaseRule& rule, const TByteArrayChip& numbers, uint64_t set,
                            std::string_view mask);

    // --- Residues, ranges and weights
    static int ResidueHits(const TByteArrayChip& numbers, int divisor,
                           std::span<const uint64_t> sets);
    static int ResidueHitCount(const TByteArrayChip& numbers, int divisor, uint32_t set);
    static int RangeCount(const TByteArrayChip& numbers, std::string_view mask, int max, int min);
    // Masked numbers (all for an empty mask) found in the ascending list reference.
    static int SortedHits(const TByteArrayChip& numbers, std::string_view mask,
                          const TByteArrayChip& reference);
    static int64_t WeightSum(std::span<const int> weights, const TByteArrayChip& numbers,
                             std::string_view mask);
    static int WeightRangeCount(const TByteArrayChip& numbers, std::span<const int> weights,
                                std::string_view mask, int max, int min);
    // Code 603: running absolute difference; 604: sum; of the masked numbers.
    static int DiffOrSum(int code, std::string_view mask, const TByteArrayChip& numbers);
    static int MinDistanceMax(const TByteArrayChip& a, const TByteArrayChip& b,
                              std::string_view mask);
    static int GradeSum(const TByteArrayChip& numbers, const TArrCodeGrade& grades);
    static int SamePrimeCount(const TByteArrayChip& a, const TByteArrayChip& b,
                              std::string_view mask);
    static int SameParityCount(const TByteArrayChip& a, const TByteArrayChip& b,
                               std::string_view mask);

    // --- Tail digits
    static std::string TailDigits(const TByteArrayChip& numbers);
    static int TailHits(std::string_view digits, const TByteArrayChip& numbers, bool all);

    // --- Grids of the range of rule
    static int GridSide(const TLotBaseRule& rule);
    static TNumberGrid RowColumnGrid(const TLotBaseRule& rule);
    static TNumberGrid SpiralGrid(const TLotBaseRule& rule);
    static bool FindInGrid(int n, const TNumberGrid& grid, int& row, int& col);
    static TLineCounts LineCounts(const TByteArrayChip& numbers, const TNumberGrid& grid);
    static std::string CrowdedLines(const TLineCounts& counts);
    static std::string HotNumbers(const TLotBaseRule& rule, const TNumberGrid& grid,
                                  const TLineCounts& counts);
    static int LineHits(const TByteArrayChip& numbers, std::string_view lines,
                        const TNumberGrid& grid);
    static int LineHitsByWidth(const TByteArrayChip& numbers, std::string_view lines, int width);
    static int EmptyColumnsByWidth(const TByteArrayChip& numbers, int width);
    static int EmptyRowsByWidth(const TLotBaseRule& rule, const TByteArrayChip& numbers, int width);
    static int EmptyGridColumns(const TByteArrayChip& numbers, const TNumberGrid& grid);
    static int EmptyGridRows(const TByteArrayChip& numbers, const TNumberGrid& grid);
    // The spiral smart pick: the numbers sharing a crowded spiral row or column with a draw.
    static std::string SpiralPick(const TLotBaseRule& rule, const TByteArrayChip& draw);

    // Every split a-b-c of total numbers into three parts, "%2d-%2d-%2d" per line.
    static std::string CountSplits(int total);

    // --- Record parsers
    // Entries "g=numbers" separated by ",".
    static TArrCodeGrade ParseCodeGrades(std::string_view text);
    // Groups of digits separated by separator, one residue set per group.
    static TArrModSet ParseModSets(std::string_view text, char separator);
    // False on a text whose issue offset or range does not convert.
    static bool ParseCodeShot(std::string_view text, const IDrawLookup& draws, TCodeShotSet& set);
};

} // namespace jdx
