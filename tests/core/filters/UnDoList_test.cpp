// The undo ring of the store and the recovery of removed tickets.
#include "core/filters/FltRecover.h"
#include "core/filters/UnDoList.h"
#include "core/shell/DataHome.h"
#include "core/shell/TempFiles.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/StoreFile.h"
#include "support/ScratchRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace jdx::test {
namespace {

class UnDoTest : public jdx::testing::TScratchRoot {
protected:
    UnDoTest() : TScratchRoot("jdx-undo-") {}

    using TScratchRoot::WriteStore;
    // A store whose only ticket names it.
    void WriteStore(const std::string& ticket) const { WriteStore(Store(), {ticket}); }
    std::vector<std::string> Tickets() const { return TScratchRoot::Tickets(Store()); }
    // The store replaced by a store of ticket, with its step in the ring of the home.
    void StepTo(const std::string& ticket) {
        TStoredUndoStep step(Session);
        ASSERT_NE(step.Begin(), TSnapshotResult::Failed);
        WriteStore(ticket);
    }
    std::string Current() const {
        auto list = Tickets();
        return list.empty() ? std::string() : list.front();
    }
};

const char* const S[] = {"01 02 03 04 05 06 07", "02 03 04 05 06 07 08", "03 04 05 06 07 08 09",
                         "04 05 06 07 08 09 10", "05 06 07 08 09 10 11"};

TEST_F(UnDoTest, DepthThreeKeepsTheThreeNewestSnapshots) {
    TUnDoList undo(Session);
    undo.SetDepth(4);
    ASSERT_EQ(undo.Depth(), 3);
    for (int i = 0; i < 4; ++i) {
        WriteStore(S[i]);
        EXPECT_TRUE(undo.TakeSnapshot());
    }
    WriteStore(S[4]);
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(Current(), S[3]);
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(Current(), S[2]);
    EXPECT_FALSE(undo.Undo());
    EXPECT_EQ(Current(), S[1]);
    // S1 is gone.
    EXPECT_FALSE(undo.Undo());
    EXPECT_EQ(Current(), S[1]);
    EXPECT_EQ(undo.Files().front().filename(), "~undo1.int");
    EXPECT_EQ(undo.Files().front().parent_path(), Root);
}

TEST_F(UnDoTest, DepthOneKeepsOnlyTheLastSnapshot) {
    for (int setting : {0, 1, 2}) { // missing or too small values mean one
        TUnDoList undo(Session);
        undo.SetDepth(setting);
        EXPECT_EQ(undo.Depth(), 1);
        WriteStore(S[0]);
        undo.TakeSnapshot();
        WriteStore(S[1]);
        undo.TakeSnapshot();
        WriteStore(S[2]);
        EXPECT_FALSE(undo.Undo());
        EXPECT_EQ(Current(), S[1]);
        EXPECT_FALSE(undo.CanUndo());
    }
}

TEST_F(UnDoTest, UndoRightAfterASnapshotRestoresIt) {
    TUnDoList undo(Session);
    undo.SetDepth(6);
    WriteStore(S[0]);
    undo.TakeSnapshot();
    WriteStore(S[1]);
    undo.TakeSnapshot();
    WriteStore(S[2]);
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(Current(), S[1]);
    // A new snapshot after an undo replaces the undone one.
    WriteStore(S[3]);
    undo.TakeSnapshot();
    WriteStore(S[4]);
    EXPECT_TRUE(undo.Undo());
    EXPECT_EQ(Current(), S[3]);
    EXPECT_FALSE(undo.Undo());
    EXPECT_EQ(Current(), S[0]);
}

TEST_F(UnDoTest, AStepTakenWithoutAStoreGivesBackAnEmptyStore) {
    TUnDoList undo(Session);
    undo.SetDepth(4);
    WriteStore(S[0]);
    undo.TakeSnapshot();
    std::filesystem::remove(Store());
    EXPECT_FALSE(undo.TakeSnapshot());
    WriteStore(S[2]);
    bool restored = false;
    EXPECT_TRUE(undo.Undo(&restored)); // the step before the first bet: no tickets
    EXPECT_TRUE(restored);
    EXPECT_EQ(InspectStore(Store()), TStoreState::Ok);
    EXPECT_TRUE(Tickets().empty());
    EXPECT_FALSE(undo.Undo());
    EXPECT_EQ(Current(), S[0]);
}

TEST_F(UnDoTest, ASnapshotRemovedBehindTheRingRestoresNothingButCounts) {
    TUnDoList undo(Session);
    undo.SetDepth(4);
    WriteStore(S[0]);
    undo.TakeSnapshot();
    WriteStore(S[1]);
    undo.TakeSnapshot();
    std::filesystem::remove(undo.Files()[1]);
    WriteStore(S[2]);
    bool restored = true;
    EXPECT_TRUE(undo.Undo(&restored));
    EXPECT_FALSE(restored);
    EXPECT_EQ(Current(), S[2]);
    EXPECT_FALSE(undo.Undo(&restored));
    EXPECT_TRUE(restored);
    EXPECT_EQ(Current(), S[0]);
}

TEST_F(UnDoTest, ChangedDepthEmptiesTheRing) {
    TUnDoList undo(Session);
    undo.SetDepth(4);
    WriteStore(S[0]);
    undo.TakeSnapshot();
    undo.SetDepth(4);
    EXPECT_TRUE(undo.CanUndo());
    undo.SetDepth(5);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.Undo());
}

TEST_F(UnDoTest, StoredRingSurvivesBetweenRunsWithTheDepthSetting) {
    Session.Settings().WriteInteger(SysSection, "RecordEdit", 3);
    WriteStore(S[0]);
    for (int i = 1; i <= 3; ++i)
        StepTo(S[i]);
    bool more = false;
    EXPECT_EQ(UndoStored(Session, &more), TUndoOutcome::Done);
    EXPECT_TRUE(more);
    EXPECT_EQ(Current(), S[2]);
    EXPECT_EQ(UndoStored(Session, &more), TUndoOutcome::Done);
    EXPECT_FALSE(more);
    EXPECT_EQ(Current(), S[1]);
    EXPECT_EQ(UndoStored(Session, &more), TUndoOutcome::Nothing);

    // A damaged state file, or another depth, is an empty ring.
    StepTo(S[4]);
    std::ofstream(Root / "~undo.state", std::ios::trunc) << "garbage";
    EXPECT_EQ(UndoStored(Session), TUndoOutcome::Nothing);
    StepTo(S[0]);
    Session.Settings().WriteInteger(SysSection, "RecordEdit", 5);
    EXPECT_EQ(UndoStored(Session), TUndoOutcome::Nothing);
}

// A step is taken exactly when the store was replaced while it was open; the step of a
// command that found no store gives back an empty store.
TEST_F(UnDoTest, AStoredStepIsTakenOnlyWhenTheStoreWasReplaced) {
    Session.Settings().WriteInteger(SysSection, "RecordEdit", 4);
    {
        TStoredUndoStep step(Session);
        EXPECT_EQ(step.Begin(), TSnapshotResult::NoStore);
        WriteStore(S[0]);
    }
    StepTo(S[1]);
    {
        TStoredUndoStep unused(Session);
        EXPECT_EQ(unused.Begin(), TSnapshotResult::Taken);
        EXPECT_FALSE(unused.Settle());
    }
    EXPECT_EQ(StoredUndoSteps(Session), 2);
    EXPECT_EQ(UndoStored(Session), TUndoOutcome::Done);
    EXPECT_EQ(Current(), S[0]);
    bool more = true;
    EXPECT_EQ(UndoStored(Session, &more), TUndoOutcome::Done); // the step of before the first store
    EXPECT_FALSE(more);
    EXPECT_EQ(InspectStore(Store()), TStoreState::Ok);
    EXPECT_TRUE(Tickets().empty());
    // No temporary and no commit record stays behind.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(TempFileOwner(name) == 0 && !name.starts_with("~jdx-commit.")) << name;
    }
}

class RecoverTest : public UnDoTest {};

TEST_F(RecoverTest, TickedEntriesGoBackIntoTheStoreLastFirst) {
    std::vector<std::string> kept;
    for (int i = 0; i < 10; ++i)
        kept.push_back("0" + std::to_string(i % 3 + 1) + " 11 12 13 14 15 " +
                       std::to_string(20 + i));
    WriteStore(Store(), kept);
    WriteStore(Session.Home().Work(FltStoreName), {S[0], S[1], S[2]});

    TFltRecover recover;
    ASSERT_TRUE(recover.Load(Work(FltStoreName)));
    EXPECT_EQ(recover.TotalCount(), 3);
    EXPECT_EQ(recover.SelectedCount(), 0);
    EXPECT_EQ(recover.Recover(Store(), Prompt), 0);
    EXPECT_EQ(Prompt.LastText(), RecoverNothingTicked);

    recover.SetTicked(0, true);
    recover.SetTicked(2, true);
    EXPECT_EQ(recover.Recover(Store(), Prompt), 2);
    EXPECT_EQ(Prompt.LastText(), "本次总计回收投注数：2注");
    TStoreHeader header;
    ASSERT_EQ(InspectStore(Store(), &header), TStoreState::Ok);
    EXPECT_EQ(header.TicketCount, 12);
    EXPECT_EQ(header.RecordCount, 12);
    auto tickets = Tickets();
    EXPECT_EQ(tickets[10], S[2]);
    EXPECT_EQ(tickets[11], S[0]);
    ASSERT_EQ(recover.TotalCount(), 1);
    EXPECT_EQ(recover.Entries()[0].Text, S[1]);

    // The removed-ticket store itself is left alone; without a store nothing happens.
    EXPECT_EQ(TChipResult::RecordCountOf(Session.Home().Work(FltStoreName)), 3);
    std::filesystem::remove(Store());
    recover.SetTicked(0, true);
    EXPECT_EQ(recover.Recover(Store(), Prompt), 0);
    EXPECT_FALSE(std::filesystem::exists(Store()));
}

TEST_F(RecoverTest, IntoAnEmptiedStore) {
    ASSERT_TRUE(TChipResult::ClearStore(Store()));
    WriteStore(Session.Home().Work(FltStoreName), {S[0]});
    TFltRecover recover;
    ASSERT_TRUE(recover.Load(Work(FltStoreName)));
    recover.SetTicked(0, true);
    EXPECT_EQ(recover.Recover(Store(), Prompt), 1);
    EXPECT_EQ(Tickets(), std::vector<std::string>{S[0]});
}

TEST_F(RecoverTest, QuerySelectTicksEntriesInsideTheChosenNumbers) {
    WriteStore(Session.Home().Work(FltStoreName), {S[2], S[0], S[1]});
    TFltRecover recover;
    ASSERT_TRUE(recover.Load(Work(FltStoreName)));
    recover.QuerySelect("01 02 03 04 05 06 07 08");
    EXPECT_EQ(recover.SelectedCount(), 2);
    EXPECT_FALSE(recover.Entries()[0].Ticked);
    recover.Sort();
    EXPECT_EQ(recover.Entries()[0].Text, S[0]);
    recover.DeleteTicked();
    ASSERT_EQ(recover.TotalCount(), 1);
    EXPECT_EQ(recover.Entries()[0].Text, S[2]);
    recover.ClearSelection();
    EXPECT_EQ(recover.SelectedCount(), 0);

    TFltRecover none;
    EXPECT_TRUE(none.Load(Root / "absent.ltc"));
    EXPECT_EQ(none.TotalCount(), 0);
}

} // namespace
} // namespace jdx::test
