#pragma once
// A row of attributes worked out together for a ticket of up to eight numbers that ascend
// strictly within 1..63. What several attributes share is found once per ticket (one table
// sum gives every weight sum, one gather the classes of the numbers, one subtraction the
// gaps of neighbours), and no attribute is dispatched on its kind per ticket: the row knows
// from Prepare which values it writes where.
#include "core/tickets/LtcFunc.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace jdx {

class TSetAttributeRow {
public:
    static constexpr int MaxNumbers = 8;

    // The attributes of codes in their order, big numbers after rule. False, leaving an
    // empty row, when one of them has no set form.
    bool Prepare(const TLotBaseRule& rule, std::span<const int> codes);
    int Size() const { return FSize; }
    // The first MaxNumbers numbers, byte i holding number i, 0 past the last: as Values
    // reads a ticket. Inline: the filters take it for most tickets.
    static uint64_t PaddedWord(const TByteArrayChip& numbers) {
        uint64_t word = 0;
        std::memcpy(&word, numbers.data(), sizeof word);
        const int n = numbers.size();
        return word & (n >= MaxNumbers ? ~uint64_t{0} : (uint64_t{1} << (8 * n)) - 1);
    }
    static std::array<uint8_t, MaxNumbers> Padded(const TByteArrayChip& numbers) {
        const uint64_t word = PaddedWord(numbers);
        std::array<uint8_t, MaxNumbers> padded;
        std::memcpy(padded.data(), &word, sizeof word);
        return padded;
    }
    // Byte i: number i + 1 minus number i of a padded word of count (1..MaxNumbers)
    // ascending numbers; 0 from the byte of the last number on. The numbers ascend, so no
    // byte but the last (masked off) borrows, and every byte stays below 0x80.
    static uint64_t Gaps(uint64_t word, int count) {
        return ((word >> 8) - word) & ((uint64_t{1} << (8 * (count - 1))) - 1);
    }
    // The odd numbers as a set. A run of them, or of the even ones (the others), is found
    // by the numbers' last bits.
    static constexpr uint64_t OddNumbers = 0xAAAAAAAAAAAAAAAA;
    // Whether a class of numbers is the odd or the even ones, whose runs ParityRun finds.
    static bool ParityClass(uint64_t numbers) {
        return numbers == OddNumbers || numbers == ~OddNumbers;
    }
    // The longest stretch of neighbouring odd numbers, or even ones when odd is false, of a
    // padded word of count (1..MaxNumbers) numbers; the 0 past the last number is neither.
    static int ParityRun(uint64_t word, int count, bool odd) {
        const unsigned odds = GatherBytes(word & Ones);
        return LongestOnesOfByte[odd ? odds : ~odds & ((1u << count) - 1)];
    }
    // The longest stretch of consecutive numbers, from Gaps: one more than the longest
    // stretch of gaps of 1.
    static int LongestStepRun(uint64_t gaps) {
        // The high bit of each gap of 1, which the xor makes the zero bytes.
        const uint64_t offOne = gaps ^ Ones;
        const uint64_t isOne = ~(((offOne & Lows) + Lows) | offOne) & Highs;
        return 1 + LongestOnesOfByte[GatherBytes(isOne >> 7)];
    }
    // The sum of weights (64 of them, weights[0] = 0) over a padded word of numbers.
    static int WeightSum(uint64_t word, const uint8_t* weights) {
        int sum = 0;
#pragma GCC unroll 8
        for (int i = 0; i < MaxNumbers; ++i)
            sum += weights[word >> (8 * i) & 0x3F];
        return sum;
    }
    // The AC value of count (1..MaxNumbers) numbers in a padded word and their set. Shifting
    // the set right by each number lays every difference to a larger number on its bit; bit
    // 0 is each number's difference to itself. Past the last number the shift is 63, which
    // leaves at most bit 0: a fixed eight shifts.
    static int AcValue(uint64_t word, int count, uint64_t set) {
        const uint64_t shifts =
            word | (count >= MaxNumbers ? 0 : 0x3F3F3F3F3F3F3F3F << (8 * count));
        uint64_t diffs = 0;
#pragma GCC unroll 8
        for (int i = 0; i < MaxNumbers; ++i)
            diffs |= set >> (shifts >> (8 * i) & 0x3F);
        return std::popcount(diffs & ~uint64_t{1}) - (count - 1);
    }
    // The largest byte of gaps: the largest distance of neighbours.
    static int LargestGap(uint64_t gaps) {
        uint64_t largest = MaxBytes(gaps, gaps >> 32);
        largest = MaxBytes(largest, largest >> 16);
        return static_cast<int>(MaxBytes(largest, largest >> 8) & 0xFF);
    }
    // numbers: Padded(ticket) of a ticket of 1..MaxNumbers numbers (count) whose set =
    // TSetAttribute::AscendingSet(ticket) is not 0. The value of attribute k goes to out[k];
    // it equals TSetAttribute::Value.
    void Values(const uint8_t* numbers, int count, uint64_t set, uint16_t* out) const;

private:
    // Every byte 1, 0x7F, 0x80: for the byte-wise arithmetic on a word of numbers.
    static constexpr uint64_t Ones = 0x0101010101010101;
    static constexpr uint64_t Lows = Ones * 0x7F;
    static constexpr uint64_t Highs = Ones * 0x80;
    // Bit 0 of byte i to bit i: the partial products of the multiplication fall on distinct
    // bits, so nothing carries into the top byte, which collects them.
    static unsigned GatherBytes(uint64_t lowBits) {
        return static_cast<unsigned>((lowBits * 0x0102040810204080) >> 56);
    }
    // Longest stretch of set bits of every byte value.
    static constexpr std::array<uint8_t, 256> LongestOnesOfByte = [] {
        std::array<uint8_t, 256> longest{};
        for (unsigned bits = 0; bits < 256; ++bits)
            longest[bits] = static_cast<uint8_t>(TSetAttribute::LongestOnes(bits));
        return longest;
    }();
    // The larger of each pair of bytes of a and b, all below 0x80: (a | 0x80..) - b borrows
    // from no other byte and keeps the high bit where a's byte is the larger or equal.
    static uint64_t MaxBytes(uint64_t a, uint64_t b) {
        const uint64_t aLarger = ((a | Highs) - b) & Highs;
        return b ^ ((a ^ b) & (aLarger - (aLarger >> 7)));
    }

    // Attributes that are one value of the ticket whatever their code: worked out once
    // however many codes ask for them.
    enum TSingle : uint8_t {
        Largest,
        Smallest,
        Spread,
        Steps,
        StepGroups,
        TailGroups,
        Ac,
        LongestRun,
        LargestStep,
        SingleCount
    };
    // SingleCount for a kind that is not single.
    static TSingle SingleOf(TSetAttribute::TKind kind);
    // Up to four weight sums share one 64-bit table entry, 16 bits each.
    static constexpr int SumsPerWord = 4;
    static constexpr int MaxSumWords = 3;
    enum class TSumForm : uint8_t { Plain, LastDigit, ByPosition };
    struct TCount {
        uint64_t Class;
        int Lane;
    };
    struct TSum {
        uint8_t Word;
        uint8_t Shift;
        TSumForm Form;
        int Lane;
    };
    // How a run finds the numbers of its class: the odd and the even ones by their last
    // bit, the others by bit Bit of FRunClasses.
    enum class TRunClass : uint8_t { Odd, Even, Table };
    struct TRun {
        TRunClass Class;
        uint8_t Bit;
        int Lane;
    };
    struct TCopy {
        int From;
        int To;
    };

    int FSize = 0;
    std::array<int, SingleCount> FSingles{}; // lane, or -1 when not asked for
    std::vector<TCount> FCounts;
    std::vector<TSum> FSums;
    bool FByPosition = false; // some sum is by position
    // Per sum word, per number its weights in the 16-bit fields.
    std::array<std::array<uint64_t, 64>, MaxSumWords> FSumTables{};
    int FSumWords = 0;
    std::vector<TRun> FRuns;
    std::array<uint8_t, 64> FRunClasses{}; // per number, bit j when it is in run class j
    bool FTableRuns = false;               // some run takes FRunClasses
    std::vector<TCopy> FCopies;            // singles asked for by a second code
};

} // namespace jdx
