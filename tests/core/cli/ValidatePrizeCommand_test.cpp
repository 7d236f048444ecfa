/*
 * Checks two commands on one small store against literal output, exit status and written files.
 * The fixture places a bet and writes a plan of two conditions; validate tests tickets against
 * that plan, and prize compares the stored tickets with a draw typed on the command line.
 */
#include "core/cli/CliTestSupport.h"

namespace jdx::testing {
namespace {

class TValidatePrizeCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        // The plain 30选7 game, which has no draws yet (a new home starts on the sample).
        ASSERT_EQ(Run("lottery use 1").Status, 0);
        WriteBytes(Home / "p.flt", "[过滤]\r\n常用过滤=号码和值:30-60;奇号个数:2-5;\r\n"
                                   "[容错]\r\n常用过滤=\r\n");
        // Nine numbers give C(9,7) = 36 tickets of seven, and exactly one of them is 01 to 07, the
        // ticket the prize test wins with.
        ASSERT_EQ(Run("bet --compound \"01 02 03 04 05 06 07 08 09\"").Status, 0);
    }
};

TEST_F(TValidatePrizeCli, ValidatePrintsTheRowsOrThePathAndChangesNoTicketFile) {
    const std::string store = Store();
    const TRun tsv =
        Run("validate --plan " + File("p.flt") + " --ticket \"01 02 03 04 05 06 07\" --tsv");
    EXPECT_EQ(tsv.Status, 0) << tsv.Err;
    // The numbers 1 to 7 add up to 28, below 30-60, so the first row is 错; four of them are odd,
    // within 2-5, so the second is 对.
    EXPECT_EQ(tsv.Out, "01 02 03 04 05 06 07\t常用过滤\t号码和值:30-60\t28\t错\t本容(无) "
                       "超容(无)\t1\t0\t1\n"
                       "01 02 03 04 05 06 07\t常用过滤\t奇号个数:2-5\t4\t对\t本容(无) "
                       "超容(无)\t1\t0\t1\n");
    const TRun failedOnly = Run("validate --plan " + File("p.flt") +
                                " --ticket \"01 02 03 04 05 06 07\" --tsv --failed-only");
    EXPECT_EQ(failedOnly.Out.find("奇号个数"), std::string::npos);
    const TRun report = Run("validate --plan " + File("p.flt") + " --store --out " + File("r.htm"));
    EXPECT_EQ(report.Status, 0) << report.Err;
    EXPECT_EQ(report.Out, (Home / "r.htm").string() + "\n");
    EXPECT_EQ(Store(), store);
    // SetUp placed a bet but filtered nothing, so there are no removed tickets: status 1, unlike
    // the status 2 below for options that do not go together.
    const TRun refused = Run("validate --plan " + File("p.flt") + " --removed");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Err, "过滤结果为空，请先进行投注和过滤操作！\n");
    EXPECT_EQ(Run("validate --plan " + File("p.flt") + " --store --removed").Status, 2);
    EXPECT_EQ(Run("validate --plan " + File("p.flt") + " --store --efficiency").Status, 2);
}

TEST_F(TValidatePrizeCli, EfficiencyPrintsOneLinePerFilter) {
    const TRun run = Run("validate --plan " + File("p.flt") +
                         " --history 2026001 2026999 "
                         "--efficiency");
    EXPECT_EQ(run.Status, 0) << run.Err;
    // No draws of this game yet: no winner removed, out of no draw.
    EXPECT_EQ(run.Out.rfind("常用过滤\t0\t0\t", 0), 0u);
    EXPECT_EQ(run.Out.back(), '\n');
}

TEST_F(TValidatePrizeCli, PrizePrintsTheMessageAndTheRows) {
    const TRun run = Run("prize --draw \"01 02 03 04 05 06 07 + 08\" --rows --level 一等奖 --out " +
                         File("win.txt"));
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(
        run.Out,
        "本次查询结果如下：\n\n一等奖  1 个，共 0 元\n\n1\t01 02 03 04 05 06 07\t一等奖\t0\n");
    // The literal is split because \x07 followed directly by 01 would be read as one longer hex
    // escape. The 23 bytes are 1 + 1 + 20 + 1: the leading 1, a separator, the ticket and another
    // separator.
    EXPECT_EQ(ReadBytes(Home / "win.txt").substr(0, 23), "1\x07"
                                                         "01 02 03 04 05 06 07\x07");
    EXPECT_EQ(Run("prize --draw \"01 02 03 04 05 06 07 + 08\" --issue 2026001").Status, 2);
}

} // namespace
} // namespace jdx::testing
