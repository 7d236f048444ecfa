// End-to-end runs of jdx-cli's bet, shrink and undo commands on a fresh data home.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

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

// Covers how bets, shrinking and undo change the ticket store, and that refused commands leave it
// as it was. The tests run the program several times in one home, so state passes between runs
// only through the files there. After a run they read the ticket count from the store's first
// header field or compare its raw bytes with an earlier copy.
class BetCli : public TCliTest {
protected:
    std::string FirstTicket() const {
        auto records = Records(Store());
        return records.empty() ? std::string() : records.front();
    }
};

TEST_F(BetCli, StandardShrinkWritesTheLibraryTicketsOfTheCompound) {
    // The shipped table when the defaults carry it, else the test's own.
    const std::filesystem::path library = Home / "Matrix/S7/C10S7E6.db";
    // The check looks at the defaults the program is given, not at the home. The test's copy goes
    // in before the bet, because the bet needs the table.
    if (!std::filesystem::exists(std::filesystem::path(JDX_DEFAULTS_BUILD_DIR) /
                                 "Matrix/S7/C10S7E6.db")) {
        std::filesystem::create_directories(library.parent_path());
        std::filesystem::copy_file(
            std::filesystem::path(JDX_TEST_DATA_DIR) / "bet/Matrix/S7/C10S7E6.db", library);
    }
    TRun run = Run("bet --compound '01 02 03 04 05 06 07 08 09 10' --mode 标准缩水 --setting "
                   "中7保6");
    ASSERT_EQ(run.Status, 0) << run.Err;

    std::vector<std::string> expected;
    // The table is read from the home after the run, so the expected tickets come from the file
    // that is there once the bet is done.
    std::istringstream lines(ReadBytes(library));
    for (std::string line; std::getline(lines, line);) {
        // getline strips only the \n, so a \r from a Windows line end would otherwise become part
        // of the last ticket number.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::string ticket;
        // Table lines hold two digits per number with no separators: 01020304050607 becomes 01 02
        // 03 04 05 06 07, the form Records returns.
        for (size_t j = 0; j < line.size(); j += 2)
            ticket += (j ? " " : "") + line.substr(j, 2);
        expected.push_back(ticket);
    }
    ASSERT_FALSE(expected.empty());
    const std::string store = Store();
    // Comparing the vectors checks the order of the tickets as well as their content.
    EXPECT_EQ(Records(store), expected);
    EXPECT_EQ(HeaderField(store, 0), static_cast<int32_t>(expected.size()));
    EXPECT_NE(run.Out.find("投注原式: 选择 10 个号码，共 120 注\n处理后为: " +
                           std::to_string(expected.size()) + " 注"),
              std::string::npos)
        << run.Out;
}

TEST_F(BetCli, BetShrinkAndUndoAcrossRuns) {
    std::ofstream(Home / "jdx.ini") << "[SYSTEM]\nRecordEdit=4\n";
    ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08'").Status, 0);
    TRun shrink = Run("shrink 3");
    ASSERT_EQ(shrink.Status, 0) << shrink.Err;
    EXPECT_NE(shrink.Out.find("缩水处理前：8 注\n缩水处理后：1 注"), std::string::npos)
        << shrink.Out;
    ASSERT_EQ(
        Run("bet --compound '11 12 13 14 15 16 17 18 19' --mode 普通胆拖 --setting '11 12'").Status,
        0);
    EXPECT_EQ(HeaderField(Store(), 0), 21);

    EXPECT_EQ(Run("undo").Status, 0);
    EXPECT_EQ(HeaderField(Store(), 0), 1);
    EXPECT_EQ(Run("undo").Status, 0);
    EXPECT_EQ(HeaderField(Store(), 0), 8);
    // The store did not exist yet: back to no tickets.
    EXPECT_EQ(Run("undo").Out, "投注结果已恢复到上一步，共 0 注。\n");
    EXPECT_EQ(HeaderField(Store(), 0), 0);
    TRun none = Run("undo");
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(HeaderField(Store(), 0), 0);
}

TEST_F(BetCli, PlanSettingsAndRefusals) {
    const auto plan = Home / "bet.byp";
    std::ofstream(plan, std::ios::binary)
        << "[投注]\r\n彩票期号=2026001\r\n投注复式=01 02 03 04 05 06 07 08 09 10\r\n"
           "投注方式=标准注水\r\n投注设置=7-7\r\n投注类型=0\r\n";
    TRun run = Run("bet --plan '" + plan.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(HeaderField(Store(), 0), 120);
    // The refusals below run against a filled store, so an unwanted write would show up as a
    // difference from these bytes.
    const std::string before = Store();

    const struct {
        std::string Args;
        int Status;
        std::string Message;
    } cases[] = {
        {"bet --compound '' ", 1, "对不起，投注复式错误！"},
        {"bet --compound '01 02 03 04 05 06 07 08' --mode 冷号注水", 1,
         "对不起，过滤条件设置错误或不完整！"},
        {"bet --position '01,02,03,04,05,06,07'", 1, "对不起，位势选号不能跟缩水投注组合使用！"},
        {"bet --plan '" + (Home / "missing.byp").string() + "'", 1,
         "投注方案调出失败，请检查文件是否正确！"},
        {"bet --compound '01 02' --mode 胡乱", 2, "没有投注方式“胡乱”"},
        {"bet", 2, "--compound 或 --plan"},
        {"shrink 0", 2, ""},
    };
    // EXPECT lets the remaining cases run after a failure, and the trace names the arguments that
    // failed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args);
        TRun refused = Run(c.Args);
        EXPECT_EQ(refused.Status, c.Status);
        EXPECT_NE(refused.Err.find(c.Message), std::string::npos) << refused.Err;
        EXPECT_EQ(Store(), before);
    }
}

TEST_F(BetCli, ShrinkAndUndoRefuseWithoutAStore) {
    TRun shrink = Run("shrink 1");
    EXPECT_EQ(shrink.Status, 1);
    EXPECT_NE(shrink.Err.find("投注结果为空，请先进行投注操作！"), std::string::npos);
    EXPECT_EQ(Run("undo").Status, 1);
    // A refused command must not leave an empty store behind either.
    EXPECT_FALSE(std::filesystem::exists(Home / "boyuan/JDX/~CurTZ.ltc"));
}

} // namespace
