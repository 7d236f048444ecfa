// End-to-end runs of jdx-cli's filter command with the advanced filters on the sample
// lottery's history.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace jdx::testing;

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

class TAdvFilterCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        ASSERT_EQ(Run("lottery use 99").Status, 0);
        // The newest drawn issue below the issue on sale and its numbers.
        NewestPastDraw(LastIssue, LastDraw);
        ASSERT_EQ(LastDraw.size(), 7u);
    }

    std::filesystem::path WriteSettings(const std::string& filters) {
        const auto file = Home / "adv.flt";
        std::ofstream(file, std::ios::binary) << "[过滤]\r\n" << filters;
        return file;
    }

    std::string LastIssue;
    std::vector<int> LastDraw;
};

TEST_F(TAdvFilterCli, EveryHistoryAndCountFilterRunsFromASettingsFile) {
    // The last draw and three other numbers: tickets keep 7 - k numbers of the draw.
    std::vector<int> others;
    for (int n = 1; others.size() < 3; ++n)
        if (std::find(LastDraw.begin(), LastDraw.end(), n) == LastDraw.end())
            others.push_back(n);
    std::vector<int> pool = LastDraw;
    pool.insert(pool.end(), others.begin(), others.end());
    std::sort(pool.begin(), pool.end());
    std::string compound;
    for (int n : pool)
        compound += (compound.empty() ? "" : " ") + TwoDigits(n);
    ASSERT_EQ(Run("bet --compound '" + compound + "'").Status, 0);

    // Removed: the draw itself (开奖记录 D0), tickets keeping only four of its numbers
    // (遗传 and 冷温热 with the draw's numbers hot), tickets with the draw's sum (历史排除)
    // and tickets of seven odd numbers (号码个数). The other five remove nothing.
    int drawSum = 0;
    for (int n : LastDraw)
        drawSum += n;
    int kept = 0;
    for (unsigned subset = 0; subset < 1u << 10; ++subset) {
        if (__builtin_popcount(subset) != 7)
            continue;
        int inherited = 0, sum = 0, odd = 0;
        for (int i = 0; i < 10; ++i)
            if (subset >> i & 1) {
                const int n = pool[static_cast<size_t>(i)];
                inherited += std::find(LastDraw.begin(), LastDraw.end(), n) != LastDraw.end();
                sum += n;
                odd += n % 2;
            }
        kept += inherited != 7 && inherited != 4 && sum != drawSum && odd != 7;
    }
    const auto settings =
        WriteSettings("开奖记录过滤=" + LastIssue + "-" + LastIssue +
                      ";D0;\r\n"
                      "遗传号码过滤=K|YYYYYYY:G1YC:5-7\r\n"
                      "冷温热号过滤=LWR:1;RH:5-7;\r\n"
                      "历史排除过滤=G0:号码和值\r\n"
                      "号码个数过滤=D|YYYYYYY:奇号个数:7-7\r\n"
                      "号码和值过滤=K|YYYYYYY:号码和值:28-196\r\n"
                      "连续号码过滤=K|YYYYYYY:最大升序连号:0-7\r\n"
                      "遗漏总值过滤=K|YYYYYYY:号码遗漏总值:0-100000\r\n"
                      "散度偏度过滤=E|0-0;K|YYYYYYY:号码偏度:0-29;K|YYYYYYY:号码散度:0-29;\r\n");
    const TRun run = Run("filter --plan '" + settings.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("过滤前为：120 注。\n过滤后为：" + std::to_string(kept) + " 注。"),
              std::string::npos)
        << run.Out;
    EXPECT_EQ(Run("store count").Out, std::to_string(kept) + "\n");
}

TEST_F(TAdvFilterCli, AConditionThatDoesNotParseCancelsTheRun) {
    ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08'").Status, 0);
    for (const char* filters : {"号码和值过滤=K|YYYYYYY:号码合值:0-300\r\n",
                                "冷温热号过滤=LWR:20;XH:1-2;\r\n", "历史排除过滤=E|0-1\r\n"}) {
        const TRun run = Run("filter --plan '" + WriteSettings(filters).string() + "'");
        EXPECT_EQ(run.Status, 1) << filters;
        EXPECT_NE(run.Err.find("过滤条件设置错误"), std::string::npos) << run.Err;
        EXPECT_EQ(Run("store count").Out, "8\n");
    }
}

} // namespace
