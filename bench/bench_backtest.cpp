// "历史回测" of a plan over the last 100 drawn issues of the sample lottery: a full bet of 30
// numbers (2,035,800 tickets), the sixteen common-filter conditions and two history filters
// (冷温热号过滤, 开奖记录过滤), and the prize check of every issue; against what the user would
// otherwise run, 100 filter passes of the same filters over the same store, one per issue.
// Both are timed in the same run; the ratio is printed at the end (goal <= 0.5x).
#include "PeakMemory.h"
#include "RatioReporter.h"
#include "SevenOfThirty.h"
#include "core/commands/BacktestCommand.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/shell/DataHome.h"
#include "core/workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sched.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace jdx;

constexpr int Issues = 100;
constexpr const char* LastIssue = "2026151";

// The sample lottery's home on the day the tests run on, the plan, the store of every ticket
// and the last 100 drawn issues up to LastIssue.
struct TFixture {
    std::filesystem::path Root;
    std::unique_ptr<TWorkspace> Workspace;
    std::filesystem::path Plan;
    std::filesystem::path Original;
    std::vector<std::string> Range;

    TFixture()
        : Root(std::filesystem::temp_directory_path() /
               ("jdx-bench-backtest-" + std::to_string(::getpid()))) {
        ::setenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR, 1);
        Workspace = std::make_unique<TWorkspace>(TDataHome::Resolve(Root.string()));
        Workspace->SetClock(*TClock::At("2026-12-21"));
        std::string error;
        const bool prepared = Workspace->PrepareHome(&error);
        Workspace->OpenSettings();
        if (!prepared || !Workspace->OpenDatabase(&error)) {
            std::fprintf(stderr, "cannot open the benchmark's home: %s\n", error.c_str());
            std::exit(1);
        }
        RegisterAdvancedFilters(Workspace->FilterClasses());
        for (const TLotIssueInfo& row : Workspace->Lottery().LoadIssues(
                 Workspace->CurrentLottery().LotteryID, "2000001", LastIssue))
            if (!row.ResultA1.empty() && Range.size() < static_cast<size_t>(Issues))
                Range.push_back(row.Issue);
        std::reverse(Range.begin(), Range.end());
        // The draws the fixed range of 开奖记录过滤 names all come before the backtest.
        std::string numbers;
        for (int n = 1; n <= 30; ++n)
            numbers += (n == 1 ? "" : " ") + std::string(n < 10 ? "0" : "") + std::to_string(n);
        Plan = Root / "plan.byp";
        std::ofstream(Plan, std::ios::binary)
            << "[投注]\r\n彩票期号=" << Range.back() << "\r\n投注复式=" << numbers
            << "\r\n投注方式=全排列\r\n投注类型=0\r\n[过滤]\r\n常用过滤="
            << bench::SixteenConditions
            << "\r\n冷温热号过滤=LWR:20;RH:1-4;LH:0-3\r\n开奖记录过滤=2025001-"
            << Workspace->Lottery().GetPrevIssue(Workspace->CurrentLottery().LotteryID,
                                                 Range.front())
            << ";D0;D1;\r\n[容错]\r\n常用过滤=\r\n高级过滤=\r\n总容错=N|0-0\r\n";
        Original = Root / "original.ltc";
        bench::WriteSevenOfThirty(Original);
    }
    ~TFixture() {
        Workspace.reset();
        std::filesystem::remove_all(Root);
    }
};

// The tickets each side kept over all issues: the same when the backtest judges as "过滤".
int64_t BacktestKept = 0, PassesKept = 0;

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_Backtest(benchmark::State& state) {
    TFixture& f = Fixture();
    TBacktestCommand command;
    command.Plan = f.Plan;
    command.From = f.Range.front();
    command.To = f.Range.back();
    TBacktestResult result;
    for (auto _ : state)
        result = command.Execute(*f.Workspace);
    if (!result.Command.Ok())
        state.SkipWithError(MessageText(result.Command).c_str());
    state.counters["issues"] = static_cast<double>(result.Summary.Issues);
    state.counters["tickets"] = static_cast<double>(result.Summary.Tickets);
    BacktestKept = result.Summary.Tickets;
}

// The same filters as the user runs them: "过滤" with the issue set, once per issue, each pass
// over a fresh copy of the store.
void BM_FilterPasses(benchmark::State& state) {
    TFixture& f = Fixture();
    TFilterFactory registry(*f.Workspace, f.Workspace->FilterClasses());
    TFilterRun run(registry);
    int64_t kept = 0;
    for (auto _ : state) {
        for (const std::string& issue : f.Range) {
            state.PauseTiming();
            std::filesystem::copy_file(f.Original, f.Workspace->StorePath(),
                                       std::filesystem::copy_options::overwrite_existing);
            state.ResumeTiming();
            f.Workspace->SetCurrentIssue(issue);
            registry.LoadFromFile(f.Plan, true);
            run.FilterStore("0");
            kept += run.KeptCount();
        }
    }
    state.counters["kept"] = static_cast<double>(kept);
    PassesKept = kept;
}

BENCHMARK(BM_FilterPasses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Backtest)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture();
    bench::TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double passes = reporter.Seconds["BM_FilterPasses/iterations:1/real_time"];
    const double backtest = reporter.Seconds["BM_Backtest/iterations:1/real_time"];
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int usable =
        ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    std::printf("\n%zu issues of a bet of 2035800 tickets, cores: %u (%d this process may use)\n",
                Fixture().Range.size(), std::thread::hardware_concurrency(), usable);
    if (passes > 0 && backtest > 0)
        std::printf("backtest / %zu single filter passes: %.3f s / %.3f s = %.2fx (goal <= 0.5x)\n",
                    Fixture().Range.size(), backtest, passes, backtest / passes);
    std::printf("tickets kept over all issues: backtest %lld, filter passes %lld (%s)\n",
                static_cast<long long>(BacktestKept), static_cast<long long>(PassesKept),
                BacktestKept == PassesKept ? "equal" : "DIFFERENT");
    std::printf("peak memory of the process: %.0f MB\n", bench::PeakMegabytes());
    benchmark::Shutdown();
    return 0;
}
