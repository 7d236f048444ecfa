// Number classes, digit features, the attribute catalogue with its masked rules, and the grids.
#include "core/lottery/LotteryDef.h"
#include "core/tickets/LtcFunc.h"

#include <gtest/gtest.h>

using namespace jdx;

namespace {

// The rule of 7 numbers from 1..codeMax.
TLotBaseRule RuleUpTo(int codeMax) {
    TLotBaseRule rule;
    rule.CodeMin = 1;
    rule.CodeMax = codeMax;
    rule.CodeCount = 7;
    return rule;
}

// Sorted ascending, as runs and neighbour differences are taken between adjacent positions.
const TByteArrayChip Example{1, 2, 3, 5, 8, 13, 21};

struct TAttrCase {
    // Empty for code 62, which has a value but no name in the catalogue.
    const char* Name;
    int Code;
    int Value;
};

} // namespace

TEST(LtcFunc, AttributesOfTheExampleTicket) {
    const TLotBaseRule rule = RuleUpTo(30);
    const TAttrCase cases[] = {
        {"奇号个数", 1, 5},      {"偶号个数", 2, 2},
        {"质号个数", 3, 5},      {"大号个数", 4, 1},
        {"小号个数", 5, 6},      {"大奇号个数", 6, 1},
        {"小奇号个数", 7, 4},    {"大偶号个数", 8, 0},
        {"小偶号个数", 9, 2},    {"尾数0路个数", 10, 2},
        {"尾数1路个数", 11, 2},  {"尾数2路个数", 12, 3},
        {"号码和值", 21, 53},    {"奇号和值", 22, 43},
        {"偶号和值", 23, 10},    {"质号和值", 24, 24},
        {"小号和值", 25, 32},    {"大号和值", 26, 21},
        {"尾数和值", 27, 23},    {"尾号位积和", 28, 99},
        {"邻号间距和", 29, 20},  {"和值尾数", 30, 3},
        {"大尾和值", 31, 13},    {"质尾和值", 32, 15},
        {"最大升序连号", 41, 3}, {"最大奇号连续", 42, 2},
        {"最大偶号连续", 43, 1}, {"最大质号连续", 44, 4},
        {"连号个数", 45, 2},     {"连号组数", 46, 1},
        {"最大邻号间距", 61, 8}, {"", 62, 20},
        {"AC值", 63, 10},        {"最大号码", 64, 21},
        {"最小号码", 65, 1},     {"极号间距", 66, 20},
        {"尾数组数", 67, 5},     {"号码散度", 71, 8},
    };
    for (const TAttrCase& c : cases) {
        SCOPED_TRACE(c.Code);
        if (*c.Name) {
            EXPECT_EQ(TLtcFunc::AttributeCode(c.Name), c.Code);
        }
        EXPECT_EQ(TLtcFunc::AttributeValue(rule, c.Code, Example), c.Value);
        // Every position selected gives the unmasked value.
        EXPECT_EQ(TLtcFunc::AttributeValueMasked(rule, c.Code, Example, "YYYYYYY"), c.Value);
    }
}

TEST(LtcFunc, AttributeEdgeTickets) {
    const TLotBaseRule rule = RuleUpTo(30);
    EXPECT_EQ(TLtcFunc::AttributeValue(rule, 63, {1, 2, 3, 4, 5, 6, 7}), 0);
    EXPECT_EQ(TLtcFunc::AttributeValue(rule, 41, {1, 2, 3, 4, 5, 6, 7}), 7);
    EXPECT_EQ(TLtcFunc::AttributeValue(rule, 46, {1, 2, 3, 4, 5, 6, 7}), 1);
    EXPECT_EQ(TLtcFunc::AttributeValue(rule, 67, {1, 11, 21, 31}), 1);
    // No consecutive numbers: the longest run is still 1; runs reaching the end count.
    EXPECT_EQ(TLtcFunc::AttributeValue(rule, 41, {1, 3, 5, 7, 9, 11, 13}), 1);
    EXPECT_EQ(TLtcFunc::AttributeValue(rule, 46, {1, 2, 5, 7, 8, 20, 21}), 3);
    EXPECT_EQ(TLtcFunc::AttributeValue(rule, 45, {1, 2, 5, 7, 8, 20, 21}), 3);
    // Codes that are filter kinds or unknown compute nothing.
    EXPECT_EQ(TLtcFunc::AttributeValue(rule, 501, Example), 0);
    EXPECT_EQ(TLtcFunc::AttributeValue(rule, 99, Example), 0);
}

TEST(LtcFunc, MaskedRules) {
    const TLotBaseRule rule = RuleUpTo(30);
    struct TMaskCase {
        const char* Mask;
        int Code;
        int Value;
    };
    // Example ticket 01 02 03 05 08 13 21.
    const TMaskCase cases[] = {
        // Counts and sums over the selected positions; the position factor stays the ticket's.
        {"YnYnYnY", 1, 3},
        {"YnYnYnY", 21, 33},
        {"YnYnYnY", 28, 57},
        {"nnnnnnY", 28, 7},
        {"YnYnYnY", 30, 3},
        // The previous selected number is the neighbour.
        {"YnYnYnY", 29, 20},
        {"YnYnYnY", 62, 20},
        {"YnYYYYY", 41, 1},
        {"YnYYYYY", 45, 0},
        {"YnYYYYY", 46, 0},
        {"nYYYnnn", 41, 2},
        {"YnYnYnY", 42, 2},
        {"nYnnYnn", 43, 2},
        {"YYYYnnY", 44, 4},
        {"YYYYnYn", 44, 5},
        // Largest neighbour difference and AC value ignore the mask.
        {"YYnnnnn", 61, 8},
        {"", 63, 10},
        {"nYnYnYn", 64, 13},
        {"nYnYnYn", 65, 2},
        {"nYnYnYn", 66, 11},
        {"nYnYnYn", 67, 3},
        {"YnYnYnY", 71, 13},
        // Nothing selected.
        {"", 64, 0},
        {"", 65, 60},
        {"", 66, -60},
        {"nnnnnnn", 1, 0},
        {"", 71, 0},
        {"nnnYnnn", 71, 1000},
        // Only "Y" selects; a short mask leaves the rest out.
        {"yYy", 21, 2},
        {"YY", 21, 3},
    };
    for (const TMaskCase& c : cases) {
        SCOPED_TRACE(std::string(c.Mask) + " code " + std::to_string(c.Code));
        EXPECT_EQ(TLtcFunc::AttributeValueMasked(rule, c.Code, Example, c.Mask), c.Value);
    }
}

TEST(LtcFunc, Catalogue) {
    EXPECT_EQ(TLtcFunc::AttributeCode("邻号间距和"), 29);
    // Several names may lead to one code: this one and the name returned for 572 below differ.
    EXPECT_EQ(TLtcFunc::AttributeCode("江恩螺旋热码选号"), 572);
    EXPECT_EQ(TLtcFunc::AttributeCode("号码偏度"), 601);
    EXPECT_EQ(TLtcFunc::AttributeCode("间距个数过滤"), 606);
    // An unknown name gives -1, which cannot be mistaken for a code.
    EXPECT_EQ(TLtcFunc::AttributeCode("不存在"), -1);
    EXPECT_EQ(TLtcFunc::AttributeCode(""), -1);
    // Looking up by code returns one fixed name, so going from name to code and back need not
    // return the name put in.
    EXPECT_EQ(TLtcFunc::AttributeName(572), "江恩螺旋过滤");
    EXPECT_EQ(TLtcFunc::AttributeName(62), "");
    // Adding or removing a catalogue entry has to change this count too.
    EXPECT_EQ(TLtcFunc::Attributes().size(), 56u);
}

TEST(LtcFunc, NumberClasses) {
    const TLotBaseRule rule = RuleUpTo(30);
    EXPECT_TRUE(TLtcFunc::NumberIs(rule, 1, TLtcFunc::Prime));
    EXPECT_TRUE(TLtcFunc::NumberIs(rule, 59, TLtcFunc::Prime));
    EXPECT_FALSE(TLtcFunc::NumberIs(rule, 57, TLtcFunc::Prime));
    EXPECT_FALSE(TLtcFunc::NumberIs(rule, 9, TLtcFunc::Prime));
    EXPECT_TRUE(TLtcFunc::NumberIs(rule, 16, TLtcFunc::BigEven));
    EXPECT_TRUE(TLtcFunc::NumberIs(rule, 15, TLtcFunc::SmallOdd));
    EXPECT_TRUE(TLtcFunc::NumberIs(rule, 30, TLtcFunc::TailRoute0));
    EXPECT_TRUE(TLtcFunc::NumberIs(rule, 27, TLtcFunc::TailRoute1));
    EXPECT_TRUE(TLtcFunc::NumberIs(rule, 18, TLtcFunc::TailRoute2));
    EXPECT_FALSE(TLtcFunc::NumberIs(rule, 18, TLtcFunc::ClassCount));
}

TEST(LtcFunc, BigSmallFollowsTheLotteryInUse) {
    {
        const TLotBaseRule rule = RuleUpTo(35); // pivot 18
        EXPECT_FALSE(TLtcFunc::NumberIs(rule, 17, TLtcFunc::Big));
        EXPECT_EQ(TLtcFunc::AttributeValue(rule, 4, {1, 16, 17, 18, 19, 20, 21}), 4);
        EXPECT_EQ(TLtcFunc::DigitFeature(rule, 17, 1), "0");
    }
    const TLotBaseRule rule = RuleUpTo(30); // pivot 16
    EXPECT_TRUE(TLtcFunc::NumberIs(rule, 17, TLtcFunc::Big));
    EXPECT_EQ(TLtcFunc::AttributeValue(rule, 4, {1, 16, 17, 18, 19, 20, 21}), 6);
}

TEST(LtcFunc, DigitFeatures) {
    const TLotBaseRule rule = RuleUpTo(30);
    // Feature texts of kinds 0..9 for each number; kind 7 has none.
    struct TFeatureCase {
        int N;
        const char* Kinds; // one character per kind, "-" for no feature
    };
    const TFeatureCase cases[] = {
        {13, "1011001-11"}, {27, "1100111-12"}, {30, "0100000-10"},
        {16, "0101100-11"}, {1, "1011011-00"},
    };
    for (const TFeatureCase& c : cases)
        for (int kind = 0; kind <= 9; ++kind) {
            SCOPED_TRACE(std::to_string(c.N) + " kind " + std::to_string(kind));
            const char want = c.Kinds[kind];
            EXPECT_EQ(TLtcFunc::DigitFeature(rule, c.N, kind),
                      want == '-' ? "" : std::string(1, want));
        }
    EXPECT_EQ(TLtcFunc::FeatureString(rule, Example, 0), "1011011");
    EXPECT_EQ(TLtcFunc::FeatureString(rule, Example, 3), "1202210");
    EXPECT_EQ(TLtcFunc::FeatureString(rule, Example, 7), "");
}

TEST(LtcFunc, FeatureMatches) {
    const TLotBaseRule rule = RuleUpTo(30);
    EXPECT_TRUE(TLtcFunc::FeatureMatches(rule, Example, "1*1*", 0));
    EXPECT_FALSE(TLtcFunc::FeatureMatches(rule, Example, "11**", 0));
    EXPECT_TRUE(TLtcFunc::FeatureMatches(rule, Example, "1011011*", 0));
    EXPECT_FALSE(TLtcFunc::FeatureMatches(rule, Example, "10110111", 0));
    EXPECT_TRUE(TLtcFunc::FeatureMatches(rule, Example, "", 0));
    EXPECT_TRUE(TLtcFunc::FeatureMatches(rule, Example, "*******", 7));
    EXPECT_FALSE(TLtcFunc::FeatureMatches(rule, Example, "0", 7));
}

TEST(LtcFuncGrid, GridSide) {
    for (auto [codeMax, side] : {std::pair{30, 6}, {25, 5}, {26, 6}, {36, 6}, {37, 7}, {60, 8}}) {
        const TLotBaseRule rule = RuleUpTo(codeMax);
        EXPECT_EQ(TLtcFunc::GridSide(rule), side) << codeMax;
    }
}

TEST(LtcFuncGrid, RowColumnGrid) {
    const TLotBaseRule rule = RuleUpTo(30);
    const TNumberGrid grid = TLtcFunc::RowColumnGrid(rule);
    ASSERT_EQ(grid.Side(), 6);
    EXPECT_EQ(grid.At(0, 0), 1);
    EXPECT_EQ(grid.At(4, 5), 30);
    EXPECT_EQ(grid.At(5, 0), 0);
    int row = -1;
    int col = -1;
    ASSERT_TRUE(TLtcFunc::FindInGrid(13, grid, row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 0);
    EXPECT_FALSE(TLtcFunc::FindInGrid(31, grid, row, col));
    EXPECT_FALSE(TLtcFunc::FindInGrid(0, grid, row, col));
}

TEST(LtcFuncGrid, SpiralWindow) {
    struct TSpiralCase {
        int CodeMax;
        std::vector<std::vector<int>> Rows;
    };
    const TSpiralCase cases[] = {
        {30,
         {{0, 0, 0, 0, 0, 0},
          {30, 13, 14, 15, 16, 17},
          {29, 12, 3, 4, 5, 18},
          {28, 11, 2, 1, 6, 19},
          {27, 10, 9, 8, 7, 20},
          {26, 25, 24, 23, 22, 21}}},
        {25,
         {{13, 14, 15, 16, 17},
          {12, 3, 4, 5, 18},
          {11, 2, 1, 6, 19},
          {10, 9, 8, 7, 20},
          {25, 24, 23, 22, 21}}},
    };
    for (const TSpiralCase& c : cases) {
        const TLotBaseRule rule = RuleUpTo(c.CodeMax);
        const TNumberGrid grid = TLtcFunc::SpiralGrid(rule);
        ASSERT_EQ(grid.Side(), static_cast<int>(c.Rows.size()));
        for (int r = 0; r < grid.Side(); ++r)
            for (int col = 0; col < grid.Side(); ++col)
                EXPECT_EQ(grid.At(r, col), c.Rows[r][col]) << c.CodeMax << " " << r << "," << col;
    }
    const TLotBaseRule rule = RuleUpTo(60);
    const TNumberGrid full = TLtcFunc::SpiralGrid(rule);
    EXPECT_EQ(full.At(0, 0), 57);
    EXPECT_EQ(full.At(0, 3), 60);
    EXPECT_EQ(full.At(0, 4), 0);
    EXPECT_EQ(full.At(7, 7), 43);
}

TEST(LtcFuncGrid, SpiralLinesOfTheExampleTicket) {
    const TLotBaseRule rule = RuleUpTo(30);
    const TNumberGrid grid = TLtcFunc::SpiralGrid(rule);
    const TLineCounts counts = TLtcFunc::LineCounts(Example, grid);
    EXPECT_EQ(counts.Rows, (std::array<int, 10>{0, 0, 1, 2, 2, 1, 1, 0, 0, 0}));
    EXPECT_EQ(counts.Cols, (std::array<int, 10>{0, 0, 1, 2, 2, 1, 1, 0, 0, 0}));
    EXPECT_EQ(TLtcFunc::CrowdedLines(counts), "R3C3R4C4");
    EXPECT_EQ(TLtcFunc::HotNumbers(rule, grid, counts),
              "01 02 03 04 05 06 08 09 11 12 14 15 18 19 23 24 28 29");
    // Row 3 holds 03 and 05, column 3 holds 02 and 03.
    EXPECT_EQ(TLtcFunc::LineHits(Example, "R3C3", grid), 3);
    EXPECT_EQ(TLtcFunc::LineHits(Example, "R1", grid), 0);
    EXPECT_EQ(TLtcFunc::CrowdedLines(TLtcFunc::LineCounts({1, 20}, grid)), "");
    EXPECT_EQ(TLtcFunc::SpiralPick(rule, Example), TLtcFunc::HotNumbers(rule, grid, counts));
    EXPECT_EQ(TLtcFunc::SpiralPick(rule, {1, 20}), "");
}

TEST(LtcFuncGrid, EmptyLines) {
    const TLotBaseRule rule = RuleUpTo(30);
    const TByteArrayChip low{1, 2, 3, 4, 5, 6, 7};
    const TNumberGrid spiral = TLtcFunc::SpiralGrid(rule);
    const TNumberGrid rows = TLtcFunc::RowColumnGrid(rule);
    // The spiral's top row lies beyond 30 and counts as filled.
    EXPECT_EQ(TLtcFunc::EmptyGridRows(low, spiral), 2);
    EXPECT_EQ(TLtcFunc::EmptyGridColumns(low, spiral), 3);
    // The row-by-row grid's sixth row is empty of numbers and counts as filled.
    EXPECT_EQ(TLtcFunc::EmptyGridRows(low, rows), 3);
    EXPECT_EQ(TLtcFunc::EmptyGridColumns(low, rows), 0);
    // By width: 36 - 6 = 30, so only five rows are counted.
    EXPECT_EQ(TLtcFunc::EmptyRowsByWidth(rule, low, 6), 3);
    EXPECT_EQ(TLtcFunc::EmptyColumnsByWidth(low, 6), 0);
    EXPECT_EQ(TLtcFunc::EmptyColumnsByWidth({1, 7, 13, 19, 25}, 6), 5);
    EXPECT_EQ(TLtcFunc::EmptyRowsByWidth(rule, {1, 7, 13, 19, 25}, 6), 0);
    EXPECT_EQ(TLtcFunc::EmptyRowsByWidth(rule, low, 0), 0);
}

TEST(LtcFuncGrid, LineHitsByWidth) {
    const TLotBaseRule rule = RuleUpTo(30);
    // 13 lies in row 3, column 1; 01 in column 1.
    EXPECT_EQ(TLtcFunc::LineHitsByWidth(Example, "R3C1", 6), 2);
    EXPECT_EQ(TLtcFunc::LineHitsByWidth(Example, "R1", 6), 4);
    EXPECT_EQ(TLtcFunc::LineHitsByWidth(Example, "C2C3", 6), 4);
    EXPECT_EQ(TLtcFunc::LineHitsByWidth(Example, "", 6), 0);
}
