#include "LotteryFixture.h"

#include "core/lottery/Session.h"
#include "core/shell/ShareFunc.h"

namespace jdx::test {
namespace {

using TAdoBase = TLotteryDbTest;

TEST_F(TAdoBase, FailuresReadAsDefaultsAndSetLastError) {
    EXPECT_FALSE(Db.ExecSQL("INSERT INTO NoSuchTable VALUES (1)"));
    EXPECT_NE(Db.LastError().find("NoSuchTable"), std::string::npos);
    // A second statement after the first is refused, not silently dropped.
    EXPECT_FALSE(Db.ExecSQL("UPDATE LotteryInfo SET Active = 0; DELETE FROM LotteryInfo"));
    // No inactive row means that the first statement did not run either: the text is refused as a
    // whole.
    EXPECT_EQ(Db.QueryInt("SELECT COUNT(*) FROM LotteryInfo WHERE Active = 0", -1), 0);
    // A closing semicolon and blanks after it are accepted.
    EXPECT_TRUE(
        Db.ExecSQL("UPDATE LotteryInfo SET Active = 1 WHERE LotteryID = ?;  ", {int64_t{2}}));
    // A comment after the statement is no second statement.
    EXPECT_TRUE(Db.ExecSQL("UPDATE LotteryInfo SET Active = 1 WHERE LotteryID = 2; -- note ;"))
        << Db.LastError();
    // A comment between two statements does not hide the second.
    EXPECT_FALSE(Db.ExecSQL("UPDATE LotteryInfo SET Active = 0; /* c */ DELETE FROM LotteryInfo"));

    EXPECT_EQ(Db.QueryInt("SELECT LotteryID FROM LotteryInfo WHERE LotteryID = -5", 7), 7);
    // For numbers NULL counts as missing and gives the default, just like no row and a failed
    // query.
    EXPECT_EQ(Db.QueryInt("SELECT NULL", 7), 7);
    EXPECT_EQ(Db.QueryInt("SELECT broken FROM", 7), 7);
    // Text differs: NULL reads as an empty string, and the default is returned only for no row or
    // a failed query.
    EXPECT_EQ(Db.QueryText("SELECT NULL", "def"), "");
    EXPECT_EQ(Db.QueryText("SELECT 'x' WHERE 0", "def"), "def");
    EXPECT_EQ(Db.QueryText("SELECT broken FROM", "def"), "def");
    EXPECT_DOUBLE_EQ(Db.QueryFloat("SELECT NULL", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(Db.QueryFloat("SELECT 2.25", 1.5), 2.25);
    // Unlike the single-value queries, the list query throws on bad SQL, so callers can tell an
    // error from an empty list.
    EXPECT_THROW(Db.QueryList("SELECT broken FROM", ",", true), TSqlError);
    // Values are trimmed, and the separator stands only between them.
    EXPECT_EQ(Db.QueryList("SELECT ' a ' UNION ALL SELECT 'b'", ";", true), "a;b");
    EXPECT_EQ(Db.QueryList("SELECT 1 WHERE 0", ";", true), "");
}

TEST_F(TAdoBase, ScriptSkipsBlankAndFailingLines) {
    auto script = Folder / "update.sql";
    ASSERT_TRUE(TShareFunc::WriteTextFile(
        script, "UPDATE LotteryInfo SET Active = 0 WHERE LotteryID = 2\r\n\r\n   \r\n"
                "INSERT INTO Missing VALUES (1)\r\n"
                "  UPDATE LotteryInfo SET Active = 0 WHERE LotteryID = 3  \r\n"));
    // The result counts the lines that succeeded. The failing insert is passed over, the blank
    // lines are not counted, and the indented last line still runs.
    EXPECT_EQ(Db.ExecScriptFile(script), 2);
    EXPECT_EQ(Db.QueryInt("SELECT COUNT(*) FROM LotteryInfo WHERE Active = 0", -1), 2);
    // A script that does not exist counts as one with nothing to run.
    EXPECT_EQ(Db.ExecScriptFile(Folder / "absent.sql"), 0);
}

TEST_F(TAdoBase, MaxIdsOfEmptyTablesAreZero) {
    ASSERT_TRUE(Db.ClearTable("LotteryRule"));
    ASSERT_TRUE(Db.ClearTable("BonusGrade"));
    // The maximum over an empty table is NULL in SQL, which has to come out as 0.
    EXPECT_EQ(Db.MaxRuleID(), 0);
    EXPECT_EQ(Db.MaxResultID(), 0);
    // LotteryInfo was not cleared, so the seeded maximum remains.
    EXPECT_EQ(Db.MaxLotteryID(), 99);
}

TEST_F(TAdoBase, IssueQueriesSearchTheKeysInsteadOfScanning) {
    const char* queries[] = {
        "SELECT Issue FROM LotteryIssue WHERE LotteryID = 1 AND Issue >= '2004001' AND "
        "Issue <= '2004009' ORDER BY Issue DESC",
        "SELECT Issue FROM LotteryIssue WHERE LotteryID = 1 AND Issue < '2004001' ORDER BY "
        "Issue DESC LIMIT 1",
        "SELECT Issue FROM LotteryIssue WHERE LotteryID = 1 AND EndTime >= '2004-01-01' ORDER BY "
        "EndTime, Issue LIMIT 1",
    };
    for (const char* q : queries) {
        // The plan has one row per step, with its description in column 3.
        TSqlStmt s(Db.Connection(), std::string("EXPLAIN QUERY PLAN ") + q);
        std::string details;
        while (s.Step())
            details += s.Text(3) + "|";
        // SCAN would mean walking a whole table or index where a key search is possible.
        EXPECT_EQ(details.find("SCAN"), std::string::npos) << details;
        // TEMP B-TREE would mean a separate sort; the key should already deliver the rows in
        // order.
        EXPECT_EQ(details.find("TEMP B-TREE"), std::string::npos) << details;
    }
}

using TLotteryRules = TLotteryDbTest;

TEST_F(TLotteryRules, ServedGameLoadsWithItsRule) {
    TLotteryInfo info;
    Db.GetLotteryInfo(1, info);
    EXPECT_EQ(info.LotteryName, "30选7");
    EXPECT_EQ(info.TypeID, 1);
    EXPECT_EQ(info.CodeCountA, 7);
    EXPECT_EQ(info.RuleA.CodeMin, 1);
    EXPECT_EQ(info.RuleA.CodeMax, 30);
    EXPECT_EQ(info.RuleA.KjBaseCodeCount, 7);
    EXPECT_EQ(info.RuleA.KjSpecCodeCount, 1);
    EXPECT_TRUE(info.RuleA.HasSpecCode);
    EXPECT_FALSE(info.HasRuleB); // RuleIDB names no rule: the normal single-zone case
    EXPECT_EQ(info.CodeCountB, 0);
    EXPECT_EQ(Db.GetResultID(1), 1);
    EXPECT_EQ(Db.GetRuleIDA(1), 1);
}

TEST_F(TLotteryRules, MissingLotteryKeepsOnlyItsId) {
    TLotteryInfo info;
    Db.GetLotteryInfo(4242, info);
    EXPECT_EQ(info.LotteryID, 4242);
    EXPECT_EQ(info.LotteryName, "");
    EXPECT_EQ(info.RuleA.RuleID, 0);
    EXPECT_EQ(info.CodeCountA, 0);
    // The two lookups mark a missing lottery differently: -1 for the result id, 0 for the rule id.
    EXPECT_EQ(Db.GetResultID(4242), -1);
    EXPECT_EQ(Db.GetRuleIDA(4242), 0);
    ASSERT_TRUE(Db.ExecSQL("UPDATE LotteryInfo SET ResultID = 0 WHERE LotteryID = 2"));
    // A stored result id of 0 means none as well and reads as -1.
    EXPECT_EQ(Db.GetResultID(2), -1);
}

TEST_F(TLotteryRules, HostileNamesAreData) {
    const std::string names[] = {"a'b\"c", "x'); DROP TABLE LotteryInfo; --", "\xe6\x98\x9f;'",
                                 "--"};
    // Starts far above the seeded ids, whose maximum is 99, so the inserts cannot collide with
    // them.
    int id = 200000;
    for (const std::string& name : names) {
        ASSERT_TRUE(Db.ExecSQL("INSERT INTO LotteryInfo (LotteryID, LotteryName) VALUES (?, ?)",
                               {int64_t{++id}, name}));
        EXPECT_EQ(Db.GetLotteryID(name), id);
        TLotteryInfo info;
        Db.GetLotteryInfo(id, info);
        EXPECT_EQ(info.LotteryName, name);
    }
    EXPECT_EQ(Db.GetLotteryID("30选7"), 1);
    EXPECT_EQ(Db.GetLotteryID("nobody"), 0);
}

class TIssues : public TLotteryDbTest {
protected:
    void SetUp() override {
        // The base part opens Db, which AddIssue writes to, so it has to run first.
        TLotteryDbTest::SetUp();
        // A year boundary with a high sequence before it and a low one after it.
        AddIssue(7, "2003155", -20, "01 02 03 04 05 06 07", "08");
        AddIssue(7, "2003156", -15, "02 03 04 05 06 07 08", "09");
        AddIssue(7, "2004001", -10, "03 04 05 06 07 08 09", "10");
        AddIssue(7, "2004002", 0); // closes today
        AddIssue(7, "2004003", 3);
        // Repeats an issue of lottery 7, so a query that forgot the lottery id would return the
        // wrong row.
        AddIssue(8, "2004001", -1); // another lottery
    }
};

TEST_F(TIssues, OrderAcrossYearBoundary) {
    EXPECT_EQ(Db.GetIssueList(7), "2004003\r\n2004002\r\n2004001\r\n2003156\r\n2003155");
    EXPECT_EQ(Db.GetPrevIssue(7, "2004001"), "2003156");
    EXPECT_EQ(Db.GetNextIssue(7, "2003156"), "2004001");
    EXPECT_EQ(Db.GetPrevIssue(7, "2003155"), "");
    EXPECT_EQ(Db.GetNextIssue(7, "2004003"), "");

    TArrIssue range = Db.LoadIssues(7, "2003156", "2004001");
    ASSERT_EQ(range.size(), 2u);
    EXPECT_EQ(range[0].Issue, "2004001");
    EXPECT_EQ(range[0].ResultA2, "10");
    EXPECT_EQ(range[0].EndTime, AddDays(testing::TestToday(), -10));
    EXPECT_EQ(range[1].Issue, "2003156");
    EXPECT_EQ(Db.LoadAllIssues(7).size(), 5u);
}

TEST_F(TIssues, IssueOnSaleIsTheEarliestClosingTodayOrLater) {
    EXPECT_EQ(Db.GetCurrentIssue(7, testing::TestToday()),
              "2004002"); // closing today is still on sale
    EXPECT_EQ(Db.GetCurrentIssue(7, AddDays(testing::TestToday(), 1)), "2004003");
    EXPECT_EQ(Db.GetCurrentIssue(7, AddDays(testing::TestToday(), 4)), "");
    EXPECT_EQ(Db.GetCurrentIssue(8, testing::TestToday()), ""); // every issue closed before today
    EXPECT_EQ(Db.GetIssueEndTime(7, "2004003"), AddDays(testing::TestToday(), 3));
    EXPECT_EQ(Db.GetIssueEndTime(7, "2009001"), 0);
    // A stored date-time reads as a number too: the same instant GetIssueEndTime gives.
    EXPECT_DOUBLE_EQ(Db.QueryFloat("SELECT EndTime FROM LotteryIssue WHERE LotteryID = ? AND "
                                   "Issue = ?",
                                   -1, {int64_t{7}, "2004003"}),
                     static_cast<double>(AddDays(testing::TestToday(), 3)));
}

TEST_F(TIssues, ResultBeforeCountsUndrawnIssues) {
    // Offset 0 is the newest stored issue not later than the given one, and each step goes one
    // issue older, drawn or not. From 2004002, offset 2 passes 2004001 and lands on 2003156. With
    // WithSpecial the special number is appended after a blank.
    const struct {
        const char* Issue;
        int Offset;
        bool WithSpecial;
        const char* Result;
    } cases[] = {
        {"2004002", 0, false, ""}, // not drawn yet: not skipped
        {"2004002", 1, false, "03 04 05 06 07 08 09"},
        {"2004002", 2, true, "02 03 04 05 06 07 08 09"},
        {"2004001", 0, true, "03 04 05 06 07 08 09 10"},
        {"2004001", 2, false, "01 02 03 04 05 06 07"},
        {"2004001", 3, false, ""},                     // fewer issues than Offset + 1
        {"2004000", 0, false, "02 03 04 05 06 07 08"}, // an issue that is not stored
    };
    for (const auto& c : cases)
        EXPECT_EQ(Db.GetResultBefore(7, c.Issue, c.Offset, c.WithSpecial), c.Result)
            << c.Issue << " " << c.Offset;
}

TEST_F(TIssues, ResultListsOfALottery) {
    EXPECT_EQ(Db.ListResultsBefore(7, "2004003"),
              "\r\n03 04 05 06 07 08 09\r\n02 03 04 05 06 07 08\r\n01 02 03 04 05 06 07");
    EXPECT_EQ(Db.ListResultsInRange(7, "2003156", "2004002"),
              "\r\n03 04 05 06 07 08 09\r\n02 03 04 05 06 07 08");
}

TEST_F(TIssues, HostileIssueTextsAreData) {
    const std::string issue = "x'; DELETE FROM LotteryIssue; --\xe6\x9c\x9f";
    AddIssue(7, issue, 1, "01 02");
    EXPECT_EQ(Db.GetResultBefore(7, issue, 0, false), "01 02");
    EXPECT_EQ(Db.GetIssueEndTime(7, issue), AddDays(testing::TestToday(), 1));
    EXPECT_EQ(Db.LoadAllIssues(7).size(), 6u);
    EXPECT_EQ(Db.LoadAllIssues(7)[0].Issue, issue);
}

} // namespace
} // namespace jdx::test
