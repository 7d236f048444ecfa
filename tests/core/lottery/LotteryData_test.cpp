/*
 * Exercises the way of draws and media recommendations into the database and out again. The tests
 * write through Data and mostly read back through Db, which share one database. Draws arrive
 * singly or as text, where a header line in brackets selects the lottery for the lines after it,
 * and an export writes the same form. An issue can exist once in each lottery; adding it again is
 * refused and leaves the stored row alone.
 */
#include "LotteryFixture.h"

#include "core/lottery/LotteryData.h"
#include "core/shell/Gbk.h"
#include "core/shell/ShareFunc.h"

#include <fstream>
#include <iterator>

namespace jdx::test {
namespace {

class TDrawData : public TLotteryDbTest {
protected:
    // The seven figures follow from base and all differ: base 10 gives a sale of 10, a first count
    // of 11 and so on up to a third bonus of 16. Two swapped columns would therefore be noticed.
    TLotIssueInfo Row(const std::string& issue, int day, const std::string& a1,
                      const std::string& a2, int64_t base) {
        TLotIssueInfo r;
        r.Issue = issue;
        r.EndTime = MakeLocalDate(2004, 1, day);
        r.ResultA1 = a1;
        r.ResultA2 = a2;
        r.Sale = base;
        r.Count1 = base + 1, r.Bonus1 = base + 2, r.Count2 = base + 3, r.Bonus2 = base + 4;
        r.Count3 = base + 5, r.Bonus3 = base + 6;
        return r;
    }
    static void ExpectSameRow(const TLotIssueInfo& a, const TLotIssueInfo& b) {
        EXPECT_EQ(a.Issue, b.Issue);
        EXPECT_EQ(a.EndTime, b.EndTime) << a.Issue;
        EXPECT_EQ(a.ResultA1, b.ResultA1) << a.Issue;
        EXPECT_EQ(a.ResultA2, b.ResultA2) << a.Issue;
        EXPECT_EQ(a.Sale, b.Sale);
        EXPECT_EQ(a.Count1, b.Count1);
        EXPECT_EQ(a.Bonus1, b.Bonus1);
        EXPECT_EQ(a.Count2, b.Count2);
        EXPECT_EQ(a.Bonus2, b.Bonus2);
        EXPECT_EQ(a.Count3, b.Count3);
        EXPECT_EQ(a.Bonus3, b.Bonus3);
    }
    TLotteryData Data{Db};
};

TEST_F(TDrawData, AddingAnExistingIssueFailsAndKeepsTheStoredRow) {
    ASSERT_TRUE(Data.AddIssue(1, Row("2004001", 3, "01 02 03 04 05 06 07", "08", 10)));
    EXPECT_FALSE(Data.AddIssue(1, Row("2004001", 9, "11 12 13 14 15 16 17", "18", 90)));
    TArrIssue rows = Db.LoadAllIssues(1);
    ASSERT_EQ(rows.size(), 1u);
    ExpectSameRow(rows[0], Row("2004001", 3, "01 02 03 04 05 06 07", "08", 10));
    // The issue number has to be unique within its lottery only.
    EXPECT_TRUE(Data.AddIssue(2, Row("2004001", 3, "", "", 0))); // same issue, other lottery
}

TEST_F(TDrawData, SaveUpdatesDateResultsAndSaleOnly) {
    ASSERT_TRUE(Data.AddIssue(1, Row("2004001", 3, "", "", 10)));
    TLotIssueInfo edit = Row("2004001", 4, "01 02 03 04 05 06 07", "08", 77);
    // The edited row carries a first count of 78, from base 77, but SaveIssue writes just the
    // date, the results and the sale, so the stored 11 stays.
    ASSERT_TRUE(Data.SaveIssue(1, edit));
    TLotIssueInfo stored = Db.LoadAllIssues(1)[0];
    EXPECT_EQ(stored.EndTime, edit.EndTime);
    EXPECT_EQ(stored.ResultA1, edit.ResultA1);
    EXPECT_EQ(stored.Sale, 77);
    EXPECT_EQ(stored.Count1, 11);                                  // untouched
    // Saving changes an existing row and never inserts one; an unknown issue gives false.
    EXPECT_FALSE(Data.SaveIssue(1, Row("2009001", 4, "", "", 1))); // no such row
    EXPECT_TRUE(Data.DeleteIssue(1, "2004001"));
    EXPECT_TRUE(Db.LoadAllIssues(1).empty());
}

TEST_F(TDrawData, ExportClearImportRestoresEveryField) {
    const TArrIssue rows = {Row("2003156", 1, "01 05 12 18 22 27 30", "08", 100),
                            Row("2004001", 3, "02 04 06 08 10 12 14", "", 200),
                            Row("2004002", 5, "", "", 0)}; // not drawn yet
    for (const auto& r : rows)
        ASSERT_TRUE(Data.AddIssue(1, r));
    const auto file = Folder / "out.txt";
    EXPECT_EQ(Data.ExportDraws(1, file, TDrawExportKind::Results), 3);
    ASSERT_TRUE(Data.ClearIssues(1));
    ASSERT_TRUE(Db.LoadAllIssues(1).empty());

    // The header in the file selects lottery 1, so the lottery 0 passed here is not used for these
    // rows.
    auto result = Data.ImportDraws(file, true, 0);
    EXPECT_TRUE(result.Read);
    EXPECT_EQ(result.Imported, 3);
    TArrIssue back = Db.LoadAllIssues(1);
    ASSERT_EQ(back.size(), 3u);
    // LoadAllIssues returns the newest issue first while rows is ascending, hence the reversed
    // index.
    for (size_t i = 0; i < 3; ++i)
        ExpectSameRow(back[2 - i], rows[i]);

    // The file is GBK, the header first, issues ascending.
    std::ifstream in(file, std::ios::binary);
    // The raw bytes are read because the test is about the encoding and the line ends, which a
    // text reader could convert.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string gbkName;
    ASSERT_TRUE(Utf8ToGbk("[30选7]\r\n2003156  ", gbkName));
    EXPECT_EQ(bytes.substr(0, gbkName.size()), gbkName);
}

TEST_F(TDrawData, ImportSwitchesLotteriesAndCountsEachInsertedRow) {
    // This undrawn issue is already in lottery 2, so the import below meets it as a duplicate.
    ASSERT_TRUE(Data.AddIssue(2, Row("2004002", 5, "", "", 0)));
    const std::string text = "2004009  2004-02-01  05 04 03 02 01\r\n" // before a header
                             "[30选7]\r\n"
                             "2004001  2004-01-03  30 01 05 12 18 22 27  08  100\r\n"
                             "\r\n"
                             "2004002  2004-01-05  02 04 06 08 10 12 14\r\n"
                             "[36选7]\r\n"
                             "2004001  2004-01-03  01 02 03 04 05 06 36  07\r\n"
                             "2004002  2004-01-05  01 02 03 04 05 06 07  08\r\n" // exists
                             "2004003  2004-01-07  01 02 03 04 05 06 08  09\r\n"
                             "[no such lottery]\r\n"
                             "2004004  2004-01-09  01 02 03 04 05 06 09  10\r\n";
    // The last argument is the lottery for lines that come before the first header, here 2004009.
    auto result = Data.ImportDrawText(text, true, 6);
    EXPECT_EQ(result.Imported, 5);
    // The two skipped lines are the issue that already exists and the draw under the unknown
    // lottery name. Header lines and the blank line are not counted.
    EXPECT_EQ(result.Skipped, 2);
    EXPECT_EQ(Db.GetIssueList(1), "2004002\r\n2004001");
    EXPECT_EQ(Db.GetIssueList(2), "2004003\r\n2004002\r\n2004001");
    EXPECT_EQ(Db.GetIssueList(6), "2004009");
    // The line gave 30 first; the basic numbers are stored ascending, and the special number
    // follows them.
    EXPECT_EQ(Db.GetResultBefore(1, "2004001", 0, true), "01 05 12 18 22 27 30 08");
    // A duplicate does not fill in the results of an undrawn issue, even though the line has them.
    EXPECT_EQ(Db.GetResultBefore(2, "2004002", 0, true), ""); // the stored row is unchanged
    // An unknown header must not leave the previous lottery selected, or this draw would land in
    // the wrong game.
    EXPECT_EQ(Db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE Issue = '2004004'", -1), 0);
}

TEST_F(TDrawData, ImportWithoutSpecialNumbers) {
    // Plain line feeds work as line ends too, and the last line needs none.
    auto result =
        Data.ImportDrawText("[30选7]\n2004001  2004-01-03  01 02 03 04 05 06 07  08", false, 0);
    EXPECT_EQ(result.Imported, 1);
    EXPECT_EQ(Db.GetResultBefore(1, "2004001", 0, true), "01 02 03 04 05 06 07");
    EXPECT_FALSE(Data.ImportDraws(Folder / "absent.txt", true, 1).Read);
}

TEST_F(TDrawData, TailExport) {
    ASSERT_TRUE(Data.AddIssue(1, Row("2004001", 3, "01 05 12 18 22 27 30", "08", 1)));
    const auto file = Folder / "tails.txt";
    EXPECT_EQ(Data.ExportDraws(1, file, TDrawExportKind::Tails), 1);
    // Base 1 makes the sale and the six prize figures count from 1 to 7, so their order can be
    // read off the line.
    EXPECT_EQ(TShareFunc::ReadTextFile(file),
              "[30选7]\r\n2004001  2004-01-03  1528270  1  2  3  4  5  6  7\r\n");
}

TEST_F(TDrawData, MediaRecommendations) {
    // A name with a quote and SQL words has to be kept as plain text and come back unchanged.
    const std::string hostile = "晚报'; DELETE FROM FL_MediaCommend; --";
    EXPECT_TRUE(Data.AddMedia(1, "2004001", hostile, "01 02 03", 1, false));
    // One issue takes a name once, even when the numbers differ.
    EXPECT_FALSE(Data.AddMedia(1, "2004001", hostile, "04 05 06", 1, false)); // same name
    EXPECT_TRUE(Data.AddMedia(1, "2004001", "A报", "01 02 03 04 05 06 07 08", 8, true));
    EXPECT_TRUE(Data.AddMedia(1, "2004002", "A报", "01", 1, false));
    // Setting the score to 5 in both lists makes the reset visible: the updated row goes back to 0
    // while the other keeps its 5.
    ASSERT_TRUE(Db.ExecSQL("UPDATE FL_MediaCommend SET MatchNum = 5"));

    EXPECT_TRUE(Data.UpdateMedia(1, "2004001", hostile, "07 08 09", 3));
    auto rows = Data.ListMedia(1, "2004001");
    ASSERT_EQ(rows.size(), 2u);
    // The entry added with the flag set has "_8" appended to its name, and it comes first although
    // it was added second.
    EXPECT_EQ(rows[0].MediaName, "A报_8");
    EXPECT_EQ(rows[0].MatchNum, 5);
    EXPECT_EQ(rows[1].MediaName, hostile);
    EXPECT_EQ(rows[1].Commend, "07 08 09");
    EXPECT_EQ(rows[1].FsCount, 3);
    EXPECT_EQ(rows[1].MatchNum, 0); // scored again

    EXPECT_TRUE(Data.DeleteMedia(1, "2004001", hostile));
    EXPECT_EQ(Data.ListMedia(1, "2004001").size(), 1u);
    EXPECT_TRUE(Data.ClearMedia(1, "2004001"));
    EXPECT_TRUE(Data.ListMedia(1, "2004001").empty());
    // Clearing is limited to the issue given, so the entry of the next issue survives.
    EXPECT_EQ(Data.ListMedia(1, "2004002").size(), 1u);
}

// The sequence is padded to three digits, which keeps issues of one year in order when compared as
// text.
TEST(LotteryData, IssueFromYearAndSequence) {
    EXPECT_EQ(TLotteryData::MakeIssue(2004, 1), "2004001");
    EXPECT_EQ(TLotteryData::MakeIssue(2004, 42), "2004042");
    EXPECT_EQ(TLotteryData::MakeIssue(2004, 153), "2004153");
}

} // namespace
} // namespace jdx::test
