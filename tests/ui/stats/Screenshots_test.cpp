// Pictures of the statistics windows for the documentation, written only on request:
//   xvfb-run test_ui_stats --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
#include "ui/lottery/LotteryUiFixture.h"

#include "core/tickets/StoreFile.h"
#include "support/RandomTickets.h"
#include "ui/stats/frmResultStat.h"
#include "ui/stats/frmStat.h"

#include <QPixmap>
#include <QTabWidget>
#include <QTest>

using namespace jdx;
using namespace jdx::ui;

namespace {

class DISABLED_Screenshot : public test::LotteryUiTest {
protected:
    static void Shoot(QWidget& widget, const char* name) {
        widget.show();
        QTest::qWait(400);
        const QString dir = qEnvironmentVariableIsEmpty("JDX_SHOT_DIR")
                                ? QString(".")
                                : qEnvironmentVariable("JDX_SHOT_DIR");
        EXPECT_TRUE(widget.grab().save(dir + "/" + name + ".png")) << name;
    }
    void WriteRandomStore(int count) {
        TStoreWriter writer(Workspace->StorePath(), 20);
        ASSERT_TRUE(writer.Open());
        for (const std::string& ticket : jdx::testing::RandomTickets(count))
            ASSERT_TRUE(writer.WriteRecord(ticket));
        ASSERT_TRUE(writer.Commit());
    }
};

TEST_F(DISABLED_Screenshot, StatisticsWindows) {
    TfrmKJStat window(*Workspace, Hooks);
    window.resize(1280, 720);
    window.show();
    ASSERT_TRUE(window.RunCaption("号码走势图"));
    Shoot(window, "stat-window-trend");

    WriteRandomStore(3000);
    TfrmResultStat numbers(*Workspace, Hooks);
    numbers.resize(1000, 600);
    numbers.show();
    numbers.RunNumberStat();
    Shoot(numbers, "result-stat-numbers");

    TfrmResultStat2 dist(*Workspace, Hooks);
    dist.resize(1200, 700);
    dist.show();
    ASSERT_TRUE(dist.ShowPage("号码和值"));
    Shoot(dist, "result-stat-dist");
}

} // namespace
