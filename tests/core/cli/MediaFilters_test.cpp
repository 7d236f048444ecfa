// jdx-cli filter with both media filters on the sample lottery: a super media filter that
// reads its lines from a media filter file, and a grouped distribution over two compounds.
// The count kept equals what the conditions say, worked out here ticket by ticket.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

namespace {

using namespace jdx::testing;

class TMediaFiltersCli : public TCliTest {};

int Common(unsigned ticket, unsigned compound) {
    return __builtin_popcount(ticket & compound);
}

unsigned Bits(std::initializer_list<int> numbers) {
    unsigned bits = 0;
    for (int n : numbers)
        bits |= 1u << (n - 1);
    return bits;
}

TEST_F(TMediaFiltersCli, BothMediaFiltersRunFromASettingsFile) {
    ASSERT_EQ(Run("lottery use 99").Status, 0);
    ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08 09 10 11 12'").Status, 0);

    // Keep 2 to 4 of 01..06, tolerate 1 to 5; the unticked line is not used; the own
    // window lets one line miss its match range as long as it keeps within its tolerance.
    const auto media = Home / "today.lsm";
    std::ofstream(media, std::ios::binary)
        << "E|0-1\r\nY|样例甲|01 02 03 04 05 06|2-4|1-5|保留|\r\n"
           "Y|样例乙|07 08 09 10|3-4|4-4|删除|\r\nN|样例丙|11 12|0-0|0-0|保留|\r\n";
    const unsigned a = Bits({1, 2, 3, 4, 5, 6});
    const unsigned b = Bits({7, 8, 9, 10});
    // At most half of the two compounds may be met with 5 or more numbers.
    const unsigned c = Bits({1, 2, 3, 4, 5, 6, 7, 8});
    const unsigned d = Bits({5, 6, 7, 8, 9, 10, 11, 12});
    const std::string settings = "[过滤]\r\n超级媒体过滤=" + media.string() +
                                 "\r\n分组分布过滤=01 02 03 04 05 06 07 08|#05 06 07 08 09 10 11 "
                                 "12|#;nnnnnYYY:0.0~50.0|0.0~100.0\r\n";
    const auto file = Home / "media.flt";
    std::ofstream(file, std::ios::binary) << settings;

    int kept = 0;
    std::array<int, 2> alone{};
    for (unsigned t = 0; t < 1u << 12; ++t) {
        if (__builtin_popcount(t) != 7)
            continue;
        const int inA = Common(t, a);
        const int inB = Common(t, b);
        // A line that also misses its tolerance removes the ticket at once (no outer
        // window); otherwise the own window 0..1 allows one line missing its match range.
        const bool firstA = inA < 2 || inA > 4, bothA = inA < 1 || inA > 5;
        const bool firstB = inB >= 3 && inB <= 4, bothB = inB == 4;
        const bool superKills = bothA || bothB || (firstA && firstB);
        const bool groupKills = Common(t, c) >= 5 && Common(t, d) >= 5;
        kept += !superKills && !groupKills;
        if (superKills != groupKills)
            ++alone[superKills ? 0 : 1];
    }
    EXPECT_GT(alone[0], 0);
    EXPECT_GT(alone[1], 0);

    const TRun run = Run("filter --plan '" + file.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("过滤前为：792 注。\n过滤后为：" + std::to_string(kept) + " 注。"),
              std::string::npos)
        << run.Out;
    EXPECT_EQ(Run("store count").Out, std::to_string(kept) + "\n");
}

} // namespace
