// "类162注校验选注" over C(30,7) = 2,035,800 tickets: the check statistics ("pairs stat
// --count 6") and the fast check, against comparing every pair as the plain loop does. The
// pair loop is timed on a 20,000-ticket prefix and scaled by the number of pairs to the
// whole store. Peak memory is the process's peak resident size after the run.
#include "SevenOfThirty.h"
#include "core/commands/PairsCommand.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace jdx;

constexpr size_t PrefixTickets = 20000;

struct TFixture {
    std::filesystem::path Root;
    std::filesystem::path Original;
    std::filesystem::path Work;
    std::vector<TNumberMask> Tickets;
    double PairLoopSeconds = 0; // the whole store, scaled from the prefix
    // The fast check rewrites the store on a session of Root (its lock and undo ring).
    std::unique_ptr<TWorkspace> Workspace;

    TFixture() {
        Root = std::filesystem::temp_directory_path() /
               ("jdx-bench-pairs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Root);
        Workspace = std::make_unique<TWorkspace>(TDataHome{Root, Root, {}});
        Original = Root / "all.ltc";
        Work = Root / "~CurTZ.ltc";
        bench::WriteSevenOfThirty(Original);
        bench::ForEachSevenOfThirty([this](std::string_view, const std::array<int, 7>& numbers) {
            TNumberMask set = 0;
            for (int n : numbers)
                set |= TNumberMask{1} << n;
            Tickets.push_back(set);
        });

        const std::vector<TNumberMask> prefix(Tickets.begin(), Tickets.begin() + PrefixTickets);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(CountPairMatchesDirect(prefix, 6, 6));
        const double prefixSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double n = static_cast<double>(Tickets.size()), p = PrefixTickets;
        PairLoopSeconds = prefixSeconds * (n * (n - 1)) / (p * (p - 1));
    }
    ~TFixture() { std::filesystem::remove_all(Root); }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void Report(benchmark::State& state, double seconds) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["pair_loop_s"] = Fixture().PairLoopSeconds;
    state.counters["speedup"] = Fixture().PairLoopSeconds / seconds;
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The counting core alone, on the tickets in memory.
void BM_CountMatches(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<TNumberMask>& tickets = Fixture().Tickets;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TPairCounts counts;
        CountPairMatches(tickets, count, count, counts);
        benchmark::DoNotOptimize(counts);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
    state.counters["tables_MB"] =
        static_cast<double>(PairMatchTableBytes(Fixture().Tickets, count)) / (1 << 20);
}
BENCHMARK(BM_CountMatches)->Arg(6)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// "pairs stat --count 6": read the store, count, one row per ticket.
void BM_PairsStat(benchmark::State& state) {
    TPairsStatInput input;
    input.Count = 6;
    input.Store = Fixture().Original;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const TPairsStatResult result = TPairsCommand::Stat(input);
        benchmark::DoNotOptimize(result);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, seconds);
}
BENCHMARK(BM_PairsStat)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fast check with N = 6, rewriting the store with every ticket (a fresh copy each run).
void BM_FastCheck(benchmark::State& state) {
    TPairsSelectInput input;
    input.Mode = TPairsMode::Fast;
    input.Count = 6;
    input.FastMin = 0;
    input.FastMax = 161; // every ticket shares six with 7 × 23 others: all kept
    input.Store = Fixture().Work;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(Fixture().Original, Fixture().Work,
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const TPairsSelectResult result = TPairsCommand::Select(*Fixture().Workspace, input);
        benchmark::DoNotOptimize(result);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["kept"] = static_cast<double>(result.Kept);
    }
    Report(state, seconds);
}
BENCHMARK(BM_FastCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
