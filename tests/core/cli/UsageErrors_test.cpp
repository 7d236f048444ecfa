// What jdx-cli answers a new user who gets the command line wrong: exit status 2 with a
// Chinese message that says what is wrong, refusals in the command line's own words, and
// every message about a file naming it.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using namespace jdx::testing;

const std::string Compound = "01 04 07 09 12 15 18 20 22 25 27 29";

struct TCase {
    std::string Args;
    int Status;
    std::vector<std::string> Words; // each must be in stderr
};

class TUsageErrors : public TCliTest {
protected:
    void Check(const std::vector<TCase>& cases) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Args);
            const TRun run = Run(c.Args);
            EXPECT_EQ(run.Status, c.Status);
            for (const std::string& word : c.Words)
                EXPECT_NE(run.Err.find(word), std::string::npos) << word << "\n" << run.Err;
            // CLI11's English must not get through.
            for (const char* english :
                 {"Run with", "is required", "expected", "Usage", "not in range", " or --"})
                EXPECT_EQ(run.Err.find(english), std::string::npos) << run.Err;
        }
    }
    std::string Path(const std::string& name) const { return (Home / name).string(); }
};

TEST_F(TUsageErrors, WrongCommandLinesExitWithTwoAndSayWhy) {
    ASSERT_EQ(Run("bet --compound '" + Compound + "'").Status, 0); // 792 tickets: one page
    Check({
        {"frobnicate", 2, {"“frobnicate”不是 jdx-cli 的命令", "可用的命令", "store", "用法:"}},
        {"store frob", 2, {"“frob”不是 jdx-cli store 的命令", "page", "export"}},
        {"", 2, {"缺少命令", "info"}},
        {"store", 2, {"缺少命令", "count"}},
        {"info extra", 2, {"多余的参数：extra", "用法: jdx-cli info"}},
        {"store page 1 --bogus", 2, {"多余的参数：--bogus"}},
        {"store import", 2, {"缺少必需的参数：FILE"}},
        {"bet --compound '01 02' --mode foo",
         2,
         {"--mode", "没有投注方式“foo”", "全排列", "标准缩水", "冷号注水"}},
        {"bet", 2, {"缺少必需的参数：--compound 或 --plan"}},
        {"bet --plan x.byp --mode 全排列", 2, {"--mode 与 --plan 不能同时使用"}},
        {"shrink 4", 2, {"缩水级别“4”不在 1 到 3 之间"}},
        {"store page 0", 2, {"页码 0 超出范围", "共 1 页", "用法: jdx-cli store page"}},
        {"store page 2", 2, {"页码 2 超出范围", "共 1 页"}},
        {"store page 9999", 2, {"页码 9999 超出范围"}},
        {"store page abc", 2, {"参数 N 的值“abc”不正确"}},
        {"issue abc", 2, {"“abc”不是期号"}},
        {"draws list --from abc", 2, {"--from", "“abc”不是期号"}},
        {"draws list --to 2026x", 2, {"“2026x”不是期号"}},
        {"draws list --from 2026100 --to 2026001", 2, {"第一期 2026100 在最后一期 2026001 之后"}},
        {"draws delete abc", 2, {"“abc”不是期号"}},
        {"prize --issue abc", 2, {"“abc”不是期号"}},
        {"validate --plan p.flt --history 2026001", 2, {"--history 至少须给出 2 个值"}},
        {"validate --plan p.flt", 2, {"缺少必需的参数：--ticket、--store、--removed 或 --history"}},
        {"prize", 2, {"缺少必需的参数：--draw 或 --issue"}},
        {"stat combos 4", 2, {"参数 K 的值不正确：组合的号码个数“4”不在 1 到 3 之间"}},
        {"aide --plan p.flt --samples s.txt --out x.flt --coverage 0",
         2,
         {"参数 --coverage 的值不正确：有效覆盖范围“0”不在 1 到 100 之间"}},
        {"pairs standard --row 5:0-1", 2, {"“5:0-1”应写作 K:MIN-MAX"}},
        {"pairs grouped --line Y:0~1 --allow x", 2, {"参数 --allow 的值不正确：“x”应写作 MIN-MAX"}},
        {"batch run p.byb --window x",
         2,
         {"参数 --window 的值不正确：“x”应写作 MIN-MAX", "用法: jdx-cli batch run"}},
        {"--home", 2, {"--home 缺少值"}},
    });
}

TEST_F(TUsageErrors, RefusalsSpeakOfTheCommandLine) {
    WriteBytes(Home / "empty.byp", "[投注]\n"); // a plan without a bet
    Check({
        {"lottery use 42", 1, {"对不起，没有编号为 42 的彩票！", "jdx-cli lottery list"}},
        {"issue 1990001", 1, {"对不起，当前彩票没有该期号！", "1990001"}},
        {"pairs hits --issue 1990001", 1, {"对不起，当前彩票没有该期号！\n期号：1990001"}},
        {"filter --regenerate --plan " + File("empty.byp"), 1, {"文件：" + Path("empty.byp")}},
    });
    EXPECT_EQ(Run("store page 1").Status, 0); // an empty store has its empty first page
    EXPECT_EQ(Run("draws list --from 2026001 --to 2026001").Status, 0);
}

TEST_F(TUsageErrors, MessagesAboutAFileNameIt) {
    const std::string missing = Path("missing.byp");
    const std::string planFailed =
        "投注方案调出失败，请检查文件是否正确！\n文件：" + missing + "（文件不存在）";
    const std::string storeFailed = "文件格式错误或文件已损坏！\n文件：" + Path("none.txt");
    Check({
        {"bet --plan " + File("missing.byp"), 1, {planFailed}},
        {"filter --plan " + File("missing.byp"), 1, {planFailed}},
        {"plan show " + File("missing.byp"), 1, {planFailed}},
        {"validate --plan " + File("missing.byp") + " --store", 1, {planFailed}},
        {"store import " + File("none.txt"), 1, {storeFailed + "（文件不存在）"}},
        {"store append " + File("none.txt"), 1, {storeFailed + "（文件不存在）"}},
        {"store import " + File(""), 1, {"（这是文件夹，不是文件）"}},
        {"draws import " + File("none.txt"), 1, {"文件：" + Path("none.txt") + "（文件不存在）"}},
        {"draws export " + File("no/dir.txt"),
         1,
         {"文件：" + Path("no/dir.txt") + "（所在文件夹不存在）"}},
    });
    ASSERT_EQ(Run("bet --compound '" + Compound + "'").Status, 0);
    Check({
        {"store export " + File("no/dir.txt"),
         1,
         {"对不起，投注结果保存失败！\n文件：" + Path("no/dir.txt") + "（所在文件夹不存在）"}},
        {"prize --draw '01 04 07 09 12 15 18 + 20' --out " + File("no/dir.txt"),
         1,
         {"保存文件失败！\n文件：" + Path("no/dir.txt") + "（所在文件夹不存在）"}},
    });
}

TEST_F(TUsageErrors, HelpIsChinese) {
    const TRun help = Run("--help");
    EXPECT_EQ(help.Status, 0);
    for (const char* word : {"用法: jdx-cli [选项] 命令", "选项:", "命令:", "--home", "store"})
        EXPECT_NE(help.Out.find(word), std::string::npos) << word << "\n" << help.Out;
    for (const char* english : {"Usage", "Options", "Subcommands", "REQUIRED"})
        EXPECT_EQ(help.Out.find(english), std::string::npos) << help.Out;
    EXPECT_NE(Run("store page --help").Out.find("N 整数 （必需）"), std::string::npos);
}

// Every bet mode is listed with its setting and an example; each example runs as written.
TEST_F(TUsageErrors, BetHelpListsEveryModeWithAWorkingExample) {
    const TRun help = Run("bet --help");
    ASSERT_EQ(help.Status, 0);
    ASSERT_NE(help.Out.find("--compound \"" + Compound + "\""), std::string::npos) << help.Out;
    const std::regex example("例：(--mode (\\S+)(?: --setting \"[^\"]*\")?)");
    std::vector<std::string> modes;
    for (std::sregex_iterator it(help.Out.begin(), help.Out.end(), example), end; it != end; ++it) {
        modes.push_back((*it)[2]);
        SCOPED_TRACE((*it)[1].str());
        const TRun bet = Run("bet --compound '" + Compound + "' " + (*it)[1].str());
        EXPECT_EQ(bet.Status, 0) << bet.Err;
        EXPECT_NE(bet.Out.find("处理后为: "), std::string::npos) << bet.Out;
    }
    EXPECT_EQ(modes, (std::vector<std::string>{"全排列", "普通胆拖", "分组胆拖", "标准叠加",
                                               "分组叠加", "尾号叠加", "标准缩水", "复式缩水",
                                               "加胆缩水", "标准注水", "冷号注水"}));
}

} // namespace
