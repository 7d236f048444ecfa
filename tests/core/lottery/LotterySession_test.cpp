#include "core/lottery/DrawDate.h"
#include "core/lottery/SampleHistory.h"
#include "core/lottery/Session.h"
#include "core/shell/DataHome.h"
#include "core/shell/SystemOptions.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace jdx {
namespace {

class LotterySession : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/jdx-session-XXXXXX";
        Home = mkdtemp(pattern);
        setenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR, 1);
        Session = std::make_unique<TSession>(TDataHome::Resolve(Home.string()));
        ASSERT_TRUE(Session->Home().Prepare());
        Session->OpenSettings();
        Session->SetClock(testing::TestClock());
    }
    void TearDown() override {
        Session.reset();
        std::filesystem::remove_all(Home);
    }
    std::filesystem::path Home;
    std::unique_ptr<TSession> Session;
};

TEST_F(LotterySession, FirstStartBuildsTheDatabaseWithSampleHistory) {
    std::string error;
    ASSERT_TRUE(Session->OpenDatabase(&error)) << error;
    EXPECT_TRUE(std::filesystem::exists(Home / "Data" / "jdx.db"));
    // A new home is seeded with the sample lottery as its choice, until the user picks another.
    EXPECT_EQ(Session->CurrentLottery().LotteryID, SampleLotteryID);
    EXPECT_EQ(Session->CurrentLottery().LotteryName, "30选7示例(随机数据)");
    EXPECT_EQ(Session->Settings().ReadString(SysSection, "CurLotteryID", ""), "99");

    TdmLottery& db = Session->Lottery();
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

    ASSERT_TRUE(Session->SwitchLottery(SampleLotteryID));
    EXPECT_EQ(Session->CurrentIssue(), db.GetCurrentIssue(SampleLotteryID, testing::TestToday()));
    EXPECT_FALSE(Session->CurrentIssue().empty());
    EXPECT_FALSE(Session->SwitchLottery(4242));
    EXPECT_EQ(Session->CurrentLottery().LotteryID, SampleLotteryID); // unchanged

    Session->CloseDatabase();
    EXPECT_EQ(Session->Settings().ReadString(SysSection, "CurLotteryID", ""), "99");

    // The next start reuses the file and its history.
    ASSERT_TRUE(Session->OpenDatabase());
    EXPECT_EQ(Session->CurrentLottery().LotteryID, SampleLotteryID);
    EXPECT_EQ(Session->Lottery().GetIssueList(SampleLotteryID), list);
}

TEST_F(LotterySession, StoredLotteryThatIsGoneKeepsOnlyItsId) {
    Session->Settings().WriteInteger(SysSection, "CurLotteryID", 4242);
    ASSERT_TRUE(Session->OpenDatabase());
    EXPECT_EQ(Session->CurrentLottery().LotteryID, 4242);
    EXPECT_EQ(Session->CurrentLottery().CodeCountA, 0);
    EXPECT_EQ(Session->CurrentIssue(), "");
}

TEST_F(LotterySession, SampleHistoryIsRegeneratedAlikeAndOnlyWhenAbsent) {
    ASSERT_TRUE(Session->OpenDatabase());
    TdmLottery& db = Session->Lottery();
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

TEST_F(LotterySession, SampleHistoryCatchesUpWithLaterStarts) {
    ASSERT_TRUE(Session->OpenDatabase());
    TdmLottery& db = Session->Lottery();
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

TEST_F(LotterySession, SampleDrawsUpToTheExamplesAreTheSameOnAnyDay) {
    ASSERT_TRUE(Session->OpenDatabase());
    TdmLottery& db = Session->Lottery();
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

} // namespace
} // namespace jdx
