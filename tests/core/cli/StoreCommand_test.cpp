// End-to-end runs of jdx-cli's store commands on a fresh data home.
#include "core/cli/CliTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace jdx::testing;

// Takes the store commands through an empty home, a full round from import to clear, appends and a
// damaged file, and checks the printed counts and messages against the store file itself. SetUp
// asks the info command for the working directory, so the tests read the same file that the
// commands write. The two messages here tell a damaged store from an empty one.
const std::string Damaged = "对不起，打开文件失败！\n文件格式错误或文件已损坏！\n";
const std::string Empty = "对不起，投注结果为空，请先进行投注操作！\n";

class TStoreCli : public TCliTest {
protected:
    void SetUp() override {
        TCliTest::SetUp();
        std::string info = Run("info").Out;
        // The 8 is the length of "workdir" and its tab; the path runs from there to the end of the
        // line.
        size_t at = info.find("workdir\t") + 8;
        Store = std::filesystem::path(info.substr(at, info.find('\n', at) - at)) / "~CurTZ.ltc";
    }

    std::filesystem::path Store;
};

TEST_F(TStoreCli, EmptyHome) {
    EXPECT_EQ(Run("store count").Out, "0\n");
    TRun page = Run("store page 1");
    EXPECT_EQ(page.Status, 0);
    EXPECT_EQ(page.Out, "");
    // These commands need tickets and fail without them, while count and page above succeed on an
    // empty store.
    for (const char* command :
         {"store sort", "store shuffle", "store split", "store export x.txt"}) {
        TRun run = Run(command);
        EXPECT_EQ(run.Status, 1) << command;
        EXPECT_EQ(run.Err, Empty) << command;
    }
    EXPECT_EQ(Run("store page").Status, 2);
    EXPECT_NE(Run("info").Out.find("tickets\t0\n"), std::string::npos);
}

TEST_F(TStoreCli, ImportSplitSortExportClear) {
    // One plain ticket, one compound of eight numbers and one line that is too short, which import
    // leaves out: 2 records.
    WriteBytes(Home / "in.txt", "21 22 23 24 25 26 27\r\n01 02 03 04 05 06 07 08\r\n01 02\r\n");
    TRun imp = Run("store import " + File("in.txt"));
    ASSERT_EQ(imp.Status, 0) << imp.Err;
    EXPECT_EQ(imp.Out, "2\n");
    EXPECT_EQ(Run("store page 1").Out, " 1=01 02 03 04 05 06 07 08\n 2=21 22 23 24 25 26 27\n");

    // The compound splits into C(8,7) = 8 tickets, and the plain one makes 9.
    EXPECT_EQ(Run("store split").Out, "9\n");
    // A 32-byte header and 20 bytes per record make 212 bytes.
    EXPECT_EQ(std::filesystem::file_size(Store), 32u + 9 * 20);
    // Shuffling first gives the sort something to do; the first and last lines of the page then
    // show the order.
    EXPECT_EQ(Run("store shuffle").Out, "9\n");
    EXPECT_EQ(Run("store sort").Out, "9\n");
    TRun page = Run("store page 1");
    // A line is 24 characters: three for the row number and its sign, 20 for the numbers and the
    // line break.
    EXPECT_EQ(page.Out.substr(0, 24), " 1=01 02 03 04 05 06 07\n");
    EXPECT_EQ(page.Out.substr(page.Out.size() - 24), " 9=21 22 23 24 25 26 27\n");
    EXPECT_NE(Run("info").Out.find("tickets\t9\n"), std::string::npos);

    TRun exp = Run("store export " + File("export.txt"));
    ASSERT_EQ(exp.Status, 0) << exp.Err;
    EXPECT_EQ(exp.Out, "投注结果保存成功！\n");
    std::string text = ReadBytes(Home / "export.txt");
    EXPECT_EQ(text.substr(0, 22), "01 02 03 04 05 06 07\r\n");
    // Each ticket takes 20 characters plus CR and LF, 198 bytes for nine.
    EXPECT_EQ(text.size(), 9u * 22);
    // With the .ssf ending the export is a byte copy of the store instead of text, and import
    // reads it back below.
    ASSERT_EQ(Run("store export " + File("copy.ssf")).Status, 0);
    EXPECT_EQ(ReadBytes(Home / "copy.ssf"), ReadBytes(Store));

    EXPECT_EQ(Run("store clear").Out, "0\n");
    EXPECT_EQ(Run("store page 1").Out, "");
    EXPECT_EQ(Run("store import " + File("copy.ssf")).Out, "9\n");
}

TEST_F(TStoreCli, AppendSkipsPresentTicketsUnlessAsked) {
    WriteBytes(Home / "a.txt", "01 02 03 04 05 06 07\n");
    WriteBytes(Home / "b.txt", "01 02 03 04 05 06 07\n01 02 03 04 05 06 09\n");
    EXPECT_EQ(Run("store append " + File("a.txt")).Out, "1\n"); // no store yet
    // The first ticket of b.txt is already there, so only the second is added: 1 + 1 = 2. With
    // --duplicates both go in, which makes 4.
    EXPECT_EQ(Run("store append " + File("b.txt")).Out, "2\n");
    EXPECT_EQ(Run("store append --duplicates " + File("b.txt")).Out, "4\n");
    TRun missing = Run("store append " + File("none.txt"));
    EXPECT_EQ(missing.Status, 1);
    // A missing file gets the damaged-file message plus its path and a note that it does not
    // exist; a file that is there but damaged gets the path alone.
    EXPECT_EQ(missing.Err, Damaged + "文件：" + (Home / "none.txt").string() + "（文件不存在）\n");
    EXPECT_EQ(Run("store count").Out, "4\n");
}

TEST_F(TStoreCli, DamagedFilesAreRefusedAndChangeNothing) {
    WriteBytes(Home / "in.txt", "01 02 03 04 05 06 07\n");
    ASSERT_EQ(Run("store import " + File("in.txt")).Status, 0);
    const std::string good = ReadBytes(Store);

    std::string bad = good;
    bad[4] = '\x7f'; // record count far beyond the file
    WriteBytes(Home / "bad.ssf", bad);
    TRun imp = Run("store import " + File("bad.ssf"));
    EXPECT_EQ(imp.Status, 1);
    EXPECT_EQ(imp.Err, Damaged + "文件：" + (Home / "bad.ssf").string() + "\n");
    EXPECT_EQ(ReadBytes(Store), good);

    WriteBytes(Store, bad);
    for (const char* command :
         {"store count", "store page 1", "store sort", "store split", "store export x.txt"}) {
        TRun run = Run(command);
        EXPECT_EQ(run.Status, 1) << command;
        // The command line says how to get out of it.
        EXPECT_EQ(run.Err, Damaged + "“jdx-cli store clear”清空投注结果，或“jdx-cli undo”回到上一次"
                                     "改动前的投注结果\n")
            << command;
    }
    EXPECT_EQ(ReadBytes(Store), bad);
    EXPECT_EQ(Run("store clear").Out, "0\n"); // clearing is how the user gets out of it
}

} // namespace
