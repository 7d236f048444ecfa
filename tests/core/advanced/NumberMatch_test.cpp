#include "AdvancedTestSupport.h"

#include "core/filters/FilterFactory.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/filters/advanced/CoolFilter.h"
#include "core/filters/advanced/IntersectFilter.h"
#include "core/filters/advanced/ShotNumFilter.h"
#include "core/tickets/Combination.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

using namespace jdx;
using namespace jdx::test;

namespace {

class NumberMatchTest : public TAdvancedHome {
protected:
    // How many of the C(n, 7) tickets of the numbers 1..n the filter keeps, with the
    // tickets it keeps when there are few.
    static int64_t KeptOf(TFilter& filter, int n, std::vector<std::string>* kept = nullptr) {
        TByteArrayChip c{1, 2, 3, 4, 5, 6, 7};
        int64_t count = 0;
        while (true) {
            const std::string text = TLtcResult::NumbersToText(c);
            if (!Killed(filter, text)) {
                ++count;
                if (kept)
                    kept->push_back(text);
            }
            int i = 6;
            while (i >= 0 && c[i] == n - 6 + i)
                --i;
            if (i < 0)
                return count;
            ++c[i];
            for (int j = i + 1; j < 7; ++j)
                c[j] = static_cast<uint8_t>(c[j - 1] + 1);
        }
    }
};

TEST_F(NumberMatchTest, CommonCountLines) {
    const struct {
        const char* Condition;
        const char* Ticket;
        int Count;
        const char* Value;
    } cases[] = {
        {"D|03 11 18 24 29:0,1", "01 02 03 04 05 06 07", 1, "1"},
        {"D|03 11 18 24 29:0,1", "03 11 12 13 14 15 16", 0, "2"},
        {"K|03 11 18 24 29:2,3", "03 11 12 13 14 15 16", 0, "2"},
        {"K|03 11 18 24 29:2,3", "03 11 18 24 29 15 16", 1, "5"},
        {"K|01 02:0", "03 04 05 06 07 08 09", 0, "0"},
        {"K|01 02:0", "02 04 05 06 07 08 09", 1, "1"},
        // 64 is out of the count set: the list reads as {0}
        {"K|01 02:0,64", "01 04 05 06 07 08 09", 1, "1"},
        // an empty number list shares nothing
        {"K|:0", "01 04 05 06 07 08 09", 0, "0"},
        // early stop without an own window, all lines with one
        {"K|01:1\r\nK|02:1", "03 04 05 06 07 08 09", 1, "0"},
        {"E|0-3\r\nK|01:1\r\nK|02:1", "03 04 05 06 07 08 09", 2, "0"},
    };
    for (const auto& c : cases)
        for (const char* name : {CoolFilterName, ShotNumFilterName}) {
            SCOPED_TRACE(std::string(name) + " " + c.Condition + " / " + c.Ticket);
            std::unique_ptr<TCoolFilter> filter;
            if (name == CoolFilterName)
                filter = std::make_unique<TCoolFilter>(Session);
            else
                filter = std::make_unique<TShotNumFilter>(Session);
            filter->FCondition = c.Condition;
            ASSERT_TRUE(filter->ResetAndPrepare());
            EXPECT_EQ(Count(*filter, c.Ticket), c.Count);
            TDebugResult result;
            filter->Debug(c.Ticket, true, result);
            ASSERT_FALSE(result.Items.empty());
            EXPECT_EQ(result.Items[0].Value, c.Value);
        }
    ExpectRefused<TCoolFilter>({"K|01 02", "K|01 02:a", "E|0-1", ""});
}

TEST_F(NumberMatchTest, KeepWithoutAnOwnWindowKeepsOnlyTheMatchingTickets) {
    TCoolFilter filter(Session);
    filter.FCondition = "K|01 02:0";
    ASSERT_TRUE(filter.ResetAndPrepare());
    // Of the tickets of 1..9, those without 01 and 02 are the C(7,7) = 1 ticket 03..09.
    std::vector<std::string> kept;
    EXPECT_EQ(KeptOf(filter, 9, &kept), 1);
    EXPECT_EQ(kept, std::vector<std::string>{"03 04 05 06 07 08 09"});
}

TEST_F(NumberMatchTest, CountLineAideWritesTheRangeAsAList) {
    TShotNumFilter filter(Session);
    TBatFltSet set;
    set.CoverageRate = 10000;
    set.Samples = {"01 02 03 04 05 06 07", "01 02 08 09 10 11 12", "01 13 14 15 16 17 18"};
    std::vector<std::string> lines = {"K|01 02 03:0"};
    EXPECT_EQ(filter.BatchAide(lines, set), 1);
    EXPECT_EQ(lines[0], "K|01 02 03:1,2,3");
}

TEST_F(NumberMatchTest, IntersectionsRemoveOrKeepTheSinglesOfTheCompounds) {
    TIntersectDeleteFilter remove(Session);
    TIntersectKeepFilter keep(Session);
    EXPECT_EQ(keep.FName, IntersectKeepFilterName);
    EXPECT_FALSE(keep.FDeleteMode);
    for (TIntersectDeleteFilter* filter :
         std::initializer_list<TIntersectDeleteFilter*>{&remove, &keep}) {
        filter->FCondition = "01 02 03 04 05 06 07 08";
        ASSERT_TRUE(filter->ResetAndPrepare());
        EXPECT_EQ(filter->FSingles.size(), 8u);
    }
    // Of the 36 tickets of 1..9, the eight of 1..8 are the compound's singles.
    std::vector<std::string> kept;
    EXPECT_EQ(KeptOf(remove, 9), 36 - 8);
    EXPECT_EQ(KeptOf(keep, 9, &kept), 8);
    EXPECT_EQ(kept.front(), "01 02 03 04 05 06 07");
    EXPECT_EQ(kept.back(), "02 03 04 05 06 07 08");

    // One single, a one-line condition with a header, duplicates counted once.
    keep.FCondition = "E|0-0;03 05 07 09 11 13 15;03 05 07 09 11 13 15;";
    ASSERT_TRUE(keep.ResetAndPrepare());
    EXPECT_EQ(keep.FSingles.size(), 1u);
    EXPECT_EQ(Count(keep, "03 05 07 09 11 13 15"), 0);
    EXPECT_EQ(Count(keep, "03 05 07 09 11 13 16"), 1);

    TDebugResult result;
    keep.Debug("03 05 07 09 11 13 16", false, result);
    ASSERT_EQ(result.Items.size(), 1u);
    EXPECT_EQ(result.Items[0].Cond, IntersectSkippedCond);
    EXPECT_EQ(result.Items[0].Value, IntersectNotFoundText);
    EXPECT_EQ(result.ErrCount, 1);
    result = {};
    keep.Debug("03 05 07 09 11 13 15", false, result);
    EXPECT_TRUE(result.Items.empty());
    keep.Debug("03 05 07 09 11 13 15", true, result);
    EXPECT_EQ(result.Items.at(0).Value, IntersectFoundText);
    EXPECT_EQ(result.Items.at(0).Failed, 0);

    // Only header lines: nothing to intersect with.
    keep.FCondition = "E|0-1";
    EXPECT_FALSE(keep.ResetAndPrepare());
}

TEST_F(NumberMatchTest, IntersectionsFindTheSinglesTheExpansionOfTheirLinesGives) {
    // Wide compounds (tested as number sets), small ones, repeated numbers, a zone B, lines
    // too short for a ticket and a single: every ticket of 1..16 against the singles the
    // expansion of the lines writes.
    const std::vector<std::string> lines = {"01 02 03 04 05 06 07 08 09 10 11 12",
                                            "03 05 06 07 08 09 10 11 12 13 14 15 16",
                                            "02 04 06 08 10 12 14 16",
                                            "01 01 03 05 07 09 11 13 15",
                                            "04 05 06 07 08 09 10 11 12 13 + 01 02",
                                            "05 06 07",
                                            "09 10 11 12 13 14 15",
                                            "01 03 05 07 09 11 13 15 16 64 65"};
    std::vector<std::string> singles;
    TLtcResult::SplitCompounds(lines, singles, 7);
    // The singles that are tickets of 1..16, once each.
    std::vector<uint64_t> sets;
    for (const std::string& single : singles)
        if (const uint64_t set = TLtcResult::TextToNumberSet(single);
            std::popcount(set) == 7 && (set & ~uint64_t{0x1FFFE}) == 0)
            sets.push_back(set);
    std::sort(sets.begin(), sets.end());
    sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
    const auto distinct = static_cast<int64_t>(sets.size());
    std::string condition;
    for (const std::string& line : lines)
        condition += line + "\r\n";
    TIntersectDeleteFilter remove(Session);
    TIntersectKeepFilter keep(Session);
    for (TIntersectDeleteFilter* filter :
         std::initializer_list<TIntersectDeleteFilter*>{&remove, &keep}) {
        filter->FCondition = condition;
        ASSERT_TRUE(filter->ResetAndPrepare());
        EXPECT_FALSE(filter->FCompounds.empty());
        std::vector<std::string> kept;
        KeptOf(*filter, 16, &kept);
        int64_t singlesKept = 0;
        for (const std::string& ticket : kept)
            singlesKept +=
                std::binary_search(sets.begin(), sets.end(), TLtcResult::TextToNumberSet(ticket));
        if (filter->FDeleteMode) {
            EXPECT_EQ(singlesKept, 0);
            EXPECT_EQ(static_cast<int64_t>(kept.size()), 11440 - distinct);
        } else {
            EXPECT_EQ(singlesKept, static_cast<int64_t>(kept.size()));
            EXPECT_EQ(static_cast<int64_t>(kept.size()), distinct);
        }
    }
}

TEST_F(NumberMatchTest, TailMatchAndGridNamesCreateTheirClasses) {
    TFilterFactory factory(Session, Classes);
    for (const char* name : {"遗漏尾数过滤", "间距个数过滤", "单值排除过滤", "尾数匹配过滤",
                             "尾数类型过滤", "和值奇偶过滤", "冷号过滤", "号码匹配过滤", "交集滤除",
                             "交集保留", "行列组合过滤", "江恩螺旋过滤"}) {
        TFilter* filter = factory.FilterByName(name);
        ASSERT_NE(filter, nullptr) << name;
        EXPECT_NE(dynamic_cast<TSupFilter*>(filter), nullptr) << name;
        EXPECT_EQ(filter->FName, name);
    }
}

} // namespace
