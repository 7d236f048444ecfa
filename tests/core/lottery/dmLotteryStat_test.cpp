#include "core/lottery/Session.h"
#include "core/lottery/dmLotteryStat.h"
#include "core/shell/ShareFunc.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>

using namespace jdx;

namespace {

class LotteryStatTest : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = std::filesystem::temp_directory_path() /
              ("jdx_stat_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        CreateLotteryDatabase(Dir / "jdx.db",
                              std::filesystem::path(JDX_DEFAULTS_BUILD_DIR) / "Data");
        Db.Open(Dir / "jdx.db");
        TLotteryInfo info;
        Db.GetLotteryInfo(1, info);
        Session.SetCurrentLottery(info);
        Db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
    }
    void TearDown() override {
        Db.Close();
        std::filesystem::remove_all(Dir);
    }

    // All draws share one end time, so only the issue text can put them in order.
    void AddDraw(const std::string& issue, const std::string& a1, const std::string& a2 = "") {
        ASSERT_TRUE(Db.ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, "
                               "ResultA2) VALUES (1, ?, '2020-01-01 20:00:00', ?, ?)",
                               {issue, a1, a2}))
            << Db.LastError();
    }

    // Number n sits in slot n - 1: the count for 24 is m[23].
    static int Miss(const TNumberCounts& m, int n) { return m[static_cast<size_t>(n - 1)]; }

    std::filesystem::path Dir;
    TSession Session{TDataHome{}};
    TdmLottery& Db = Session.Lottery();
};

TEST_F(LotteryStatTest, ComputeMissCountsDrawsSinceLastAppearance) {
    AddDraw("2020001", "01 02 03 04 05 06 07", "08");
    AddDraw("2020002", "01 10 11 12 13 14 15", "16");
    AddDraw("2020003", "02 10 20 21 22 23 24", "25");
    TdmLotteryStat stat(Session);
    TNumberCounts miss;
    stat.ComputeMiss(1, "", "", miss);
    EXPECT_EQ(Miss(miss, 24), 0); // newest draw
    EXPECT_EQ(Miss(miss, 1), 1);
    EXPECT_EQ(Miss(miss, 3), 2);
    EXPECT_EQ(Miss(miss, 30), 3); // never drawn: the whole range
    EXPECT_EQ(Miss(miss, 8), 3);  // special numbers do not count for 7 of 7
    stat.ComputeMiss(1, "2020001", "2020002", miss);
    EXPECT_EQ(Miss(miss, 1), 0);
    EXPECT_EQ(Miss(miss, 2), 1);
    EXPECT_EQ(Miss(miss, 24), 2);
}

TEST_F(LotteryStatTest, OnePassRebuildMatchesAFreshMissCountPerIssue) {
    std::mt19937 random(7);
    std::vector<std::string> issues;
    std::vector<uint64_t> draws;
    TSqlTransaction batch(Db.Connection());
    for (int i = 1; i <= 120; ++i) {
        std::vector<int> pool(30);
        for (int n = 0; n < 30; ++n)
            pool[static_cast<size_t>(n)] = n + 1;
        std::shuffle(pool.begin(), pool.end(), random);
        std::sort(pool.begin(), pool.begin() + 7);
        std::string text;
        uint64_t mask = 0;
        for (int k = 0; k < 7; ++k) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%02d", pool[static_cast<size_t>(k)]);
            text += (k ? " " : "") + std::string(buf);
            mask |= uint64_t{1} << pool[static_cast<size_t>(k)];
        }
        // Issues cross a year boundary: 2020xxx then 2021xxx.
        char issue[8];
        std::snprintf(issue, sizeof issue, "%04d%03d", i <= 60 ? 2020 : 2021, i <= 60 ? i : i - 60);
        AddDraw(issue, text);
        issues.push_back(issue);
        draws.push_back(mask);
    }
    batch.Commit();
    TdmLotteryStat stat(Session);
    // A partial cache first, then the rest incrementally: rows must equal a full rebuild.
    Db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1 AND Issue > '2021030'");
    ASSERT_TRUE(stat.RebuildStat(1, true));
    for (size_t i = 90; i < issues.size(); ++i) {
        Db.ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, ResultA1) SELECT 1, ?, ''",
                   {issues[i]});
    }
    // Undrawn issues get no row.
    EXPECT_TRUE(stat.RebuildStat(1, false));
    EXPECT_EQ(Db.QueryInt("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = 1", -1), 90);

    TNumberCounts before{};
    for (size_t i = 0; i < 90; ++i) {
        TNumberCounts expected;
        stat.ComputeMiss(1, "0", issues[i], expected);
        TNumberCounts stored;
        stat.ReadStatMiss(issues[i], stored);
        EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + 30, expected.begin())) << issues[i];
        int missSum = 0;
        for (int n = 1; n <= 30; ++n)
            if (draws[i] & (uint64_t{1} << n))
                missSum += Miss(before, n);
        const int inherit = i == 0 ? 0 : std::popcount(draws[i] & draws[i - 1]);
        EXPECT_EQ(Db.QueryInt("SELECT MissSumA FROM LotteryStat WHERE LotteryID = 1 AND Issue = ?",
                              -1, {issues[i]}),
                  missSum)
            << issues[i];
        EXPECT_EQ(Db.QueryInt("SELECT InheritNumA FROM LotteryStat WHERE LotteryID = 1 AND "
                              "Issue = ?",
                              -1, {issues[i]}),
                  inherit)
            << issues[i];
        before = expected;
    }
}

TEST_F(LotteryStatTest, SpecialNumberJoinsTheDrawWhenATicketHoldsMore) {
    // 6 numbers per ticket against draws of 5 + 1: the special number counts as drawn.
    TLotteryInfo info = Session.CurrentLottery();
    info.RuleA.CodeCount = 6;
    info.RuleA.KjBaseCodeCount = 5;
    Session.SetCurrentLottery(info);
    Db.ExecSQL("UPDATE LotteryRule SET CodeCount = 6, KjBaseCodeCount = 5 WHERE RuleID = "
               "(SELECT RuleIDA FROM LotteryInfo WHERE LotteryID = 1)");
    AddDraw("2020001", "01 02 03 04 05", "06");
    AddDraw("2020002", "07 08 09 10 11", " 12 ");
    TdmLotteryStat stat(Session);
    TNumberCounts miss;
    stat.ComputeMiss(1, "", "", miss);
    EXPECT_EQ(Miss(miss, 12), 0);
    EXPECT_EQ(Miss(miss, 6), 1);
    ASSERT_TRUE(stat.RebuildStat(1, true));
    stat.ReadStatMiss("2020002", miss);
    EXPECT_EQ(Miss(miss, 12), 0);
    EXPECT_EQ(Miss(miss, 6), 1);
    // Going into 2020002 every one of its six numbers had missed one draw.
    EXPECT_EQ(Db.QueryInt("SELECT MissSumA FROM LotteryStat WHERE LotteryID = 1 AND Issue = ?", -1,
                          {std::string("2020002")}),
              6);
}

TEST_F(LotteryStatTest, DamagedDrawStopsTheRunAndKeepsEarlierRows) {
    AddDraw("2020001", "01 02 03 04 05 06 07");
    AddDraw("2020002", "01 02 03 0x 05 06 07");
    AddDraw("2020003", "01 02 03 04 05 06 08");
    TScriptedPrompt prompt;
    Session.SetPrompt(&prompt);
    TdmLotteryStat stat(Session);
    EXPECT_FALSE(stat.RebuildStat(1, true));
    EXPECT_EQ(prompt.LastText(), "对不起，2020002期开奖结果错误，请检查：\r\n01 02 03 0x 05 06 07");
    EXPECT_EQ(Db.QueryInt("SELECT COUNT(*) FROM LotteryStat WHERE LotteryID = 1", -1), 1);
}

TEST_F(LotteryStatTest, MissBeforeReadsThePreviousIssueOrTheOldestItself) {
    AddDraw("2020001", "01 02 03 04 05 06 07");
    AddDraw("2020002", "08 09 10 11 12 13 14");
    TdmLotteryStat stat(Session);
    TNumberCounts miss;
    stat.GetMissBefore("2020002", miss);
    EXPECT_EQ(Miss(miss, 1), 0);
    EXPECT_EQ(Miss(miss, 8), 1);
    stat.GetMissBefore("2020001", miss);
    EXPECT_EQ(Miss(miss, 1), 0);
    EXPECT_EQ(Miss(miss, 30), 1);
}

TEST_F(LotteryStatTest, FrequencyBands) {
    TdmLotteryStat stat(Session);
    for (int count : {0, 5})
        for (auto [low, high] : {std::pair{0, 5}, {5, 15}, {15, 10000}})
            EXPECT_EQ(stat.ClassifyByFrequency(1, "2099001", count, low, high), "");
    AddDraw("2020001", "01 02 03 04 05 06 07", "08");
    AddDraw("2020002", "01 02 03 04 05 06 07", "08");
    AddDraw("2020003", "01 02 03 11 12 13 14", "08");
    // counts: 01-03 three times, 04-07 twice, 11-14 once; average 21/30.
    EXPECT_EQ(stat.ClassifyByFrequency(1, "2020004", 3, 0, 5), "08 09 10 15 16 17 18 19 20 21 22 "
                                                               "23 24 25 26 27 28 29 30");
    EXPECT_EQ(stat.ClassifyByFrequency(1, "2020004", 3, 5, 15), "11 12 13 14");
    EXPECT_EQ(stat.ClassifyByFrequency(1, "2020004", 3, 15, 10000), "01 02 03 04 05 06 07");
    TNumberCounts counts;
    stat.CountAppearances(1, "2020004", 2, 2, counts);
    EXPECT_EQ(Miss(counts, 8), 2);
    stat.CountAppearances(1, "2020003", 3, 10, counts);
    EXPECT_EQ(Miss(counts, 8), 2);
    EXPECT_EQ(Miss(counts, 1), 2);
}

TEST_F(LotteryStatTest, GoldenSectionPicksTheRanksAroundTheSection) {
    // With no draws every smoothed count is 0, so the ranks are the numbers themselves.
    TdmLotteryStat stat(Session);
    EXPECT_EQ(stat.GoldenSectionPick("2099001", 30, 5, "1,3,5,7", 3), "17 18 19 20 21");
    EXPECT_EQ(stat.GoldenSectionPick("2099001", 30, 14, "1,,3", 3),
              "12 13 14 15 16 17 18 19 20 21 22 23 24 25");
}

} // namespace
