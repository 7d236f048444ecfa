// Default filter ranges fit the game: the attribute ranges come from the game's own tickets.
#include "core/ServedLottery.h"
#include "core/filters/ReachableValues.h"

#include <gtest/gtest.h>

namespace {

using namespace jdx;

TEST(TReachableValues, ExtremesOfTheServedGame) {
    const TReachableValues values(jdx::testing::ServedLottery().RuleA, 7);
    struct TCase {
        const char* Attribute;
        int Min, Max;
    };
    // Sums of the seven lowest and highest numbers, a block of seven and the two ends, a
    // ticket of one number and six consecutive ones, primes counting 1, three numbers per tail.
    const TCase cases[] = {
        {"号码和值", 28, 189},   {"最大号码", 7, 30}, {"最小号码", 1, 24}, {"极号间距", 6, 29},
        {"最大邻号间距", 1, 24}, {"奇号个数", 0, 7},  {"大号个数", 0, 7},  {"质号个数", 0, 7},
        {"最大升序连号", 1, 7},  {"连号个数", 0, 6},  {"尾数组数", 3, 7},  {"AC值", 0, 15},
    };
    for (const TCase& c : cases) {
        const auto range = values.Of(c.Attribute);
        ASSERT_TRUE(range) << c.Attribute;
        EXPECT_EQ(range->Min, c.Min) << c.Attribute;
        EXPECT_EQ(range->Max, c.Max) << c.Attribute;
    }
    EXPECT_FALSE(values.Of("号码遗漏总值")); // needs the history
    EXPECT_FALSE(values.Of("没有这个属性"));
}

TEST(TReachableValues, FitKeepsWhatTicketsReach) {
    EXPECT_EQ(TReachableValues::Fit({28, 36}, {7, 30}).Max, 30);
    EXPECT_EQ(TReachableValues::Fit({28, 36}, {7, 30}).Min, 28);
    EXPECT_EQ(TReachableValues::Fit({18, 180}, {28, 196}).Min, 28);
    // Nothing of the wanted range is reachable: the whole reachable range.
    const TValueRange none = TReachableValues::Fit({28, 36}, {5, 15});
    EXPECT_EQ(none.Min, 5);
    EXPECT_EQ(none.Max, 15);
}

TEST(TReachableValues, AGameSmallerThanATicketReachesNothing) {
    TLotBaseRule rule;
    rule.CodeMin = 1;
    rule.CodeMax = 5;
    EXPECT_FALSE(TReachableValues(rule, 7).Of("号码和值"));
}

} // namespace
