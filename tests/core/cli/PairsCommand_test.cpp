// pairs standard / grouped / fast / stat / hits end to end.
#include "core/cli/CliTestSupport.h"

#include <sstream>

namespace {

using namespace jdx::testing;

// Runs the pairs commands on a store of three tickets, two of which share six numbers while the
// third shares none with either. Selections rewrite the store and can be taken back with undo;
// refused arguments and statistics must leave its bytes as they were. The last test changes to the
// sample lottery and replaces the store with a past draw.
constexpr const char* A = "01 02 03 04 05 06 07";
constexpr const char* SixOfA = "01 02 03 04 05 06 08";
constexpr const char* D = "19 20 21 22 23 24 25";

class TPairsCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        // The unrelated ticket stands between the two related ones, so the expected outputs also
        // show that the store's order is kept.
        WriteBytes(Home / "tickets.txt", std::string(A) + "\n" + D + "\n" + SixOfA + "\n");
        ASSERT_EQ(Run("store import " + File("tickets.txt")).Status, 0);
    }
};

TEST_F(TPairsCli, SelectionsRewriteTheStoreAfterAnUndoStep) {
    const struct {
        const char* Args;
        const char* Out;
    } cases[] = {
        {"pairs fast --count 6 --min 1 --max 1", "处理后总投注数为：2注\n"},
        {"pairs grouped --line yyyyyyy:1~3", "处理后总投注数为：2注\n"},
        {"pairs standard --row 1:0-0 --row 2:0-0", "处理后总投注数为：3注\n"},
        {"pairs standard --row 1:0-0 --allow 1-2", "处理后总投注数为：0注\n"},
    };
    for (const auto& c : cases) {
        const TRun run = Run(c.Args);
        EXPECT_EQ(run.Status, 0) << c.Args << run.Err;
        EXPECT_EQ(run.Out, c.Out) << c.Args;
        // Undo brings the three tickets back, so each case starts from the same store.
        EXPECT_EQ(Run("undo").Status, 0);
        EXPECT_EQ(Run("store count").Out, "3\n");
    }
    ASSERT_EQ(Run("pairs fast --count 6 --min 1 --max 1").Status, 0);
    EXPECT_EQ(Records(Store()), (std::vector<std::string>{A, SixOfA}));
}

TEST_F(TPairsCli, BadMinimumStopsBeforeTheStoreIsTouched) {
    const std::string before = Store();
    // The first line is valid and only the second has a bad minimum, so the whole command must be
    // refused before anything is written.
    const TRun run = Run("pairs grouped --line YYYYYYY:1~3 --line 'YYYYYYY:abc~3'");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("abc"), std::string::npos);
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(Run("pairs fast --count 7 --min 0 --max 1").Status, 1); // not a CombCount item
    // Malformed arguments end with status 2, while the unusable values above end with 1.
    for (const char* usage : {"pairs standard --row 5:0-1", "pairs standard --row 1:0",
                              "pairs grouped --line Y:0~1 --allow x", "pairs grouped"})
        EXPECT_EQ(Run(usage).Status, 2) << usage;
    EXPECT_EQ(Store(), before);
}

TEST_F(TPairsCli, StatisticsLeaveTheStore) {
    const std::string before = Store();
    const TRun stat = Run("pairs stat --count 6");
    EXPECT_EQ(stat.Status, 0);
    // Each line gives a ticket and how many others share six numbers with it; a ticket does not
    // count itself.
    EXPECT_EQ(stat.Out, std::string(A) + "\t1\n" + D + "\t0\n" + SixOfA + "\t1\n");
    EXPECT_EQ(Store(), before);
}

TEST_F(TPairsCli, HitsOfAPastDrawAndOfTheIssueOnSale) {
    ASSERT_EQ(Run("lottery use 99").Status, 0);
    std::istringstream list(Run("draws list").Out);
    std::string line, issue, date, draw;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::getline(fields, issue, '\t');
        std::getline(fields, date, '\t');
        std::getline(fields, draw, '\t');
        if (!draw.empty())
            break;
    }
    ASSERT_FALSE(draw.empty());
    WriteBytes(Home / "draw.txt", draw + "\n" + draw + "\n");
    ASSERT_EQ(Run("store import " + File("draw.txt")).Status, 0);
    EXPECT_EQ(Run("pairs hits --issue " + issue).Out, "0\t0\t0\t0\t0\t0\t0\t2\n");
    // The issue on sale is listed but not drawn: the window's warning, every ticket at 0.
    const std::string onSale = Run("issue").Out.substr(0, 7);
    const TRun undrawn = Run("pairs hits --issue " + onSale);
    EXPECT_EQ(undrawn.Status, 0);
    EXPECT_EQ(undrawn.Out, "2\t0\t0\t0\t0\t0\t0\t0\n");
    EXPECT_EQ(undrawn.Err, "该期数据不存在请选择正确的历史数据!\n");
    // An issue the lottery does not list is refused.
    const TRun none = Run("pairs hits --issue 1999001");
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Out, "");
    EXPECT_EQ(none.Err, "对不起，当前彩票没有该期号！\n期号：1999001\n");
}

} // namespace
