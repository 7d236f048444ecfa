#include "AdvancedTestSupport.h"

#include "core/filters/advanced/FreeFilter.h"
#include "core/filters/advanced/ModCountFilter.h"
#include "core/filters/advanced/PosModFilter.h"
#include "core/filters/advanced/SectionFilter.h"
#include "core/lottery/dmLotteryStat.h"

using namespace jdx;
using namespace jdx::test;

namespace {

class PositionTest : public TAdvancedHome {};

TEST_F(PositionTest, FreePatternsMatchPositionByPosition) {
    ExpectCounts<TFreeFilter>({
        {"K|0* 1* ** ** ** ** 3*", "01 12 15 18 20 22 30", 0},
        {"K|0* 1* ** ** ** ** 3*", "01 09 15 18 20 22 30", 1},
        {"K|0* 1* ** ** ** ** 3*", "10 12 15 18 20 22 30", 1},
        {"D|*5 ** ** ** ** ** **", "05 12 15 18 20 22 30", 1},
        {"D|*5 ** ** ** ** ** **", "04 12 15 18 20 22 30", 0},
        // the all-star pattern matches everything: a delete line removes every ticket
        {"D|** ** ** ** ** ** **", "01 02 03 04 05 06 07", 1},
        {"K|** ** ** ** ** ** **", "24 25 26 27 28 29 30", 0},
        // a pattern longer than the ticket fails where it is not "*"
        {"K|** ** ** ** ** ** ** 0*", "01 02 03 04 05 06 07", 1},
        {"K|** ** ** ** ** ** ** **", "01 02 03 04 05 06 07", 1},
        {"K|** ** ** ** ** ** **", "01 02 03 04 05 06 07", 0},
        // counting stops at the first firing line without an own window
        {"D|** ** ** ** ** ** **\r\nD|0* ** ** ** ** ** **", "01 02 03 04 05 06 07", 1},
        {"E|0-7\r\nD|** ** ** ** ** ** **\r\nD|0* ** ** ** ** ** **", "01 02 03 04 05 06 07", 2},
    });
}

TEST_F(PositionTest, FreeCompiledPatternAgreesWithTheTextRule) {
    const char* patterns[] = {"0* 1* ** ** ** ** 3*", "*1 *2 ** 1* ** ** **", "** 0*",
                              "1* 1* 1* 1* 1* 1* 1* 1*", "**x**"};
    const char* tickets[] = {"01 12 15 18 20 22 30", "01 02 13 14 15 16 17", "11 12 13 14 15 16 17",
                             "03 08 12 14 21 27 30"};
    for (const char* pattern : patterns)
        for (const char* ticket : tickets)
            EXPECT_EQ(TFreeFilter::Matches(TFreeFilter::Compile(pattern),
                                           TLtcResult::TextToNumbers(ticket)),
                      TFreeFilter::PatternMatches(pattern, ticket))
                << pattern << " / " << ticket;
    TFreeFilter filter(Session);
    filter.FCondition = "K|0* ** ** ** ** ** **";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Values(filter, "01 02 03 04 05 06 07"), (std::vector<std::string>{"符合"}));
    EXPECT_EQ(Values(filter, "11 12 13 14 15 16 17"), (std::vector<std::string>{"不符合"}));
}

TEST_F(PositionTest, PositionRemaindersCountEveryLine) {
    ExpectCounts<TPosModFilter>({
        // multiples of 3 position by position: 03 06 09 are three of them
        {"K|3/0,0,0,0,0,0,0:3,4", "03 06 09 10 11 13 14", 0},
        {"K|3/0,0,0,0,0,0,0:3,4", "03 06 09 12 15 16 17", 1},
        {"D|3/0,1,2,0,1,2,0:7", "03 04 05 06 07 08 09", 1},
        {"D|3/0,1,2,0,1,2,0:7", "03 04 05 06 07 08 10", 0},
        // an empty group counts nothing at its position
        {"K|10/,,,,,,5:1", "01 02 03 04 05 06 25", 0},
        // no early stop: both lines fire
        {"D|3/0,0,0,0,0,0,0:0\r\nD|3/1,1,1,1,1,1,1:0", "02 05 08 11 14 17 20", 2},
    });
    ExpectRefused<TPosModFilter>({"K|3-0,0,0,0,0,0,0:1", "K|333/0,0,0,0,0,0,0:1", "K|3/0:1",
                                  "K|x/0,0,0,0,0,0,0:1", "K|3/0,0,0,0,0,0,0"});
}

TEST_F(PositionTest, RemainderCountsKeepListedCounts) {
    ExpectCounts<TModCountFilter>({
        {"3/0:2,3", "03 06 10 11 13 14 16", 0},
        {"3/0:2,3", "03 06 09 12 13 14 16", 1},
        {"3/0:2,3", "01 02 04 05 07 08 10", 1},
        {"5/1,4:0", "02 03 05 07 08 10 12", 0},
        {"5/1,4:0", "01 03 05 07 08 10 12", 1},
        {"E|0-5\r\n3/0:0\r\n3/1:0", "03 04 05 06 07 08 10", 2},
    });
    ExpectRefused<TModCountFilter>({"/0:1", "a/0:1", "3/x:1", "3/0"});
}

TEST_F(PositionTest, SectionsReadFixedPlaces) {
    ExpectCounts<TSectionFilter>({
        {"D|YYYYYYY:01-10:3-7", "01 05 10 11 20 25 30", 1},
        {"D|YYYYYYY:01-10:3-7", "01 05 11 12 20 25 30", 0},
        {"K|YYnnnnn:01-10:2-2", "01 05 06 12 20 25 30", 0},
        {"K|nnYnnnn:01-10:1-1", "01 05 06 12 20 25 30", 0},
        {"K|nnnYnnn:01-10:1-1", "01 05 06 12 20 25 30", 1},
    });
    // a two-digit count maximum does not fit the fixed places
    TSectionFilter filter(Session);
    filter.FCondition = "K|YYYYYYY:01-10:0-10";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(filter.FSets[0].Max, 1);
    ExpectRefused<TSectionFilter>({"K|YYYYYYY:1-10:3-7", "K|YYYYYYY", "K|YYYYYYY:01-10:a-7"});
}

TEST_F(PositionTest, SectionBatchAideGivesTheSampleRange) {
    TSectionFilter filter(Session);
    std::vector<std::string> lines = {"K|YYYYYYY:01-10:0-7"};
    TBatFltSet set;
    set.Samples = {"01 02 11 12 13 14 15", "01 12 13 14 15 16 17", "01 02 03 14 15 16 17"};
    set.CoverageRate = 10000;
    EXPECT_EQ(filter.RunBatchAide(lines, set), 1);
    EXPECT_EQ(lines[0], "K|YYYYYYY:01-10:1-3");
}

TEST_F(PositionTest, RemainderAidesListTheCountsThatOccur) {
    TBatFltSet set;
    set.Samples = {"03 04 05 07 08 10 11", "03 06 07 08 10 11 13", "03 06 09 12 13 14 16"};
    set.CoverageRate = 10000;
    TModCountFilter mod(Session);
    std::vector<std::string> lines = {"3/0:0"};
    EXPECT_EQ(mod.RunBatchAide(lines, set), 1);
    EXPECT_EQ(lines[0], "3/0:1,2,4");
    TPosModFilter posMod(Session);
    lines = {"K|3/0,0,0,0,0,0,0:0"};
    EXPECT_EQ(posMod.RunBatchAide(lines, set), 1);
    EXPECT_EQ(lines[0], "K|3/0,0,0,0,0,0,0:1,2,4");
}

// Lines parsed, the miss table given by the test.
struct TGivenMissFilter : TMissSectionFilter {
    using TMissSectionFilter::TMissSectionFilter;
    bool FillSections() override { return true; }
};

TEST_F(PositionTest, MissSectionsUseTheWholeMissValue) {
    TGivenMissFilter filter(Session);
    filter.FCondition = "K|YYYYYYY:0-8:2-5\r\nD|YYYYYYY:300-300:1-1";
    ASSERT_TRUE(filter.ResetAndPrepare());
    std::array<int32_t, 60> miss{};
    miss.fill(20);
    miss[0] = 0;   // 01
    miss[1] = 8;   // 02
    miss[2] = 300; // 03: its low byte would be 44
    miss[3] = 44;  // 04
    ASSERT_TRUE(filter.UseMissTable(miss));
    EXPECT_EQ(Count(filter, "01 02 05 06 07 08 09"), 0);
    EXPECT_EQ(Count(filter, "01 05 06 07 08 09 10"), 1);
    EXPECT_EQ(Count(filter, "01 02 03 06 07 08 09"), 1);
    EXPECT_EQ(Values(filter, "01 02 03 06 07 08 09"), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(Values(filter, "01 02 04 06 07 08 09"), (std::vector<std::string>{"2", "0"}));
    // an implausible table is refused
    miss[5] = 1001;
    EXPECT_FALSE(filter.UseMissTable(miss));
    miss.fill(0);
    EXPECT_FALSE(filter.UseMissTable(miss));
}

TEST_F(PositionTest, MissSectionPreparesFromTheHistory) {
    UseHistory({"01 02 03 04 05 06 07", "08 09 10 11 12 13 14", "15 16 17 18 19 20 21",
                "22 23 24 25 26 27 28", "01 29 30 02 03 04 05"});
    TMissSectionFilter filter(Session);
    filter.FCondition = "K|YYYYYYY:0-0:7-7";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Count(filter, "01 02 03 04 05 29 30"), 0);
    EXPECT_EQ(Count(filter, "01 02 03 04 05 29 28"), 1);
}

TEST_F(PositionTest, MissSectionWithoutHistoryWarnsAndRefuses) {
    UseHistory({});
    TMissSectionFilter filter(Session);
    filter.FCondition = "K|YYYYYYY:0-8:2-5";
    EXPECT_FALSE(filter.ResetAndPrepare());
    EXPECT_EQ(Prompt.LastText(),
              "对不起，历史开奖号码不完整，遗漏区间过滤出错！\r\n提示：您可以通过[在线"
              "升级]获取最新的开奖结果，或者在数据维护中录入最新的开奖结果！");
    EXPECT_EQ(Count(filter, "01 02 03 04 05 06 07"), 0);
}

} // namespace
