#include "AdvancedTestSupport.h"

#include "core/filters/FilterFactory.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/filters/advanced/CodeEigenFilter.h"
#include "core/filters/advanced/CodeGradeFilter.h"
#include "core/filters/advanced/FreeFilter.h"
#include "core/filters/advanced/HMDPFilter.h"
#include "core/filters/advanced/ModCountFilter.h"
#include "core/filters/advanced/PosModFilter.h"
#include "core/filters/advanced/SectionFilter.h"
#include "core/filters/advanced/SubCombFilter.h"
#include "core/filters/advanced/XsxkFilter.h"

#include <typeinfo>

using namespace jdx;
using namespace jdx::test;

namespace {

class CompanionTest : public TAdvancedHome {};

TEST_F(CompanionTest, CatalogueNamesCreateTheirClasses) {
    TFilterFactory factory(Session, Classes);
    ExpectCatalogueCreates(factory, {
                                        {"定位过滤", typeid(TFreeFilter)},
                                        {"余数过滤", typeid(TModCountFilter)},
                                        {"号码区间过滤", typeid(TSectionFilter)},
                                        {"遗漏区间过滤", typeid(TMissSectionFilter)},
                                        {"定位余数过滤", typeid(TPosModFilter)},
                                        {"数字特征过滤", typeid(TCodeEigenFilter)},
                                        {"号码生克过滤", typeid(TXsxkFilter)},
                                        {"号码搭配过滤", typeid(THMDPFilter)},
                                        {"号码等级和过滤", typeid(TCodeGradeFilter)},
                                        {"差值组合过滤", typeid(TSubCombFilter)},
                                        {"和值组合过滤", typeid(TSumCombFilter)},
                                    });
}

TEST_F(CompanionTest, DifferenceAndSumPairs) {
    ExpectCounts<TSubCombFilter>({
        {"K|YYnnnnn:VAL=01", "03 04 10 15 20 25 30", 0},
        {"K|YYnnnnn:VAL=01", "03 05 10 15 20 25 30", 1},
        {"D|YYnnnnn:VAL=01", "03 04 10 15 20 25 30", 1},
        {"K|YnYnnnn:VAL=01,02", "01 02 03 15 20 25 30", 0},
        {"K|YnYnnnn:VAL=01,02", "01 02 04 15 20 25 30", 1},
        // any two selected positions, not only neighbours
        {"K|YYYnnnn:VAL=09", "01 05 10 15 20 25 30", 0},
        // every line is counted
        {"D|YYnnnnn:VAL=01\r\nD|nnnnnYY:VAL=05", "03 04 10 15 20 25 30", 2},
    });
    ExpectCounts<TSumCombFilter>({
        {"K|nnnnnYY:VAL=55,57", "01 02 03 04 05 27 30", 0},
        {"K|nnnnnYY:VAL=55,57", "01 02 03 04 05 26 30", 1},
        {"D|YYnnnnn:VAL=03", "01 02 03 04 05 26 30", 1},
    });
    // a condition of only its own window prepares and removes nothing
    TSubCombFilter filter(Session);
    filter.FCondition = "E|0-1";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_FALSE(Killed(filter, "01 02 03 04 05 06 07"));
    filter.FCondition = "";
    EXPECT_FALSE(filter.ResetAndPrepare());
    filter.FCondition = "K|YYnnnnn:VAL=01";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Values(filter, "03 04 10 15 20 25 30"), (std::vector<std::string>{"符合"}));
}

TEST_F(CompanionTest, CompanionLinesFireOnlyWithA) {
    ExpectCounts<THMDPFilter>({
        {"05|01 12:0", "02 03 04 06 07 08 09", 0},
        {"05|01 12:0", "05 12 20 21 22 23 24", 1},
        {"05|01 12:0", "05 13 20 21 22 23 24", 0},
        {"05|01 12 23:1,2", "01 05 12 23 24 25 26", 1},
        {"05|01 12 23:1,2", "01 05 12 22 24 25 26", 0},
        // an empty count list removes every ticket with A
        {"05|01 12 23:", "05 06 07 08 09 10 11", 1},
    });
    ExpectRefused<THMDPFilter>({"5|01 12:0", "05-01 12:0", "xx|01:0"});
    THMDPFilter filter(Session);
    filter.FCondition = "05|01 12:0";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Values(filter, "02 03 04 06 07 08 09"), (std::vector<std::string>{"-1"}));
    EXPECT_EQ(Values(filter, "01 05 12 13 14 15 16"), (std::vector<std::string>{"2"}));
}

TEST_F(CompanionTest, CompanionAideListsTheCountsOfSamplesWithA) {
    THMDPFilter filter(Session);
    std::vector<std::string> lines = {"05|01 12 23:0"};
    TBatFltSet set;
    set.Samples = {"01 05 13 14 15 16 17", "05 12 13 14 15 16 17", "01 05 12 23 24 25 26",
                   "01 02 12 23 24 25 26"};
    set.CoverageRate = 10000;
    EXPECT_EQ(filter.RunBatchAide(lines, set), 1);
    EXPECT_EQ(lines[0], "05|01 12 23:1,3");
}

TEST_F(CompanionTest, RelationsHoldVacuouslyWithoutA) {
    ExpectCounts<TXsxkFilter>({
        {"D|05克01", "02 03 04 06 07 08 09", 1},
        {"D|05克01", "01 05 06 07 08 09 10", 0},
        {"K|05克01", "01 05 06 07 08 09 10", 1},
        {"K|05生01 12", "02 03 04 06 07 08 09", 0},
        {"K|05生01 12", "05 12 13 14 15 16 17", 0},
        // "生" with A present and none of B: the relation fails
        {"K|05生01 12", "05 13 14 15 16 17 18", 1},
        {"D|05生01 12", "05 13 14 15 16 17 18", 0},
    });
    ExpectRefused<TXsxkFilter>({"K|05和01", "K|0", "K|ab生01"});
    TXsxkFilter filter(Session);
    filter.FCondition = "K|05生01 12";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Values(filter, "05 13 14 15 16 17 18"), (std::vector<std::string>{"不符合"}));
}

TEST_F(CompanionTest, GradeSumOfTheGivenGrades) {
    const std::string none = "0=" + TLtcResult::RangeText(1, 30) + ",1=,2=,3=,4=,5=,6=,7=,8=,9=";
    ExpectCounts<TCodeGradeFilter>({
        // every number in grade 0: the sum is 0 and every ticket fails
        {"2-48|" + none, "01 02 03 04 05 06 07", 1},
        {"2-48|0=03 04 05 06 07,1=,2=,3=01 02,4=,5=,6=,7=,8=,9=", "01 02 03 04 05 06 07", 0},
        {"7-48|0=03 04 05 06 07,1=,2=,3=01 02,4=,5=,6=,7=,8=,9=", "01 02 03 04 05 06 07", 1},
        {"2-5|0=,9=01", "01 02 03 04 05 06 07", 1},
        // further lines are ignored
        {"0-9|0=,9=01\r\nrubbish", "01 02 03 04 05 06 07", 0},
    });
    ExpectRefused<TCodeGradeFilter>({"|0=01", "2-48", "a-48|0=01", "2-48|"});
    TCodeGradeFilter filter(Session);
    filter.FCondition = "2-48|0=,3=01 02";
    ASSERT_TRUE(filter.ResetAndPrepare());
    TDebugResult result;
    filter.Debug("01 02 03 04 05 06 07", false, result);
    ASSERT_EQ(result.Items.size(), 0u);
    filter.Debug("01 02 03 04 05 06 07", true, result);
    ASSERT_EQ(result.Items.size(), 1u);
    EXPECT_EQ(result.Items[0].Cond, "2-48|0=,3=01 02");
    EXPECT_EQ(result.Items[0].Value, "6");
}

TEST_F(CompanionTest, FeaturePatternsCoverTheirPositions) {
    // A pattern has one character per position and * accepts anything. For odd/even 1 means odd,
    // so 01 03 matches 11*****. For the 012 feature the character is the remainder by 3: 03 gives
    // 0 and passes, 04 gives 1 and makes the K line fire.
    ExpectCounts<TCodeEigenFilter>({
        {"D|数字奇偶特征:11*****", "01 03 04 06 08 10 12", 1},
        {"D|数字奇偶特征:11*****", "01 02 03 06 08 10 12", 0},
        // a short pattern constrains only the positions it covers
        {"K|数字012路特征:0", "03 04 05 07 08 10 11", 0},
        {"K|数字012路特征:0", "04 05 06 07 08 10 11", 1},
        {"K|尾数大小特征:******1", "01 02 03 04 05 06 19", 0},
        {"K|数字大小特征:*******", "01 02 03 04 05 06 07", 0},
        // every line is counted
        {"D|数字奇偶特征:1******\r\nD|尾数质合:1******", "01 02 03 04 05 06 07", 2},
    });
    ExpectRefused<TCodeEigenFilter>({"K|数字特征:1", "K|数字奇偶特征1", "K|尾数奇偶特征:1"});
}

} // namespace
