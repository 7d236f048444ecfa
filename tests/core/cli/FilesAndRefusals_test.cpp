// What the command line does with the user's files and when it cannot do what it was asked:
// a file that exists is replaced only with --yes, every refusal says why on stderr with exit
// status 1, and a command that did its work says what it did.
#include "core/cli/CliTestSupport.h"
#include "core/shell/Gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace jdx::testing {
namespace {

class TFilesCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        // The sample lottery: drawn history, example files in the home.
        ASSERT_EQ(Run("lottery use 99").Status, 0);
        ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08'").Status, 0);
        WriteBytes(Home / "p.flt", "[过滤]\r\n常用过滤=奇号个数:2-5;\r\n");
        WriteBytes(Home / "samples.txt", "01 02 03 04 05 06 07\r\n");
        WriteBytes(Home / "p.byb", "E|0-1\r\n@1 1 --- --- " + (Home / "p.flt").string() + "\r\n");
    }
    std::string Examples(const std::string& name) const {
        return "'" + (Home / "examples" / name).string() + "'";
    }
};

TEST_F(TFilesCli, AnExistingFileIsReplacedOnlyWithYes) {
    // Each saving command with %F for the file it writes.
    const char* const commands[] = {
        "store export %F.txt",
        "store export %F.ssf",
        "draws export %F.txt",
        "draws export %F.txt --tails",
        "prize --draw '01 02 03 04 05 06 07' --out %F.txt",
        "validate --plan P --ticket '01 02 03 04 05 06 07' --out %F.htm",
        "batch validate B --store --out %F.htm",
        "aide --plan P --samples S --out %F.flt",
    };
    for (const char* command : commands) {
        std::string args = command;
        const std::string ext = args.substr(args.find("%F") + 2, 4);
        const std::filesystem::path file = Home / ("target" + ext);
        args.replace(args.find("%F"), 6, "'" + file.string() + "'");
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{" P ", " " + File("p.flt") + " "},
              {" B ", " " + File("p.byb") + " "},
              {" S ", " " + File("samples.txt") + " "}})
            if (const size_t at = args.find(from); at != std::string::npos)
                args.replace(at, from.size(), to);
        SCOPED_TRACE(args);
        for (const char* option : {"--no", ""}) {
            WriteBytes(file, "precious\n");
            const TRun kept = Run(args, option);
            EXPECT_EQ(kept.Status, 1) << option;
            EXPECT_EQ(kept.Err, "该文件已经存在，没有覆盖：\n" + file.string() + "\n") << option;
            EXPECT_EQ(ReadBytes(file), "precious\n") << option;
        }
        const TRun replaced = Run(args, "--yes");
        EXPECT_EQ(replaced.Status, 0) << replaced.Err;
        EXPECT_NE(ReadBytes(file), "precious\n");
        std::filesystem::remove(file);
    }
}

TEST_F(TFilesCli, EachCommandSaysWhatItDidOrWhyNot) {
    std::string issue;
    std::vector<int> numbers;
    NewestPastDraw(issue, numbers);
    ASSERT_FALSE(issue.empty());
    WriteBytes(Home / "binary.byp", std::string("\x00\x01\x02\xff\r\n\x10", 6));
    WriteBytes(Home / "all.flt", "[过滤]\r\n号码和值过滤=K|YYYYYYY:号码和值:1-2\r\n");
    WriteBytes(Home / "bad.flt", "[过滤]\r\n号码和值过滤=xyz\r\n常用过滤=奇号个数:2-5;\r\n");
    const std::string damaged = "对不起，打开文件失败！\n文件格式错误或文件已损坏！\n";
    const std::string empty = "对不起，投注结果为空，请先进行投注操作！\n";
    struct TCase {
        std::string Args, Options;
        int Status;
        std::string Out, Err;
        std::function<void()> Before = {};
    };
    const TCase cases[] = {
        {"draws delete " + issue, "", 1, "", "第" + issue + "期的开奖记录没有删除。\n"},
        {"draws delete " + issue, "--no", 1, "", "第" + issue + "期的开奖记录没有删除。\n"},
        {"draws delete " + issue, "--yes", 0, "第" + issue + "期的开奖记录已删除。\n", ""},
        {"plan show " + File("binary.byp"), "", 1, "",
         "投注方案调出失败，请检查文件是否正确！\n文件：" + (Home / "binary.byp").string() + "\n"},
        // A store whose header announces more records than the file holds.
        {"prize --draw '01 02 03 04 05 06 07'", "", 1, "", damaged,
         [this] { WriteBytes(StorePath(), Store().substr(0, 32 + 20 * 3 + 7)); }},
        // A filter that removes every ticket leaves a store with nothing to save.
        {"store export " + File("none.txt"), "", 1, "", empty,
         [this] {
             ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08'").Status, 0);
             ASSERT_EQ(Run("filter --plan " + File("all.flt")).Status, 0);
         }},
        {"validate --plan " + File("bad.flt") + " --ticket '01 02 03 04 05 06 07' --tsv", "", 1,
         "01 02 03 04 05 06 07\t常用过滤\t奇号个数:2-5\t4\t对\t本容(无) 超容(无)\t0\t0\t0\n",
         "号码和值过滤 过滤条件设置错误，未参加本次校验！\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Options + " " + c.Args);
        if (c.Before)
            c.Before();
        const TRun run = Run(c.Args, c.Options);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_EQ(run.Out, c.Out);
        EXPECT_EQ(run.Err, c.Err);
    }
    EXPECT_FALSE(std::filesystem::exists(Home / "none.txt"));
    EXPECT_EQ(Run("draws list --from " + issue + " --to " + issue).Out, "");
}

TEST_F(TFilesCli, UndoSaysWhatItRestoredAlsoBeforeTheFirstBet) {
    // The home of SetUp has one bet: stepping back before it leaves no tickets.
    const TRun first = Run("undo");
    EXPECT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(first.Out, "投注结果已恢复到上一步，共 0 注。\n");
    EXPECT_EQ(Run("store count").Out, "0\n");
    const TRun none = Run("undo");
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Err, "对不起，没有可以恢复的投注结果！\n");
    ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08'").Status, 0);
    ASSERT_EQ(Run("store shuffle").Status, 0);
    EXPECT_EQ(Run("undo").Out, "投注结果已恢复到上一步，共 8 注。\n");
}

TEST_F(TFilesCli, ValidationRowsAreOneLineEach) {
    // The sample filters' "开奖记录过滤" is a condition of three lines.
    ASSERT_EQ(Run("bet --plan " + Examples("sample-plan.byp")).Status, 0);
    const TRun run =
        Run("validate --plan " + Examples("sample-filters.flt") + " --store --tsv --issue 2026152");
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::istringstream lines(run.Out);
    int rows = 0, drawRecordRows = 0;
    for (std::string line; std::getline(lines, line); ++rows) {
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 8) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        drawRecordRows += line.find("\t开奖记录过滤\t2026052-2026151 D0 D1\t") != std::string::npos;
    }
    EXPECT_GT(rows, 0);
    EXPECT_GT(drawRecordRows, 0);
}

TEST_F(TFilesCli, APluginNamedWithLatinCapitalsIsFoundInAnyCase) {
    std::filesystem::create_directories(Home / "Flt");
    std::filesystem::copy_file(JDX_PLUGIN_SUM_LATIN, Home / "Flt/plugin-sum-latin.so");
    ASSERT_EQ(Run("plugin install " + File("Flt/plugin-sum-latin.so")).Status, 0);
    // C(8,7) tickets of 01..08: sums 28..35, kept when 30..33 (4 tickets).
    for (const char* name : {"SumX", "sumx", "SUMX"}) {
        SCOPED_TRACE(name);
        WriteBytes(Home / "sum.flt", std::string("[过滤]\r\n") + name + "=30-33\r\n");
        const TRun shown = Run("plan show " + File("sum.flt"));
        EXPECT_NE(shown.Out.find("filter\tSumX\tN\t30-33\n"), std::string::npos) << shown.Out;
        const TRun filter = Run("filter --plan " + File("sum.flt"));
        ASSERT_EQ(filter.Status, 0) << filter.Err;
        EXPECT_EQ(Run("store count").Out, "4\n");
        ASSERT_EQ(Run("undo").Status, 0);
    }
}

} // namespace
} // namespace jdx::testing
