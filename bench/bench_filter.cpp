// The filter run over C(30,7) with all sixteen common-filter conditions, against reading the
// same store once, on one core and on all cores; and against the same conditions written
// plainly in Python (bench/filter_reference.py). Ratios are printed at the end. Also the
// preparation of a long condition text, whose time must grow linearly.
#include "RatioReporter.h"
#include "SevenOfThirty.h"
#include "SevenOfThirtyHome.h"
#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/lottery/Session.h"
#include "core/shell/TextUtil.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace jdx;

// Measures one shared store three ways, by plain reads, by a filter pass with one thread and by a
// pass with thread argument 0, then runs a Python script over the same file. The benchmarks leave
// their times in the reporter under their registered names, and main turns them into ratios.
// Setting the lottery and building the home come first in main, so that neither happens inside a
// benchmark.
constexpr int PythonTickets = 200000;

bench::TSevenOfThirtyHome& Home() {
    // Built on the first call and shared from then on, so the benchmarks and the Python script
    // read the same original store.
    static bench::TSevenOfThirtyHome home("filter");
    return home;
}

void BM_ReadStore(benchmark::State& state) {
    bench::TimeStoreReads(state, Home());
}

void FilterPass(benchmark::State& state, int threads) {
    TFilterFactory registry(Home().Workspace, Home().Workspace.FilterClasses());
    registry.FilterByName(CommFilterName)->FCondition = bench::SixteenConditions;
    state.counters["kept"] =
        static_cast<double>(bench::TimeFilterPasses(state, Home(), registry, threads));
}

void BM_FilterOneCore(benchmark::State& state) {
    FilterPass(state, 1);
}
void BM_FilterAllCores(benchmark::State& state) {
    FilterPass(state, 0);
}

// Preparing a common filter of n conditions (the sixteen again and again, their ranges
// shifted so that the sampled tickets fail some): the work grows with n, not with its square.
void BM_PrepareConditions(benchmark::State& state) {
    const auto items = Split(bench::SixteenConditions, ';');
    std::string condition;
    for (int64_t i = 0; i < state.range(0); ++i) {
        const std::string& item = items[static_cast<size_t>(i) % 16];
        const size_t colon = item.find(':');
        condition += item.substr(0, colon + 1) + std::to_string(i % 7) + "-" +
                     std::to_string(i % 7 + 2 + i % 200) + ";";
    }
    TSession session(TDataHome{});
    session.SetCurrentLottery(bench::SevenOfThirtyLottery());
    TCommFilter filter(session);
    filter.FCondition = condition;
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.Prepare());
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ReadStore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrepareConditions)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Seconds per ticket of the Python yardstick, or a negative value when it cannot run.
double PythonSecondsPerTicket() {
    // The script is looked up beside this source file, so the source tree must still be in place
    // when the program runs.
    const std::filesystem::path script =
        std::filesystem::path(__FILE__).parent_path() / "filter_reference.py";
    const std::string command = "python3 '" + script.string() + "' '" + Home().Original.string() +
                                "' " + std::to_string(PythonTickets);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    long judged = 0, kept = 0, removed = 0;
    double seconds = -1;
    // popen succeeds even without python3, because it only starts a shell. In that case nothing is
    // printed, fewer than four fields are read, and the result is -1.
    const int fields = std::fscanf(pipe, "%ld %ld %ld %lf", &judged, &kept, &removed, &seconds);
    ::pclose(pipe);
    return fields == 4 && judged > 0 ? seconds / static_cast<double>(judged) : -1;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Home();
    bench::TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double read = reporter.Seconds["BM_ReadStore/real_time"];
    const double one = reporter.Seconds["BM_FilterOneCore/real_time"];
    const double all = reporter.Seconds["BM_FilterAllCores/real_time"];
    const double tickets = static_cast<double>(Home().Tickets);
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
