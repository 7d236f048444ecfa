#include "core/lottery/CurLottery.h"
#include "core/lottery/DrawDate.h"
#include "core/lottery/LotterySession.h"
#include "core/lottery/LotteryState.h"
#include "core/lottery/SampleHistory.h"
#include "core/shell/DataHome.h"
#include "core/shell/SystemOptions.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace jdx {
namespace {

class TSession : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/jdx-session-XXXXXX";
        Home = mkdtemp(pattern);
        setenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR, 1);
        ASSERT_TRUE(TDataHome::Resolve(Home.string()).Prepare());
        OpenSettings();
        LotteryState().Clock = testing::TestClock();
    }
    void TearDown() override {
        CloseLotterySession();
        CloseSettings();
        std::filesystem::remove_all(Home);
    }
    std::filesystem::path Home;
};

TEST_F(TSession, FirstStartBuildsTheDatabaseWithSampleHistory) {
    std::string error;
    ASSERT_TRUE(OpenLotterySession(&error)) << error;
    EXPECT_TRUE(std::filesystem::exists(Home / "Data" / "jdx.db"));
    // A new home is seeded with the sample lottery as its choice, until the user picks another.
    EXPECT_EQ(CurrentLottery().LotteryID, SampleLotteryID);
    EXPECT_EQ(CurrentLottery().LotteryName, "30选7示例(随机数据)");
    EXPECT_EQ(Settings().ReadString(SysSection, "CurLotteryID", ""), "99");

    TdmLottery& db = Lottery();
    const std::string today = FormatDate(testing::TestToday());
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND "
                          "ResultA1 <> ''",
                          0, {int64_t{SampleLotteryID}}),
              1500);
    // Drawn up to yesterday, a calendar of undrawn issues from today on.
    EXPECT_LT(db.QueryText("SELECT MAX(EndTime) FROM LotteryIssue WHERE LotteryID = ? AND "
                           "ResultA1 <> ''",
                           "", {int64_t{SampleLotteryID}}),
              today);
    EXPECT_GE(db.QueryText("SELECT MIN(EndTime) FROM LotteryIssue WHERE LotteryID = ? AND "
                           "ResultA1 = ''",
                           "", {int64_t{SampleLotteryID}}),
              today);
    EXPECT_GE(db.QueryText("SELECT MAX(EndTime) FROM LotteryIssue WHERE LotteryID = ?", "",
                           {int64_t{SampleLotteryID}}),
              FormatDate(AddDays(testing::TestToday(), 25)));
    // Issue sequence numbers restart each year.
    std::string list = db.GetIssueList(SampleLotteryID);
    EXPECT_NE(list.find("001\r\n"), std::string::npos);

    ASSERT_TRUE(SwitchLottery(SampleLotteryID));
    EXPECT_EQ(CurrentIssue(), db.GetCurrentIssue(SampleLotteryID, testing::TestToday()));
    EXPECT_FALSE(CurrentIssue().empty());
    EXPECT_FALSE(SwitchLottery(4242));
    EXPECT_EQ(CurrentLottery().LotteryID, SampleLotteryID); // unchanged

    CloseLotterySession();
    EXPECT_EQ(Settings().ReadString(SysSection, "CurLotteryID", ""), "99");

    // The next start reuses the file and its history.
    ASSERT_TRUE(OpenLotterySession());
    EXPECT_EQ(CurrentLottery().LotteryID, SampleLotteryID);
    EXPECT_EQ(Lottery().GetIssueList(SampleLotteryID), list);
}

TEST_F(TSession, StoredLotteryThatIsGoneKeepsOnlyItsId) {
    Settings().WriteInteger(SysSection, "CurLotteryID", 4242);
    ASSERT_TRUE(OpenLotterySession());
    EXPECT_EQ(CurrentLottery().LotteryID, 4242);
    EXPECT_EQ(CurrentLottery().CodeCountA, 0);
    EXPECT_EQ(CurrentIssue(), "");
}

TEST_F(TSession, SampleHistoryIsRegeneratedAlikeAndOnlyWhenAbsent) {
    ASSERT_TRUE(OpenLotterySession());
    TdmLottery& db = Lottery();
    const std::string before = db.GetResultBefore(SampleLotteryID, "9999999", 100, true);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(EnsureSampleHistory(db, testing::TestToday()), 0); // present: left alone

    ASSERT_TRUE(
        db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ?", {int64_t{SampleLotteryID}}));
    const int written = EnsureSampleHistory(db, testing::TestToday());
    const int undrawn = db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND "
                                    "ResultA1 = ''",
                                    0, {int64_t{SampleLotteryID}});
    EXPECT_EQ(written, 1500 + undrawn);
    EXPECT_GE(undrawn, 12); // three draws a week for 30 days
    EXPECT_EQ(db.GetResultBefore(SampleLotteryID, "9999999", 100, true), before);
}

TEST_F(TSession, SampleHistoryCatchesUpWithLaterStarts) {
    ASSERT_TRUE(OpenLotterySession());
    TdmLottery& db = Lottery();
    const std::string expected = db.GetIssueList(SampleLotteryID);
    const std::string draw = db.GetResultBefore(SampleLotteryID, "9999999", 40, true);
    ASSERT_TRUE(
        db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ?", {int64_t{SampleLotteryID}}));

    // A first start ten days ago, then today's: the same history as a first start today.
    ASSERT_GT(EnsureSampleHistory(db, AddDays(testing::TestToday(), -10)), 1500);
    EXPECT_GT(EnsureSampleHistory(db, testing::TestToday()), 0);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND "
                          "ResultA1 = '' AND EndTime < ?",
                          -1, {int64_t{SampleLotteryID}, FormatDate(testing::TestToday())}),
              0);
    EXPECT_GE(db.QueryText("SELECT MAX(EndTime) FROM LotteryIssue WHERE LotteryID = ?", "",
                           {int64_t{SampleLotteryID}}),
              FormatDate(AddDays(testing::TestToday(), 25)));
    EXPECT_EQ(db.GetResultBefore(SampleLotteryID, "9999999", 40, true), draw);
    const std::string list = db.GetIssueList(SampleLotteryID);
    EXPECT_EQ(list.substr(0, 2000), expected.substr(0, 2000));
}

} // namespace
TEST_F(TSession, SampleDrawsUpToTheExamplesAreTheSameOnAnyDay) {
    ASSERT_TRUE(OpenLotterySession());
    TdmLottery& db = Lottery();
    const int64_t id = SampleLotteryID;
    const auto drawsUpTo2026151 = [&db, id] {
        return db.QueryList("SELECT Issue || ResultA1 || ResultA2 FROM LotteryIssue WHERE "
                            "LotteryID = ? AND Issue <= '2026151' ORDER BY Issue",
                            "\n", false, {id});
    };
    const std::string expected = drawsUpTo2026151();
    // Today's first start and the later and earlier ones (a leap day among them).
    for (const char* day : {"2026-12-21", "2027-09-01", "2028-02-29", "2037-03-02", "2025-06-02"}) {
        SCOPED_TRACE(day);
        ASSERT_TRUE(db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ?", {id}));
        const std::time_t today = TClock::At(day)->Today();
        EnsureSampleHistory(db, today);
        const std::string onSale = db.GetCurrentIssue(SampleLotteryID, today);
        ASSERT_FALSE(onSale.empty());
        EXPECT_GE(db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND "
                              "Issue < ? AND ResultA1 <> ''",
                              0, {id, onSale}),
                  1500);
        if (std::string(day) >= "2026-12-19") {
            EXPECT_EQ(drawsUpTo2026151(), expected);
        }
    }
    EXPECT_EQ(std::count(expected.begin(), expected.end(), '\n') + 1, 1500);
    EXPECT_NE(expected.find("202614201 04 08 09 21 27 3016"),
              std::string::npos); // the example file's
}

} // namespace jdx
