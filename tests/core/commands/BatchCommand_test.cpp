#include "core/commands/BatchCommand.h"
#include "core/filters/UnDoList.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/shell/DataHome.h"
#include "core/shell/Progress.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "support/ScratchRoot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

using namespace jdx;

namespace {

// odd count 4, sum 28 / odd 7, sum 49 / odd 0, sum 56 / odd 3, sum 189
const std::vector<std::string> Sample = {"01 02 03 04 05 06 07", "01 03 05 07 09 11 13",
                                         "02 04 06 08 10 12 14", "24 25 26 27 28 29 30"};

// Cancels as soon as the display shows.
class TCancellingProgress : public TSilentProgress {
public:
    void SetPosition(int64_t position, bool) override {
        if (position == 0)
            SetCancelled(true);
    }
};

class BatchCommandTest : public jdx::testing::TScratchRoot {
protected:
    BatchCommandTest() : TScratchRoot("jdx-batch-") {}

    void SetUp() override {
        TScratchRoot::SetUp();
        Space.SetPrompt(&Prompt);
        RegisterAdvancedFilters(Space.FilterClasses());
        WriteStore(Store(), Sample);
        // A: removes odd count 7; B: removes sums above 55; C: removes odd counts 0 and 7.
        Plan("A.flt", "奇号个数:0-4;");
        Plan("B.flt", "号码和值:20-55;");
        Plan("C.flt", "奇号个数:1-6;");
    }
    std::filesystem::path Store() const { return Space.StorePath(); }
    std::filesystem::path Removed() const { return Space.RemovedStorePath(); }
    std::string Path(const std::string& name) const { return (Root / name).string(); }

    void Plan(const std::string& name, const std::string& condition) const {
        std::ofstream(Root / name, std::ios::binary)
            << "[过滤]\r\n常用过滤=" << condition << "\r\n\r\n[容错]\r\n常用过滤=\r\n"
            << "高级过滤=\r\n总容错=N|0-0\r\n";
    }
    TBatchResult Run(TBatchKind kind, TArrFltProject projects, bool on = false, int low = 0,
                     int high = 0, int threads = 1) {
        TBatchInput input;
        input.Kind = kind;
        input.List = {on, low, high, std::move(projects)};
        input.Threads = threads;
        return TBatchCommand::Execute(Space, input);
    }

    // The workspace the commands run on, on the scratch home.
    TWorkspace Space{Session.Home()};
};

// By index in Sample, plan A removes ticket 1, B removes 2 and 3, and C removes 1 and 2; ticket 0
// passes all three. With the window on, a ticket stays if the number of ticked plans that remove
// it lies within Low to High. For A and C with 0-1, ticket 1 counts 2 and goes, ticket 2 counts 1
// and stays, and tickets 0 and 3 count 0 and stay.
TEST_F(BatchCommandTest, PlanWindowDecidesWhichTicketsStay) {
    struct TCase {
        const char* Name;
        TArrFltProject Plans;
        bool On;
        int Low, High;
        // Indexes into Sample, in store order, because the comparison below is sensitive to order.
        std::vector<int> Kept;
    };
    const std::string a = Path("A.flt"), b = Path("B.flt"), c = Path("C.flt");
    const TCase cases[] = {
        // Window off: any plan that removes a ticket removes it.
        {"off", {{a, true}, {b, true}}, false, 0, 0, {0}},
        // 0-1: removed by one ticked plan stays, by both goes.
        {"0-1", {{a, true}, {c, true}}, true, 0, 1, {0, 2, 3}},
        // An unticked plan removes regardless of the window.
        {"unticked", {{a, false}, {c, true}}, true, 0, 1, {0, 2, 3}},
        {"unticked C", {{a, true}, {c, false}}, true, 0, 1, {0, 3}},
        // A minimum of 1: tickets no plan removes go too.
        {"1-1", {{a, true}, {c, true}}, true, 1, 1, {2}},
    };
    for (const TCase& test : cases) {
        for (int threads : {1, 4}) {
            SCOPED_TRACE(std::string(test.Name) + " threads " + std::to_string(threads));
            // The previous run left only its kept tickets in the store, so each run needs the full
            // sample again.
            WriteStore(Store(), Sample);
            const TBatchResult result =
                Run(TBatchKind::Plans, test.Plans, test.On, test.Low, test.High, threads);
            ASSERT_EQ(result.Outcome, TBatchOutcome::Done) << result.Message;
            std::vector<std::string> kept;
            for (int i : test.Kept)
                kept.push_back(Sample[static_cast<size_t>(i)]);
            EXPECT_EQ(Tickets(Store()), kept);
            EXPECT_EQ(result.Kept + result.Removed, 4);
            EXPECT_EQ(Tickets(Removed()).size(), 4 - kept.size());
            EXPECT_TRUE(result.Message.starts_with("过滤前为：4 注。\r\n过滤后为：" +
                                                   std::to_string(kept.size()) + " 注。"));
        }
    }
}

TEST_F(BatchCommandTest, RefusalsLeaveTheStoreAndTakeNoSnapshot) {
    const std::string before = Bytes(Store());
    EXPECT_EQ(Run(TBatchKind::Plans, {}).Message, BatchText::EmptyList);
    EXPECT_EQ(Run(TBatchKind::Plans, {{Path("none.flt"), true}}).Message,
              std::string(BatchText::MissingPlan) + Path("none.flt"));
    // A plan whose condition is declined.
    std::ofstream(Root / "bad.flt", std::ios::binary) << "[过滤]\r\n号码个数过滤=\r\n";
    Prompt.FallbackAnswer = TMsgButton::No;
    const TBatchResult bad =
        Run(TBatchKind::Plans, {{Path("A.flt"), true}, {Path("bad.flt"), true}});
    EXPECT_EQ(bad.Outcome, TBatchOutcome::Refused);
    EXPECT_EQ(bad.Message, std::string(BatchText::BadCondition) + Path("bad.flt"));
    EXPECT_EQ(Bytes(Store()), before);
    EXPECT_EQ(Space.Undo(), TUndoOutcome::Nothing);
    std::filesystem::remove(Store());
    EXPECT_EQ(Run(TBatchKind::Plans, {{Path("A.flt"), true}}).Message, BatchText::EmptyStore);
}

TEST_F(BatchCommandTest, CancelLeavesBothFiles) {
    std::vector<std::string> many;
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 30; ++b)
            for (int c = b + 1; c <= 30 && many.size() < 1200; ++c) {
                char text[32];
                std::snprintf(text, sizeof text, "%02d %02d %02d 26 27 28 29", a, b, c);
                if (c < 26)
                    many.push_back(text);
            }
    WriteStore(Store(), many);
    WriteStore(Removed(), {Sample[0]});
    const std::string store = Bytes(Store()), removed = Bytes(Removed());
    TCancellingProgress cancelling;
    Space.SetProgress(&cancelling);
    for (TBatchKind kind : {TBatchKind::Plans, TBatchKind::Batches}) {
        // A parallel run notices a cancel between chunks, which this store fits in one of.
        for (int threads : {1}) {
            TPlanList batch{false, 0, 0, {{Path("B.flt"), true}}};
            ASSERT_TRUE(batch.Save(Root / "b.byb"));
            const std::string entry = kind == TBatchKind::Plans ? "B.flt" : "b.byb";
            const TBatchResult result = Run(kind, {{Path(entry), true}}, false, 0, 0, threads);
            EXPECT_EQ(result.Outcome, TBatchOutcome::Cancelled);
            EXPECT_EQ(result.Message, BatchText::Cancelled);
            EXPECT_EQ(Bytes(Store()), store);
            EXPECT_EQ(Bytes(Removed()), removed);
        }
    }
}

// The same store and plans run on one thread and then on eight, and both output files must match
// byte for byte, which also fixes the order of the tickets.
TEST_F(BatchCommandTest, AllCoresWriteTheFilesOfOneCore) {
    // Every ticket of 7 out of 1..18.
    std::vector<std::string> all;
    std::vector<int> c = {1, 2, 3, 4, 5, 6, 7};
    for (;;) {
        std::string text;
        for (int n : c)
            text += (text.empty() ? "" : " ") + std::string(n < 10 ? "0" : "") + std::to_string(n);
        all.push_back(text);
        // Steps to the next combination: find the rightmost position not yet at its highest value,
        // 12 to 18 for positions 0 to 6, raise it and let the rest follow on. From 1 2 3 4 5 6 18,
        // position 6 is at its limit, so position 5 becomes 7 and position 6 becomes 8. The loop
        // ends after 12 to 18, with C(18,7) = 31824 tickets.
        int i = 6;
        while (i >= 0 && c[static_cast<size_t>(i)] == 18 - 6 + i)
            --i;
        if (i < 0)
            break;
        ++c[static_cast<size_t>(i)];
        for (size_t j = static_cast<size_t>(i) + 1; j < 7; ++j)
            c[j] = c[j - 1] + 1;
    }
    const TArrFltProject plans = {
        {Path("A.flt"), true}, {Path("B.flt"), true}, {Path("C.flt"), false}};
    std::string files[2];
    for (int pass = 0; pass < 2; ++pass) {
        WriteStore(Store(), all);
        const TBatchResult result = Run(TBatchKind::Plans, plans, true, 0, 1, pass == 0 ? 1 : 8);
        ASSERT_EQ(result.Outcome, TBatchOutcome::Done);
        // Both counts must be above zero, or the comparison of the two passes would say nothing
        // about one of the files.
        EXPECT_GT(result.Kept, 0);
        EXPECT_GT(result.Removed, 0);
        files[pass] = Bytes(Store()) + Bytes(Removed());
    }
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full.
    EXPECT_TRUE(files[0] == files[1]);
}

TEST_F(BatchCommandTest, VanishedPlanRemovesNothing) {
    // Plans deleted between the check and the run load as empty registries.
    TBatchFltFactory batch(Space, Space.FilterClasses());
    batch.FProjects = {{Path("gone.flt"), true}};
    ASSERT_TRUE(batch.PrepareAll());
    CurTicket() = TLtcResult::TextToNumbers(Sample[1]);
    EXPECT_FALSE(batch.BatchIsKilled(Sample[1]));
}

TEST_F(BatchCommandTest, BatchesOfBatchesWriteRemovedTicketsAndUndo) {
    // b1: A and C with window 0-1 (removes ticket 1 only); b2: B (removes 2 and 3).
    ASSERT_TRUE((TPlanList{true, 0, 1, {{Path("A.flt"), true}, {Path("C.flt"), true}}})
                    .Save(Root / "b1.byb"));
    ASSERT_TRUE((TPlanList{false, 0, 0, {{Path("B.flt"), true}}}).Save(Root / "b2.byb"));
    struct TCase {
        const char* Name;
        TArrFltProject Batches;
        bool On;
        int Low, High;
        std::vector<int> Kept;
    };
    const std::string b1 = Path("b1.byb"), b2 = Path("b2.byb");
    const TCase cases[] = {
        {"off", {{b1, true}, {b2, true}}, false, 0, 0, {0}},
        {"0-1", {{b1, true}, {b2, true}}, true, 0, 1, {0, 1, 2, 3}},
        {"unticked", {{b1, true}, {b2, false}}, true, 0, 1, {0, 1}},
        {"1-1", {{b1, true}, {b2, true}}, true, 1, 1, {1, 2, 3}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        WriteStore(Store(), Sample);
        const std::string before = Bytes(Store());
        const TBatchResult result =
            Run(TBatchKind::Batches, test.Batches, test.On, test.Low, test.High, 4);
        ASSERT_EQ(result.Outcome, TBatchOutcome::Done) << result.Message;
        std::vector<std::string> kept;
        for (int i : test.Kept)
            kept.push_back(Sample[static_cast<size_t>(i)]);
        EXPECT_EQ(Tickets(Store()), kept);
        // The removed tickets are kept for "过滤回收", and undo brings the store back.
        EXPECT_EQ(Tickets(Removed()).size(), 4 - kept.size());
        Space.Undo();
        EXPECT_EQ(Bytes(Store()), before);
    }
}

TEST_F(BatchCommandTest, UndoAfterAPlanBatch) {
    const std::string before = Bytes(Store());
    ASSERT_EQ(Run(TBatchKind::Plans, {{Path("A.flt"), true}}).Outcome, TBatchOutcome::Done);
    EXPECT_NE(Bytes(Store()), before);
    Space.Undo();
    EXPECT_EQ(Bytes(Store()), before);
}

TEST(PlanListTest, BothLineFormsAndTheWindowLine) {
    struct TCase {
        const char* Line;
        TFltProject Entry;
    };
    // Only a 1 in the second field ticks an entry, so 2 reads as unticked, as does a line without
    // a marker. Spaces around the path are dropped.
    const TCase cases[] = {
        {"@1 1 --- --- /p/a.chp", {"/p/a.chp", true}},
        {"@1 0 --- --- /p/b.flt", {"/p/b.flt", false}},
        {"@1 2 001 002 /p/c.flt", {"/p/c.flt", false}},
        {"&1 1 /p/d.flt ", {"/p/d.flt", true}},
        {"&1 0 /p/e.flt", {"/p/e.flt", false}},
        {" /p/f.flt", {"/p/f.flt", false}},
    };
    for (const TCase& test : cases)
        EXPECT_EQ(TPlanList::ParseEntry(test.Line), test.Entry) << test.Line;
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("jdx-list-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    TPlanList list{true, 2, 3, {{"/p/计划 一.chp", true}, {"/p/b.flt", false}}};
    ASSERT_TRUE(list.Save(dir / "x.byb"));
    const std::string bytes = jdx::testing::ReadBytes(dir / "x.byb");
    EXPECT_TRUE(bytes.starts_with("E|2-3\r\n@1 1 --- --- /p/"));
    // The two checks skip the bytes of the Chinese path in between; loading the file back below
    // covers that path and its space.
    EXPECT_TRUE(bytes.ends_with("\r\n@1 0 --- --- /p/b.flt\r\n"));
    TPlanList back;
    ASSERT_TRUE(back.Load(dir / "x.byb"));
    EXPECT_EQ(back.Projects, list.Projects);
    EXPECT_TRUE(back.WindowOn);
    EXPECT_EQ(back.WindowMax, 3);
    // Without the window line the window is off and the first line is an entry.
    std::ofstream(dir / "y.byb", std::ios::binary) << "@1 0 --- --- /p/a.flt\r\n";
    // The list still holds two entries and an active window from the load before, so Load has to
    // replace both rather than add to them.
    ASSERT_TRUE(back.Load(dir / "y.byb"));
    EXPECT_FALSE(back.WindowOn);
    ASSERT_EQ(back.Projects.size(), 1u);
    EXPECT_FALSE(back.Load(dir / "missing.byb"));
    std::filesystem::remove_all(dir);
}

} // namespace
