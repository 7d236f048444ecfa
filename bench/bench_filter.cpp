// The filter run over C(30,7) with all sixteen common-filter conditions, against reading the
// same store once, on one core and on all cores; and against the same conditions written
// plainly in Python (bench/filter_reference.py). Ratios are printed at the end.
#include "SevenOfThirty.h"
#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/lottery/CurLottery.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/StoreFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

using namespace jdx;

constexpr const char* Conditions =
    "奇号个数:2-5;大号个数:2-5;号码和值:60-180;最大号码:28-36;最小号码:1-8;最大奇号连续:0-3;"
    "最大偶号连续:0-3;尾数和值:18-48;极号间距:22-36;最大邻号间距:8-18;AC值:6-16;连号个数:0-3;"
    "质号个数:2-4;尾数组数:3-6;连号组数:0-2;最大升序连号:0-3;";
constexpr int PythonTickets = 200000;

struct TFixture {
    std::filesystem::path Root;
    std::filesystem::path Store;
    std::filesystem::path Original;
    int64_t Tickets = 0;

    TFixture() {
        Root = std::filesystem::temp_directory_path() /
               ("jdx-bench-filter-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Root);
        TShareFunc::SetAppFolder(Root);
        TLotteryInfo info;
        info.CodeCountA = 7;
        info.RuleA.CodeMin = 1;
        info.RuleA.CodeMax = 30;
        info.RuleA.CodeCount = 30;
        SetCurrentLottery(info);
        Store = Root / CurStoreName;
        Original = Root / "original.ltc";
        Tickets = bench::WriteSevenOfThirty(Original);
    }
    ~TFixture() { std::filesystem::remove_all(Root); }
    void Restore() const {
        std::filesystem::copy_file(Original, Store,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_ReadStore(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state) {
        TStoreReader reader;
        reader.Open(f.Original);
        std::string_view record;
        uint64_t sum = 0;
        while (reader.Next(record))
            sum += static_cast<unsigned char>(record[0]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * f.Tickets);
}

void FilterPass(benchmark::State& state, int threads) {
    TFixture& f = Fixture();
    TFilterFactory registry;
    TFilter* comm = registry.FilterByName(CommFilterName);
    comm->FCondition = Conditions;
    TFilterRun run(registry);
    run.WorkDir = f.Root;
    run.Threads = threads;
    int64_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.Restore();
        state.ResumeTiming();
        run.FilterStore("0");
        kept = run.KeptCount();
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetItemsProcessed(state.iterations() * f.Tickets);
}

void BM_FilterOneCore(benchmark::State& state) {
    FilterPass(state, 1);
}
void BM_FilterAllCores(benchmark::State& state) {
    FilterPass(state, 0);
}

BENCHMARK(BM_ReadStore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the real time of every benchmark for the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // One figure per benchmark: the mean when repetitions are asked for.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                Seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Seconds;
};

// Seconds per ticket of the Python yardstick, or a negative value when it cannot run.
double PythonSecondsPerTicket() {
    const std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path() / "filter_reference.py";
    const std::string command = "python3 '" + script.string() + "' '" +
                                Fixture().Original.string() + "' " + std::to_string(PythonTickets);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    long judged = 0, kept = 0, removed = 0;
    double seconds = -1;
    const int fields = std::fscanf(pipe, "%ld %ld %ld %lf", &judged, &kept, &removed, &seconds);
    ::pclose(pipe);
    return fields == 4 && judged > 0 ? seconds / static_cast<double>(judged) : -1;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture();
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double read = reporter.Seconds["BM_ReadStore"];
    const double one = reporter.Seconds["BM_FilterOneCore"];
    const double all = reporter.Seconds["BM_FilterAllCores"];
    const double tickets = static_cast<double>(Fixture().Tickets);
    std::printf("\ntickets: %.0f, cores: %u\n", tickets, std::thread::hardware_concurrency());
    if (read > 0) {
        std::printf("filter pass on one core / reading the store: %.2fx (goal <= 8x)\n",
                    one / read);
        std::printf("filter pass on all cores / reading the store: %.2fx (goal <= 4x)\n",
                    all / read);
    }
    const double python = PythonSecondsPerTicket();
    if (python > 0 && one > 0)
        std::printf("Python reference (%d tickets) / filter pass on one core, per ticket: %.0fx "
                    "(goal >= 500x)\n",
                    PythonTickets, python / (one / tickets));
    else
        std::printf("Python reference could not run\n");
    benchmark::Shutdown();
    return 0;
}
