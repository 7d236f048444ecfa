#include "core/stats/FltErrAssistant.h"
#include "core/stats/StatChart.h"
#include "core/stats/StatReports.h"
#include "core/stats/TicketStat.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"

#include "core/ServedLottery.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <random>
#include <unistd.h>

using namespace jdx;

namespace {

class TicketStatTest : public ::testing::Test {
protected:
    const TLotteryInfo Game = jdx::testing::ServedLottery();
};

// Builds a ticket line of distinct ascending numbers from 1 to 30: shuffle all of them, keep the
// first size, then sort. The size must not exceed 30.
std::string RandomLine(std::mt19937& rng, int size) {
    std::vector<int> numbers(30);
    for (int i = 0; i < 30; ++i)
        numbers[static_cast<size_t>(i)] = i + 1;
    std::shuffle(numbers.begin(), numbers.end(), rng);
    numbers.resize(static_cast<size_t>(size));
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    for (int n : numbers) {
        // A blank, two digits and the terminator take four bytes; the first number goes without
        // the blank.
        char buf[8];
        std::snprintf(buf, sizeof buf, "%s%02d", text.empty() ? "" : " ", n);
        text += buf;
    }
    return text;
}

// Cancels once the progress has reached a position.
class TCancelAt : public TSilentProgress {
public:
    explicit TCancelAt(int64_t at) : FAt(at) {}
    void SetPosition(int64_t position, bool autoHide) override {
        TSilentProgress::SetPosition(position, autoHide);
        if (position >= FAt)
            SetCancelled(true);
    }

private:
    int64_t FAt;
};

TEST_F(TicketStatTest, TwoNumberCombinationsOfTheWorkedExample) {
    const TTextLines lines({"01 02 03 04 05 06 07", "01 02 08 09 10 11 12"});
    const TComboStat stat = CountCombinations(lines, 2, 1, 30, false);
    // C(30,2) = 435: without the last flag, pairs that no line holds are listed too.
    ASSERT_EQ(stat.Rows.size(), 435u);
    EXPECT_EQ(stat.Rows[0].Index, 1);
    EXPECT_EQ(stat.Rows[0].Numbers, "01 02");
    EXPECT_EQ(stat.Rows[0].Count, 2);
    // The percentage is taken over the lines: 01 02 is on both, 01 03 on one of two.
    EXPECT_EQ(stat.Rows[0].Percent, "100.00");
    EXPECT_EQ(stat.Rows[1].Numbers, "01 03");
    EXPECT_EQ(stat.Rows[1].Percent, "50.00");
    // Rows run in ascending order of their numbers, so the highest pair comes last.
    EXPECT_EQ(stat.Rows.back().Numbers, "29 30");

    // The last flag drops the pairs with a count of 0, here 394 of the 435.
    const TComboStat drawn = CountCombinations(lines, 2, 1, 30, true);
    ASSERT_EQ(drawn.Rows.size(), 41u); // 21 + 21 pairs, 01 02 shared
    EXPECT_EQ(drawn.Rows[1].Index, 2);
}

TEST_F(TicketStatTest, CombinationCountsEqualThePlainStatisticOnRandomStores) {
    std::mt19937 rng(7);
    for (int round = 0; round < 4; ++round) {
        std::vector<std::string> lines;
        // The last round uses lines of nine numbers, so subsets are also counted on lines wider
        // than a single ticket of seven.
        const int size = round == 3 ? 9 : 7;
        // The rounds have 60, 100, 140 and 180 lines.
        for (int i = 0; i < 60 + round * 40; ++i)
            lines.push_back(RandomLine(rng, size));
        // The lists grow from 30 rows to 435 and then 4060.
        for (int k = 1; k <= 3; ++k) {
            const TComboStat fast = CountCombinations(TTextLines(lines), k, 1, 30, false);
            // The plain counts carry no numbers and are matched by position, so both functions
            // must list the subsets in the same order, including those with a count of 0.
            const std::vector<int64_t> plain = CountCombinationsPlain(lines, k, 1, 30);
            ASSERT_EQ(fast.Rows.size(), plain.size());
            for (size_t i = 0; i < plain.size(); ++i)
                ASSERT_EQ(fast.Rows[i].Count, plain[i]) << k << " " << fast.Rows[i].Numbers;
        }
    }
}

TEST_F(TicketStatTest, ACancelledCombinationStatisticKeepsItsRows) {
    const TTextLines lines({"01 02 03 04 05 06 07"});
    TCancelAt progress(20);
    const TComboStat stat = CountCombinations(lines, 3, 1, 30, false, &progress);
    EXPECT_TRUE(stat.Cancelled);
    ASSERT_EQ(stat.Rows.size(), 20u); // the subsets before the check at index 21
    EXPECT_EQ(stat.Rows.back().Numbers, "01 02 22");
}

TEST_F(TicketStatTest, NumberFrequencyOverARowRange) {
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i)
        lines.push_back(i % 2 ? "01 02 03 04 05 06 07" : "01 11 12 13 14 15 16");
    TNumberStat stat;
    ASSERT_TRUE(CountNumbers(Game, TTextLines(lines), 5, 9, stat));
    EXPECT_EQ(stat.Counts[0], 5);  // 01 on every line
    EXPECT_EQ(stat.Counts[1], 2);  // 02 on lines 6 and 8
    EXPECT_EQ(stat.Counts[10], 3); // 11 on lines 5, 7, 9
    EXPECT_EQ(stat.Total, 5);
    EXPECT_EQ(stat.Single, 5);
    EXPECT_EQ(stat.Compound, 0);
    EXPECT_EQ(stat.Amount, 10);
    // The end is lowered to the line count; an empty range is refused.
    ASSERT_TRUE(CountNumbers(Game, TTextLines(lines), 10, 99, stat));
    EXPECT_EQ(stat.Total, 3);
    EXPECT_FALSE(CountNumbers(Game, TTextLines(lines), 13, 20, stat));
    EXPECT_FALSE(CountNumbers(Game, TTextLines(lines), 0, 3, stat));
}

TEST_F(TicketStatTest, CompoundLinesOfEightNumbersCountTheirSingleTickets) {
    const TTextLines lines(
        {"01 02 03 04 05 06 07 08", "03 04 05 06 07 08 09 10", "11 12 13 14 15 16 17 18"});
    TNumberStat stat;
    ASSERT_TRUE(CountNumbers(Game, lines, 1, 3, stat));
    EXPECT_EQ(stat.Total, 24);
    EXPECT_EQ(stat.Compound, 24);
    EXPECT_EQ(stat.Single, 0);
    EXPECT_EQ(stat.Amount, 48);
}

TEST_F(TicketStatTest, DistributionTableHasAColumnPerValueFromSmallestToLargest) {
    const auto root =
        std::filesystem::temp_directory_path() / ("jdx-ticketstat-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    const auto store = root / "sums.ltc";
    {
        TStoreWriter writer(store, 20);
        ASSERT_TRUE(writer.Open());
        for (const char* line :
             {"01 02 03 04 05 06 07", "24 25 26 27 28 29 30", "01 02 03 04 05 06 08"})
            ASSERT_TRUE(writer.WriteRecord(line));
        ASSERT_TRUE(writer.Commit());
    }
    TDistStat stat;
    ASSERT_TRUE(CountDistribution(Game.RuleA, TStoreLines(store, Game),
                                  TLtcFunc::AttributeCode("号码和值"), AllPositions, stat));
    EXPECT_EQ(stat.Min, 28);
    EXPECT_EQ(stat.Max, 189);
    EXPECT_EQ(stat.CountOf(29), 1);
    EXPECT_EQ(stat.PercentOf(29), "33.33");
    const std::string rows = DistributionTableRows("号码和值", stat);
    const std::string head = rows.substr(0, rows.find("\r\n"));
    size_t cells = 0;
    for (size_t at = head.find("<td"); at != std::string::npos; at = head.find("<td", at + 1))
        ++cells;
    EXPECT_EQ(cells, 1u + 162u + 1u);
    EXPECT_NE(head.find("<b>合计</b>"), std::string::npos);
    EXPECT_NE(rows.find("百分比(%)"), std::string::npos);

    // A position mask takes only the marked positions.
    ASSERT_TRUE(CountDistribution(Game.RuleA, TStoreLines(store, Game),
                                  TLtcFunc::AttributeCode("奇号个数"),
                                  TCPBaseFunc::PositionMask("YNNNNNN"), stat));
    EXPECT_EQ(stat.CountOf(1), 2); // 01, 24, 01 at the first position
    EXPECT_EQ(stat.CountOf(0), 1);
    std::filesystem::remove_all(root);
}

// Turns texts into draws in the given order, with consecutive issue numbers from 2004001. The last
// member stays empty, so a test that needs a special number sets it afterwards.
TArrStatDraw Draws(const std::vector<std::string>& texts) {
    TArrStatDraw draws;
    int issue = 2004001;
    for (const std::string& text : texts)
        draws.push_back({std::to_string(issue++), text, TLtcResult::TextToNumbers(text), {}});
    return draws;
}

TEST_F(TicketStatTest, ChartHistogramCountsIssuesPerValueInTextOrder) {
    std::vector<std::string> texts;
    for (int i = 0; i < 30; ++i)
        texts.push_back(i < 12 ? "01 03 05 08 10 12 14" : "01 03 05 07 10 12 14");
    TChartData data;
    ASSERT_TRUE(TStatChartEngine(Game.RuleA).Run(1, "", "", "", Draws(texts), {}, data));
    ASSERT_EQ(data.Points.size(), 30u);
    EXPECT_EQ(data.Points[0].Label, "04001");
    const auto bars = HistogramBars(data.Points);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0], (std::pair<std::string, int>{"3", 12}));
    EXPECT_EQ(bars[1], (std::pair<std::string, int>{"4", 18}));
    EXPECT_DOUBLE_EQ(data.Mean, (12 * 3 + 18 * 4) / 30.0);

    // Sums: "100" before "99".
    ASSERT_TRUE(TStatChartEngine(Game.RuleA)
                    .Run(TLtcFunc::AttributeCode("号码和值"), "", "", "",
                         Draws({"01 02 03 04 29 30 30", "05 06 07 08 09 30 35"}), {}, data));
    const auto sums = HistogramBars(data.Points);
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_EQ(sums[0].first, "100");
    EXPECT_EQ(sums[1].first, "99");
}

TEST_F(TicketStatTest, LineValueChartsTheCallersLineOverThePastDraws) {
    TStatChartEngine engine(Game.RuleA);
    TChartData data;
    EXPECT_FALSE(engine.Run(20000, "", "", "", Draws({"01 02 03 04 05 06 07"}), {}, data));
    // The count of 01, 02 and 03 in each draw, as a cold-number line would give it.
    engine.LineValue = [](const TStatDraw& draw) {
        return static_cast<int>(std::popcount(draw.Numbers.Mask() & 0b1110u));
    };
    ASSERT_TRUE(engine.Run(
        20000, "", "", "",
        Draws({"01 02 03 04 05 06 07", "02 09 11 13 17 25 30", "04 09 11 13 17 25 30"}), {}, data));
    ASSERT_EQ(data.Points.size(), 3u);
    EXPECT_EQ(data.Points[0].Value, 3);
    EXPECT_EQ(data.Points[0].Label, "04001");
    EXPECT_EQ(data.Second, (std::vector<int32_t>{3, 1, 0}));
    EXPECT_EQ(data.Min, 0);
    EXPECT_EQ(data.Max, 3);
    EXPECT_DOUBLE_EQ(data.Mean, 4.0 / 3);
}

TEST_F(TicketStatTest, MatchTableTellsForEachDrawWhetherItFollowsTheLine) {
    // Draws whose smallest number is odd follow the line.
    const TMatchLineOf oddFirst = [](const TByteArrayChip& draw, std::string& text) {
        text = std::to_string(draw[0] % 2);
        return draw[0] % 2 == 1;
    };
    const std::string rows = MatchTableRows(
        Draws({"01 02 03 04 05 06 07", "02 09 11 13 17 25 30", "03 09 11 13 17 25 30"}), oddFirst);
    EXPECT_NE(rows.find("<td nowrap>2004001</td><td nowrap>01 02 03 04 05 06 07</td><td "
                        "nowrap>1</td><td nowrap><font color=\"#000080\">匹配</font></td>"),
              std::string::npos);
    EXPECT_NE(rows.find("<td nowrap>0</td><td nowrap><font color=\"#FF0000\">不匹配</font>"),
              std::string::npos);
    EXPECT_NE(rows.find("共计:3个开奖结果, 其中有:2 个匹配, 匹配比率为:66.67%"), std::string::npos);
    EXPECT_NE(
        MatchTableRows({}, oddFirst).find("共计:0个开奖结果, 其中有:0 个匹配, 匹配比率为:0.00%"),
        std::string::npos);
}

TEST_F(TicketStatTest, AssistantNameAndItemGiveCodeAndCondition) {
    const TAssistantSpec spec = ParseAssistant("常用过滤", "奇号个数");
    EXPECT_EQ(spec.Code, 1);
    EXPECT_EQ(spec.Tag, 10001);
    EXPECT_EQ(spec.Label, "常用过滤 (奇号个数)");
    // An item that carries its own mask and range is handed on unchanged as the condition.
    const TAssistantSpec masked = ParseAssistant("号码区间过滤", "号码区间过滤:YYYYYYY:1-10");
    EXPECT_EQ(masked.Condition, "号码区间过滤:YYYYYYY:1-10");
    // An unknown name is no error; it shows in the Tag 0.
    EXPECT_EQ(ParseAssistant("未知", "未知").Tag, 0);
}

TEST_F(TicketStatTest, ErrorValuesGiveRangeAverageAndViews) {
    const std::vector<int> values = {0, 2, 1};
    // The callback ignores its arguments and hands out the values in turn, so it relies on one
    // call per draw, in order.
    size_t next = 0;
    const TErrAssistResult result = ComputeErrValues(
        Draws({"01 02 03 04 05 06 07", "02 03 04 05 06 07 08", "03 04 05 06 07 08 09"}),
        [&](const std::string&, const std::string&) { return values[next++]; });
    EXPECT_EQ(result.Min, 0);
    EXPECT_EQ(result.Max, 2);
    // (0 + 2 + 1) / 3 = 1.
    EXPECT_EQ(result.Average, 1);
    EXPECT_EQ(ErrNumberText(result.Min) + "-" + ErrNumberText(result.Max), "0-2");
    ASSERT_EQ(result.Values.size(), 3u);
    EXPECT_EQ(result.Values[0].Issue, "04001");
    const std::string table = ErrTableRows(result, "总容错");
    EXPECT_NE(table.find("<td nowrap height=\"20\">04002</td>"), std::string::npos);
    EXPECT_NE(table.find("最小值：0, 最大值：2, 平均值：1"), std::string::npos);

    // A value of 600 is not counted in the distribution; a failing value ends the loop.
    const std::vector<int> wide = {600, 3};
    // The counter is shared with the callback below and has to start from 0 again.
    next = 0;
    const TErrAssistResult spread = ComputeErrValues(
        Draws({"01 02 03 04 05 06 07", "02 03 04 05 06 07 08", "03 04 05 06 07 08 09"}),
        [&](const std::string&, const std::string&) {
            // The third draw finds no value left and throws. The exception does not come out of
            // ComputeErrValues; the two values found before it are kept.
            if (next == wide.size())
                throw std::runtime_error("bad draw");
            return wide[next++];
        });
    EXPECT_EQ(spread.Values.size(), 2u);
    // 600 is missing from the histogram but still enters the average: (600 + 3) / 2 = 301.5.
    EXPECT_EQ(ErrHistogram(spread), (std::vector<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(spread.Average, 301.5);
    // Four decimals at most, with trailing zeros left out.
    EXPECT_EQ(ErrNumberText(4.0 / 3), "1.3333");
    EXPECT_EQ(ErrNumberText(301.5), "301.5");
    // No draw: the reset values stay.
    const TErrAssistResult none = ComputeErrValues({}, [](auto&, auto&) { return 0; });
    // Min starts at 99999 and Max at -99999, so a first value would replace both. The middle of
    // the text is the separator followed by a minus sign.
    EXPECT_EQ(ErrNumberText(none.Min) + "-" + ErrNumberText(none.Max), "99999--99999");
}

} // namespace

namespace {

// Returns the same stored figures for any issue, so the pattern table in the test varies with the
// draws alone.
class TFixedHistory : public IReportHistory {
public:
    void StoredMiss(const std::string&, TNumberCounts& miss) override { miss.fill(4); }
    std::pair<int, int> StoredSums(const std::string&) override { return {120, 2}; }
};

TEST_F(TicketStatTest, PatternTableColoursRunsStreaksAndSpecialNumbers) {
    TArrStatDraw draws =
        Draws({"01 02 03 05 07 08 30", "04 09 11 13 17 25 30", "06 10 12 14 18 26 30"});
    // 19 is not among the seven numbers of this draw, so its cell can only be coloured through the
    // special number.
    draws[1].Special = TLtcResult::TextToNumbers("19");
    TFixedHistory history;
    const std::string rows = ReportRows(6, draws, {}, jdx::testing::ServedLottery(), &history);
    // Cuts one number's cell out of the table. It steps to the data row, counted from 0, finds the
    // number from there on and goes back to the cell's opening tag, so that the colour set before
    // the number is included.
    auto cellOf = [&](size_t row, const std::string& number) {
        size_t at = 0;
        for (size_t r = 0; r <= row; ++r)
            at = rows.find("<tr align=\"center\"><td nowrap>2004", at + 1);
        const size_t cell = rows.rfind("<td", rows.find(">" + number + "</font>", at));
        return rows.substr(cell, rows.find("</td>", cell) - cell);
    };
    EXPECT_NE(cellOf(0, "01").find("#AA0022"), std::string::npos); // a run of three
    EXPECT_NE(cellOf(0, "03").find("#AA0022"), std::string::npos);
    // 05 has neither 04 nor 06 beside it and is missing from the next draw, so it shows the colour
    // of an ordinary number.
    EXPECT_NE(cellOf(0, "05").find("#FF3300"), std::string::npos);
    EXPECT_NE(cellOf(0, "30").find("#FF33FF"), std::string::npos);  // three issues in a row
    EXPECT_NE(cellOf(1, "19").find("#0088FF"), std::string::npos);  // the special number
    // 01, 03, 05 and 07 against 02, 08 and 30.
    EXPECT_NE(rows.find("<td nowrap>4:3</td>"), std::string::npos); // 奇偶 of the first draw
    // This table needs a history; without one no rows come back.
    EXPECT_TRUE(ReportRows(6, draws, {}, jdx::testing::ServedLottery()).empty());
}

TEST_F(TicketStatTest, RemainderTableCountsNumbersPerRemainder) {
    const std::string rows =
        ReportRows(27, Draws({"07 14 21 22 28 29 30"}), {}, jdx::testing::ServedLottery());
    // The heading ends with remainder 6, so the numbers are divided by seven.
    EXPECT_NE(rows.find("<td nowrap><b>余6</b></td></tr>"), std::string::npos);
    // 07, 14, 21 and 28 leave 0, which gives 4; 22 and 29 leave 1, which gives 2; 30 leaves 2,
    // which gives 1. A remainder no number leaves still gets its cell with 0.
    EXPECT_NE(rows.find("<td nowrap>07 14 21 22 28 29 30</td><td nowrap><font "
                        "color=\"#FF0000\">4</font></td><td nowrap><font "
                        "color=\"#FF0000\">2</font></td><td nowrap><font "
                        "color=\"#FF0000\">1</font></td><td nowrap><font "
                        "color=\"#FF0000\">0</font></td>"),
              std::string::npos);
}

} // namespace
