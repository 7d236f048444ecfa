// Draws are stored only when they are draws of their game, from every way in: the import
// (line by line, counted, the first refused line named), the check the dialog and downloads
// call, and never half an import.
#include "LotteryFixture.h"

#include "core/lottery/DrawCheck.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/LotteryMessages.h"
#include "core/shell/WriteFailure.h"

#include <random>

namespace jdx::test {
namespace {

class TDrawChecks : public TLotteryDbTest {
protected:
    // The fallback of -1 keeps a failed query from passing as a table with no rows.
    int Rows(int lotteryId = 1) {
        return static_cast<int>(Db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ?",
                                            -1, {int64_t{lotteryId}}));
    }
    // Data works on the fixture's own Db, so the tests can check with plain queries what it has
    // stored.
    TLotteryData Data{Db};
};

// Lottery 1 is 30选7: 7 basic numbers and 1 special number from 01..30.
TEST_F(TDrawChecks, ImportSkipsAndNamesEveryLineThatIsNoDrawOfTheGame) {
    // Two blanks separate the fields and one blank separates the numbers within a field; the
    // broken lines below rely on this difference.
    const std::string good = "2030001  2030-01-02  01 02 03 04 05 06 07  08";
    const struct {
        const char* Line;
        const char* Reason;
    } cases[] = {
        {"garbage line here", "期号错误"},
        {"2030002  2030-01-03  01 02 03 04 05 06  07", "基本号码应为 7 个，此处为 6 个"},
        {"2030002  2030-01-03  00 02 03 04 05 06 07  08", "基本号码 00 不在 01-30 之内"},
        {"2030002  2030-01-03  01 01 03 04 05 06 07  08", "基本号码 01 重复"},
        {"2030002  2030-01-03  01 02 03 04 05 06 31  08", "基本号码 31 不在 01-30 之内"},
        {"2030002  2030-13-45  01 02 03 04 05 06 07  08", "开奖日期错误"},
        {"2030002  2030-01-03  01 02 03 04 05 06 07  07", "特别号码 07 与基本号码重复"},
        {"2030002  2030-01-03  01 02 03 04 05 06 07  08 09", "特别号码应为 1 个，此处为 2 个"},
        {"20300x2  2030-01-03  01 02 03 04 05 06 07  08", "期号错误"},
        {"2030002  2030-01-03  01 02 03 04 05 06 0x  08", "基本号码格式错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        // Each round inserts the same two issues again. Left in the table, they would be refused
        // as existing and spoil the counts.
        ASSERT_TRUE(Data.ClearIssues(1));
        // The bad line sits between two good ones, which shows that the import goes on after a
        // refusal. The third line has an issue and a date but no numbers, and is stored as an
        // issue not yet drawn.
        const auto result =
            Data.ImportDrawText(good + "\r\n" + c.Line + "\r\n2030003  2030-01-04\r\n", true, 1);
        EXPECT_EQ(result.Imported, 2); // the good line and the undrawn issue
        EXPECT_EQ(result.Skipped, 1);
        // Lines are counted from 1, and the good line before is included.
        EXPECT_EQ(result.FirstSkippedLine, 2);
        EXPECT_EQ(result.FirstSkippedReason, c.Reason);
        EXPECT_EQ(Rows(), 2);
        const std::string message = TLotteryData::ImportMessage(result);
        EXPECT_NE(message.find(msg::ImportDone(2)), std::string::npos);
        EXPECT_NE(message.find(std::string("第 2 行：") + c.Reason), std::string::npos);
    }
}

TEST_F(TDrawChecks, RandomBytesImportNothing) {
    // The fixed seed yields the same 5000 bytes on each run, so a failure can be repeated.
    std::mt19937 random(24);
    std::string bytes(5000, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random());
    const auto result = Data.ImportDrawText(bytes, true, 1);
    EXPECT_EQ(result.Imported, 0);
    EXPECT_GT(result.Skipped, 0);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(TDrawChecks, AFullDatabaseStoresNoRowOfTheImport) {
    ASSERT_TRUE(Data.AddIssue(1, {}));
    ASSERT_TRUE(Data.ClearIssues(1));
    std::string text;
    for (int i = 1; i <= 3000; ++i)
        text += std::to_string(2030000 + i) + "  2030-01-02  01 02 03 04 05 06 07  08  " +
                std::string(200, '1') + "\r\n";
    // The database may not grow: the import runs out of room part way.
    const int64_t pages = Db.QueryInt("PRAGMA page_count", 0);
    // The limit is set relative to the present size, 20 pages above it, so the test does not
    // depend on how large the fixture's database is. SQLite reports a full database when an insert
    // needs a page beyond it.
    Db.Connection().ExecText("PRAGMA max_page_count = " + std::to_string(pages + 20));
    const auto result = Data.ImportDrawText(text, true, 1);
    EXPECT_EQ(result.Failure, DiskFullText);
    // The import is one unit: rows that still fitted before the limit was reached are taken back,
    // and the count returns to 0 with them.
    EXPECT_EQ(result.Imported, 0);
    EXPECT_EQ(Rows(), 0);
    const std::string message = TLotteryData::ImportMessage(result);
    // The user reads the cause first and then that nothing was stored. The wording must stay free
    // of database terms.
    EXPECT_EQ(message, std::string(DiskFullText) + "\r\n" + msg::ImportNothingStored);
    EXPECT_EQ(message.find("SQL"), std::string::npos);
}

TEST_F(TDrawChecks, CheckedDrawsAndDeletes) {
    const struct {
        const char* Basic;
        const char* Special;
        const char* Reason;
    } cases[] = {
        {"01 02 03 04 05 06 07", "08", ""},
        {"07 06 05 04 03 02 01", "", ""}, // any order, the special number left out
        {"01020304050607", "08", ""},     // two-digit runs
        {"01 02 03 04 05 06 31", "08", "基本号码 31 不在 01-30 之内"},
        {"", "08", "没有基本号码却有特别号码"},
    };
    // The counter is raised before use, so the cases get issues 2030101 to 2030105, and a refusal
    // cannot come from an issue that already exists.
    int issue = 2030100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Basic);
        TLotIssueInfo row;
        row.Issue = std::to_string(++issue);
        row.ResultA1 = c.Basic;
        row.ResultA2 = c.Special;
        // CheckDraw returns the reason as text, with an empty text for a valid draw.
        // AddCheckedDraw must agree with it, storing the row exactly when the reason is empty.
        EXPECT_EQ(Data.CheckDraw(1, row), c.Reason);
        std::string reason;
        EXPECT_EQ(Data.AddCheckedDraw(1, row, &reason), std::string(c.Reason).empty());
        EXPECT_EQ(reason, c.Reason);
    }
    // Issue 2030103 was entered as the run "01020304050607"; it is stored as separate two-digit
    // numbers, and the special number is appended on reading.
    EXPECT_EQ(Db.GetResultBefore(1, "2030103", 0, true), "01 02 03 04 05 06 07 08");
    EXPECT_TRUE(Data.DeleteIssue(1, "2030101"));
    EXPECT_FALSE(Data.DeleteIssue(1, "2030101"));
    EXPECT_FALSE(Data.DeleteIssue(1, "no such issue"));
    // Three of the five cases were valid and one of those was deleted, which leaves two rows.
    EXPECT_EQ(Rows(), 2);
}

TEST(DrawCheck, GamesWithoutSpecialNumbersRefuseOne) {
    TLotteryInfo game;
    game.RuleA.CodeMin = 1;
    game.RuleA.CodeMax = 22;
    // The count of special numbers keeps its default, which makes this a game of five numbers from
    // 01 to 22 without a special one.
    game.RuleA.KjBaseCodeCount = 5;
    const TDrawCheck check(game);
    EXPECT_EQ(check.CheckNumbers("01 02 03 04 22", ""), "");
    // Draw files write an empty field as "0", so this must count as no special number and not as a
    // number out of range.
    EXPECT_EQ(check.CheckNumbers("01 02 03 04 22", "0"), "");
    EXPECT_EQ(check.CheckNumbers("01 02 03 04 22", "05"), "该玩法没有特别号码");
    EXPECT_EQ(check.CheckNumbers("01 02 03 04 23", ""), "基本号码 23 不在 01-22 之内");
}

} // namespace
} // namespace jdx::test

namespace jdx::test {
namespace {

// A database another program holds is named as such, never as a deleted lottery, and no
// SQLite text reaches the message.
TEST_F(TDrawChecks, ABusyDatabaseIsNamed) {
    TSqlDb other;
    other.Open(Folder / "jdx.db", false);
    // A second connection takes the exclusive lock, as another program would, and Db can then
    // neither read nor write.
    other.ExecText("BEGIN EXCLUSIVE");
    // One millisecond of waiting makes the statements below give up at once.
    Db.Connection().ExecText("PRAGMA busy_timeout = 1");
    // Clearing first ensures that the code checked below belongs to the query that follows.
    Db.ClearLastError();
    EXPECT_EQ(Db.QueryInt("SELECT COUNT(*) FROM LotteryInfo", -1), -1);
    EXPECT_EQ(TSqlError({}, Db.LastErrorCode()).UserText(), DatabaseBusyText);
    const auto result =
        Data.ImportDrawText("2030001  2030-01-02  01 02 03 04 05 06 07  08", true, 1);
    EXPECT_EQ(result.Failure, DatabaseBusyText);
    // The lock has to go before the rows are counted; otherwise Rows() would give its fallback of
    // -1 instead of 0.
    other.ExecText("ROLLBACK");
    EXPECT_EQ(Rows(), 0);
}

} // namespace
} // namespace jdx::test
