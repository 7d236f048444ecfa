#include "AdvancedTestSupport.h"

#include "core/filters/advanced/HisItemFilter.h"
#include "core/filters/advanced/HotCodeFilter.h"
#include "core/filters/advanced/InheritCodeFilter.h"
#include "core/filters/advanced/KjRecFilter.h"

#include <algorithm>
#include <bit>

using namespace jdx;
using namespace jdx::test;

namespace {

class HistoryTest : public TAdvancedHome {};

template <typename Filter>
void ExpectPrepareFails(TSession& session, std::initializer_list<const char*> conditions) {
    for (const char* condition : conditions) {
        Filter filter(session);
        filter.FCondition = condition;
        EXPECT_FALSE(filter.ResetAndPrepare()) << condition;
    }
}

TEST_F(HistoryTest, HisItemRemovesTicketsSharingTheAttributeOfThePastDraw) {
    UseHistory({"01 02 03 04 05 06 07", "03 08 11 17 22 26 30"});
    ExpectCounts<THisItemFilter>({
        {"G0:号码和值", "03 08 11 17 22 26 30", 1},
        {"G0:号码和值", "10 12 14 16 20 21 24", 1}, // sum 117 too
        {"G0:号码和值", "10 12 14 16 20 21 25", 0},
        {"G1:号码和值", "01 02 03 04 05 06 07", 1},
        {"G1:号码和值", "03 08 11 17 22 26 30", 0},
        {"G0:AC值\r\nG1:号码和值", "01 02 03 04 05 06 07", 1},
    });
    ExpectPrepareFails<THisItemFilter>(Session,
                                       {"G2:号码和值", "G0:号码合值", ":号码和值", "Gx:AC值"});
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(HistoryTest, HisItemRefusesAnEmptyDrawWithAMessage) {
    UseHistory({"", "03 08 11 17 22 26 30"});
    THisItemFilter filter(Session);
    filter.FCondition = "G1:号码和值";
    EXPECT_FALSE(filter.ResetAndPrepare());
    EXPECT_EQ(Prompt.LastText(), "对不起，历史开奖结果不完整，请检查！");
}

TEST_F(HistoryTest, KjRecRemovesTicketsByTheirDifferenceFromDrawsOfTheRange) {
    UseHistory({"01 02 03 04 05 06 07", "03 08 11 17 22 26 30", "10 12 14 16 20 21 24"});
    ExpectCounts<TKjRecFilter>({
        {"2020001-2020003;D0;", "03 08 11 17 22 26 30", 1},
        {"2020001-2020003;D0;", "03 08 11 17 22 26 29", 0},
        {"2020001-2020003;D1;", "03 08 11 17 22 26 29", 1},
        {"2020001-2020003;D1;", "03 08 11 17 22 26 30", 0},
        {"2020001-2020002;D0;", "10 12 14 16 20 21 24", 0},
        // differing in 6 from the first draw and in 7 from both others
        {"E|0-9\r\n2020001-2020004\r\nD6\r\nD7", "01 09 10 13 15 18 19", 3},
        {"2021001-2021005;D0;D1;D2;D3;D4;D5;", "01 02 03 04 05 06 07", 0},
    });
    TKjRecFilter filter(Session);
    filter.FCondition = "2020001-2020003;D0;D2;";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(filter.FDiffs, 0b101u);
    EXPECT_EQ(filter.FText, "2020001-2020003\r\nD0\r\nD2");
    EXPECT_EQ(filter.FLines.size(), 3u);
    TDebugResult result;
    filter.Debug("01 02 03 04 05 06 07", false, result);
    ASSERT_EQ(result.Items.size(), 1u);
    EXPECT_EQ(result.Items[0].Value, "符合");
    EXPECT_EQ(result.ErrCount, 1);
    result = {};
    filter.Debug("01 02 03 04 27 29 30", false, result);
    EXPECT_EQ(result.Items[0].Value, "不符合");
    EXPECT_EQ(result.ErrCount, 0);
}

TEST_F(HistoryTest, KjRecCountsOverMoreDrawsThanOneWord) {
    // 70 draws of seven consecutive numbers starting at 1 .. 17 in turn.
    std::vector<std::string> draws;
    for (int i = 0; i < 70; ++i) {
        TByteArrayChip numbers;
        // The highest start is 17, so no draw goes beyond 23 and the ticket 24..30 differs from
        // each of them in all seven numbers.
        for (int n = i % 17 + 1; numbers.size() < 7; ++n)
            numbers.push_back(static_cast<uint8_t>(n));
        draws.push_back(TLtcResult::NumbersToText(numbers));
    }
    UseHistory(draws);
    // Start 1 occurs for i = 0, 17, 34, 51 and 68, which gives 5 exact matches for D0. For D1 the
    // ticket 02..08 differs in one number from starts 1 and 3, which occur 5 and 4 times, hence 9.
    ExpectCounts<TKjRecFilter>({
        {"E|0-100;2020001-2020071;D7;", "24 25 26 27 28 29 30", 70},
        {"E|0-100;2020001-2020071;D0;", "01 02 03 04 05 06 07", 5},
        {"E|0-100;2020001-2020071;D1;", "02 03 04 05 06 07 08", 9},
        // the count stops where the own window breaks
        {"E|0-2;2020001-2020071;D7;", "24 25 26 27 28 29 30", 3},
        {"2020001-2020071;D7;", "24 25 26 27 28 29 30", 1},
    });
}

TEST_F(HistoryTest, KjRecCountsEveryTicketOfABlockAsItCountsItAlone) {
    // Every ticket of 1..12 in store order (neighbours share all numbers but the last)
    // against draws of those numbers, for runs of differences and for scattered ones.
    UseHistory({"01 02 03 04 05 06 07", "02 03 04 05 06 07 08", "01 03 05 07 09 11 12",
                "06 07 08 09 10 11 12", "01 02 03 04 05 06 08"});
    std::vector<std::string> tickets;
    for (unsigned subset = 0; subset < 1u << 12; ++subset)
        if (std::popcount(subset) == 7) {
            TByteArrayChip numbers;
            for (int n = 0; n < 12; ++n)
                if (subset >> n & 1)
                    numbers.push_back(static_cast<uint8_t>(n + 1));
            tickets.push_back(TLtcResult::NumbersToText(numbers));
        }
    std::sort(tickets.begin(), tickets.end());
    for (const char* condition : {"E|0-9;2020001-2020005;D0;D1;", "E|0-9;2020001-2020005;D1;D2;D3;",
                                  "E|0-9;2020001-2020005;D0;D2;D5;", "2020001-2020005;D1;"}) {
        TKjRecFilter filter(Session);
        filter.FCondition = condition;
        ASSERT_TRUE(filter.ResetAndPrepare()) << condition;
        const std::vector<int> counts = BlockCounts(filter, tickets);
        for (size_t i = 0; i < tickets.size(); ++i)
            ASSERT_EQ(counts[i], Count(filter, tickets[i])) << condition << " / " << tickets[i];
    }
}

TEST_F(HistoryTest, HotCodeCountsTheFrequencyBandsOfTheLastDraws) {
    // Average 0.7 draws per number: 01..03 (drawn 2 or 3 times) are hot, the numbers drawn
    // once warm, the others cold.
    UseHistory({"01 02 03 04 05 06 07", "01 02 03 08 09 10 11", "01 12 13 14 15 16 17"});
    ExpectCounts<THotCodeFilter>({
        {"LWR:20\r\nRH:0-0", "04 05 06 07 08 09 10", 0},
        {"LWR:20\r\nRH:0-0", "01 05 06 07 08 09 10", 1},
        {"LWR:20\r\nlh:7-7", "18 19 20 21 22 23 24", 0},
        {"LWR:20\r\nlh:7-7", "17 19 20 21 22 23 24", 1},
        {"LWR:20;\x07WH:1-3;\x07", "01 02 03 04 20 21 22", 0},
        {"LWR:20;\x07WH:1-3;\x07", "01 02 03 04 05 06 07", 1},
        // only the latest draw counts: each of its numbers is hot
        {"LWR:1\r\nRH:7-7", "01 12 13 14 15 16 17", 0},
    });
    THotCodeFilter filter(Session);
    filter.FCondition = "LWR:20\r\nRH:1-4\r\nLH:0-7";
    ASSERT_TRUE(filter.ResetAndPrepare());
    ASSERT_EQ(filter.FSets.size(), 2u);
    EXPECT_EQ(filter.FIssueCount, 20);
    EXPECT_EQ(filter.FSets[0].Numbers, "01 02 03");
    EXPECT_EQ(filter.FLines, (std::vector<std::string>{"RH:1-4", "LH:0-7"}));
    ExpectPrepareFails<THotCodeFilter>(Session,
                                       {"LWR:x\r\nRH:1-2", "LWR:20\r\nXH:1-2", "LWR:20\r\nRH1-2",
                                        "LWR:20\r\n:1-2", "LWR:20\r\nRH:1"});
}

TEST_F(HistoryTest, InheritComparesWithTheDrawGenerationsBack) {
    UseHistory({"02 03 06 07 10 11 14", "01 04 05 08 09 12 13"});
    ExpectCounts<TInheritCodeFilter>({
        {"K|YYYYYYY:G1JO:7-7", "03 06 07 10 11 14 15", 0},
        {"K|YYYYYYY:G1JO:7-7", "02 06 07 10 11 14 15", 1},
        {"K|YYYYYYY:G1YC:1-3", "01 04 20 21 22 23 24", 0},
        {"K|YYYYYYY:G1YC:1-3", "20 21 22 23 24 25 26", 1},
        {"K|YYYYYYY:G1YC:1-3", "01 04 05 08 20 21 22", 1},
        // only the parent's two smallest numbers count, wherever they sit in the ticket
        {"D|YYnnnnn:G1YC:1-7", "02 03 04 20 21 22 23", 1},
        {"D|YYnnnnn:G1YC:1-7", "05 08 09 12 13 20 21", 0},
        {"K|YYYYYYY:G2YC:7-7", "02 03 06 07 10 11 14", 0},
        {"K|YYYYYYY:G2YC:7-7", "01 04 05 08 09 12 13", 1},
        {"K|YYYYYYY:G1ZH:7-7", "01 04 07 08 09 12 13", 0},
        {"K|YYYYYYY:G1ZH:7-7", "01 04 06 08 09 12 13", 1},
        // no draw three back: nothing is inherited, no position compares
        {"K|YYYYYYY:G3JO:0-0", "01 04 05 08 09 12 13", 0},
        {"K|YYYYYYY:G3YC:1-7", "01 04 05 08 09 12 13", 1},
    });
    ExpectPrepareFails<TInheritCodeFilter>(Session,
                                           {"K|YYYYYYY:GxYC:1-3", "K|YYYYYYY:G1YC:a-3", "E|0-1"});

    TInheritCodeFilter filter(Session);
    filter.FCondition = "K|YYYYYYY:G1YC:1-3";
    ASSERT_TRUE(filter.ResetAndPrepare());
    TDebugResult result;
    filter.Debug("01 04 05 08 20 21 22", false, result);
    ASSERT_EQ(result.Items.size(), 1u);
    EXPECT_EQ(result.Items[0].Value, "4");
    EXPECT_EQ(result.Items[0].Cond, "K|YYYYYYY:G1YC:1-3");
}

TEST_F(HistoryTest, InheritBatchAidePairsSamplesWithTheirOwnParents) {
    UseHistory({"02 03 06 07 10 11 14", "01 04 05 08 09 12 13"});
    TInheritCodeFilter filter(Session);
    std::vector<std::string> lines = {"K|YYYYYYY:G1YC:0-0", "K|YYYYYYY:G1JO:0-0"};
    TBatFltSet set;
    // 2020002 against 2020001, then the issue on sale against 2020002.
    set.Samples = {"01 04 05 08 09 12 13", "01 04 05 20 21 22 23"};
    set.IssueFrom = "2020002";
    set.CoverageRate = 10000;
    EXPECT_EQ(filter.RunBatchAide(lines, set), 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"K|YYYYYYY:G1YC:0-3", "K|YYYYYYY:G1JO:0-7"}));
    // A third sample would need an issue after the one on sale.
    set.Samples.push_back("01 02 03 04 05 06 07");
    EXPECT_EQ(filter.RunBatchAide(lines, set), 0);
    EXPECT_EQ(lines.front(), "K|YYYYYYY:G1YC:0-3");
}

} // namespace
