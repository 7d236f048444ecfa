// jdx-cli filter with one condition of each tail, gap, single-value, number-match and grid
// filter on the sample lottery: the count kept equals what the conditions say, worked out
// here ticket by ticket.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace jdx::testing;

using TTicket = std::array<int, 7>;

class TAdvFilters3Cli : public TCliTest {};

bool Has(const TTicket& t, int n) {
    for (int x : t)
        if (x == n)
            return true;
    return false;
}

int Sum(const TTicket& t) {
    int sum = 0;
    for (int x : t)
        sum += x;
    return sum;
}

TEST_F(TAdvFilters3Cli, EveryTailMatchAndGridFilterRunsFromASettingsFile) {
    ASSERT_EQ(Run("lottery use 99").Status, 0);
    ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08 09 10 11 12'").Status, 0);

    struct TCondition {
        const char* Filter;
        const char* Text;
        std::function<bool(const TTicket&)> Removes;
    };
    const auto hitsOf = [](const TTicket& t, std::initializer_list<int> numbers) {
        int hits = 0;
        for (int n : numbers)
            hits += Has(t, n);
        return hits;
    };
    const TCondition conditions[] = {
        // 01, 02, 11 and 12 all end in 1 or 2
        {"遗漏尾数过滤", "D-H0\\12:4",
         [&](auto& t) {
             return hitsOf(t, {1, 2, 11, 12}) == 4;
         }},
        // six neighbour pairs of gap 0: seven numbers in a row
        {"间距个数过滤", "D0|YYYYYYY:0:0,1,2,3,4,5", [](auto& t) { return t[6] - t[0] == 6; }},
        {"单值排除过滤", "YYYYYYY:号码和值:40", [](auto& t) { return Sum(t) == 40; }},
        {"尾数匹配过滤", "D|#,#,#,#,#,#,0:1", [](auto& t) { return t[6] == 10; }},
        // the two smallest add up to a number ending in 0 or 6 (even, composite, 0 mod 3)
        {"尾数类型过滤", "号码和值|YYnnnnn:0*0*0*=0,1,2",
         [](auto& t) { return (t[0] + t[1]) % 10 == 0 || (t[0] + t[1]) % 10 == 6; }},
        {"和值奇偶过滤", "D|Ynnnnnn:号码和值:偶数", [](auto& t) { return t[0] % 2 == 0; }},
        {"冷号过滤", "K|01 02 03:1,2,3",
         [&](auto& t) {
             return hitsOf(t, {1, 2, 3}) == 0;
         }},
        {"号码匹配过滤", "D|07 08 09 10 11 12:6",
         [&](auto& t) {
             return hitsOf(t, {7, 8, 9, 10, 11, 12}) == 6;
         }},
        {"交集滤除", "01 03 05 07 08 10 11",
         [](auto& t) { return t == TTicket{1, 3, 5, 7, 8, 10, 11}; }},
        // keeps the singles of three compounds of eleven: removes 03 with 10 and 12
        {"交集保留",
         "01 02 04 05 06 07 08 09 10 11 12;01 02 03 04 05 06 07 08 09 11 12;"
         "01 02 03 04 05 06 07 08 09 10 11;",
         [&](auto& t) {
             return hitsOf(t, {3, 10, 12}) == 3;
         }},
        // row 1 of the 6 x 6 grid holds 01..06
        {"行列组合过滤", "R1:0-4",
         [&](auto& t) {
             return hitsOf(t, {1, 2, 3, 4, 5, 6}) > 4;
         }},
        // column 4 of the spiral holds 01, 04 and 08 of these numbers
        {"江恩螺旋过滤", "C4:0-2",
         [&](auto& t) {
             return hitsOf(t, {1, 4, 8}) > 2;
         }},
    };
    std::string settings = "[过滤]\r\n";
    for (const TCondition& c : conditions)
        settings += std::string(c.Filter) + "=" + c.Text + "\r\n";
    const auto file = Home / "adv3.flt";
    std::ofstream(file, std::ios::binary) << settings;

    // Every condition removes a ticket that no other one removes.
    int kept = 0;
    std::array<int, std::size(conditions)> alone{};
    for (unsigned subset = 0; subset < 1u << 12; ++subset) {
        if (__builtin_popcount(subset) != 7)
            continue;
        TTicket t{};
        for (int i = 0, k = 0; i < 12; ++i)
            if (subset >> i & 1)
                t[static_cast<size_t>(k++)] = i + 1;
        int removedBy = 0;
        size_t last = 0;
        for (size_t i = 0; i < std::size(conditions); ++i)
            if (conditions[i].Removes(t)) {
                ++removedBy;
                last = i;
            }
        kept += removedBy == 0;
        if (removedBy == 1)
            ++alone[last];
    }
    for (size_t i = 0; i < std::size(conditions); ++i)
        EXPECT_GT(alone[i], 0) << conditions[i].Filter;

    const TRun run = Run("filter --plan '" + file.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("过滤前为：792 注。\n过滤后为：" + std::to_string(kept) + " 注。"),
              std::string::npos)
        << run.Out;
    EXPECT_EQ(Run("store count").Out, std::to_string(kept) + "\n");
}

} // namespace
