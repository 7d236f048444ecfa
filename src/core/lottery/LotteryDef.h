#pragma once
// The rule of a number zone, a lottery with its rules, the number array of one ticket or
// draw, and the in-memory issue record.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace jdx {

struct TLotBaseRule {
    int RuleID = 0;
    std::string RuleName;
    int CodeMin = 0;
    int CodeMax = 0;
    int CodeCount = 0;
    int KjBaseCodeCount = 0;
    int KjSpecCodeCount = 0;
    bool HasSpecCode = false;
    bool WantSeqShot = false;
};

// (CodeMin + CodeMax + 1) / 2 (integer division): numbers at or above it are big.
inline int BigSmallPivot(const TLotBaseRule& rule) {
    return (rule.CodeMin + rule.CodeMax + 1) / 2;
}

struct TLotteryInfo {
    int LotteryID = 0;
    int TypeID = 0;
    std::string LotteryName;
    int CodeCountA = 0;
    int CodeCountB = 0;
    TLotBaseRule RuleA;
    bool HasRuleB = false;
    TLotBaseRule RuleB;
};

// The served game, the lottery in use until the database answers: 7 of 01..30, draws of
// 7 + 1.
inline TLotteryInfo ServedGame() {
    TLotteryInfo info;
    info.LotteryID = 1;
    info.CodeCountA = 7;
    info.RuleA.CodeMin = 1;
    info.RuleA.CodeMax = 30;
    info.RuleA.CodeCount = 7;
    info.RuleA.KjBaseCodeCount = 7;
    info.RuleA.KjSpecCodeCount = 1;
    info.RuleA.HasSpecCode = true;
    return info;
}

// Numbers lie in 1..60, so a ticket or compound bet never holds more than 60 of them:
// the array lives inline and a ticket costs no allocation in the hot loops.
class TByteArrayChip {
public:
    static constexpr int Capacity = 64;

    TByteArrayChip() = default;
    TByteArrayChip(std::initializer_list<uint8_t> numbers) {
        for (uint8_t n : numbers)
            push_back(n);
    }

    int size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    void clear() { FSize = 0; }
    void resize(int n) { FSize = static_cast<uint8_t>(n < 0 ? 0 : (n > Capacity ? Capacity : n)); }
    void push_back(uint8_t n) {
        if (FSize < Capacity)
            FData[FSize++] = n;
    }
    uint8_t& operator[](int i) { return FData[static_cast<size_t>(i)]; }
    uint8_t operator[](int i) const { return FData[static_cast<size_t>(i)]; }
    uint8_t* begin() { return FData.data(); }
    uint8_t* end() { return FData.data() + FSize; }
    const uint8_t* begin() const { return FData.data(); }
    const uint8_t* end() const { return FData.data() + FSize; }
    const uint8_t* data() const { return FData.data(); }

    // Bit n set for each number n up to 63; larger ones (no game has them) set none.
    uint64_t Mask() const {
        uint64_t m = 0;
        for (int i = 0; i < FSize; ++i) {
            const uint8_t n = FData[static_cast<size_t>(i)];
            m |= n < 64 ? uint64_t{1} << n : 0;
        }
        return m;
    }

    friend bool operator==(const TByteArrayChip& a, const TByteArrayChip& b) {
        if (a.FSize != b.FSize)
            return false;
        for (int i = 0; i < a.FSize; ++i)
            if (a.FData[static_cast<size_t>(i)] != b.FData[static_cast<size_t>(i)])
                return false;
        return true;
    }

private:
    std::array<uint8_t, Capacity> FData{};
    uint8_t FSize = 0;
};

using TArrBinChipF = std::vector<TByteArrayChip>;

struct TLotIssueInfo {
    std::string Issue;
    std::time_t EndTime = 0; // local date-time of closing and draw
    std::string ResultA1;
    std::string ResultA2;
    int64_t Sale = 0;
    int64_t Bonus1 = 0, Bonus2 = 0, Bonus3 = 0;
    int64_t Count1 = 0, Count2 = 0, Count3 = 0;
    std::string Note;
};

using TArrIssue = std::vector<TLotIssueInfo>;

} // namespace jdx
