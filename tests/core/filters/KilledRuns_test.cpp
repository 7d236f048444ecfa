// Commands killed at any moment, then a start: no temporary file is left anywhere in the
// home, every file is the old one or the complete new one, and the store and the removed
// tickets always come from the same filter run. A failing run changes neither.
#include "FilterTestSupport.h"
#include "support/FileSizeLimit.h"

#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/Session.h"
#include "core/shell/DataHome.h"
#include "core/shell/TempFiles.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/LtcChip.h"
#include "core/tickets/ResultShrink.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>

using namespace jdx;
using jdx::testing::AllTicketsOf;
namespace fs = std::filesystem;

namespace {

// Numbers 1 to n as two digits with single spaces, so 3 gives "01 02 03"; zero gives an empty
// text.
std::string Compound(int n) {
    std::string text;
    for (int v = 1; v <= n; ++v)
        text += (text.empty() ? "" : " ") + std::string(v < 10 ? "0" : "") + std::to_string(v);
    return text;
}

class KilledRuns : public jdx::test::TScratchHome {
protected:
    void SetUp() override {
        TScratchHome::SetUp();
        Home.Home = Root / "home";
        Home.WorkDir = Root / "home" / "boyuan" / "JDX";
        Home.Defaults = Root / "no-defaults";
        ASSERT_TRUE(Home.Prepare());
        Registry.Add(std::make_unique<jdx::test::THoldsFilter>(Session, 13, "十三"));
    }
    fs::path Work(const char* name) const { return Home.Work(name); }

    // Builds a new run for each call, so nothing carries over between rounds except the files. Any
    // outcome other than Done counts as failure.
    bool Filter() {
        TFilterRun run(Registry);
        run.WorkDir = Home.WorkDir;
        run.FilterStore("x");
        return run.Outcome() == TFilterOutcome::Done;
    }
    // Every file of the home that is a temporary of the program or a commit record.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> found;
        // Walks the whole home and not only the work directory, since leftovers may lie next to
        // any file that is written.
        for (const auto& entry : fs::recursive_directory_iterator(Home.Home)) {
            const std::string name = entry.path().filename().string();
            if (TempFileOwner(name) > 0 || name.starts_with("~jdx-commit."))
                found.push_back(entry.path().string());
        }
        return found;
    }
    // Runs the operation in a child killed after a random share of took (1.5 times at most),
    // then starts the home again. False when the child ended before it was killed.
    bool KillDuring(const std::function<void()>& operation, int64_t took) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child works on the same files as the parent. It must leave through _exit: a
            // return would carry on with the test in the child, and a normal exit would run the
            // handlers inherited from the parent.
            operation();
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(
            std::uniform_int_distribution<int64_t>(0, took * 3 / 2)(Random)));
        ::kill(child, SIGKILL);
        // The child is waited for before the home starts again, so no writer is still active while
        // Prepare puts the files in order.
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(Home.Prepare());
        // True for a child that reached its own _exit, false for one that the signal ended.
        return WIFEXITED(status);
    }
    static int64_t Timed(const std::function<void()>& operation) {
        const auto started = std::chrono::steady_clock::now();
        operation();
        // At least 1000 microseconds are reported, so even a very quick operation gets delays
        // spread over 0 to 1500. A run of 4000 gives delays up to 6000, and those past 4000 will
        // mostly find the work finished.
        return std::max<int64_t>(1000, std::chrono::duration_cast<std::chrono::microseconds>(
                                           std::chrono::steady_clock::now() - started)
                                           .count());
    }

    TDataHome Home;
    TFilterFactory Registry{Session, Classes};
    // The fixed seed repeats the sequence of random draws, but the point a child has reached when
    // it is killed still depends on the measured time and the scheduler.
    std::mt19937 Random{20261221};
};

constexpr int Rounds = 6;

TEST_F(KilledRuns, StoreCommandsLeaveOldOrNewFilesAndNoTemporaries) {
    const std::vector<std::string> start = AllTicketsOf(18, 7);
    const struct {
        const char* Name;
        std::function<void()> Run;
    } operations[] = {
        {"bet",
         [this] {
             TLtcChip chip(Session);
             chip.Mode = "全排列";
             chip.Compound = Compound(19);
             chip.Execute();
         }},
        {"sort", [this] { TChipResult::SortStore(Store()); }},
        {"shuffle", [this] { TChipResult::ShuffleStore(Store(), 7); }},
        {"shrink", [this] { TResultShrink::ShrinkResult(Store(), 3, Session.Progress()); }},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.Name);
        WriteStore(Work(CurStoreName), start);
        const std::string before = Bytes(Work(CurStoreName));
        const int64_t took = Timed(operation.Run);
        const std::string after = Bytes(Work(CurStoreName));
        for (int round = 0; round < Rounds; ++round) {
            WriteStore(Work(CurStoreName), start);
            KillDuring(operation.Run, took);
            const std::string now = Bytes(Work(CurStoreName));
            // A shuffle or shrink is complete when it holds the right records.
            EXPECT_TRUE(
                now == before || now == after ||
                (InspectStore(Work(CurStoreName)) == TStoreState::Ok && now.size() == after.size()))
                << "round " << round;
            EXPECT_EQ(Temporaries(), std::vector<std::string>{}) << "round " << round;
        }
    }
}

TEST_F(KilledRuns, FilterRunsLeaveTheStoreAndTheRemovedTicketsOfOneRun) {
    WriteStore(Work(CurStoreName), AllTicketsOf(18, 7));
    // This ticket lacks 13, so the filter cannot have removed it, and the old list of removed
    // tickets differs from the one the run writes.
    WriteStore(Work(FltStoreName), {"01 02 03 04 05 06 07"});
    const std::string store0 = Bytes(Work(CurStoreName));
    const std::string removed0 = Bytes(Work(FltStoreName));
    const int64_t took = Timed([this] { ASSERT_TRUE(Filter()); });
    const std::string store1 = Bytes(Work(CurStoreName));
    const std::string removed1 = Bytes(Work(FltStoreName));
    // Had the run removed nothing, the old and new store would be equal and the rounds below could
    // not tell them apart.
    ASSERT_NE(store1, store0);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 2 * Rounds; ++round) {
        AtomicWriteFile(Work(CurStoreName), store0);
        AtomicWriteFile(Work(FltStoreName), removed0);
        KillDuring([this] { Filter(); }, took);
        const std::string store = Bytes(Work(CurStoreName));
        const std::string removed = Bytes(Work(FltStoreName));
        // The two files are judged as a pair: a new store beside the old removed tickets satisfies
        // neither condition and fails the round.
        const bool old = store == store0 && removed == removed0;
        const bool fresh = store == store1 && removed == removed1;
        EXPECT_TRUE(old || fresh) << "round " << round;
        (old ? sawOld : sawNew)++;
        EXPECT_EQ(Temporaries(), std::vector<std::string>{}) << "round " << round;
    }
    EXPECT_GT(sawOld + sawNew, 0);
}

TEST_F(KilledRuns, DrawImportsAreAllRowsOrNone) {
    const fs::path database = Home.Home / "Data" / "jdx.db";
    CreateLotteryDatabase(database, JDX_DEFAULTS_BUILD_DIR "/Data");
    std::string text;
    constexpr int Lines = 2000;
    // Issue numbers run from 3000001 to 3002000 without a repeat, so a complete import adds
    // exactly one row per line.
    for (int i = 1; i <= Lines; ++i)
        text += std::to_string(3000000 + i) + "  2030-01-02  01 02 03 04 05 06 07  08\r\n";
    // The database is opened inside the operation, so the killed child uses a connection of its
    // own and none is carried across the fork.
    const auto import = [&] {
        TdmLottery db;
        db.Open(database);
        TLotteryData(db).ImportDrawText(text, true, 1);
    };
    const int64_t took = Timed(import);
    for (int round = 0; round < Rounds; ++round) {
        {
            // The timed import or an earlier round may have left all rows, so the table is emptied
            // first. The block ends the life of this connection before the child is forked.
            TdmLottery db;
            db.Open(database);
            ASSERT_TRUE(TLotteryData(db).ClearIssues(1));
        }
        KillDuring(import, took);
        TdmLottery db;
        db.Open(database);
        // The fallback of -1 is neither 0 nor 2000, so a query without a result fails the round
        // too.
        const int64_t rows =
            db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = 1", -1);
        EXPECT_TRUE(rows == 0 || rows == Lines) << "round " << round << ": " << rows;
        EXPECT_EQ(Temporaries(), std::vector<std::string>{}) << "round " << round;
    }
}

TEST_F(KilledRuns, AFirstStartKilledIsCompletedByTheNextStart) {
    // The installed database scripts and a small covering library stand for the defaults.
    TDataHome fresh;
    fresh.Home = Root / "fresh";
    fresh.WorkDir = fresh.Home / "boyuan" / "JDX";
    fresh.Defaults = Root / "defaults";
    fs::create_directories(fresh.Defaults / "Matrix" / "S7");
    fs::copy(JDX_DEFAULTS_BUILD_DIR "/Data", fresh.Defaults / "Data");
    // Two hundred separate files give the copying of the defaults many points at which a kill can
    // interrupt it.
    for (int i = 0; i < 200; ++i)
        std::ofstream(fresh.Defaults / "Matrix" / "S7" / ("C" + std::to_string(i) + ".db"))
            << std::string(2000, '1');
    std::ofstream(fresh.Defaults / DefaultsVersionName) << "test\n";
    // The same steps are timed, killed and then repeated, so they must also work on a home that is
    // only partly filled.
    const auto firstStart = [&fresh] {
        fresh.Prepare();
        CreateLotteryDatabase(fresh.Home / "Data" / "jdx.db", fresh.Defaults / "Data");
    };
    const int64_t took = Timed(firstStart);
    // The number of files after an undisturbed start is the measure for every round.
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fresh.Home))
        files += entry.is_regular_file();
    for (int round = 0; round < Rounds; ++round) {
        // Without the removal only the first round would be a first start.
        fs::remove_all(fresh.Home);
        // KillDuring is not used because it restarts the fixture's Home, whereas here the fresh
        // home has to be started again.
        const pid_t child = ::fork();
        if (child == 0) {
            firstStart();
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(
            std::uniform_int_distribution<int64_t>(0, took * 3 / 2)(Random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The parent now starts on whatever the child left. A file still missing or one too many
        // shows in the count, and a temporary also by its name.
        firstStart();
        size_t now = 0;
        for (const auto& entry : fs::recursive_directory_iterator(fresh.Home)) {
            now += entry.is_regular_file();
            EXPECT_EQ(TempFileOwner(entry.path().filename().string()), 0) << entry.path();
        }
        EXPECT_EQ(now, files) << "round " << round;
    }
    // Start the scratch home again so later tests find it current.
    ASSERT_TRUE(Home.Prepare());
}

// A run that cannot write its outputs says the disk is full and changes neither file.
TEST_F(KilledRuns, AFilterRunThatCannotWriteKeepsBothFiles) {
    WriteStore(Work(CurStoreName), AllTicketsOf(20, 7));
    WriteStore(Work(FltStoreName), {"01 02 03 04 05 06 07"});
    const std::string store0 = Bytes(Work(CurStoreName));
    const std::string removed0 = Bytes(Work(FltStoreName));
    // The small limit stops the output early, the other one midway. Of all 7-number tickets from
    // 20 numbers, 13 in 20 lack the 13, so the kept store outgrows half the old size although the
    // removed tickets would fit.
    for (const rlim_t limit : {rlim_t{4096}, static_cast<rlim_t>(store0.size() / 2)}) {
        SCOPED_TRACE(limit);
        // The run has to come first in the condition, since the prompt text examined after it is
        // the one the run produced.
        EXPECT_TRUE(jdx::testing::HoldsUnderFileSizeLimit(
            limit, [this] { return !Filter() && Prompt.LastText() == DiskFullText; }));
        // Comparing inside EXPECT_TRUE keeps the contents of a whole store out of the failure
        // message.
        EXPECT_TRUE(Bytes(Work(CurStoreName)) == store0);
        EXPECT_TRUE(Bytes(Work(FltStoreName)) == removed0);
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    }
}

} // namespace
