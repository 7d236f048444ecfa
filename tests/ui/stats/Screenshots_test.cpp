// Pictures of the statistics windows for the documentation, written only on request:
//   xvfb-run test_ui_stats --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
#include "ui/lottery/LotteryUiFixture.h"

#include "core/tickets/StoreFile.h"
#include "ui/stats/frmResultStat.h"
#include "ui/stats/frmStat.h"

#include <QPixmap>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>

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
    // Random tickets of the served game, as a bet with a large compound gives them.
    void WriteRandomStore(int count) {
        std::mt19937 rng(2026);
        TStoreWriter writer(Workspace->Home().Work(CurStoreName), 20);
        ASSERT_TRUE(writer.Open());
        std::vector<int> numbers(30);
        for (int t = 0; t < count; ++t) {
            std::iota(numbers.begin(), numbers.end(), 1);
            std::shuffle(numbers.begin(), numbers.end(), rng);
            std::sort(numbers.begin(), numbers.begin() + 7);
            std::string text;
            for (int i = 0; i < 7; ++i)
                text += (i ? " " : "") +
                        QString::asprintf("%02d", numbers[static_cast<size_t>(i)]).toStdString();
            ASSERT_TRUE(writer.WriteRecord(text));
        }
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
