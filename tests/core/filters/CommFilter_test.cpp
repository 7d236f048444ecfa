#include "FilterTestSupport.h"

#include "core/filters/CommFilter.h"
#include "core/tickets/LtcResult.h"

using namespace jdx;

namespace {

// 01 02 03 05 08 13 21: odd 5, big 1, sum 53, AC 10, longest run 3, span 20.
constexpr const char* Ticket = "01 02 03 05 08 13 21";

class CommFilter : public ::testing::Test {
protected:
    void SetUp() override {
        Session.SetCurrentLottery(jdx::testing::ServedLottery());
        CurTicket() = TLtcResult::TextToNumbers(Ticket);
    }
    int Count(const std::string& condition, const std::string& mayFail = "") {
        TCommFilter filter(Session);
        filter.FCondition = condition;
        filter.FMayFail = mayFail;
        EXPECT_TRUE(filter.ResetAndPrepare());
        EXPECT_FALSE(filter.FNormalize);
        return filter.Verdict(Ticket);
    }

    TSession Session{TDataHome{}};
};

} // namespace

TEST_F(CommFilter, PrepareParsesItems) {
    TCommFilter filter(Session);
    filter.FCondition =
        "奇号个数:2-5;号码和值:60-180\r最小号码:x-3;AC值:6-99999999999;未知:1-2;AC值;";
    filter.FMayFail = "号码和值|AC值|";
    ASSERT_TRUE(filter.Prepare());
    ASSERT_EQ(filter.FConds.size(), 6u);
    EXPECT_EQ(filter.FItems[1], "号码和值:60-180");
    const TCommCondition& odd = filter.FConds[0];
    EXPECT_EQ(odd.Attr, 1);
    EXPECT_EQ(odd.Min, 2);
    EXPECT_EQ(odd.Max, 5);
    EXPECT_FALSE(odd.MayFail);
    EXPECT_TRUE(filter.FConds[1].MayFail);
    // A line that does not convert keeps what came before the failure.
    EXPECT_EQ(filter.FConds[2].Attr, 65);
    EXPECT_EQ(filter.FConds[2].Min, 0);
    EXPECT_EQ(filter.FConds[2].Max, 0);
    EXPECT_EQ(filter.FConds[3].Min, 6);
    EXPECT_EQ(filter.FConds[3].Max, 0);     // ten digits beyond 32 bits do not convert
    EXPECT_FALSE(filter.FConds[3].MayFail); // listed, but its bounds did not convert
    EXPECT_EQ(filter.FConds[4].Attr, -1);
    EXPECT_EQ(filter.FConds[5].Attr, -1); // no ":" leaves the name empty
}

TEST_F(CommFilter, ErrorCountCountsMayFailAndHardFails) {
    EXPECT_EQ(Count(""), 0);
    EXPECT_EQ(Count("奇号个数:2-5;号码和值:40-60;AC值:6-16;"), 0);
    const std::string three = "奇号个数:0-1;号码和值:100-200;AC值:0-3;大号个数:0-5;";
    EXPECT_EQ(Count(three, "奇号个数|号码和值|AC值|"), 3);
    EXPECT_EQ(Count(three, "奇号个数|号码和值|"), HardFail);
    EXPECT_EQ(Count(three), HardFail);

    TCommFilter filter(Session);
    filter.FCondition = three;
    filter.FMayFail = "奇号个数|";
    filter.Prepare();
    int count = -1, sup = 0;
    filter.ErrorCounts(Ticket, count, sup);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(sup, 0);
}

TEST_F(CommFilter, DebugListsFailedItemsWithTheirValues) {
    TCommFilter filter(Session);
    filter.FCondition = "奇号个数:0-1;号码和值:40-60;AC值:0-3;";
    filter.Prepare();
    CurTicket().clear(); // Debug parses the ticket itself
    TDebugResult result;
    filter.DebugTicket(Ticket, false, result);
    ASSERT_EQ(result.Items.size(), 2u);
    EXPECT_EQ(result.Items[0].Cond, "奇号个数:0-1");
    EXPECT_EQ(result.Items[0].Value, "5");
    EXPECT_EQ(result.Items[1].Value, "10");
    EXPECT_EQ(result.ErrCount, 2);
    EXPECT_EQ(result.Killed, 1);
    EXPECT_TRUE(CurTicket().empty());
    filter.DebugTicket(Ticket, true, result);
    ASSERT_EQ(result.Items.size(), 3u);
    EXPECT_EQ(result.Items[1].Failed, 0);
}

TEST_F(CommFilter, BatchAideChangesOnlyTheGivenLines) {
    TCommFilter filter(Session);
    std::vector<std::string> lines = {"号码和值:1-2", "最大号码:1-2"};
    TBatFltSet set;
    set.CoverageRate = 10000;
    set.Samples = {"01 02 03 04 05 06 07", "05 06 07 08 09 10 30", "24 25 26 27 28 29 30"};
    set.Parsed.resize(3);
    EXPECT_EQ(filter.RunBatchAide(lines, set), 2);
    EXPECT_EQ(lines[0], "号码和值:28-189");
    EXPECT_EQ(lines[1], "最大号码:7-30");
}

TEST_F(CommFilter, BatchAideSkipsValuesBeyondTheHistogram) {
    TLotteryInfo wide = Session.CurrentLottery();
    wide.RuleA.CodeMax = 60;
    wide.RuleA.CodeCount = 60;
    Session.SetCurrentLottery(wide);
    TCommFilter filter(Session);
    std::vector<std::string> lines = {"号码和值:1-2"};
    TBatFltSet set;
    set.CoverageRate = 10000;
    set.Samples = {"50 51 52 53 54 55 56"}; // sum 371 > 315
    set.Parsed.resize(1);
    EXPECT_EQ(filter.RunBatchAide(lines, set), 0);
    EXPECT_EQ(lines[0], "号码和值:1-2");
}
