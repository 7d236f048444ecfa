/*
 * Checks TMediaStat, which compares numbers recommended by media with the drawn result, stores the
 * hits in MatchNum and reports on them, and TMediaTemplates, which keeps named sets of ranges in a
 * file. Each test starts with two drawn issues, an undrawn one and five recommendations. Scoring
 * must run before the history and aggregate reports, since these read the stored hits, where 0
 * cannot be told from a row not yet scored.
 */
#include "core/lottery/LotteryData.h"
#include "core/stats/MediaStat.h"
#include "core/stats/MediaTemplates.h"

#include "core/lottery/LotteryFixture.h"

#include <gtest/gtest.h>

using namespace jdx;

namespace {

class MediaStatTest : public jdx::test::TLotteryDbTest {
protected:
    void SetUp() override {
        // The base fixture has to run first, because the statements below already use Db.
        TLotteryDbTest::SetUp();
        // Existing issues of lottery 1 are removed, so the expected counts depend on the three
        // added here alone.
        Db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
        AddIssue(1, "2020001", -9, "01 05 12 18 22 27 30");
        AddIssue(1, "2020002", -5, "02 04 06 08 10 12 14");
        // Without a result text this issue counts as undrawn.
        AddIssue(1, "2020003", 2);
        // The two bonuses differ so that sorting and filtering by bonus can tell the issues apart.
        Db.ExecSQL("UPDATE LotteryIssue SET Bonus2 = 200000 WHERE Issue = '2020001'");
        Db.ExecSQL("UPDATE LotteryIssue SET Bonus2 = 800000 WHERE Issue = '2020002'");
        TLotteryData data(Db);
        const struct {
            const char* Issue;
            const char* Name;
            const char* Commend;
            // The number of 7-number tickets within the recommendation: 10 numbers give C(10,7) =
            // 120, 9 give 36, 8 give 8 and 7 give 1.
            int64_t FsCount;
        } rows[] = {
            {"2020001", "晨报", "01 02 03 04 05 06 07 08 09 10", 120},
            {"2020001", "晚报", "01 05 12 18 22 27 30", 1},
            {"2020002", "晨报", "02 04 06 08 11 13 15 17", 8},
            {"2020002", "周刊", "01 03 05 07 09 11 13 15 17", 36},
            {"2020003", "晨报", "01 02 03 04 05 06 07 08", 8},
        };
        for (const auto& r : rows)
            ASSERT_TRUE(data.AddMedia(1, r.Issue, r.Name, r.Commend, r.FsCount, false));
    }
    TSilentProgress Progress;
};

TEST_F(MediaStatTest, ScoresDrawnIssuesOnly) {
    TMediaStat stat(Db, 1);
    // A name is listed once however many rows it has, and the last one ends with a line break too.
    EXPECT_EQ(stat.ListMediaNames(), "周刊\r\n晚报\r\n晨报\r\n");
    // Four rows belong to drawn issues. The 周刊 row is included in this count although it scores 0.
    EXPECT_EQ(stat.ScoreMediaRows(Progress), 4);
    const auto first = stat.IssueRows("2020001", TMediaIssueSort::MatchNum, true);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].MediaName, "晚报");
    EXPECT_EQ(first[0].MatchNum, 7);
    EXPECT_EQ(first[1].MatchNum, 2); // 01 .. 10 against 01 05 12 18 22 27 30
    // The undrawn issue stays unscored, and the 周刊 row with no hit stays "unscored" too.
    EXPECT_EQ(stat.IssueRows("2020003", TMediaIssueSort::MediaName, false)[0].MatchNum, 0);
    // A second pass takes up only rows still at 0, which leaves 周刊: its odd numbers cannot meet an
    // all-even draw.
    EXPECT_EQ(stat.ScoreMediaRows(Progress), 1);

    // Wrong nonzero scores are planted because ScoreMediaRows would pass over them; rescoring has
    // to recount them as well.
    Db.ExecSQL("UPDATE FL_MediaCommend SET MatchNum = 5 WHERE Issue = '2020001'");
    EXPECT_EQ(stat.RescoreAllMedia(Progress), 4);
    // By name 晚报 comes before 晨报, so index 1 is the row with ten numbers.
    EXPECT_EQ(stat.IssueRows("2020001", TMediaIssueSort::MediaName, false)[1].MatchNum, 2);
}

TEST_F(MediaStatTest, MediumHistoryAndSummary) {
    TMediaStat stat(Db, 1);
    stat.ScoreMediaRows(Progress);
    const auto rows =
        stat.HistoryRows("晨报", "2020001", "2020003", TMediaHistorySort::Bonus2, true);
    // 2020003 lies within the span but has no result, so it gives no row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Issue, "2020002");
    EXPECT_EQ(rows[0].Result, "02 04 06 08 10 12 14");
    // 02, 04, 06 and 08 are hits; the other four recommended numbers are odd.
    EXPECT_EQ(rows[0].MatchNum, 4);
    // The summary is computed from the passed rows alone, so it covers whatever span they were
    // read for.
    const TMediaSummary summary = TMediaStat::Summarize(rows);
    EXPECT_EQ(summary.BonusMin, 200000);
    EXPECT_EQ(summary.BonusMax, 800000);
    EXPECT_EQ(summary.ShotMin, 2);
    EXPECT_EQ(summary.ShotMax, 4);
    // Both ends of the span are inclusive: equal bounds still find their issue.
    EXPECT_TRUE(
        stat.HistoryRows("晨报", "2020002", "2020002", TMediaHistorySort::Issue, false).size() ==
        1);
}

TEST_F(MediaStatTest, AggregateFiltersGroupsAndRows) {
    TMediaStat stat(Db, 1);
    stat.ScoreMediaRows(Progress);
    // A fresh query has its filters off and so takes in every scored row.
    TMediaAggregateQuery query;
    auto rows = stat.Aggregate(query);
    ASSERT_EQ(rows.size(), 2u); // 周刊 scored 0 hits: not a scored row
    EXPECT_EQ(rows[1].MediaName, "晨报");
    EXPECT_EQ(rows[1].MtTimes, 2);
    // 晨报 has 120 and 8 tickets in its two scored rows, an average of 64.
    EXPECT_DOUBLE_EQ(rows[1].CountAvg, 64);
    EXPECT_EQ(rows[1].ShotMin, 2);
    EXPECT_EQ(rows[1].ShotMax, 4);

    // Both group filters: 晨报 is recommended twice but averages 64 tickets, 晚报 once.
    query.TimesOn = true;
    query.TimesMin = 1;
    query.TimesMax = 1;
    query.CountOn = true;
    query.CountMin = 1;
    query.CountMax = 100;
    rows = stat.Aggregate(query);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].MediaName, "晚报");
    // Two recommendations are now allowed, so it is the average of 64, above the new limit of 10,
    // that keeps 晨报 out.
    query.TimesMax = 2;
    query.CountMax = 10;
    rows = stat.Aggregate(query);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].MediaName, "晚报");

    // The bonus filter picks rows before they are grouped. Only 2020002 reaches 500000, so the
    // minimum for 晨报 is 4 and no longer the 2 from the other issue.
    TMediaAggregateQuery byBonus;
    byBonus.BonusOn = true;
    byBonus.BonusMin = 500000;
    byBonus.Sort = TMediaAggregateSort::ShotMax;
    byBonus.Descending = true;
    rows = stat.Aggregate(byBonus);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ShotMin, 4);
    TMediaAggregateQuery byIssue;
    byIssue.IssueOn = true;
    byIssue.IssueMin = byIssue.IssueMax = "2020001";
    byIssue.Sort = TMediaAggregateSort::MtTimes;
    EXPECT_EQ(stat.Aggregate(byIssue).size(), 2u);
}

TEST_F(MediaStatTest, TemplatesKeepTheWidenedRanges) {
    // The text before the marker is the range itself, the text after it the range widened by one
    // at both ends. The widened ends stop at 0 and 13.
    EXPECT_EQ(TMediaTemplates::RangeValue(1, 5), "1-5@_@0-6");
    EXPECT_EQ(TMediaTemplates::RangeValue(0, 12), "0-12@_@0-13");
    EXPECT_EQ(TMediaTemplates::RangeValue(3, 13), "3-13@_@2-13");
    std::string match, tolerance;
    TMediaTemplates::SplitValue("3-5@_@2-6", match, tolerance);
    EXPECT_EQ(match, "3-5");
    EXPECT_EQ(tolerance, "2-6");

    const TMediaTemplates templates(Folder / "data" / "BYMTSet.mtm");
    // Before the first Write there are simply no names.
    EXPECT_TRUE(templates.Names().empty());
    ASSERT_TRUE(templates.Write("甲", {{"晨报", "1-5@_@0-6"}, {"", "x"}, {"晚报", "2-3@_@1-4"}}));
    ASSERT_TRUE(templates.Write("乙", {{"周刊", "0-1@_@0-2"}}));
    // Writing an existing name replaces its whole set instead of merging: 晨报 is gone afterwards
    // and one entry remains.
    ASSERT_TRUE(templates.Write("甲", {{"晚报", "2-4@_@1-5"}}));
    EXPECT_EQ(templates.Names(), (std::vector<std::string>{"乙", "甲"}));
    const auto entries = templates.Entries("甲");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].MediaName, "晚报");
    EXPECT_EQ(entries[0].Value, "2-4@_@1-5");
    EXPECT_TRUE(templates.Has("乙"));
    EXPECT_TRUE(templates.Erase("乙"));
    EXPECT_FALSE(templates.Has("乙"));
}

} // namespace
