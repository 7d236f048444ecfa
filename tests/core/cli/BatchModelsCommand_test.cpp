// End-to-end runs of jdx-cli's batch and models commands on a fresh data home.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using namespace jdx::testing;

class TBatchCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        // 9 numbers in full expansion: 36 tickets.
        ASSERT_EQ(Run("bet --compound '01 02 03 04 05 06 07 08 09'").Status, 0);
        PlanFile("odd.flt", "奇号个数:3-4;");
        PlanFile("sum.flt", "号码和值:30-38;");
    }
    void PlanFile(const std::string& name, const std::string& condition) const {
        std::ofstream(Home / name, std::ios::binary)
            << "[过滤]\r\n常用过滤=" << condition << "\r\n\r\n[容错]\r\n常用过滤=\r\n"
            << "高级过滤=\r\n总容错=N|0-0\r\n";
    }
    void List(const std::string& name, const std::string& text) const {
        WriteBytes(Home / name, text);
    }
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
    EXPECT_EQ(tolerantKept, 35u); // only the ticket without 02 and 04 goes
    ASSERT_EQ(Run("undo").Status, 0);
    EXPECT_EQ(Store(), before);
    TRun strict = Run("batch run " + File("p.byb") + " --no-window");
    ASSERT_EQ(strict.Status, 0) << strict.Err;
    EXPECT_LT(Records(Store()).size(), tolerantKept);
    ASSERT_EQ(Run("undo").Status, 0);
    EXPECT_EQ(Store(), before);

    // The same plans as two batches of one plan each under the outer window.
    List("odd.byb", Entry("odd.flt", true));
    List("sum.byb", Entry("sum.flt", true));
    List("b.bbb", Entry("odd.byb", true) + Entry("sum.byb", true));
    TRun outer = Run("batch run " + File("b.bbb") + " --window 0-1");
    ASSERT_EQ(outer.Status, 0) << outer.Err;
    EXPECT_EQ(Records(Store()).size(), tolerantKept);
    EXPECT_EQ(Records(ReadBytes(Home / "boyuan/JDX/~FltTZ.ltc")).size(), 36 - tolerantKept);
    ASSERT_EQ(Run("undo").Status, 0);
    EXPECT_EQ(Store(), before);
}

TEST_F(TBatchCli, RefusesMissingPlansAndChangesNothing) {
    const std::string before = Store();
    List("p.byb", Entry("gone.flt", true));
    TRun missing = Run("batch run " + File("p.byb"));
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("过滤方案文件不存在，请检查或删除后重试！"), std::string::npos);
    EXPECT_EQ(Store(), before);
    EXPECT_EQ(Run("batch run " + File("p.byb") + " --window x").Status, 2);
}

TEST_F(TBatchCli, ModelsKeepAnyTextAsData) {
    const std::string name = "a'b\";c; DROP TABLE Sys_FltModel;--";
    const std::string plan = "[过滤]\r\n常用过滤=x';DELETE FROM Sys_FltModel;\r\n";
    WriteBytes(Home / "m.byp", plan);
    // Single quotes cannot stand inside the shell's single quotes: pass the name by file.
    WriteBytes(Home / "name.txt", name);
    TRun added = Run("models add \"$(cat " + File("name.txt") + ")\" --plan " + File("m.byp"));
    ASSERT_EQ(added.Status, 0) << added.Err;
    EXPECT_NE(added.Out.find("过滤模型保存成功，感谢使用！"), std::string::npos);
    TRun again = Run("models add \"  $(cat " + File("name.txt") + ")  \" --plan " + File("m.byp"));
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("模型名称已经存在"), std::string::npos);
    TRun list = Run("models list");
    ASSERT_EQ(list.Status, 0);
    EXPECT_EQ(list.Out.substr(0, 2 + name.size()), "1\t" + name) << list.Out;
    EXPECT_EQ(list.Out.size(), 2 + name.size() + 1 + 19 + 1) << list.Out;
    TRun show = Run("models show 1");
    EXPECT_NE(show.Out.find("x';DELETE FROM Sys_FltModel;"), std::string::npos) << show.Out;
    EXPECT_EQ(Run("models delete 1", "--no").Status, 1);
    EXPECT_EQ(Run("models delete 1", "--yes").Status, 0);
    EXPECT_EQ(Run("models list").Out, "");
    EXPECT_EQ(Run("models show 1").Status, 1);
}

} // namespace
