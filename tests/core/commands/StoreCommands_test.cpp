// The store commands under the writer lock and the undo ring: a refused or failed command
// leaves the store and the ring as they were; one that cannot take its snapshot stops
// before it writes.
#include "support/FileSizeLimit.h"
#include "support/ScratchWorkspace.h"
#include "support/StoreBytes.h"

#include "core/commands/BetCommands.h"
#include "core/commands/StoreCommands.h"
#include "core/filters/UnDoList.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/WriteFailure.h"

#include <fstream>

namespace jdx::testing {
namespace {

class StoreCommands : public TScratchWorkspace {
protected:
    StoreCommands() : TScratchWorkspace("jdx-storecmd-") {}
};

const std::vector<std::string> Unsorted = {"03 04 05 06 07 08 09", "01 02 03 04 05 06 07"};

TEST_F(StoreCommands, AFailedImportKeepsTheOnlyUndoStep) {
    Workspace->Settings().WriteInteger(SysSection, "RecordEdit", 2); // one step
    WriteStoreOf(Store(), Unsorted);
    const std::string original = ReadBytes(Store());
    ASSERT_TRUE(TStoreRewriteCommand(TStoreRewrite::Sort).Execute(*Workspace).Ok());
    const std::string sorted = ReadBytes(Store());
    ASSERT_NE(sorted, original);

    const TCommandResult result = TStoreImportCommand{Home / "missing.txt"}.Execute(*Workspace);
    EXPECT_EQ(result.Outcome, TOutcome::Failed);
    EXPECT_EQ(MessageText(result), StoreDamagedText);
    EXPECT_EQ(ReadBytes(Store()), sorted);

    ASSERT_TRUE(TUndoCommand().Execute(*Workspace).Ok());
    EXPECT_EQ(ReadBytes(Store()), original);
    const TCommandResult none = TUndoCommand().Execute(*Workspace);
    EXPECT_EQ(none.Outcome, TOutcome::Refused);
    EXPECT_EQ(MessageText(none), "对不起，没有可以恢复的投注结果！");
}

TEST_F(StoreCommands, RefusalsNeitherWriteNorCostAStep) {
    // No store: sort, shuffle and split are refused, clear makes an empty store.
    for (TStoreRewrite op : {TStoreRewrite::Sort, TStoreRewrite::Shuffle, TStoreRewrite::Split}) {
        const TCommandResult result = TStoreRewriteCommand(op).Execute(*Workspace);
        EXPECT_EQ(result.Outcome, TOutcome::Refused);
        EXPECT_EQ(MessageText(result), StoreEmptyText);
    }
    EXPECT_FALSE(std::filesystem::exists(Store()));
    // A damaged store is refused as such.
    WriteBytes(Store(), "not a store at all, but longer than a header is");
    const std::string damaged = ReadBytes(Store());
    for (TStoreRewrite op : {TStoreRewrite::Sort, TStoreRewrite::Split}) {
        const TCommandResult result = TStoreRewriteCommand(op).Execute(*Workspace);
        EXPECT_EQ(MessageText(result), StoreDamagedText);
    }
    EXPECT_EQ(TStoreCountCommand().Execute(*Workspace).Outcome, TOutcome::Refused);
    EXPECT_EQ(ReadBytes(Store()), damaged);
    EXPECT_EQ(StoredUndoSteps(*Workspace), 0);
}

// The file-size limit stands for a full disk: clearing cannot write even a header.
TEST_F(StoreCommands, ClearingOnAFullDiskNamesTheDisk) {
    WriteStoreOf(Store(), Unsorted);
    const std::string original = ReadBytes(Store());
    EXPECT_TRUE(HoldsUnderFileSizeLimit(16, [this] {
        const TCommandResult result =
            TStoreRewriteCommand(TStoreRewrite::Clear).Execute(*Workspace);
        return result.Outcome == TOutcome::Failed && MessageText(result) == DiskFullText;
    }));
    EXPECT_EQ(ReadBytes(Store()), original);
}

// The undo step is prepared before anything is written: when even the ring position does
// not fit, the command stops there, names the disk and costs no step.
TEST_F(StoreCommands, AStepThatCannotBePreparedStopsTheCommand) {
    WriteStoreOf(Store(), Unsorted);
    const std::string original = ReadBytes(Store());
    EXPECT_TRUE(HoldsUnderFileSizeLimit(0, [this] {
        const TCommandResult result = TStoreRewriteCommand(TStoreRewrite::Sort).Execute(*Workspace);
        return result.Outcome == TOutcome::Failed && MessageText(result) == DiskFullText;
    }));
    EXPECT_EQ(ReadBytes(Store()), original);
    EXPECT_EQ(StoredUndoSteps(*Workspace), 0);
}

TEST_F(StoreCommands, ABusyHomeIsRefusedAfterAShortWait) {
    WriteStoreOf(Store(), Unsorted);
    const std::string original = ReadBytes(Store());
    THomeLock other(Home);
    ASSERT_TRUE(other.Acquire());
    Workspace->WriterLock().Patience = std::chrono::milliseconds(100);
    std::string told;
    Workspace->WriterLock().Waiting = [&told](const std::string& text) { told = text; };
    const TCommandResult result = TStoreRewriteCommand(TStoreRewrite::Sort).Execute(*Workspace);
    EXPECT_EQ(result.Outcome, TOutcome::Refused);
    EXPECT_EQ(MessageText(result), "对不起，数据目录正在被另一个程序使用，请稍后再试！");
    EXPECT_EQ(told, HomeWaitText);
    EXPECT_EQ(ReadBytes(Store()), original);
    other.Release();
    EXPECT_TRUE(TStoreRewriteCommand(TStoreRewrite::Sort).Execute(*Workspace).Ok());
}

TEST_F(StoreCommands, TheDefaultDepthIsTheDialogs) {
    EXPECT_EQ(TUnDoList(*Workspace).DepthSetting(), TUnDoList::DefaultDepth + 1);
    Workspace->Settings().WriteInteger(SysSection, "RecordEdit", 1 << 30);
    EXPECT_EQ(TUnDoList(*Workspace).DepthSetting(), TUnDoList::MaxRecordEdit + 1);
}

} // namespace
} // namespace jdx::testing
