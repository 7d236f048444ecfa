#include "core/lottery/LotteryData.h"
#include "core/lottery/SampleHistory.h"
#include "core/lottery/SampleMedia.h"

#include "LotteryFixture.h"

#include <gtest/gtest.h>

using namespace jdx;

namespace {

class SampleMediaTest : public jdx::test::TLotteryDbTest {};

TEST_F(SampleMediaTest, SeedsLabelledRecommendationsOnce) {
    ASSERT_GT(EnsureSampleHistory(Db, jdx::testing::TestToday()), 0);
    EXPECT_EQ(EnsureSampleMedia(Db, jdx::testing::TestToday()), 123 * SampleMediaCount);
    EXPECT_EQ(EnsureSampleMedia(Db, jdx::testing::TestToday()), 0);

    // The issue on sale has its recommendations, every name says they are samples, and the
    // numbers depend on the issue only.
    const std::string issue = Db.GetCurrentIssue(SampleLotteryID, jdx::testing::TestToday());
    TLotteryData data(Db);
    const auto rows = data.ListMedia(SampleLotteryID, issue);
    ASSERT_EQ(rows.size(), static_cast<size_t>(SampleMediaCount));
    EXPECT_EQ(rows[0].MediaName, "随机样例媒体A");
    EXPECT_EQ(rows[0].Commend.size(), 8u * 3 - 1);
    EXPECT_EQ(rows[0].FsCount, 8);
    EXPECT_EQ(rows[5].FsCount, 792);
    const std::string first = rows[0].Commend;
    ASSERT_TRUE(data.ClearMedia(SampleLotteryID, issue));
    Db.ExecSQL("DELETE FROM FL_MediaCommend");
    EnsureSampleMedia(Db, jdx::testing::TestToday());
    EXPECT_EQ(data.ListMedia(SampleLotteryID, issue)[0].Commend, first);
    // Other lotteries get none.
    EXPECT_EQ(Db.QueryInt("SELECT COUNT(*) FROM FL_MediaCommend WHERE LotteryID <> ?", -1,
                          {int64_t{SampleLotteryID}}),
              0);
}

} // namespace
