#include "FilterTestSupport.h"

#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/shell/DataHome.h"
#include "core/shell/Progress.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>

using namespace jdx;
using jdx::test::TCountFilter;
using jdx::test::THoldsFilter;
using jdx::testing::AllTicketsOf;

namespace {

class TRecordingProgress : public IProgress {
public:
    void SetMax(int64_t max) override { Max = max; }
    void SetMessage(const std::string& text) override { Message = text; }
    void SetPosition(int64_t position, bool) override {
        Positions.push_back(position);
        // The user presses "取消" as soon as the dialog shows, or once the bar reaches
        // CancelFrom.
        if (position == 0)
            SetCancelled(CancelAtOnce);
        if (CancelFrom > 0 && position >= CancelFrom)
            SetCancelled(true);
    }
    void SetBusy(bool) override {}
    void Close() override { ++Closed; }

    bool CancelAtOnce = false;
    int64_t CancelFrom = 0;
    int64_t Max = -1;
    std::string Message;
    std::vector<int64_t> Positions;
    int Closed = 0;
};

class FilterRun : public jdx::test::TScratchHome {
protected:
    void SetUp() override {
        TScratchHome::SetUp();
        Session.SetProgress(&Bar);
    }
    void TearDown() override {
        Session.SetProgress(nullptr);
        TScratchHome::TearDown();
    }
    TFilterRun MakeRun(int threads) {
        TFilterRun run(Registry);
        run.WorkDir = Root / "work";
        run.Threads = threads;
        run.ReloadList = [this] { ++Reloads; };
        return run;
    }
    // The common filter with all sixteen rows at their initial ranges, some may fail.
    void AddMixedFilters() {
        auto* comm = dynamic_cast<TCommFilter*>(Registry.FilterByName(CommFilterName));
        comm->FCondition = "奇号个数:2-5;大号个数:2-5;号码和值:60-180;最大号码:22-30;最小号码:1-8;"
                           "最大奇号连续:0-3;最大偶号连续:0-3;尾数和值:18-48;极号间距:18-29;"
                           "最大邻号间距:4-18;AC值:6-16;连号个数:0-3;质号个数:1-4;尾数组数:3-7;"
                           "连号组数:0-2;最大升序连号:0-3;";
        comm->FMayFail = "奇号个数|大号个数|AC值|";
        auto holds = std::make_unique<THoldsFilter>(Session, 13, "十三");
        holds->FInTotalErr = true;
        Registry.Add(std::move(holds));
        Registry.Add(std::make_unique<THoldsFilter>(Session, 29, "二十九"));
        Registry.SetTotalErr(true, 0, 2);
    }

    TFilterFactory Registry{Session, Classes};
    TRecordingProgress Bar;
    int Reloads = 0;
};

} // namespace

TEST_F(FilterRun, RefusesWithoutStoreOrFilters) {
    TFilterRun run = MakeRun(1);
    EXPECT_EQ(run.RunFilter(false, "0"), FilterText::NoStore);
    WriteStore(Work(CurStoreName), AllTicketsOf(10, 7));
    EXPECT_EQ(run.RunFilter(true, "0"), FilterText::NoStore);
    EXPECT_EQ(run.RunFilter(false, "120"), FilterText::NoFilters);
    EXPECT_EQ(Reloads, 0);
}

TEST_F(FilterRun, KeepsAndRemovesWithSummary) {
    const auto tickets = AllTicketsOf(10, 7); // 120 tickets, 84 hold 01
    WriteStore(Work(CurStoreName), tickets);
    Registry.Add(std::make_unique<THoldsFilter>(Session, 1, "一"));
    TFilterRun run = MakeRun(1);
    const std::string message = run.RunFilter(false, "120");
    EXPECT_EQ(message, std::string("过滤前为：120 注。\r\n过滤后为：36 注。\r\n\r\n") +
                           FilterText::SomeKept);
    EXPECT_EQ(run.Outcome(), TFilterOutcome::Done);
    EXPECT_EQ(Reloads, 1);
    EXPECT_EQ(Bar.Message, FilterText::Progress);
    EXPECT_EQ(Bar.Max, 120);
    const TStoreHeader kept = Header(Work(CurStoreName));
    const TStoreHeader removed = Header(Work(FltStoreName));
    EXPECT_EQ(kept.TicketCount, 36);
    EXPECT_EQ(kept.RecordCount, 36);
    EXPECT_EQ(removed.RecordCount, 84);
    EXPECT_EQ(removed.RecordLength, 20);
    // Store order is kept in both files.
    EXPECT_EQ(Bytes(Work(CurStoreName)).substr(32, 20), "02 03 04 05 06 07 08");
    EXPECT_EQ(Bytes(Work(FltStoreName)).substr(32, 20), tickets[0]);
}

TEST_F(FilterRun, EveryTicketRemoved) {
    WriteStore(Work(CurStoreName), AllTicketsOf(8, 7));
    Registry.Add(std::make_unique<TCountFilter>(Session, 1));
    TFilterRun run = MakeRun(1);
    EXPECT_EQ(run.RunFilter(false, "8"),
              std::string("过滤前为：8 注。\r\n过滤后为：0 注。\r\n\r\n") + FilterText::NoneKept);
    EXPECT_EQ(Header(Work(CurStoreName)).RecordCount, 0);
    EXPECT_EQ(Header(Work(FltStoreName)).RecordCount, 8);
}

TEST_F(FilterRun, CancelIsNoticedAtFiveHundred) {
    WriteStore(Work(CurStoreName), AllTicketsOf(13, 7, 1000));
    Registry.Add(std::make_unique<THoldsFilter>(Session, 8, "八"));
    Bar.CancelAtOnce = true;
    TFilterRun run = MakeRun(1);
    EXPECT_EQ(run.RunFilter(false, "1000"), FilterText::Cancelled);
    EXPECT_EQ(run.Processed(), 499);
    EXPECT_EQ(Bar.Positions, (std::vector<int64_t>{0, 500}));
    const TStoreHeader kept = Header(Work(CurStoreName));
    const TStoreHeader removed = Header(Work(FltStoreName));
    EXPECT_EQ(kept.TicketCount + removed.TicketCount, 499);
    EXPECT_EQ(kept.RecordCount, kept.TicketCount);
    EXPECT_EQ(removed.RecordCount, removed.TicketCount);
    EXPECT_EQ(Reloads, 1);

    Bar.CancelAtOnce = false;
    Bar.Positions.clear();
    WriteStore(Work(CurStoreName), AllTicketsOf(13, 7, 1000));
    run.RunFilter(false, "1000");
    EXPECT_EQ(Bar.Positions, (std::vector<int64_t>{0, 500, 1000}));
    EXPECT_EQ(run.Processed(), 1000);
}

TEST_F(FilterRun, ParallelCancelStopsAtAChunkBoundaryWithConsistentFiles) {
    WriteStore(Work(CurStoreName), AllTicketsOf(30, 7, 300000));
    Registry.Add(std::make_unique<THoldsFilter>(Session, 8, "八"));
    Bar.CancelAtOnce = true;
    TFilterRun run = MakeRun(4);
    EXPECT_EQ(run.RunFilter(false, "300000"), FilterText::Cancelled);
    EXPECT_EQ(run.Processed() % FilterProgressStep, FilterProgressStep - 1);
    EXPECT_EQ(Header(Work(CurStoreName)).RecordCount + Header(Work(FltStoreName)).RecordCount,
              run.Processed());
}

// Cancelled further in, the parallel run has written exactly the tickets before its cancel
// point, as the single-thread run cancelled there writes them.
TEST_F(FilterRun, ParallelCancelLaterWritesWhatTheStreamWrites) {
    WriteStore(Work(CurStoreName), AllTicketsOf(30, 7, 700000));
    const std::string original = Bytes(Work(CurStoreName));
    AddMixedFilters();
    Bar.CancelFrom = 300000;
    TFilterRun parallel = MakeRun(4);
    EXPECT_EQ(parallel.RunFilter(false, "x"), FilterText::Cancelled);
    const int64_t processed = parallel.Processed();
    // The cancel comes at position 300000 at the earliest, and one ticket less has then been
    // processed. The upper limit proves that the run really stopped early.
    ASSERT_GE(processed, 300000 - 1);
    ASSERT_LT(processed, 700000);
    const std::string kept = Bytes(Work(CurStoreName));
    const std::string removed = Bytes(Work(FltStoreName));

    AtomicWriteFile(Work(CurStoreName), original);
    // The step where the cancel was noticed is one above the processed count, so the single thread
    // is made to stop at that same ticket.
    Bar.CancelFrom = processed + 1;
    TFilterRun stream = MakeRun(1);
    EXPECT_EQ(stream.RunFilter(false, "x"), FilterText::Cancelled);
    EXPECT_EQ(stream.Processed(), processed);
    EXPECT_TRUE(Bytes(Work(CurStoreName)) == kept);
    EXPECT_TRUE(Bytes(Work(FltStoreName)) == removed);
}

TEST_F(FilterRun, FailuresLeaveThePreviousStore) {
    WriteStore(Work(CurStoreName), AllTicketsOf(10, 7));
    WriteStore(Work(FltStoreName), AllTicketsOf(8, 7));
    const std::string store = Bytes(Work(CurStoreName));
    const std::string removed = Bytes(Work(FltStoreName));
    for (int threads : {1, 3}) {
        // A name no class serves: the placeholder raises when it is prepared.
        Registry.Clear();
        Registry.FilterByName("不存在的过滤");
        Prompt.Messages.clear();
        TFilterRun run = MakeRun(threads);
        EXPECT_EQ(run.RunFilter(false, "120"), "");
        EXPECT_EQ(run.Outcome(), TFilterOutcome::Failed);
        EXPECT_EQ(Prompt.LastText(), FilterText::RunFailed);

        // A filter that raises in the middle of the stream.
        Registry.Clear();
        Registry.Add(std::make_unique<TCountFilter>(Session, -1, "坏"));
        EXPECT_EQ(run.RunFilter(false, "120"), "");
        EXPECT_EQ(run.Outcome(), TFilterOutcome::Failed);
        EXPECT_EQ(Bytes(Work(CurStoreName)), store);
        EXPECT_EQ(Bytes(Work(FltStoreName)), removed);
    }
    EXPECT_EQ(Reloads, 0);

    auto wrong = std::make_unique<TCountFilter>(Session, 0, "错");
    wrong->Prepared = false;
    Registry.Clear();
    Registry.Add(std::move(wrong));
    Prompt.Answers = {TMsgButton::No};
    TFilterRun run = MakeRun(1);
    EXPECT_EQ(run.FilterStore("120"), FilterText::BadCondition);
    EXPECT_EQ(Bytes(Work(CurStoreName)), store);
    std::filesystem::remove(Work(CurStoreName));
    EXPECT_EQ(run.FilterStore("120"), FilterText::StoreVanished);
}

// The command around the run ("过滤" with "原单处理") is tested in
// tests/core/commands/FilterCommand_test.cpp.

TEST_F(FilterRun, ParallelRunWritesTheSameFiles) {
    const auto tickets = AllTicketsOf(30, 7); // C(30,7)
    WriteStore(Work(CurStoreName), tickets);
    const std::string original = Bytes(Work(CurStoreName));
    AddMixedFilters();
    std::string kept[2], removed[2];
    for (int pass = 0; pass < 2; ++pass) {
        AtomicWriteFile(Work(CurStoreName), original);
        TFilterRun run = MakeRun(pass == 0 ? 1 : 4);
        EXPECT_EQ(run.FilterStore("x").substr(0, 6), "过滤");
        kept[pass] = Bytes(Work(CurStoreName));
        removed[pass] = Bytes(Work(FltStoreName));
        EXPECT_EQ(run.KeptCount() + run.RemovedCount(), static_cast<int64_t>(tickets.size()));
        EXPECT_GT(run.KeptCount(), 0);
        EXPECT_GT(run.RemovedCount(), 0);
    }
    EXPECT_TRUE(kept[0] == kept[1]);
    EXPECT_TRUE(removed[0] == removed[1]);

    // A filter that raises far into the store, in a chunk judged while another is written.
    class TLateFailure : public THoldsFilter {
    public:
        explicit TLateFailure(TSession& session) : THoldsFilter(session, 0, "late") {}
        int ErrorCount(std::string_view) override {
            if (CurTicket()[0] >= 5)
                throw std::runtime_error("late");
            return 0;
        }
    };
    AtomicWriteFile(Work(CurStoreName), original);
    Registry.Add(std::make_unique<TLateFailure>(Session));
    TFilterRun run = MakeRun(4);
    EXPECT_EQ(run.FilterStore("x"), "");
    EXPECT_EQ(run.Outcome(), TFilterOutcome::Failed);
    EXPECT_TRUE(Bytes(Work(CurStoreName)) == original);
}

// A run killed at any moment leaves the previous store or the complete new one.
TEST_F(FilterRun, KilledRunLeavesOldOrNewStore) {
    WriteStore(Work(CurStoreName), AllTicketsOf(30, 7, 600000));
    const std::string original = Bytes(Work(CurStoreName));
    AddMixedFilters();
    // An undisturbed run supplies both the complete new file to compare with and the time it
    // takes, from which the kill points are chosen.
    TFilterRun full = MakeRun(1);
    const auto started = std::chrono::steady_clock::now();
    full.FilterStore("x");
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - started)
                          .count();
    const std::string filtered = Bytes(Work(CurStoreName));
    ASSERT_NE(filtered, original);

    // The fixed seed repeats the same delays on each execution, though where they hit the run
    // still depends on the machine.
    std::mt19937 random(20261220);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 12; ++round) {
        AtomicWriteFile(Work(CurStoreName), original);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, so the fixture's TearDown does not run there and cannot
        // clear the home the parent is still using.
        if (child == 0) {
            // Even rounds use one thread and odd rounds three, so both ways of writing are
            // interrupted.
            TFilterRun run = MakeRun(round % 2 == 0 ? 1 : 3);
            run.FilterStore("x");
            ::_exit(0);
        }
        // Kill points spread over the whole run, its end included.
        ::usleep(static_cast<useconds_t>(
            std::uniform_int_distribution<int64_t>(0, took * 3 / 2)(random)));
        ::kill(child, SIGKILL);
        // Waiting for the child ensures that it has ended before the file is read; otherwise it
        // might still be replacing it.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Any third content would mean that a half-written store had become visible under the real
        // name.
        const std::string now = Bytes(Work(CurStoreName));
        ASSERT_TRUE(now == original || now == filtered) << "round " << round;
        (now == original ? sawOld : sawNew)++;
    }
    // How the rounds divide between old and new depends on timing, so only their sum is checked.
    EXPECT_GT(sawOld + sawNew, 0);
}
