// The window and jdx-cli on one data home: the same inputs give the same messages and
// outcomes, and both step in one undo ring.
#include "FrontEndsFixture.h"

#include "support/StoreBytes.h"
#include "support/TestClock.h"

#include "core/filters/UnDoList.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"
#include "ui/tickets/fraChipCode.h"

#include <QTabWidget>

#include <cstdlib>
#include <sys/wait.h>

namespace {

using namespace jdx;
using jdx::testing::ReadBytes;
using jdx::testing::Records;

using FrontEnds = FrontEndsFixture;

TEST_F(FrontEnds, SameInputsGiveTheSameMessagesAndOutcomes) {
    struct TCase {
        const char* Name;
        std::function<void()> Window;
        std::string CliArgs;
        bool Done;
        // What the command line adds after the window's message: the file, what would make
        // the command work.
        std::string CliAfter = {};
    };
    const std::filesystem::path missing = Home / "missing.txt";
    const TCase cases[] = {
        {"sort without a store", [this] { Trigger("actResultSort"); }, "store sort", false},
        {"shrink without a store", [this] { Trigger("actResultShrink1"); }, "shrink 1", false},
        {"position bet",
         [this] {
             Find<QTabWidget>("pageCode")->setCurrentIndex(1);
             Trigger("actChip");
             Find<QTabWidget>("pageCode")->setCurrentIndex(0);
         },
         "bet --position '01,02,03,04,05,06,07'", false,
         "位势选号在过滤的原单处理中进行：jdx-cli filter --plan FILE --regenerate，FILE "
         "中的投注类型为位势选号\n"},
        {"bet of too few numbers",
         [this] {
             Compound("01 02 03");
             Trigger("actChip");
         },
         "bet --compound '01 02 03'", false,
         "每注 7 个号码：投注复式至少要有 7 个号码（现有 3 个）\n"},
        {"import of a missing file",
         [this, missing] {
             Files.push_back(missing);
             Trigger("actLoadResult");
         },
         "store import '" + missing.string() + "'", false,
         "文件：" + missing.string() + "（文件不存在）\n"},
        {"bet",
         [this] {
             Compound("01 02 03 04 05 06 07 08");
             Trigger("actChip");
         },
         "bet --compound '01 02 03 04 05 06 07 08'", true},
        {"shrink", [this] { Trigger("actResultShrink1"); }, "shrink 1", true},
    };
    for (const TCase& c : cases) {
        // Each side starts from the same store.
        const std::string before = ReadBytes(Store());
        Prompt.Messages.clear();
        c.Window();
        ASSERT_FALSE(Prompt.Messages.empty()) << c.Name;
        const std::string window = WindowText();
        const std::string windowStore = ReadBytes(Store());
        if (before.empty())
            std::filesystem::remove(Store());
        else
            jdx::testing::WriteBytes(Store(), before);
        const TRun cli = Cli(c.CliArgs);
        EXPECT_EQ(cli.Status, c.Done ? 0 : 1) << c.Name;
        EXPECT_EQ((c.Done ? cli.Out : cli.Err), window + "\n" + c.CliAfter) << c.Name;
        EXPECT_EQ(ReadBytes(Store()), windowStore) << c.Name;
    }
}

// "保存投注" over an existing file: the window asks once (the file dialog does not ask
// too), with the system's text and No preselected; the command line answers with --yes or
// --no; both leave the same file.
TEST_F(FrontEnds, SavingOverAFileAsksOnceAndBothAnswerAlike) {
    WriteStore(Tickets(3));
    const std::filesystem::path target = Home / "saved.txt";
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        jdx::testing::WriteBytes(target, "precious\n");
        Prompt.Messages.clear();
        Prompt.Answers = {yes ? TMsgButton::Yes : TMsgButton::No};
        Files.push_back(target);
        Trigger("actSaveResult");
        ASSERT_FALSE(Prompt.Messages.empty());
        EXPECT_EQ(Prompt.Messages[0].MessageKind, TScriptedPrompt::TMessage::Question);
        EXPECT_EQ(Prompt.Messages[0].Text, "该文件已经存在,确实要覆盖吗？\r\n" + target.string());
        // After a No the window says nothing more; after a Yes it tells the success.
        ASSERT_EQ(Prompt.Messages.size(), yes ? 2u : 1u);
        const std::string window = ReadBytes(target);
        EXPECT_EQ(window == "precious\n", !yes);

        jdx::testing::WriteBytes(target, "precious\n");
        const TRun cli =
            Cli(std::string(yes ? "--yes" : "--no") + " store export '" + target.string() + "'");
        EXPECT_EQ(cli.Status, yes ? 0 : 1);
        EXPECT_EQ(ReadBytes(target), window);
        if (yes)
            EXPECT_EQ(cli.Out, WindowText() + "\n");
        else
            EXPECT_EQ(cli.Err, "该文件已经存在，没有覆盖：\n" + target.string() + "\n");
    }
}

TEST_F(FrontEnds, OneUndoRingAcrossTheWindowAndTheCommandLine) {
    // The window bets twice, the command line shuffles and steps back twice, the window
    // steps back the rest of the way.
    WriteStore(Tickets(3));
    const std::string original = ReadBytes(Store());
    Compound("01 02 03 04 05 06 07");
    Trigger("actChip");
    const std::string first = ReadBytes(Store());
    Compound("01 02 03 04 05 06 07 08");
    Trigger("actChip");
    const std::string second = ReadBytes(Store());
    ASSERT_EQ(StoredUndoSteps(*Workspace), 2);

    ASSERT_EQ(Cli("store shuffle").Status, 0);
    EXPECT_EQ(StoredUndoSteps(*Workspace), 3);
    ASSERT_EQ(Cli("undo").Status, 0);
    EXPECT_EQ(ReadBytes(Store()), second);
    ASSERT_EQ(Cli("undo").Status, 0);
    EXPECT_EQ(ReadBytes(Store()), first);

    // Back in the window: "过滤恢复" follows the ring the command line left.
    Main->UpdateUndoAction();
    ASSERT_TRUE(Main->Action("actUnDo")->isEnabled());
    Trigger("actUnDo");
    EXPECT_EQ(ReadBytes(Store()), original);
    EXPECT_FALSE(Main->Action("actUnDo")->isEnabled());
    const TRun none = Cli("undo");
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Err.substr(0, none.Err.find('\n') + 1), "对不起，没有可以恢复的投注结果！\n");
}

TEST_F(FrontEnds, TheReadmeSessionReachesTheSameStoreInBoth) {
    // The window as a user runs the README's session: open the plan (its issue becomes
    // current), bet, load the filter setting, filter.
    RegisterAdvancedFilters(Workspace->FilterClasses());
    std::string error;
    ASSERT_TRUE(Workspace->OpenDatabase(&error)) << error; // a new home opens on the sample
    Restart();
    ASSERT_EQ(Workspace->CurrentLottery().LotteryID, 99);
    const std::filesystem::path examples =
        std::filesystem::path(JDX_TEST_DATA_DIR).parent_path().parent_path() / "data/examples";
    Files.push_back(examples / "sample-plan.byp");
    Trigger("actFileLoadProj");
    EXPECT_EQ(Workspace->CurrentIssue(), "2026152");
    Trigger("actChip");
    EXPECT_EQ(Records(ReadBytes(Store())).size(), 35u);
    Files.push_back(examples / "sample-filters.flt");
    Trigger("actFileLoadFltSet");
    Trigger("actFilter");
    const std::string window = ReadBytes(Store());
    EXPECT_EQ(Records(window).size(), 29u);
    Main.reset();
    Workspace->CloseDatabase();

    std::filesystem::remove(Store());
    ASSERT_EQ(Cli("bet --plan '" + (examples / "sample-plan.byp").string() + "'").Status, 0);
    ASSERT_EQ(
        Cli("filter --plan '" + (examples / "sample-filters.flt").string() + "' --issue 2026152")
            .Status,
        0);
    EXPECT_EQ(ReadBytes(Store()), window);
}

} // namespace
