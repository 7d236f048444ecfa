// End-to-end runs of jdx-cli's filter and plan show commands on a fresh data home.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace jdx::testing;

class TFilterCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        Plan = Home / "plan.byp";
        std::ofstream(Plan, std::ios::binary)
            << "[投注]\r\n彩票期号=2026001\r\n投注复式=01 02 03 04 05 06 07 08 09\r\n"
               "投注方式=全排列\r\n投注设置=\r\n复式保留=nnnnnnnnnnnnnn\r\n投注类型=0\r\n位势号码="
               "\r\n"
               "\r\n[过滤]\r\n常用过滤=号码和值:28-40;奇号个数:0-4;\r\n[容错]\r\n常用过滤=奇号个数|"
               "\r\n"
               "高级过滤=\r\n总容错=Y|0-1\r\n";
    }

    std::filesystem::path Plan;
};

TEST_F(TFilterCli, RegeneratesAndFilters) {
    TRun refused = Run("filter --plan '" + Plan.string() + "'");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find("对不起，请先进行投注操作！"), std::string::npos) << refused.Err;
    EXPECT_EQ(refused.Out, "");

    TRun run = Run("filter --plan '" + Plan.string() + "' --regenerate");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // 36 tickets of the nine numbers; sums 41 and 42 fail a condition that may not fail,
    // and 01 03 05 07 09 with four other odd numbers only fails the tolerated one.
    EXPECT_NE(run.Out.find("过滤前为：36 注。\n过滤后为：34 注。"), std::string::npos) << run.Out;
    const std::string store = ReadBytes(Home / "boyuan/JDX/~CurTZ.ltc");
    ASSERT_GE(store.size(), 32u);
    EXPECT_EQ(HeaderField(store, 0), 34);
    EXPECT_EQ(HeaderField(store, 1), 34);
    EXPECT_EQ(HeaderField(ReadBytes(Home / "boyuan/JDX/~FltTZ.ltc"), 1), 2);

    // With the window off the tolerated condition removes the tickets with five odd numbers.
    std::string text = ReadBytes(Plan);
    text.replace(text.find("Y|0-1"), 5, "N|0-1");
    std::ofstream(Plan, std::ios::binary | std::ios::trunc) << text;
    run = Run("filter --plan '" + Plan.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("过滤前为：34 注。"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Out.find("过滤后为：34 注。"), std::string::npos) << run.Out;
}

TEST_F(TFilterCli, PlanShow) {
    TRun shown = Run("plan show '" + Plan.string() + "'");
    ASSERT_EQ(shown.Status, 0) << shown.Err;
    EXPECT_NE(shown.Out.find("bet\t投注复式\t01 02 03 04 05 06 07 08 09\n"), std::string::npos)
        << shown.Out;
    EXPECT_NE(shown.Out.find("bet\t投注方式\t全排列\n"), std::string::npos);
    EXPECT_NE(shown.Out.find("filter\t常用过滤\tY\t号码和值:28-40;奇号个数:0-4;\t奇号个数|\n"),
              std::string::npos)
        << shown.Out;
    EXPECT_NE(shown.Out.find("total\tY|0-1\n"), std::string::npos);

    EXPECT_EQ(Run("plan show '" + (Home / "none.byp").string() + "'").Status, 1);

    // A long condition is shown as it is and no ".mod" file is written for it.
    std::string longRange;
    for (int i = 0; i < 300; ++i)
        longRange += "号码和值:28-40;";
    std::ofstream(Plan, std::ios::binary | std::ios::trunc)
        << "[过滤]\r\n常用过滤=" << longRange << "\r\n";
    shown = Run("plan show '" + Plan.string() + "'");
    ASSERT_EQ(shown.Status, 0) << shown.Err;
    EXPECT_NE(shown.Out.find("\t" + longRange), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(Home))
        EXPECT_NE(entry.path().extension(), ".mod") << entry.path();
    EXPECT_EQ(Run("plan").Status, 2);
}

} // namespace
