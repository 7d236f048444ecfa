// jdx-cli backtest: the lines of --tsv equal what bet, filter and prize print for the issue,
// --json carries the same data, and the home is left as it was.
#include "core/cli/CliTestSupport.h"

#include <map>

namespace jdx::testing {
namespace {

class TBacktestCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        WriteBytes(Home / "p.byp",
                   "[投注]\r\n彩票期号=2026152\r\n投注复式=01 03 05 08 11 14 16 19 22 25 28\r\n"
                   "投注方式=全排列\r\n[过滤]\r\n常用过滤=奇号个数:2-5;号码和值:60-160;\r\n"
                   "冷温热号过滤=LWR:20;RH:1-4;LH:0-3\r\n历史排除过滤=G0:号码和值\r\n"
                   "[容错]\r\n常用过滤=\r\n高级过滤=\r\n总容错=N|0-0\r\n");
    }

    // Issue -> the tab-separated fields of its line.
    std::map<std::string, std::vector<std::string>> TsvRows(const std::string& out) {
        std::map<std::string, std::vector<std::string>> rows;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');)
                fields.push_back(cell);
            if (line.back() == '\t')
                fields.emplace_back();
            rows[fields.front()] = fields;
        }
        return rows;
    }
};

TEST_F(TBacktestCli, TsvLinesEqualBetFilterAndPrizeOfTheirIssue) {
    const TRun run =
        Run("backtest --plan " + File("p.byp") + " --from 2026110 --to 2026151 --price 1.5 --tsv");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto rows = TsvRows(run.Out);
    EXPECT_EQ(rows.size(), 42u);
    for (const char* issue : {"2026110", "2026128", "2026151"}) {
        ASSERT_EQ(Run("bet --plan " + File("p.byp") + " --issue " + issue).Status, 0);
        ASSERT_EQ(Run(std::string("filter --plan ") + File("p.byp") + " --issue " + issue).Status,
                  0);
        const std::string kept = Run("store count").Out;
        const TRun prize = Run(std::string("prize --issue ") + issue);
        const std::vector<std::string>& row = rows.at(issue);
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(row[1] + "\n", kept) << issue;
        EXPECT_EQ(row[2], std::to_string(std::stoll(row[1]) * 3 / 2) +
                              (std::stoll(row[1]) % 2 ? ".50" : ".00"));
        // "七等奖×3" on the line, "七等奖  3 个，共 15 元" in the prize message.
        std::string winners;
        int64_t won = 0;
        std::istringstream lines(prize.Out);
        for (std::string line; std::getline(lines, line);) {
            const size_t gap = line.find("  ");
            const size_t unit = line.find(" 个，共 ");
            if (gap == std::string::npos || unit == std::string::npos)
                continue;
            winners += (winners.empty() ? "" : ",") + line.substr(0, gap) + "×" +
                       line.substr(gap + 2, unit - gap - 2);
            won += std::stoll(line.substr(unit + std::string(" 个，共 ").size()));
        }
        EXPECT_EQ(row[5], winners) << issue;
        EXPECT_EQ(row[3], std::to_string(won) + ".00") << issue;
    }
}

TEST_F(TBacktestCli, PrintsLinesAndSummaryOrJsonAndChangesNoFile) {
    ASSERT_EQ(Run("bet --compound \"01 02 03 04 05 06 07 08 09\"").Status, 0);
    const std::string store = Store();
    const std::string ini = ReadBytes(Home / "jdx.ini");
    const TRun text = Run("backtest --plan " + File("p.byp") + " --from 2026142 --to 2026151");
    ASSERT_EQ(text.Status, 0) << text.Err;
    EXPECT_EQ(text.Out.rfind("2026142  01 04 08 09 21 27 30 + 16  ", 0), 0u) << text.Out;
    EXPECT_NE(text.Out.find("\n回测 10 期，共 "), std::string::npos);
    EXPECT_NE(text.Out.find("\n最长未中奖："), std::string::npos);
    const TRun json =
        Run("backtest --plan " + File("p.byp") + " --from 2026142 --to 2026151 --store --json");
    ASSERT_EQ(json.Status, 0) << json.Err;
    for (const char* key : {"\"lottery\": {\"id\": 99, ", "\"price\": 2.00,",
                            "\"fromStore\": true,", "\"levels\": [\"一等奖\", ",
                            "{\"issue\": \"2026142\", \"draw\": \"01 04 08 09 21 27 30 + 16\", "
                            "\"tickets\": ",
                            "\"summary\": {\"issues\": 10, ", "\"returnPercent\": "})
        EXPECT_NE(json.Out.find(key), std::string::npos) << key << "\n" << json.Out;
    EXPECT_EQ(json.Out.substr(json.Out.size() - 4), "}\n}\n"); // one document
    EXPECT_EQ(Store(), store);
    EXPECT_EQ(ReadBytes(Home / "jdx.ini"), ini);
    EXPECT_FALSE(std::filesystem::exists(Home / "boyuan/JDX/~FltTZ.ltc"));
}

TEST_F(TBacktestCli, WrongUsageAndRefusals) {
    const std::string plan = " --plan " + File("p.byp");
    const struct {
        std::string Args;
        int Status;
        std::string Err;
    } cases[] = {
        {plan + " --from 2026142 --to 2026151 --tsv --json", 2, ""},
        {plan + " --from 2026142 --to 2026151 --price 2元", 2, ""},
        {plan + " --from 2026142", 2, ""},
        {plan + " --from 2026151 --to 2026142", 1, "对不起，起始期号不能大于截止期号！\n"},
        {plan + " --from 2026142 --to 2026151 --store", 1,
         "对不起，投注结果为空，请先进行投注操作！\n"},
        {" --plan " + File("none.byp") + " --from 2026142 --to 2026151", 1,
         "投注方案调出失败，请检查文件是否正确！\n文件：" + (Home / "none.byp").string() +
             "（文件不存在）\n"},
    };
    for (const auto& c : cases) {
        const TRun run = Run("backtest" + c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Args;
        if (!c.Err.empty()) {
            EXPECT_EQ(run.Err, c.Err) << c.Args;
        }
    }
}

} // namespace
} // namespace jdx::testing
