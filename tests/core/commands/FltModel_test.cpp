/*
 * Checks how TFltModel::Items turns the text of a filter model into rows, one for each line of the
 * filter section, with the fault-tolerance section deciding the total columns.
 */
#include "core/filters/FltModel.h"

#include <gtest/gtest.h>

using namespace jdx;

TEST(FltModelItemsTest, CountsConditionsAndTotalErrorMembership) {
    const std::string text = "[投注]\r\n投注方式=全排列\r\n\r\n[过滤]\r\n"
                             "常用过滤=奇号个数:2-5;号码和值:60-180;\r\n"
                             "号码和值过滤=E|0-1;\x07K|1\r\n余数过滤=x\r\n定位过滤=\r\n\r\n"
                             "[容错]\r\n常用过滤=奇号个数|号码和值|\r\n高级过滤=号码和值过滤|\r\n"
                             "总容错=Y|0-1\r\n";
    const std::vector<TFltModelItem> items = TFltModel::Items(text);
    ASSERT_EQ(items.size(), 4u);
    struct TRow {
        const char* Name;
        int Count;
        const char* InTotal;
    };
    // The common filter reports how many of its condition names the fault-tolerance section lists,
    // here 2; the other filters report 是 or 否 by their own name.
    const TRow rows[] = {{"常用过滤", 2, "2"},
                         {"号码和值过滤", 1, "是"},
                         {"余数过滤", 1, "否"},
                         {"定位过滤", 0, "否"}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].Name, rows[i].Name);
        EXPECT_EQ(items[i].ConditionCount, rows[i].Count) << rows[i].Name;
        EXPECT_EQ(items[i].InTotal, rows[i].InTotal) << rows[i].Name;
        EXPECT_EQ(items[i].Window, "Y|0-1");
    }
    // Without a "[容错]" section every line after "[过滤]" is a row.
    const auto bare = TFltModel::Items("[过滤]\r\n常用过滤=a;b;c\r\n");
    ASSERT_EQ(bare.size(), 1u);
    // For the common filter a condition counts by its closing semicolon: c has none, so a;b;c
    // gives 2.
    EXPECT_EQ(bare[0].ConditionCount, 2);
    EXPECT_EQ(bare[0].InTotal, "0");
}
