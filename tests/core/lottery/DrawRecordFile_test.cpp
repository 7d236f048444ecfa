/*
 * Checks the text form in which draws are exchanged, and the date functions it uses. A record is
 * one line of eleven fields separated by two blanks: issue, date, basic numbers, special number,
 * sale and three pairs of count and bonus. An empty field is written as "0" and has to become
 * empty again on reading, so the tests run lines in both directions. A bracketed header line
 * carries the name of a lottery.
 */
#include "core/lottery/DrawDate.h"
#include "core/lottery/DrawRecordFile.h"

#include <gtest/gtest.h>

namespace jdx {
namespace {

TEST(DrawRecordFile, NormalizeNumbersWritesAscendingTwoDigitText) {
    // A run without separators is cut into pairs, so "300105" becomes 30, 01 and 05 before
    // sorting.
    const std::pair<const char*, const char*> cases[] = {
        {"30 01 05", "01 05 30"},    // out of order
        {"1 5  30", "01 05 30"},     // one digit, odd spacing
        {"1,5,30", "01 05 30"},      // other separators
        {"300105", "01 05 30"},      // written without separators
        {"05 05 61 00 60", "05 60"}, // duplicates and numbers outside 1..60
        {"0", ""},
        {"", ""},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(TDrawRecordFile::NormalizeNumbers(in), out) << in;
}

TEST(DrawRecordFile, SplitFieldsFillsEmptyAndMissingFieldsWithZero) {
    // The six blanks after the date are three separators with two empty fields between them, which
    // puts the 5 at index 4.
    auto f = TDrawRecordFile::SplitFields("2004001  2004-01-03      5");
    ASSERT_EQ(f.size(), 11u);
    EXPECT_EQ(f[0], "2004001");
    EXPECT_EQ(f[1], "2004-01-03");
    EXPECT_EQ(f[2], "0"); // empty
    EXPECT_EQ(f[3], "0"); // empty
    EXPECT_EQ(f[4], "5");
    EXPECT_EQ(f[10], "0"); // missing
    // Single blanks inside the number fields do not split.
    EXPECT_EQ(TDrawRecordFile::SplitFields("2004001  2004-01-03  01 02 03")[2], "01 02 03");
}

TEST(DrawRecordFile, LineRoundTripKeepsElevenFields) {
    TLotIssueInfo row;
    row.Issue = "2004001";
    row.EndTime = MakeLocalDate(2004, 1, 3);
    row.ResultA1 = "01 05 12 18 22 27 30";
    row.ResultA2 = "08";
    row.Sale = 3456789;
    row.Count1 = 1, row.Bonus1 = 500000, row.Count2 = 7, row.Bonus2 = 20000;
    row.Count3 = 99, row.Bonus3 = 1000;
    std::string line = TDrawRecordFile::FormatLine(row, TDrawExportKind::Results);
    EXPECT_EQ(line, "2004001  2004-01-03  01 05 12 18 22 27 30  08  3456789  1  500000  7  20000  "
                    "99  1000");
    TLotIssueInfo back = TDrawRecordFile::ParseLine(line, true);
    EXPECT_EQ(back.Issue, row.Issue);
    EXPECT_EQ(back.EndTime, row.EndTime);
    EXPECT_EQ(back.ResultA1, row.ResultA1);
    EXPECT_EQ(back.ResultA2, row.ResultA2);
    EXPECT_EQ(back.Sale, row.Sale);
    EXPECT_EQ(back.Count1, row.Count1);
    EXPECT_EQ(back.Bonus1, row.Bonus1);
    EXPECT_EQ(back.Count2, row.Count2);
    EXPECT_EQ(back.Bonus2, row.Bonus2);
    EXPECT_EQ(back.Count3, row.Count3);
    EXPECT_EQ(back.Bonus3, row.Bonus3);

    // With the flag off the special number is dropped, although the line has one.
    EXPECT_EQ(TDrawRecordFile::ParseLine(line, false).ResultA2, "");
    // The tail form joins the last digits of the basic numbers, 01 05 12 18 22 27 30 giving
    // 1528270, and leaves out the special number. It therefore has one field fewer than the
    // results form.
    EXPECT_EQ(TDrawRecordFile::FormatLine(row, TDrawExportKind::Tails),
              "2004001  2004-01-03  1528270  3456789  1  500000  7  20000  99  1000");
}

TEST(DrawRecordFile, UndrawnRowRoundTripsAsEmptyResults) {
    TLotIssueInfo row;
    row.Issue = "2004002";
    row.EndTime = MakeLocalDate(2004, 1, 5);
    std::string line = TDrawRecordFile::FormatLine(row, TDrawExportKind::Results);
    TLotIssueInfo back = TDrawRecordFile::ParseLine(line, true);
    EXPECT_EQ(back.ResultA1, "");
    EXPECT_EQ(back.ResultA2, ""); // the "0" of an empty field is no number
    EXPECT_EQ(back.EndTime, row.EndTime);
    // An unreadable date gives time 0; ParseLine itself reports no error.
    EXPECT_EQ(TDrawRecordFile::ParseLine("2004003  no date", true).EndTime, 0);
}

TEST(DrawRecordFile, HeaderLines) {
    std::string name;
    EXPECT_TRUE(TDrawRecordFile::ParseHeader("[30选7]", name));
    EXPECT_EQ(name, "30选7");
    EXPECT_TRUE(TDrawRecordFile::ParseHeader("[a'b;c]  ", name));
    EXPECT_EQ(name, "a'b;c");
    // The last bracket ends the name, so a name may contain one itself.
    EXPECT_TRUE(TDrawRecordFile::ParseHeader("[a]b]", name));
    EXPECT_EQ(name, "a]b");
    EXPECT_FALSE(TDrawRecordFile::ParseHeader("2004001  2004-01-03", name));
}

TEST(DrawDate, ParsesTheDateFormsOfFilesAndRejectsNonDates) {
    std::time_t t = 0;
    ASSERT_TRUE(ParseDateTime("2004-01-03 20:30:00", t));
    EXPECT_EQ(FormatDateTime(t), "2004-01-03 20:30:00");
    ASSERT_TRUE(ParseDateTime("2004/1/3", t));
    EXPECT_EQ(FormatDate(t), "2004-01-03");
    // A day that does not exist is refused and not carried over into the next month as mktime
    // would do, and text after the date is refused too.
    for (const char* bad : {"2004-02-30", "2004-13-01", "0", "", "2004-01-03x"})
        EXPECT_FALSE(ParseDateTime(bad, t)) << bad;
}

} // namespace
} // namespace jdx
