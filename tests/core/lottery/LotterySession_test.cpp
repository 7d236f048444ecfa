#include "core/lottery/DrawDate.h"
#include "core/lottery/SampleHistory.h"
#include "core/lottery/Session.h"
#include "core/shell/DataHome.h"
#include "core/shell/SystemOptions.h"

#include <gtest/gtest.h>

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
    // A new home starts on the sample lottery until the user picks another; the start
    // itself writes no choice.
    EXPECT_EQ(Session->CurrentLottery().LotteryID, SampleLotteryID);
    EXPECT_EQ(Session->CurrentLottery().LotteryName, "30选7示例(随机数据)");
    EXPECT_EQ(Session->Settings().ReadString(SysSection, "CurLotteryID", ""), "");

    TdmLottery& db = Session->Lottery();
    const std::string today = FormatDate(Today());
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
              FormatDate(AddDays(Today(), 25)));
    // Issue sequence numbers restart each year.
    std::string list = db.GetIssueList(SampleLotteryID);
    EXPECT_NE(list.find("001\r\n"), std::string::npos);

    ASSERT_TRUE(Session->SwitchLottery(SampleLotteryID));
    EXPECT_EQ(Session->CurrentIssue(), db.GetCurrentIssue(SampleLotteryID));
    EXPECT_FALSE(Session->CurrentIssue().empty());
    EXPECT_FALSE(Session->SwitchLottery(4242));
    EXPECT_EQ(Session->CurrentLottery().LotteryID, SampleLotteryID); // unchanged

    Session->CloseDatabase();
    EXPECT_EQ(Session->Settings().ReadString(SysSection, "CurLotteryID", ""), "");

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
    EXPECT_EQ(EnsureSampleHistory(db), 0); // present: left alone

    ASSERT_TRUE(
        db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ?", {int64_t{SampleLotteryID}}));
    const int written = EnsureSampleHistory(db);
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
    ASSERT_GT(EnsureSampleHistory(db, AddDays(Today(), -10)), 1500);
    EXPECT_GT(EnsureSampleHistory(db), 0);
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND "
                          "ResultA1 = '' AND EndTime < ?",
                          -1, {int64_t{SampleLotteryID}, FormatDate(Today())}),
              0);
    EXPECT_GE(db.QueryText("SELECT MAX(EndTime) FROM LotteryIssue WHERE LotteryID = ?", "",
                           {int64_t{SampleLotteryID}}),
              FormatDate(AddDays(Today(), 25)));
    EXPECT_EQ(db.GetResultBefore(SampleLotteryID, "9999999", 40, true), draw);
    const std::string list = db.GetIssueList(SampleLotteryID);
    EXPECT_EQ(list.substr(0, 2000), expected.substr(0, 2000));
}

} // namespace
} // namespace jdx
