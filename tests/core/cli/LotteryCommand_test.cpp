// End-to-end runs of jdx-cli's lottery, issue and draws commands on a fresh data home.
#include "core/lottery/DrawDate.h"
#include "core/shell/Gbk.h"

#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace jdx::testing;

class TLotteryCli : public TCliTest {
protected:
};

TEST_F(TLotteryCli, ListsAndSwitchesLotteries) {
    TRun list = Run("lottery list");
    ASSERT_EQ(list.Status, 0) << list.Err;
    EXPECT_NE(list.Out.find("1\t30选7\t1-30\t7\t7+1\n"), std::string::npos);
    EXPECT_NE(list.Out.find("99\t30选7示例(随机数据)\t1-30\t7\t7+1\n"), std::string::npos);

    TRun info = Run("info"); // a new home starts on the sample lottery
    EXPECT_NE(info.Out.find("lottery\t99\t30选7示例(随机数据)\n"), std::string::npos);
    ASSERT_EQ(Run("lottery use 1").Status, 0);
    EXPECT_NE(Run("info").Out.find("lottery\t1\t30选7\n"), std::string::npos);

    ASSERT_EQ(Run("lottery use 99").Status, 0);
    info = Run("info"); // the choice is kept in the settings
    EXPECT_NE(info.Out.find("lottery\t99\t30选7示例(随机数据)\n"), std::string::npos);
    TRun issue = Run("issue");
    ASSERT_EQ(issue.Out.size(), 8u) << issue.Out; // seven characters and a line break
    EXPECT_NE(info.Out.find("issue\t" + issue.Out), std::string::npos);

    TRun bad = Run("lottery use 4242");
    EXPECT_EQ(bad.Status, 1);
    EXPECT_NE(bad.Err.find("对不起，没有编号为 4242 的彩票！"), std::string::npos);
    EXPECT_NE(Run("info").Out.find("lottery\t99\t"), std::string::npos); // unchanged

    EXPECT_EQ(Run("issue 1990001").Status, 1);
    EXPECT_EQ(Run("lottery use").Status, 2);
}

TEST_F(TLotteryCli, ExportedDrawsImportIntoAnotherLottery) {
    ASSERT_EQ(Run("lottery use 99").Status, 0);
    const auto file = Home / "draws.txt";
    TRun exp = Run("draws export '" + file.string() + "'");
    ASSERT_EQ(exp.Status, 0) << exp.Err;
    const std::string sampleList = Run("draws list").Out;
    const int lines = static_cast<int>(std::count(sampleList.begin(), sampleList.end(), '\n'));
    EXPECT_NE(exp.Out.find("本次共成功保存 " + std::to_string(lines) + " 条记录"),
              std::string::npos);

    // The same records under the served game's header.
    std::string text = jdx::DecodeFileText(ReadBytes(file));
    text.replace(0, text.find('\r'), "[30选7]");
    std::ofstream(file, std::ios::binary) << jdx::EncodeFileText(text);

    ASSERT_EQ(Run("lottery use 1").Status, 0);
    TRun imp = Run("draws import '" + file.string() + "'");
    ASSERT_EQ(imp.Status, 0) << imp.Err;
    EXPECT_NE(
        imp.Out.find("开奖记录导入完毕，本次共成功导入 " + std::to_string(lines) + " 条记录！"),
        std::string::npos)
        << imp.Out;
    EXPECT_EQ(Run("draws list").Out, sampleList);
    // Importing again adds nothing: every issue exists.
    EXPECT_NE(Run("draws import '" + file.string() + "'").Out.find("成功导入 0 条"),
              std::string::npos);

    // A range of three issues taken from the listing (newest first).
    auto issueAt = [&](int line) {
        size_t pos = 0;
        for (int i = 0; i < line; ++i)
            pos = sampleList.find('\n', pos) + 1;
        return sampleList.substr(pos, 7);
    };
    TRun range = Run("draws list --from " + issueAt(12) + " --to " + issueAt(10));
    ASSERT_EQ(range.Status, 0);
    EXPECT_EQ(range.Out.substr(0, 7), issueAt(10));
    EXPECT_EQ(std::count(range.Out.begin(), range.Out.end(), '\n'), 3);

    TRun tails = Run("draws export '" + (Home / "tails.txt").string() + "' --tails");
    EXPECT_EQ(tails.Status, 0);
    EXPECT_EQ(Run("draws import '" + (Home / "missing.txt").string() + "'").Status, 1);
}

} // namespace

namespace {

TEST_F(TLotteryCli, DrawsDeleteAsksFirst) {
    ASSERT_EQ(Run("lottery use 99").Status, 0);
    const std::string list = Run("draws list").Out;
    // An older issue: the sample history draws the newest ones again at each start.
    size_t line = 0;
    for (int i = 0; i < 9; ++i)
        line = list.find('\n', line) + 1;
    const std::string issue = list.substr(line, list.find('\t', line) - line);
    // Without a Yes nothing is deleted.
    EXPECT_EQ(Run("draws delete " + issue).Status, 1);
    EXPECT_EQ(Run("draws list").Out, list);
    EXPECT_EQ(Run("draws delete 1990001", "--yes").Err,
              "对不起，当前彩票没有该期号！\n期号：1990001\n");

    ASSERT_EQ(Run("draws delete " + issue, "--yes").Status, 0);
    const std::string after = Run("draws list").Out;
    EXPECT_EQ(after.find(issue + "\t"), std::string::npos);
    EXPECT_LT(after.size(), list.size());
}

} // namespace
