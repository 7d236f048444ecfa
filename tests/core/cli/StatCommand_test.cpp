// End-to-end runs of jdx-cli's ticket statistics on a fresh data home.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace jdx::testing;

// Runs the stat commands on an empty home, then on the eight tickets of an eight-number compound,
// where each ticket leaves out one number and the counts can be worked out by hand. The last test
// takes the sample lottery's draw history as the source instead of the store.
class TStatCli : public TCliTest {};

TEST_F(TStatCli, NumbersCombosAndDistributionOfTheStore) {
    EXPECT_EQ(Run("stat numbers").Out, "");
    EXPECT_EQ(Run("stat numbers").Err, "对不起，投注结果文件不存在，请先进行投注操作！\n");
    EXPECT_EQ(Run("stat numbers").Status, 1);
    EXPECT_EQ(Run("stat dist 号码和值").Err, "投注结果为空，请先进行投注操作！\n");

    ASSERT_EQ(Run("bet --compound \"01 02 03 04 05 06 07 08\"").Status, 0); // 8 tickets
    const std::string numbers = Run("stat numbers --rows 2-5").Out;
    EXPECT_EQ(numbers.substr(0, 10), "01\t4\n02\t4\n");
    EXPECT_NE(numbers.find("\n30\t0\n总注数\t4\n单式注数\t4\n复式注数\t0\n总金额\t8\n"),
              std::string::npos);
    // The refusal names the lines there are.
    for (const char* rows : {"x-5", "9-12", "5-2"})
        EXPECT_EQ(Run(std::string("stat numbers --rows ") + rows).Err,
                  "请输入正确的统计范围！\n可统计第 1 行到第 8 行，起始行不大于截止行\n")
            << rows;

    const std::string pairs = Run("stat combos 2 --nonzero").Out;
    EXPECT_EQ(pairs.substr(0, pairs.find('\n', pairs.find('\n') + 1) + 1),
              "1\t01 02\t6\t75.00\n2\t01 03\t6\t75.00\n");
    EXPECT_EQ(std::count(pairs.begin(), pairs.end(), '\n'), 28); // C(8,2)
    EXPECT_EQ(Run("stat combos 4").Status, 2);

    EXPECT_EQ(Run("stat dist 奇号个数").Out, "3\t4\t50.00\n4\t4\t50.00\n");
    EXPECT_EQ(Run("stat dist 奇号个数 --mask YNNNNNN").Out, "0\t1\t12.50\n1\t7\t87.50\n");
    EXPECT_EQ(Run("stat dist 未知").Status, 1);
}

TEST_F(TStatCli, HistoryIsTheSource) {
    ASSERT_EQ(Run("lottery use 99").Status, 0);
    const std::string combos = Run("stat combos 1 --history 2000001 2999999").Out;
    ASSERT_FALSE(combos.empty());
    int total = 0;
    for (size_t at = 0; at < combos.size(); at = combos.find('\n', at) + 1) {
        // Finds the second tab of the line, after which the count stands; stoi stops at the tab
        // that follows it.
        const size_t third = combos.find('\t', combos.find('\t', at) + 1);
        total += std::stoi(combos.substr(third + 1));
    }
    EXPECT_EQ(total % 7, 0); // seven numbers per draw
}

} // namespace
