// A batch of five plans over C(30,7) against the same five plans run one after the other
// as single filter runs, each on the store the previous one left (with the batch window
// off both keep the same tickets). Process CPU time and wall time are both reported.
#include "SevenOfThirty.h"
#include "SevenOfThirtyHome.h"
#include "core/commands/BatchCommand.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

using namespace jdx;

constexpr const char* PlanConditions[] = {
    "奇号个数:2-5;大号个数:2-5;号码和值:60-180;",
    "最大号码:22-30;最小号码:1-8;最大奇号连续:0-3;",
    "最大偶号连续:0-3;尾数和值:18-48;极号间距:16-29;",
    "最大邻号间距:4-18;AC值:6-16;连号个数:0-3;",
    "质号个数:1-4;尾数组数:3-6;连号组数:0-2;最大升序连号:0-3;",
};

struct TFixture {
    bench::TSevenOfThirtyHome Home{"batch"};
    TArrFltProject Plans;

    TFixture() {
        int k = 0;
        for (const char* condition : PlanConditions) {
            const auto file = Home.Root / ("plan" + std::to_string(++k) + ".flt");
            std::ofstream(file, std::ios::binary)
                << "[过滤]\r\n常用过滤=" << condition
                << "\r\n\r\n[容错]\r\n常用过滤=\r\n高级过滤=\r\n总容错=N|0-0\r\n";
            Plans.push_back({file.string(), true});
        }
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_FiveSingleRuns(benchmark::State& state) {
    TFixture& f = Fixture();
    int64_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.Home.RestoreStore();
        state.ResumeTiming();
        for (const TFltProject& plan : f.Plans) {
            TFilterFactory registry(f.Home.Workspace, f.Home.Workspace.FilterClasses());
            registry.LoadFromFile(plan.FileName);
            TFilterRun run(registry);
            run.WorkDir = f.Home.Root;
            run.Threads = static_cast<int>(state.range(0));
            run.FilterStore("0");
            kept = run.KeptCount();
        }
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetItemsProcessed(state.iterations() * f.Home.Tickets);
}

void BM_BatchOfFive(benchmark::State& state) {
    TFixture& f = Fixture();
    TBatchInput input;
    input.List.Projects = f.Plans;
    input.WorkDir = f.Home.Root;
    input.Threads = static_cast<int>(state.range(0));
    int64_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.Home.RestoreStore();
        state.ResumeTiming();
        kept = TBatchCommand::Execute(f.Home.Workspace, input).Kept;
    }
    state.counters["kept"] = static_cast<double>(kept);
    state.SetItemsProcessed(state.iterations() * f.Home.Tickets);
}

// Ten plans (each of the five twice): the run streams the store, so the peak resident size
// stays near that of the program itself (the store is ~40 MB).
void BM_BatchOfTenMemory(benchmark::State& state) {
    TFixture& f = Fixture();
    TBatchInput input;
    input.List.Projects = f.Plans;
    input.List.Projects.insert(input.List.Projects.end(), f.Plans.begin(), f.Plans.end());
    input.WorkDir = f.Home.Root;
    for (auto _ : state) {
        state.PauseTiming();
        f.Home.RestoreStore();
        state.ResumeTiming();
        benchmark::DoNotOptimize(TBatchCommand::Execute(f.Home.Workspace, input).Kept);
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BatchOfTenMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument: worker threads (1: one core, 0: every core).
BENCHMARK(BM_FiveSingleRuns)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_BatchOfFive)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
