// End-to-end runs of jdx-cli's batch and models commands on a fresh data home.
#include "core/cli/CliTestSupport.h"
#include "core/shell/Gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace jdx::testing;

// Drives batch runs, batch validation and the model store through the built program, starting from
// a store of 36 tickets. SetUp places the bet and writes two plans, one on the count of odd
// numbers and one on the sum; the tests combine them into plan lists (.byb) and lists of batches
// (.bbb). Tests that change the store undo the change before the next run, so results can be
// compared with the same starting bytes. A second fixture further down covers the aide command,
// which rewrites the ranges in a plan.
class TBatchCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        // 9 numbers in full expansion: 36 tickets.
        ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08 09'").Status, 0);
        // Both ranges say what is kept. A ticket leaves out two of the nine numbers: leaving out
        // two even ones gives five odd numbers, so this plan removes 6 tickets.
        PlanFile("odd.flt", "奇号个数:3-4;");
        // All nine numbers add up to 45, so a ticket stays when its two left-out numbers add up to
        // 7 to 15. Eight tickets fail that.
        PlanFile("sum.flt", "号码和值:30-38;");
    }
    void PlanFile(const std::string& name, const std::string& condition) const {
        std::ofstream(Home / name, std::ios::binary)
            << "[过滤]\r\n常用过滤=" << condition << "\r\n\r\n[容错]\r\n常用过滤=\r\n"
            << "高级过滤=\r\n总容错=N|0-0\r\n";
    }
    // The text is written as given, so callers supply their own \r\n and, where wanted, the
    // leading E| window line.
    void List(const std::string& name, const std::string& text) const {
        WriteBytes(Home / name, text);
    }
    // The second field is the tick, 1 or 0, and the path is absolute, inside the test's home.
    std::string Entry(const std::string& name, bool ticked) const {
        return std::string("@1 ") + (ticked ? "1" : "0") + " --- --- " + (Home / name).string() +
               "\r\n";
    }
};

TEST_F(TBatchCli, RunsPlanListsAndListsOfBatchesAndUndoes) {
    const std::string before = Store();
    List("p.byb", "E|0-1\r\n" + Entry("odd.flt", true) + Entry("sum.flt", true));
    // Window 0-1: a ticket goes only when both plans remove it.
    TRun tolerant = Run("batch run " + File("p.byb"));
    ASSERT_EQ(tolerant.Status, 0) << tolerant.Err;
    EXPECT_NE(tolerant.Out.find("过滤前为：36 注。"), std::string::npos) << tolerant.Out;
    const size_t tolerantKept = Records(Store()).size();
    // Leaving out 02 and 04 gives 01 03 05 06 07 08 09, with five odd numbers and sum 39, outside
    // both ranges.
    EXPECT_EQ(tolerantKept, 35u); // only the ticket without 02 and 04 goes
    ASSERT_EQ(Run("undo").Status, 0);
    EXPECT_EQ(Store(), before);
    // The list still starts with E|0-1, and the option overrides it. One failed plan is now
    // enough, so fewer tickets must remain than under the window.
    TRun strict = Run("batch run " + File("p.byb") + " --no-window");
    ASSERT_EQ(strict.Status, 0) << strict.Err;
    EXPECT_LT(Records(Store()).size(), tolerantKept);
    ASSERT_EQ(Run("undo").Status, 0);
    EXPECT_EQ(Store(), before);

    // The same plans as two batches of one plan each under the outer window.
    List("odd.byb", Entry("odd.flt", true));
    List("sum.byb", Entry("sum.flt", true));
    List("b.bbb", Entry("odd.byb", true) + Entry("sum.byb", true));
    // Neither inner list has a window line; the tolerance comes from the option and counts failed
    // batches instead of failed plans. With one plan per batch the result must equal the first
    // run.
    TRun outer = Run("batch run " + File("b.bbb") + " --window 0-1");
    ASSERT_EQ(outer.Status, 0) << outer.Err;
    EXPECT_EQ(Records(Store()).size(), tolerantKept);
    // The removed tickets are kept in a file of their own, here 36 - 35 = 1 record.
    EXPECT_EQ(Records(ReadBytes(Home / "boyuan/JDX/~FltTZ.ltc")).size(), 36 - tolerantKept);
    ASSERT_EQ(Run("undo").Status, 0);
    EXPECT_EQ(Store(), before);
}

TEST_F(TBatchCli, ValidatesPlanListsAndListsOfBatches) {
    const std::string before = Store();
    List("p.byb", "E|0-1\r\n" + Entry("odd.flt", true) + Entry("sum.flt", false));
    TRun tsv = Run("batch validate " + File("p.byb") + " --store --tsv");
    ASSERT_EQ(tsv.Status, 0) << tsv.Err;
    // Ticks play no part: only the ticket both plans remove goes under 0-1.
    EXPECT_NE(tsv.Out.find("01 03 05 06 07 08 09\t×\t×\t滤除\t2\n"), std::string::npos) << tsv.Out;
    size_t removed = 0;
    for (size_t at = tsv.Out.find("滤除"); at != std::string::npos;
         at = tsv.Out.find("滤除", at + 1))
        ++removed;
    // One match in the whole output means the other 35 tickets are not marked as removed.
    EXPECT_EQ(removed, 1u);
    // Window off: a ticket any plan removes is "滤除".
    List("off.byb", Entry("odd.flt", true) + Entry("sum.flt", true));
    TRun off = Run("batch validate " + File("off.byb") + " --ticket '01 02 03 04 05 06 07' --tsv");
    // 01 to 07 has four odd numbers, which passes, but its sum of 28 is below 30. One failure
    // removes it because this list has no window.
    EXPECT_EQ(off.Out, "01 02 03 04 05 06 07\t√\t×\t滤除\t1\n");

    List("odd.byb", Entry("odd.flt", true));
    List("sum.byb", Entry("sum.flt", true));
    List("b.bbb", "E|0-1\r\n" + Entry("odd.byb", true) + Entry("sum.byb", true));
    // The ticket text holds markup characters on purpose: the report must show them escaped, and
    // validation must leave the store alone.
    TRun report =
        Run("batch validate " + File("b.bbb") + " --ticket '<b>&' --out " + File("r.htm"));
    ASSERT_EQ(report.Status, 0) << report.Err;
    const std::string html = jdx::DecodeFileText(ReadBytes(Home / "r.htm"));
    EXPECT_NE(html.find("博远网金鼎星过滤软件批量批量方案过滤校验结果"), std::string::npos);
    EXPECT_NE(html.find("<td nowrap>&lt;b&gt;&amp;</td>"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>&"), std::string::npos);
    EXPECT_NE(html.find("<td colspan=2>保留注数</td></tr></table></body></html>"),
              std::string::npos);
    EXPECT_EQ(Store(), before);
    // No filter has run in this home yet, so there are no removed tickets to validate.
    TRun empty = Run("batch validate " + File("p.byb") + " --removed");
    EXPECT_EQ(empty.Status, 1);
    EXPECT_NE(empty.Err.find("过滤结果为空，请先进行投注和过滤操作！"), std::string::npos);
}

TEST_F(TBatchCli, RefusesMissingPlansAndChangesNothing) {
    const std::string before = Store();
    List("p.byb", Entry("gone.flt", true));
    TRun missing = Run("batch run " + File("p.byb"));
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("过滤方案文件不存在，请检查或删除后重试！"), std::string::npos);
    EXPECT_EQ(Store(), before);
    // The list still names the missing plan, yet the status is 2 and not 1: the malformed window
    // is reported ahead of the missing file.
    EXPECT_EQ(Run("batch run " + File("p.byb") + " --window x").Status, 2);
}

TEST_F(TBatchCli, ModelsKeepAnyTextAsData) {
    // Quotes, a semicolon and a comment mark would break an SQL statement built by joining
    // strings. The name must come back from the list byte for byte.
    const std::string name = "a'b\";c; DROP TABLE Sys_FltModel;--";
    const std::string plan = "[过滤]\r\n常用过滤=x';DELETE FROM Sys_FltModel;\r\n";
    WriteBytes(Home / "m.byp", plan);
    // Single quotes cannot stand inside the shell's single quotes: pass the name by file.
    WriteBytes(Home / "name.txt", name);
    TRun added = Run("models add \"$(cat " + File("name.txt") + ")\" --plan " + File("m.byp"));
    ASSERT_EQ(added.Status, 0) << added.Err;
    EXPECT_NE(added.Out.find("过滤模型保存成功，感谢使用！"), std::string::npos);
    // The added spaces must not make a new name: the command has to trim them to find the
    // duplicate.
    TRun again = Run("models add \"  $(cat " + File("name.txt") + ")  \" --plan " + File("m.byp"));
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("模型名称已经存在"), std::string::npos);
    TRun list = Run("models list");
    ASSERT_EQ(list.Status, 0);
    EXPECT_EQ(list.Out.substr(0, 2 + name.size()), "1\t" + name) << list.Out;
    // The exact length also rules out a second row in the list.
    EXPECT_EQ(list.Out.size(), 2 + name.size() + 1 + 19 + 1) << list.Out;
    TRun show = Run("models show 1");
    EXPECT_NE(show.Out.find("x';DELETE FROM Sys_FltModel;"), std::string::npos) << show.Out;
    // Declining the question gives status 1 and must keep the model, or the confirmed delete on
    // the next line would have nothing to remove.
    EXPECT_EQ(Run("models delete 1", "--no").Status, 1);
    EXPECT_EQ(Run("models delete 1", "--yes").Status, 0);
    EXPECT_EQ(Run("models list").Out, "");
    EXPECT_EQ(Run("models show 1").Status, 1);
}

} // namespace

namespace {

using namespace jdx::testing;

class TAideCli : public TCliTest {};

// A past draw's numbers, ascending, by issue.
using TDraws = std::map<std::string, std::vector<int>>;

TDraws DrawnHistory(const std::string& list) {
    TDraws draws;
    std::istringstream lines(list);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string issue, date, numbers;
        std::getline(fields, issue, '\t');
        std::getline(fields, date, '\t');
        std::getline(fields, numbers, '\t');
        std::istringstream text(numbers);
        for (int n; text >> n;)
            draws[issue].push_back(n);
    }
    std::erase_if(draws, [](const auto& draw) { return draw.second.empty(); });
    return draws;
}

// The values of one line of the aide for a draw, against the draws before it (newest
// last); the aide writes their min-max at 100 %.
using TDrawValue =
    std::function<int(const std::vector<int>&, const std::vector<std::vector<int>>&)>;

bool PrimeClass(int n) {
    return n == 1 || n == 2 || n == 3 || n == 5 || n == 7 || n == 11 || n == 13 || n == 17 ||
           n == 19 || n == 23 || n == 29;
}

TEST_F(TAideCli, HistoryDrawsArePairedWithTheirOwnIssuesInEitherOrder) {
    const TDrawValue inherited = [](const auto& draw, const auto& before) {
        return static_cast<int>(std::count_if(draw.begin(), draw.end(), [&](int n) {
            return std::count(before.back().begin(), before.back().end(), n) > 0;
        }));
    };
    const auto samePosition = [](size_t back, bool (*same)(int, int)) -> TDrawValue {
        return [back, same](const auto& draw, const auto& before) {
            const std::vector<int>& parent = before[before.size() - back];
            int count = 0;
            for (size_t i = 0; i < draw.size(); ++i)
                count += same(draw[i], parent[i]);
            return count;
        };
    };
    const TDrawValue missTotal = [](const auto& draw, const auto& before) {
        int total = 0;
        for (int n : draw) {
            size_t back = 0;
            while (back < before.size() &&
                   std::count(before[before.size() - 1 - back].begin(),
                              before[before.size() - 1 - back].end(), n) == 0)
                ++back;
            total += static_cast<int>(back);
        }
        return total;
    };
    const TDrawValue skewness = [](const auto& draw, const auto& before) {
        int largest = 0;
        for (int n : draw) {
            int nearest = 1000;
            for (int p : before.back())
                nearest = std::min(nearest, std::abs(n - p));
            largest = std::max(largest, nearest);
        }
        return largest;
    };
    const struct {
        const char* Filter;
        const char* Line;
        TDrawValue Value;
    } lines[] = {
        {"遗传号码过滤", "K|YYYYYYY:G1YC:", inherited},
        {"遗传号码过滤",
         "K|YYYYYYY:G1JO:", samePosition(1, [](int a, int b) { return a % 2 == b % 2; })},
        {"遗传号码过滤", "K|YYYYYYY:G2ZH:",
         samePosition(2, [](int a, int b) { return PrimeClass(a) == PrimeClass(b); })},
        {"遗漏总值过滤", "K|YYYYYYY:号码遗漏总值:", missTotal},
        {"散度偏度过滤", "K|YYYYYYY:号码偏度:", skewness},
    };
    // The sample lottery's draws from 2026140 to 2026151: pairing samples with issues by
    // their position in the list gives other ranges in both orders.
    const TDraws draws = DrawnHistory(Run("draws list").Out);
    ASSERT_TRUE(draws.contains("2026140") && draws.contains("2026151"));
    std::map<std::string, std::string> plan, expected;
    for (const auto& line : lines) {
        int low = 1000, high = -1;
        std::vector<std::vector<int>> before;
        for (const auto& [issue, numbers] : draws) {
            if (issue >= "2026140" && issue <= "2026151") {
                low = std::min(low, line.Value(numbers, before));
                high = std::max(high, line.Value(numbers, before));
            }
            before.push_back(numbers);
        }
        plan[line.Filter] += std::string(line.Line) + "0-0;";
        expected[line.Filter] +=
            std::string(line.Line) + std::to_string(low) + "-" + std::to_string(high) + ";";
    }
    std::string text = "[过滤]\r\n";
    for (const auto& [filter, condition] : plan)
        text += filter + "=" + condition + "\r\n";
    WriteBytes(Home / "plan.flt", jdx::EncodeFileText(text));
    for (const char* range : {"2026140 2026151", "2026151 2026140"}) {
        SCOPED_TRACE(range);
        std::filesystem::remove(Home / "out.flt"); // replaced only when asked to
        const TRun run = Run("aide --plan " + File("plan.flt") + " --history " + range + " --out " +
                             File("out.flt"));
        ASSERT_EQ(run.Status, 0) << run.Err;
        const std::string out = jdx::DecodeFileText(ReadBytes(Home / "out.flt"));
        for (const auto& [filter, condition] : expected)
            EXPECT_NE(out.find(filter + "=" + condition + "\r\n"), std::string::npos)
                << filter << "=" << condition << "\n"
                << out;
    }
}

// The new ranges run from the smallest to the largest value among the valid samples. The three
// tickets have sums 28, 63 and 91 and 4, 7 and 3 odd numbers, giving 28-91 and 3-7; the bad line
// is skipped.
TEST_F(TAideCli, SetsRangesFromSampleFilesAndTheHistory) {
    WriteBytes(Home / "plan.flt", "[过滤]\r\n常用过滤=号码和值:10-200;奇号个数:0-7;\r\n\r\n"
                                  "[容错]\r\n常用过滤=\r\n高级过滤=\r\n总容错=N|0-0\r\n");
    WriteBytes(Home / "samples.txt", "01 02 03 04 05 06 07\r\n03 05 07 09 11 13 15\r\n"
                                     "10 11 12 13 14 15 16\r\nbad line\r\n");
    TRun run = Run("aide --plan " + File("plan.flt") + " --samples " + File("samples.txt") +
                   " --out " + File("out.flt"));
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("本次成功更新 2 条过滤条件的参数值！"), std::string::npos) << run.Out;
    const std::string out = jdx::DecodeFileText(ReadBytes(Home / "out.flt"));
    EXPECT_NE(out.find("常用过滤=号码和值:28-91;奇号个数:3-7;"), std::string::npos) << out;
    // The plan itself is left alone.
    EXPECT_NE(ReadBytes(Home / "plan.flt").find("号码和值:10-200;"), std::string::npos);

    ASSERT_EQ(Run("lottery use 99").Status, 0); // the sample lottery has a drawn history
    TRun history = Run("aide --plan " + File("plan.flt") + " --history 2000001 2099999 --out " +
                       File("history.flt"));
    EXPECT_EQ(history.Status, 0) << history.Err;
    EXPECT_NE(history.Out.find("本次成功更新 2 条"), std::string::npos) << history.Out;
    // Without samples or a history range the command has no source of values, which is a usage
    // error with status 2. A sample file with no valid ticket, as below, gives status 1.
    EXPECT_EQ(Run("aide --plan " + File("plan.flt") + " --out " + File("x.flt")).Status, 2);
    WriteBytes(Home / "none.txt", "1 2 3\r\n");
    TRun none = Run("aide --plan " + File("plan.flt") + " --samples " + File("none.txt") +
                    " --out " + File("x.flt"));
    EXPECT_EQ(none.Status, 1);
    EXPECT_NE(none.Err.find("没有任何合法的单式结果"), std::string::npos);
}

} // namespace
