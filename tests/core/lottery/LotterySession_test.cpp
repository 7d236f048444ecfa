/*
 * Runs the lottery session against a throwaway home folder: opening it creates the database, fills
 * it with generated sample history and selects a current lottery. The fixture prepares the home
 * and the settings, and the tests open the session themselves, then look at the shared state
 * behind Lottery(), CurrentLottery(), CurrentIssue() and Settings(). Two tests delete the
 * generated rows and call EnsureSampleHistory directly to show that it writes the same draws
 * again. Teardown closes the session first, then the settings, and removes the folder last.
 */
#include "core/lottery/CurLottery.h"
#include "core/lottery/DrawDate.h"
#include "core/lottery/LotterySession.h"
#include "core/lottery/SampleHistory.h"
#include "core/shell/DataHome.h"
#include "core/shell/SystemOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace jdx {
namespace {

class TSession : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/jdx-session-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern has to be a writable array and not a
        // string literal.
        Home = mkdtemp(pattern);
        // The final 1 overwrites a value inherited from the shell, so the run uses the defaults of
        // this build.
        setenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR, 1);
        ASSERT_TRUE(TDataHome::Resolve(Home.string()).Prepare());
        OpenSettings();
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
    // A new home starts on the sample lottery until the user picks another; the start
    // itself writes no choice.
    EXPECT_EQ(CurrentLottery().LotteryID, SampleLotteryID);
    EXPECT_EQ(CurrentLottery().LotteryName, "30选7示例(随机数据)");
    EXPECT_EQ(Settings().ReadString(SysSection, "CurLotteryID", ""), "");

    TdmLottery& db = Lottery();
    // End times are compared with dates as text. That works because year, month and day come first
    // at fixed width, and an end time later today sorts after the bare date, which is its prefix.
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
    // The line break stands between issues and not after the last one, so this finds a 001 that
    // has an older issue below it: a new year inside the history.
    EXPECT_NE(list.find("001\r\n"), std::string::npos);

    ASSERT_TRUE(SwitchLottery(SampleLotteryID));
    EXPECT_EQ(CurrentIssue(), db.GetCurrentIssue(SampleLotteryID));
    // Keeps the line above from passing on two empty strings.
    EXPECT_FALSE(CurrentIssue().empty());
    EXPECT_FALSE(SwitchLottery(4242));
    EXPECT_EQ(CurrentLottery().LotteryID, SampleLotteryID); // unchanged

    CloseLotterySession();
    // A successful SwitchLottery followed by closing the session leaves the stored choice unset
    // too.
    EXPECT_EQ(Settings().ReadString(SysSection, "CurLotteryID", ""), "");

    // The next start reuses the file and its history.
    ASSERT_TRUE(OpenLotterySession());
    EXPECT_EQ(CurrentLottery().LotteryID, SampleLotteryID);
    EXPECT_EQ(Lottery().GetIssueList(SampleLotteryID), list);
}

TEST_F(TSession, StoredLotteryThatIsGoneKeepsOnlyItsId) {
    Settings().WriteInteger(SysSection, "CurLotteryID", 4242);
    ASSERT_TRUE(OpenLotterySession());
    // The stored id is not replaced by the sample lottery; the rest of the record stays at its
    // defaults.
    EXPECT_EQ(CurrentLottery().LotteryID, 4242);
    EXPECT_EQ(CurrentLottery().CodeCountA, 0);
    EXPECT_EQ(CurrentIssue(), "");
}

TEST_F(TSession, SampleHistoryIsRegeneratedAlikeAndOnlyWhenAbsent) {
    ASSERT_TRUE(OpenLotterySession());
    TdmLottery& db = Lottery();
    // The key sorts after the stored issues, and undrawn issues count towards the offset, so 100
    // is large enough to step over them into drawn history.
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
    // Any 30 days contain four whole weeks, hence at least 4 * 3 = 12 draws.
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
    ASSERT_GT(EnsureSampleHistory(db, AddDays(Today(), -10)), 1500);
    // The calendar written for ten days ago ends too early for today, so this call must add rows.
    EXPECT_GT(EnsureSampleHistory(db), 0);
    // Issues that closed during those ten days must have received results. The default of -1 keeps
    // a failed query from passing as 0.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND "
                          "ResultA1 = '' AND EndTime < ?",
                          -1, {int64_t{SampleLotteryID}, FormatDate(Today())}),
              0);
    EXPECT_GE(db.QueryText("SELECT MAX(EndTime) FROM LotteryIssue WHERE LotteryID = ?", "",
                           {int64_t{SampleLotteryID}}),
              FormatDate(AddDays(Today(), 25)));
    EXPECT_EQ(db.GetResultBefore(SampleLotteryID, "9999999", 40, true), draw);
    const std::string list = db.GetIssueList(SampleLotteryID);
    // Only the newest part is compared, because the earlier start may reach further back. With
    // seven-character issues and a two-character break, 2000 characters cover about 222 issues.
    EXPECT_EQ(list.substr(0, 2000), expected.substr(0, 2000));
}

} // namespace
} // namespace jdx
