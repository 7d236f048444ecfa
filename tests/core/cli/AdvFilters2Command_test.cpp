// End-to-end run of jdx-cli's filter command with one condition of each position,
// remainder, section, pair, companion, grade and feature filter on the sample lottery.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace jdx::testing;
using TTicket = std::array<int, 7>;

// Checks that the filter command and a second, independent reading of the same conditions agree on
// how many tickets survive. SetUp picks the sample lottery and stores its newest past draw, which
// the miss-value predicate needs. The test bets ten numbers, writes the conditions to a settings
// file and counts the survivors itself with one predicate per condition. That count must match
// both the command's message and the store afterwards.
class TAdvFilters2Cli : public TCliTest {
protected:
    void SetUp() override {
        // The base call comes first because it creates Home, which Run passes to the program.
        TCliTest::SetUp();
        ASSERT_EQ(Run("lottery use 99").Status, 0);
        // The numbers of the newest draw before the issue on sale: their miss value is 0.
        std::string issue;
        NewestPastDraw(issue, LastDraw);
        // NewestPastDraw leaves the vector empty when it finds no draw. A fatal failure here also
        // keeps the test body from running.
        ASSERT_EQ(LastDraw.size(), 7u);
    }

    std::vector<int> LastDraw;
};

TEST_F(TAdvFilters2Cli, EveryFilterRunsFromASettingsFile) {
    ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08 09 10'").Status, 0);
    const auto has = [](const TTicket& t, int n) {
        return std::find(t.begin(), t.end(), n) != t.end();
    };
    const auto count = [](const TTicket& t, const std::function<bool(int)>& test) {
        return static_cast<int>(std::count_if(t.begin(), t.end(), test));
    };
    // Each condition with the tickets it removes.
    const std::vector<std::pair<std::string, std::function<bool(const TTicket&)>>> filters = {
        {"定位过滤=D|01 ** ** ** ** ** **", [](const TTicket& t) { return t[0] == 1; }},
        {"余数过滤=3/0:0,1,2",
         [&](const TTicket& t) { return count(t, [](int n) { return n % 3 == 0; }) == 3; }},
        {"号码区间过滤=D|YYYYYYY:08-10:3-3",
         [&](const TTicket& t) { return has(t, 8) && has(t, 9) && has(t, 10); }},
        {"遗漏区间过滤=D|YYYYYYY:0-0:5-7",
         [&](const TTicket& t) {
             // A ticket goes when at least five of its seven numbers were in the last draw. If the
             // draw has fewer than five numbers up to 10, this condition removes nothing and the
             // expected count still holds.
             return count(t, [&](int n) {
                        return std::find(LastDraw.begin(), LastDraw.end(), n) != LastDraw.end();
                    }) >= 5;
         }},
        {"定位余数过滤=D|2/1,1,1,1,1,1,1:4",
         [&](const TTicket& t) { return count(t, [](int n) { return n % 2 == 1; }) == 4; }},
        {"数字特征过滤=D|数字奇偶特征:*0", [](const TTicket& t) { return t[1] % 2 == 0; }},
        {"号码生克过滤=K|02生04 05",
         [&](const TTicket& t) { return has(t, 2) && !has(t, 4) && !has(t, 5); }},
        {"号码搭配过滤=10|08 09:1,2",
         [&](const TTicket& t) { return has(t, 10) && !has(t, 8) && !has(t, 9); }},
        {"号码等级和过滤=0-4|0=01 02 03 04 05,1=06 07 08 09 10,2=,3=,4=,5=,6=,7=,8=,9=",
         [&](const TTicket& t) { return count(t, [](int n) { return n >= 6; }) > 4; }},
        {"差值组合过滤=D|nnnnnYY:VAL=01", [](const TTicket& t) { return t[6] - t[5] == 1; }},
        {"和值组合过滤=D|YYnnnnn:VAL=03", [](const TTicket& t) { return t[0] + t[1] == 3; }},
    };
    std::string settings = "[过滤]\r\n";
    for (const auto& filter : filters)
        settings += filter.first + "\r\n";
    const auto file = Home / "adv2.flt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // run reads it.
    std::ofstream(file, std::ios::binary) << settings;

    int kept = 0;
    // Bit i stands for number i + 1, and the 120 masks with seven bits set are the tickets of the
    // bet. Mask 127 gives 01 to 07, which the first condition removes.
    for (unsigned subset = 0; subset < 1u << 10; ++subset) {
        if (__builtin_popcount(subset) != 7)
            continue;
        TTicket ticket{};
        size_t k = 0;
        // Going upwards fills the ticket in ascending order. The predicates on t[0], t[1], t[5]
        // and t[6] depend on that.
        for (int i = 0; i < 10; ++i)
            if (subset >> i & 1)
                ticket[k++] = i + 1;
        // A ticket that several conditions remove is still subtracted only once.
        kept += std::none_of(filters.begin(), filters.end(),
                             [&](const auto& filter) { return filter.second(ticket); });
    }
    ASSERT_GT(kept, 0);
    const TRun run = Run("filter --plan '" + file.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("过滤前为：120 注。\n过滤后为：" + std::to_string(kept) + " 注。"),
              std::string::npos)
        << run.Out;
    // A separate run reads the count back, so the filtered result must have been saved and not
    // just reported.
    EXPECT_EQ(Run("store count").Out, std::to_string(kept) + "\n");
}

} // namespace
