// What jdx-cli answers a new user who gets the command line wrong: exit status 2 with a
// Chinese message that says what is wrong, refusals in the command line's own words, and
// every message about a file naming it.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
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

// The commands of the help, "store" and "store page" alike, from the list of --help-all.
std::vector<std::string> CommandsOf(const std::string& helpAll) {
    std::vector<std::string> commands;
    std::istringstream lines(helpAll);
    bool listed = false; // past the program's own "命令:"
    bool subs = false;   // inside a command's "  命令:" list
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            subs = false;
        else if (line == "命令:")
            listed = true;
        else if (line == "  命令:")
            subs = true;
        else if (listed && line[0] != ' ')
            commands.push_back(line);
        else if (subs)
            commands.push_back(commands.back().substr(0, commands.back().find(' ')) + " " +
                               line.substr(4, line.find(' ', 4) - 4));
    }
    return commands;
}

// The text of a help line from the description column on; a Chinese character takes two
// columns of the terminal.
std::string FromDescriptionColumn(const std::string& line) {
    constexpr size_t Column = 34;
    size_t width = 0;
    size_t at = 0;
    for (; at < line.size() && width < Column; ++at) {
        const auto byte = static_cast<unsigned char>(line[at]);
        width += byte < 0x80 ? 1 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    }
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80)
        ++at;
    return at < line.size() ? line.substr(at) : std::string();
}

// Each option and argument line of a command's help with its description, found in the
// column or on the line below a name too long for it; empty when there is none.
std::vector<std::pair<std::string, std::string>> Descriptions(const std::string& help) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::istringstream lines(help);
    bool section = false;
    for (std::string line; std::getline(lines, line);) {
        if (line == "选项:" || line == "参数:")
            section = true;
        else if (line.empty())
            section = false;
        else if (section && line.starts_with("   ") && !entries.empty())
            entries.back().second = FromDescriptionColumn(line);
        else if (section)
            entries.emplace_back(line, FromDescriptionColumn(line));
    }
    return entries;
}

// A new option without a description, or with an English one, shows up here.
TEST_F(TUsageErrors, EveryOptionAndArgumentIsDescribedInChinese) {
    std::vector<std::string> commands = CommandsOf(Run("--help-all").Out);
    ASSERT_NE(std::find(commands.begin(), commands.end(), "store page"), commands.end());
    commands.insert(commands.begin(), ""); // the program's own options
    for (const std::string& command : commands) {
        const TRun help = Run(command + " --help");
        ASSERT_EQ(help.Status, 0) << command;
        for (const auto& [name, description] : Descriptions(help.Out)) {
            SCOPED_TRACE(command + " " + name);
            // Every Chinese character starts with a byte from 0xE4 to 0xE9 in UTF-8.
            EXPECT_TRUE(std::any_of(description.begin(), description.end(),
                                    [](char c) {
                                        const auto byte = static_cast<unsigned char>(c);
                                        return byte >= 0xE4 && byte <= 0xE9;
                                    }))
                << "“" << description << "”";
        }
    }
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
