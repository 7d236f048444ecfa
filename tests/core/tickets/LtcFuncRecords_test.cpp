// Gaps, residues, ranges, weights, tails, the condition record parsers and the range helpers.
#include "core/lottery/LotteryDef.h"
#include "core/tickets/LtcFunc.h"

#include <gtest/gtest.h>

#include <map>

using namespace jdx;

namespace {

// The rule of the served game, 7 numbers of 1..30.
TLotBaseRule ServedRule() {
    TLotBaseRule rule;
    rule.CodeMin = 1;
    rule.CodeMax = 30;
    rule.CodeCount = 7;
    return rule;
}

// Ascending, which the expected gaps below rely on, and it mixes odd and even, adjacent and
// distant numbers.
const TByteArrayChip Example{1, 2, 3, 5, 8, 13, 21};

// Draw history as a map from the issue offset; records which offsets were asked for.
class TFakeDraws : public IDrawLookup {
public:
    std::map<int, TByteArrayChip> Draws;
    // Mutable because the lookup is const yet has to log its calls; the order of the entries is
    // the order of the calls.
    mutable std::vector<int> Asked;

    // An offset without an entry yields an empty draw, so a test can tell "asked but nothing
    // there" from "not asked" by looking at Asked.
    TByteArrayChip DrawNumbersBefore(int issuesBack) const override {
        Asked.push_back(issuesBack);
        const auto it = Draws.find(issuesBack);
        return it == Draws.end() ? TByteArrayChip{} : it->second;
    }
};

} // namespace

TEST(LtcFuncRecords, MasksAndValueLists) {
    // Character i sets bit i, and the capital Y alone sets it: positions 0 and 2 give 0b101, while
    // n, N, the blank and the small y leave their bits clear.
    EXPECT_EQ(TCPBaseFunc::PositionMask("YnYN y"), 0b101u);
    EXPECT_EQ(TCPBaseFunc::PositionMask(""), 0u);
    // Values become bits of a 64-bit set, so 63 is the largest that fits and 64 is dropped. The
    // blank before 7 is tolerated, and "x" and the empty item add nothing.
    EXPECT_EQ(TCPBaseFunc::ValueSet("0, 7,64,x,,63"), (1ull << 0) | (1ull << 7) | (1ull << 63));
    EXPECT_EQ(TCPBaseFunc::ValueSet(""), 0u);
}

TEST(LtcFuncRecords, Gaps) {
    const TLotBaseRule rule = ServedRule();
    EXPECT_EQ(TLtcFunc::Gaps(rule, Example), (TByteArrayChip{9, 0, 0, 1, 2, 4, 7}));
    EXPECT_EQ(TLtcFunc::Gaps(rule, {1, 30}), (TByteArrayChip{0, 28}));
    EXPECT_EQ(TLtcFunc::GapSetCount(rule, Example, TCPBaseFunc::ValueSet("0,7")), 3);
    EXPECT_EQ(TLtcFunc::GapSetCount(rule, Example, 0), 0);
}

TEST(LtcFuncRecords, WrapRunCount) {
    const TLotBaseRule rule = ServedRule();
    const uint64_t zero = TCPBaseFunc::ValueSet("0");
    // Gaps 0 (around the end), 0, 2, 0, 23.
    const TByteArrayChip circle{1, 2, 5, 6, 30};
    EXPECT_EQ(TLtcFunc::WrapRunCount(rule, circle, zero, "YYYYY"), 3);
    EXPECT_EQ(TLtcFunc::WrapRunCount(rule, circle, zero, "nYYYY"), 1);
    EXPECT_EQ(TLtcFunc::WrapRunCount(rule, circle, zero, "YYYYn"), 2);
    EXPECT_EQ(TLtcFunc::WrapRunCount(rule, circle, TCPBaseFunc::ValueSet("2"), "YYYYY"), 1);
    // The last position needs only its own mark.
    EXPECT_EQ(TLtcFunc::WrapRunCount(rule, {1, 2, 3}, zero, "nnY"), 1);
    EXPECT_EQ(TLtcFunc::WrapRunCount(rule, {1, 2, 3}, zero, "YnY"), 1);
    EXPECT_EQ(TLtcFunc::WrapRunCount(rule, {}, zero, "Y"), 0);
}

TEST(LtcFuncRecords, Residues) {
    // 1 2 3 5 8 13 21 % 3 are 1 2 0 2 2 1 0.
    EXPECT_EQ(TLtcFunc::ResidueHits(Example, 3, TLtcFunc::ParseModSets("1/2/0/2/2/1/0", '/')), 7);
    // Set i is tried on number i alone. Against residues 1 2 0 2, the sets {0} {1,2} {0} {2} miss
    // once and hit three times.
    EXPECT_EQ(TLtcFunc::ResidueHits(Example, 3, TLtcFunc::ParseModSets("0/12/0/2", '/')), 3);
    // Positions beyond the last set count nothing.
    EXPECT_EQ(TLtcFunc::ResidueHits(Example, 3, TLtcFunc::ParseModSets("012", ',')), 1);
    // A divisor of 0 gives no hits.
    EXPECT_EQ(TLtcFunc::ResidueHits(Example, 0, TLtcFunc::ParseModSets("0", ',')), 0);
    // % 5: 1 2 3 0 3 3 1.
    EXPECT_EQ(TLtcFunc::ResidueHitCount(Example, 5, (1u << 0) | (1u << 3)), 4);
    // 17 % 20 is 17 and its bit is set, yet a residue that large is not counted.
    EXPECT_EQ(TLtcFunc::ResidueHitCount({17, 18}, 20, 1u << 17), 0);
    EXPECT_EQ(TLtcFunc::ResidueHitCount(Example, 0, ~0u), 0);
}

TEST(LtcFuncRecords, ParseModSets) {
    // Each digit sets its own bit: "12" is 2 + 4 = 6 and "9x" is 512, the x being skipped. The
    // empty item keeps its place as 0, since the sets are matched by position.
    EXPECT_EQ(TLtcFunc::ParseModSets("0,12,,9x", ','), (TArrModSet{1, 6, 0, 512}));
    EXPECT_TRUE(TLtcFunc::ParseModSets("", ',').empty());
}

TEST(LtcFuncRecords, RangesAndHits) {
    // The upper bound comes first and both bounds are included: 3, 5, 8 and 13 lie in 3..13.
    EXPECT_EQ(TLtcFunc::RangeCount(Example, "YYYYYYY", 13, 3), 4);
    // Marked are 13 and 21, of which 13 sits on the upper bound.
    EXPECT_EQ(TLtcFunc::RangeCount(Example, "nnnnnYY", 13, 3), 1);
    EXPECT_EQ(TLtcFunc::RangeCount(Example, "", 30, 1), 0);
    const TByteArrayChip ticket{2, 5, 9, 13, 30};
    EXPECT_EQ(TLtcFunc::SortedHits(Example, "", ticket), 3);
    // The mask picks positions of the first ticket: 01 and 02 are looked up, and 02 is found.
    EXPECT_EQ(TLtcFunc::SortedHits(Example, "YYnnnnn", ticket), 1);
    EXPECT_EQ(TLtcFunc::SortedHits(Example, "nnnnnnn", ticket), 0);
    EXPECT_EQ(TLtcFunc::SortedHits({}, "", ticket), 0);
}

TEST(LtcFuncRecords, Weights) {
    // Number n has its weight at index n - 1.
    std::vector<int> weights(30);
    for (int n = 1; n <= 30; ++n)
        weights[n - 1] = 256 * 3 + n; // low byte n
    // The sum takes the whole weight, 769 for 01 and 770 for 02, not just the low byte.
    EXPECT_EQ(TLtcFunc::WeightSum(weights, Example, "YYnnnnn"), 769 + 770);
    EXPECT_EQ(TLtcFunc::WeightSum(weights, Example, ""), 0);
    // Numbers beyond the weight array add nothing.
    EXPECT_EQ(TLtcFunc::WeightSum(std::vector<int>{1, 1, 1, 1, 1}, Example, "YYYYYYY"), 4);
    // The range is compared with the low byte: 02, 03 and 05 have low bytes in 2..5. Whole weights
    // from 769 up would match nothing.
    EXPECT_EQ(TLtcFunc::WeightRangeCount(Example, weights, "YYYYYYY", 5, 2), 3);
    EXPECT_EQ(TLtcFunc::WeightRangeCount(Example, weights, "YnnnnnY", 30, 1), 2);
}

TEST(LtcFuncRecords, DiffOrSumAndDistances) {
    EXPECT_EQ(TLtcFunc::DiffOrSum(603, "YYY", Example), 2); // |0-1|=1, |1-2|=1, |1-3|=2
    // Each step takes the distance from the previous result to the next marked number, and the
    // last result is returned: |0-13| = 13, then |13-21| = 8.
    EXPECT_EQ(TLtcFunc::DiffOrSum(603, "nnnnnYY", Example), 8);
    // Code 604 adds the marked numbers, 1 + 21; code 605 below is neither kind and gives 0.
    EXPECT_EQ(TLtcFunc::DiffOrSum(604, "YnnnnnY", Example), 22);
    EXPECT_EQ(TLtcFunc::DiffOrSum(605, "YYY", Example), 0);
    const TByteArrayChip prev{4, 10, 20, 25, 26, 28, 30};
    // For each number the nearest one in the other draw is found, and the largest of these
    // distances is returned: 01 is 3 from 04 and 13 is 3 from 10.
    EXPECT_EQ(TLtcFunc::MinDistanceMax(Example, prev, "YYYYYYY"), 3);
    // The mask applies to both draws, so 21 is compared with 30 alone and not with the closer 20.
    EXPECT_EQ(TLtcFunc::MinDistanceMax(Example, prev, "nnnnnnY"), 9);
    EXPECT_EQ(TLtcFunc::MinDistanceMax(Example, prev, ""), 0);
    // With no number to compare against, the distance stays at 1000.
    EXPECT_EQ(TLtcFunc::MinDistanceMax(Example, {}, "Y"), 1000);
}

TEST(LtcFuncRecords, SamePositionClasses) {
    const TByteArrayChip other{3, 4, 5, 6, 7, 8, 9};
    // Numbers are compared by position. 1/3, 2/4, 3/5 and 21/9 agree in parity; 5/6, 8/7 and 13/8
    // do not.
    EXPECT_EQ(TLtcFunc::SameParityCount(Example, other, "YYYYYYY"), 4);
    EXPECT_EQ(TLtcFunc::SameParityCount(Example, other, "YYnnnnn"), 2);
    // Two non-primes agree as well, and 1 counts as prime: the matches are 1/3, 3/5 and 21/9.
    EXPECT_EQ(TLtcFunc::SamePrimeCount(Example, other, "YYYYYYY"), 3);
    // An empty parent draw compares no positions.
    EXPECT_EQ(TLtcFunc::SameParityCount({}, other, "YYYYYYY"), 0);
    EXPECT_EQ(TLtcFunc::SamePrimeCount({}, other, "YYYYYYY"), 0);
}

TEST(LtcFuncRecords, TailDigits) {
    EXPECT_EQ(TLtcFunc::TailDigits(Example), "12358");
    // Digits appear once, in the order they are first met, not sorted: tails 3 1 3 1 give "31".
    EXPECT_EQ(TLtcFunc::TailDigits({3, 11, 13, 21}), "31");
    EXPECT_EQ(TCPBaseFunc::MissingDigits("31"), "02456789");
    EXPECT_EQ(TCPBaseFunc::MissingDigits("0123456789"), "");
    const TByteArrayChip ticket{1, 3, 11, 13, 21, 24};
    // The flag chooses what is counted: true counts numbers ending in 1 or 3 (01 03 11 13 21),
    // false counts each matching digit once.
    EXPECT_EQ(TLtcFunc::TailHits("13", ticket, true), 5);
    EXPECT_EQ(TLtcFunc::TailHits("13", ticket, false), 2);
    EXPECT_EQ(TLtcFunc::TailHits("", ticket, true), 0);
}

TEST(LtcFuncRecords, CodeGrades) {
    // Commas separate the entries, each a grade, "=" and its numbers; "2=" is still an entry, with
    // an empty set.
    const TArrCodeGrade grades = TLtcFunc::ParseCodeGrades("0=01 02,1=03 05,2=,3=08 13 21,9=01");
    ASSERT_EQ(grades.size(), 5u);
    EXPECT_EQ(grades[1].Grade, 1);
    EXPECT_EQ(grades[1].Numbers, (1ull << 3) | (1ull << 5));
    EXPECT_EQ(grades[2].Numbers, 0u);
    // The first entry holding a number gives its grade: 01 keeps 0, not 9.
    EXPECT_EQ(TLtcFunc::GradeSum(Example, grades), 1 + 1 + 3 + 3 + 3);
    EXPECT_EQ(TLtcFunc::GradeSum(Example, {}), 0);

    // An empty item between two commas stays as an entry with grade 0 and no numbers, so later
    // entries keep their index.
    const TArrCodeGrade gaps = TLtcFunc::ParseCodeGrades("1=01,,2=02");
    ASSERT_EQ(gaps.size(), 3u);
    EXPECT_EQ(gaps[1].Grade, 0);
    EXPECT_EQ(gaps[1].Numbers, 0u);
    for (const char* bad : {"", "=01", "5", "0102"})
        EXPECT_TRUE(TLtcFunc::ParseCodeGrades(bad).empty()) << bad;
}

TEST(LtcFuncRecords, CodeShotSet) {
    TFakeDraws draws;
    draws.Draws[2] = {4, 9, 17};
    struct TShotCase {
        const char* Text;
        bool IsD;
        const char* Name;
        int IssueBack, Kind, Min, Max;
    };
    // The text is an optional "D|" or "K|", the mask, P with a one-digit issue offset, a
    // two-letter kind (YC 0, JO 1, ZH 2) and min-max. A text without a prefix reads like "K|". In
    // the last case the maximum is cut to its first ten digits, which still fit an int.
    const TShotCase cases[] = {
        {"D|YYnnnnn:P2YC:1-3", true, "YYnnnnn", 2, 0, 1, 3},
        {"K|YYYYYYY:P1JO:0-5", false, "YYYYYYY", 1, 1, 0, 5},
        {"YYYYYYY:P3ZH:2-7", false, "YYYYYYY", 3, 2, 2, 7},
        {"D|Y:P0YC:10-12345678901", true, "Y", 0, 0, 10, 1234567890},
    };
    for (const TShotCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TCodeShotSet set;
        ASSERT_TRUE(TLtcFunc::ParseCodeShot(c.Text, draws, set));
        EXPECT_EQ(set.IsD, c.IsD);
        EXPECT_EQ(set.Name, c.Name);
        EXPECT_EQ(set.IssueBack, c.IssueBack);
        EXPECT_EQ(set.Kind, c.Kind);
        EXPECT_EQ(set.Min, c.Min);
        EXPECT_EQ(set.Max, c.Max);
        // Offset 2 is the one with a stored draw; the others must come back empty.
        EXPECT_EQ(set.DrawNumbers, c.IssueBack == 2 ? draws.Draws[2] : TByteArrayChip{});
    }
    // Each parse asks for its draw exactly once, offset 0 included.
    EXPECT_EQ(draws.Asked, (std::vector<int>{2, 1, 3, 0}));

    // Without ":" at the fifth character of the rest only the mask is read.
    draws.Asked.clear();
    TCodeShotSet set;
    ASSERT_TRUE(TLtcFunc::ParseCodeShot("D|YYY:12", draws, set));
    EXPECT_EQ(set.Name, "YYY");
    EXPECT_EQ(set.Max, 0);
    EXPECT_TRUE(draws.Asked.empty());

    // Refused are an offset that is no digit, a minimum that is no digit, a missing maximum and a
    // range without a dash.
    for (const char* bad : {"D|Y:PxYC:1-3", "D|Y:P1YC:a-3", "D|Y:P1YC:1-", "K|Y:P1YC:13"})
        EXPECT_FALSE(TLtcFunc::ParseCodeShot(bad, draws, set)) << bad;
}

TEST(LtcFuncRecords, CountSplits) {
    const std::string text = TLtcFunc::CountSplits(7);
    EXPECT_EQ(text.substr(0, 28), " 0- 0- 7\r\n 0- 1- 6\r\n 0- 2- 5");
    EXPECT_EQ(text.substr(text.size() - 8), " 7- 0- 0");
    size_t lines = 1;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ++lines;
    EXPECT_EQ(lines, 36u);
}

TEST(LtcFuncRecords, CoreRange) {
    struct TCoreCase {
        std::vector<int> Weights;
        // The share of the total weight to keep, in ten-thousandths: 8000 is 80 percent.
        int64_t Target;
        const char* Range;
        const char* List;
    };
    // Zero weights at the ends are trimmed first, then the ends move inward while the rest still
    // reaches the target. Of the total 100, 8000 drops 1 and 5 and keeps 80. For 5000, 2 goes as
    // well and leaves 60; dropping 4 would leave 40 and dropping 3 would leave 20. Reaching the
    // target exactly is enough: 60 of 100 for 6000.
    const TCoreCase cases[] = {
        {{0, 10, 20, 40, 20, 10, 0}, 10000, "1-5", "1,2,3,4,5"},
        {{0, 10, 20, 40, 20, 10, 0}, 8000, "2-4", "2,3,4"},
        // The high end would fall below half, and so would the low end: stop.
        {{0, 10, 20, 40, 20, 10, 0}, 5000, "3-4", "3,4"},
        // The high end cannot go, so the low end moves once more.
        {{30, 10, 60}, 6000, "2-2", "2"},
        {{10, 0, 10}, 10000, "0-2", "0,2"},
        {{0, 0, 7, 0}, 0, "2-2", "2"},
        {{}, 5000, "", ""},
        {{0, 0}, 5000, "", ""},
    };
    for (const TCoreCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Weights) + " " + std::to_string(c.Target));
        EXPECT_EQ(TCPBaseFunc::CoreRange(c.Weights, 0, c.Target), c.Range);
        // The list leaves out zero weights inside the range, which the range text cannot show:
        // "0-2" against "0,2".
        EXPECT_EQ(TCPBaseFunc::CoreRange(c.Weights, 1, c.Target), c.List);
    }
}
