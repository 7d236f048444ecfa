#include "MainFixture.h"

#include "ui/shell/AppHooks.h"

namespace {

// "批量超级媒体过滤" of the super media editor: one filter per file, all in the total window.
TEST_F(MainFixture, TheMediaBatchRunsOneFilterPerFileInTheTotalWindow) {
    WriteStore(Tickets(5));
    Main->RefreshResultList();
    const auto keep = Home / "keep.lsm";
    const auto drop = Home / "drop.lsm";
    ASSERT_TRUE(
        jdx::TShareFunc::WriteTextFile(keep, "Y|甲|01 02 03 04 05 06 07 08|6-7|0-8|保留|\r\n"));
    // 09, 10 and 11 each share one number with the compound: outside 0-0, inside 0-3.
    ASSERT_TRUE(jdx::TShareFunc::WriteTextFile(drop, "Y|乙|09 10 11|0-0|0-3|保留|\r\n"));
    const auto& run = Hooks.Media.RunBatch;
    ASSERT_TRUE(run);
    const QStringList files = {QString::fromStdString(keep.string()),
                               QString::fromStdString(drop.string())};
    // The total window 0..1 tolerates the one line each ticket breaks.
    run(files, true, 0, 1);
    EXPECT_EQ(ReadStore(), Tickets(5));
    const QString message = run(files, true, 0, 0);
    EXPECT_NE(message.indexOf("过滤后为：2 注"), -1) << message.toStdString();
    EXPECT_EQ(ReadStore(), Tickets(2));
}

} // namespace
