#include "AdvancedTestSupport.h"

#include "core/filters/advanced/DisCountFilter.h"
#include "core/filters/advanced/GwTypeFilter.h"
#include "core/filters/advanced/HzJoFilter.h"
#include "core/filters/advanced/MantissaFilter.h"
#include "core/filters/advanced/MissGWFilter.h"
#include "core/filters/advanced/OneValDelFilter.h"

#include <memory>

using namespace jdx;
using namespace jdx::test;

namespace {

struct TLineCase {
    std::string Condition, Ticket;
    int Count;         // ErrorCount
    std::string Value; // Debug value of the first line ("" skips the check)
};

class TailFilterTest : public TAdvancedHome {
protected:
    template <class Filter> void Run(const std::vector<TLineCase>& cases) {
        for (const TLineCase& c : cases) {
            SCOPED_TRACE(c.Condition + " / " + c.Ticket);
            Filter filter(Session);
            filter.FCondition = c.Condition;
            ASSERT_TRUE(filter.ResetAndPrepare());
            EXPECT_EQ(Count(filter, c.Ticket), c.Count);
            TDebugResult result;
            filter.Debug(c.Ticket, true, result);
            ASSERT_FALSE(result.Items.empty());
            EXPECT_EQ(result.Items.size(), filter.FLines.size());
            if (!c.Value.empty()) {
                EXPECT_EQ(result.Items[0].Value, c.Value);
            }
            EXPECT_EQ(result.Items[0].Cond, filter.FLines[0]);
        }
    }
};

TEST_F(TailFilterTest, SumParity) {
    Run<THzJoFilter>({
        {"D|YYYYYYY:号码和值:偶数", "01 02 03 04 05 06 08", 0, "29[奇数]"},
        {"D|YYYYYYY:号码和值:偶数", "01 02 03 04 05 06 07", 1, "28[偶数]"},
        {"K|YYYYYYY:号码和值:奇数", "01 02 03 04 05 06 07", 1, "28[偶数]"},
        {"K|YYYYYYY:号码和值:奇数", "01 02 03 04 05 06 08", 0, ""},
        // only the chosen positions: 01 + 02
        {"K|YYnnnnn:号码和值:奇数", "01 02 03 04 05 06 08", 0, "3[奇数]"},
        // every line counts, even without an own window
        {"K|YYYYYYY:号码和值:奇数\r\nK|YYYYYYY:奇号和值:奇数", "01 02 03 04 05 06 07", 2, ""},
    });
    ExpectRefused<THzJoFilter>(
        {"K|YYYYYYY:号码合值:奇数", "K|YYYYYYY", "K|YYYYYYY:号码和值", "E|0-1"});
}

TEST_F(TailFilterTest, DigitTypes) {
    EXPECT_EQ(TGwTypeFilter::TypeString(Session.CurrentLottery().RuleA, 0), "000100");
    EXPECT_EQ(TGwTypeFilter::TypeString(Session.CurrentLottery().RuleA, 7), "111112");
    EXPECT_EQ(TGwTypeFilter::TypeString(Session.CurrentLottery().RuleA, 9), "110002");
    EXPECT_EQ(TGwTypeFilter::TypeString(Session.CurrentLottery().RuleA, 3), "101101");
    EXPECT_EQ(TGwTypeFilter::TypeMatches("111112", "1*1**2"), 3);
    EXPECT_EQ(TGwTypeFilter::TypeMatches("111112", "******"), 0);
    EXPECT_EQ(TGwTypeFilter::TypeMatches("111112", "11"), 2);
}

TEST_F(TailFilterTest, TailType) {
    Run<TGwTypeFilter>({
        // sum 28 ends in 8: not odd
        {"号码和值|YYYYYYY:1*****=1", "01 02 03 04 05 06 07", 1, "0[8:010022]"},
        {"号码和值|YYYYYYY:1*****=1", "01 02 03 04 05 06 08", 0, "1[9:110002]"},
        // six "*" give 0 for every ticket
        {"号码和值|YYYYYYY:******=0", "01 02 03 04 05 06 08", 0, "0[9:110002]"},
        {"号码和值|YYYYYYY:******=1,2", "01 02 03 04 05 06 08", 1, ""},
        // odd and prime: 01 + 02 = 3
        {"号码和值|YYnnnnn:1*1***=2", "01 02 03 04 05 06 08", 0, "2[3:101101]"},
        {" 号码和值|YYYYYYY:1*****=1 \r\n号码和值|YYYYYYY:0*****=1", "01 02 03 04 05 06 07", 1, ""},
    });
    ExpectRefused<TGwTypeFilter>(
        {"号码和值|YYYYYYY:1*****", "号码和值:1*****=1", "号码和值|YYYYYYY:1*****=x"});
}

TEST_F(TailFilterTest, TailMatch) {
    EXPECT_EQ(TMantissaFilter::DigitPatternHits("1234567", "13,#,#,#,#,#,#"), 1);
    EXPECT_EQ(TMantissaFilter::DigitPatternHits("1234567", "1*,#,#,#,#,#,#"), 2);
    // groups beyond the pattern count nothing
    EXPECT_EQ(TMantissaFilter::DigitPatternHits("1234567", "1,2"), 2);
    EXPECT_EQ(TMantissaFilter::DigitPatternHits("12", "1,2,3,4"), 2);
    Run<TMantissaFilter>({
        // smallest ends in 1 / largest in 9: the ticket is removed only when neither does
        {"D|1,#,#,#,#,#,9:0", "02 03 04 05 06 07 08", 1, "0"},
        {"D|1,#,#,#,#,#,9:0", "11 13 14 15 16 17 18", 0, "1"},
        {"K|*,*,*,*,*,*,*:7", "02 03 04 05 06 07 08", 0, "7"},
        {"K|13,#,#,#,#,#,#:2", "11 13 14 15 16 17 18", 1, "1"},
        // one-line form and a header; every line counts
        {"E|0-3;K|1,2:0;K|1,2:1", "11 12 14 15 16 17 18", 2, "2"},
    });
    // ";" lines, no body line left after the header: prepared, nothing fires
    TMantissaFilter filter(Session);
    filter.FCondition = "E|0-1";
    EXPECT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Count(filter, "01 02 03 04 05 06 07"), 0);
    ExpectRefused<TMantissaFilter>({"", "D|1,2,3", "D|1,2:a"});
}

TEST_F(TailFilterTest, MissingTail) {
    Run<TMissGWFilter>({
        // 02 12 22: digit 2 three times with "\", once with "/"
        {"D-H0\\2:3", "02 05 12 15 22 25 30", 1, "3"},
        {"D-H0/2:1", "02 05 12 15 22 25 30", 1, "1"},
        {"D-H0/2:3", "02 05 12 15 22 25 30", 0, "1"},
        {"K-M0\\2479:0,1", "02 04 05 06 08 10 11", 1, "2"},
        {"K-M0\\2479:0,1", "02 05 06 08 10 11 13", 0, "1"},
        {"K-M12\\:0", "02 05 06 08 10 11 13", 0, "0"},
    });
    ExpectRefused<TMissGWFilter>({"K-M0\\2479", "K-M02479:0", "K-M0/24:x"});
}

TEST_F(TailFilterTest, GapCount) {
    Run<TDisCountFilter>({
        // 01-02 has gap 0, and 30 with 01 closes the circle with gap 0
        {"D0|YYYYYYY:0:0", "01 02 10 15 20 25 30", 1, "2"},
        {"D0|YYYYYYY:0:2,3", "01 02 10 15 20 25 30", 0, "2"},
        {"D0|YYYYYYY:4:4", "01 02 10 15 20 25 30", 0, "4"},
        // the pair 01-02 is out when position 2 is not chosen
        {"D0|YnYYYYY:0:1", "01 02 10 15 20 25 29", 1, "0"},
    });
    ExpectRefused<TDisCountFilter>({"K0|YYYYYYY:0:0", "D0-YYYYYYY:0:0", "DX|YYYYYYY:0:0",
                                    "D0|YYYYYYY:0", "D0|YYYYYYY:a:0", "D0|YYYYYYY:0:b"});
}

TEST_F(TailFilterTest, SingleValue) {
    Run<TOneValDelFilter>({
        {"YYYYYYY:号码和值:28", "01 02 03 04 05 06 07", 1, "28"},
        {"YYYYYYY:号码和值:29", "01 02 03 04 05 06 07", 0, "28"},
        {"YYnnnnn:号码和值:3", "01 02 03 04 05 06 07", 1, "3"},
        // the first matching line ends the counting
        {"YYYYYYY:号码和值:28\r\nYYYYYYY:奇号个数:4", "01 02 03 04 05 06 07", 1, ""},
        {"E|0-5\r\nYYYYYYY:号码和值:28\r\nYYYYYYY:奇号个数:4", "01 02 03 04 05 06 07", 2, ""},
    });
    ExpectRefused<TOneValDelFilter>(
        {"YYYYYYY:号码合值:28", "YYYYYYY:号码和值", "YYYYYYY:号码和值:x"});
}

TEST_F(TailFilterTest, BatchAidesWriteTheCoveringList) {
    TBatFltSet set;
    set.CoverageRate = 10000;
    set.Samples = {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08", "11 12 13 14 15 16 17"};
    TGwTypeFilter type(Session);
    std::vector<std::string> lines = {"号码和值|YYYYYYY:1*****=0"};
    // sums 28, 29, 98: last digits 8, 9, 8 give 0, 1, 0 odd matches
    EXPECT_EQ(type.BatchAide(lines, set), 1);
    EXPECT_EQ(lines[0], "号码和值|YYYYYYY:1*****=0,1");

    TMantissaFilter match(Session);
    lines = {"D|1,2,3,4,5,6,7:0", "K|#:0"};
    // hits 7, 6, 7; the "#" line scores 0 for all
    EXPECT_EQ(match.BatchAide(lines, set), 2);
    EXPECT_EQ(lines[0], "D|1,2,3,4,5,6,7:6,7");
    EXPECT_EQ(lines[1], "K|#:0");
}

} // namespace
