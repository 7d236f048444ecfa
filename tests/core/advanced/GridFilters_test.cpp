#include "AdvancedTestSupport.h"

#include "core/filters/advanced/RangeFilter.h"
#include "core/filters/advanced/ScrewFilter.h"

#include <random>

using namespace jdx;
using namespace jdx::test;

namespace {

class GridFilterTest : public TAdvancedHome {
protected:
    // Reads only the first item, so with several lines it gives the value of the first one.
    // Passing true keeps lines that do not fire in the list; -1 stands for an empty list.
    static int Value(TFilter& filter, const std::string& ticket) {
        TDebugResult result;
        filter.Debug(ticket, true, result);
        return result.Items.empty() ? -1 : std::stoi(result.Items[0].Value);
    }
};

TEST_F(GridFilterTest, RowColumnLines) {
    TRangeFilter filter(Session);
    filter.FCondition = "R3C1:0-0";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(filter.FSide, 6);
    const struct {
        const char* Ticket;
        int Value;
    } cases[] = {
        {"13 20 22 23 24 28 30", 1}, // 13: row 3 and column 1, counted once
        {"02 03 04 05 06 08 09", 0},
        {"01 07 14 20 22 23 24", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value(filter, c.Ticket), c.Value) << c.Ticket;
        EXPECT_EQ(Count(filter, c.Ticket), c.Value > 0) << c.Ticket;
    }

    // Every row touched (the 30 numbers fill five rows of six): no empty row.
    filter.FCondition = "R0:0-0\r\nC0:0-0";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Count(filter, "01 07 13 19 25 26 27"), 1); // columns 3..6 of row 5 only
    EXPECT_EQ(Value(filter, "01 07 13 19 25 26 27"), 0);
    EXPECT_EQ(Value(filter, "01 02 03 04 05 06 07"), 3);
    filter.FCondition = "E|0-2\r\nR0:0-0\r\nC0:0-0";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Count(filter, "01 02 03 04 05 07 08"), 2); // rows 3..5 and column 6 empty
    EXPECT_EQ(Count(filter, "01 08 15 22 29 30 12"), 0);
}

TEST_F(GridFilterTest, PrepareRejectsLinesWithoutCodesOrRange) {
    ExpectRefused<TScrewFilter>({":1-2", "R1", "R1:1", "R1:a-2", "R1:1-b", "E|0-1"});
}

// The prepared number sets answer what the grid functions of the attributes answer.
TEST_F(GridFilterTest, PreparedTablesAgreeWithTheGridFunctions) {
    const char* codes[] = {"R1", "C6", "R2R5C3", "R1R2R3R4R5R6", "C1C2", "R6C6"};
    TRangeFilter range(Session);
    TScrewFilter screw(Session);
    std::string condition;
    for (const char* code : codes)
        condition += std::string(code) + ":0-0\r\n";
    condition += "R0:0-0\r\nC0:0-0";
    range.FCondition = condition;
    screw.FCondition = condition;
    ASSERT_TRUE(range.ResetAndPrepare());
    ASSERT_TRUE(screw.ResetAndPrepare());
    const TNumberGrid grid = TLtcFunc::SpiralGrid(Session.CurrentLottery().RuleA);
    std::mt19937 random(5);
    std::vector<int> pool(30);
    for (int i = 0; i < 30; ++i)
        pool[static_cast<size_t>(i)] = i + 1;
    for (int round = 0; round < 300; ++round) {
        std::shuffle(pool.begin(), pool.end(), random);
        TByteArrayChip numbers;
        std::vector<int> pick(pool.begin(), pool.begin() + 7);
        std::sort(pick.begin(), pick.end());
        for (int n : pick)
            numbers.push_back(static_cast<uint8_t>(n));
        const std::string ticket = TLtcResult::NumbersToText(numbers);
        TDebugResult byRows;
        TDebugResult bySpiral;
        range.Debug(ticket, true, byRows);
        screw.Debug(ticket, true, bySpiral);
        ASSERT_EQ(byRows.Items.size(), std::size(codes) + 2);
        for (size_t i = 0; i < std::size(codes); ++i) {
            EXPECT_EQ(byRows.Items[i].Value,
                      std::to_string(TLtcFunc::LineHitsByWidth(numbers, codes[i], 6)))
                << ticket << " " << codes[i];
            EXPECT_EQ(bySpiral.Items[i].Value,
                      std::to_string(TLtcFunc::LineHits(numbers, codes[i], grid)))
                << ticket << " " << codes[i];
        }
        const size_t r0 = std::size(codes);
        EXPECT_EQ(byRows.Items[r0].Value, std::to_string(TLtcFunc::EmptyRowsByWidth(
                                              Session.CurrentLottery().RuleA, numbers, 6)));
        EXPECT_EQ(byRows.Items[r0 + 1].Value,
                  std::to_string(TLtcFunc::EmptyColumnsByWidth(numbers, 6)));
        EXPECT_EQ(bySpiral.Items[r0].Value, std::to_string(TLtcFunc::EmptyGridRows(numbers, grid)));
        EXPECT_EQ(bySpiral.Items[r0 + 1].Value,
                  std::to_string(TLtcFunc::EmptyGridColumns(numbers, grid)));
    }
}

TEST_F(GridFilterTest, AideWritesTheRangeAfterTheColon) {
    TScrewFilter filter(Session);
    TBatFltSet set;
    set.CoverageRate = 10000;
    // The centre of the spiral is 1; 2..9 ring it.
    set.Samples = {"01 02 03 04 05 06 07", "01 10 11 12 13 14 15", "16 17 18 19 20 21 22"};
    std::vector<std::string> lines = {"R0:0-0"};
    EXPECT_EQ(filter.BatchAide(lines, set), 1);
    const TNumberGrid grid = TLtcFunc::SpiralGrid(Session.CurrentLottery().RuleA);
    int low = 99;
    int high = 0;
    for (const std::string& sample : set.Samples) {
        const int v = TLtcFunc::EmptyGridRows(TLtcResult::TextToNumbers(sample), grid);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(lines[0], "R0:" + std::to_string(low) + "-" + std::to_string(high));
}

} // namespace
