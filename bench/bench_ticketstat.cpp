// The ticket statistics over C(30,7): "三码" counted by each line's own triples against the
// plain statistic that tests every triple of the range against every line (run on a prefix
// and scaled to the whole store), and the attribute distribution against one common-filter
// pass with the same attribute. Ratios are printed at the end.
#include "SevenOfThirty.h"
#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/lottery/CurLottery.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/stats/TicketStat.h"
#include "core/tickets/StoreFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace {

using namespace jdx;

constexpr int PlainPrefix = 2000;

struct TFixture {
    std::filesystem::path Root, Store, Original;
    int64_t Tickets = 0;
    std::vector<std::string> Prefix;

    TFixture() {
        Root = std::filesystem::temp_directory_path() /
               ("jdx-bench-ticketstat-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Root);
        TShareFunc::SetAppFolder(Root);
        TLotteryInfo info;
        info.CodeCountA = 7;
        info.RuleA.CodeMin = 1;
        info.RuleA.CodeMax = 30;
        info.RuleA.CodeCount = 7;
        SetCurrentLottery(info);
        Store = Root / CurStoreName;
        Original = Root / "original.ltc";
        Tickets = bench::WriteSevenOfThirty(Original);
        bench::ForEachSevenOfThirty(
            [this](std::string_view text, const std::array<int, 7>&) { Prefix.emplace_back(text); },
            PlainPrefix);
    }
    ~TFixture() { std::filesystem::remove_all(Root); }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_ThreeCodesRanked(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state) {
        const TComboStat stat = CountCombinations(TStoreLines(f.Original), 3, 1, 30, false);
        benchmark::DoNotOptimize(stat.Rows.data());
    }
    state.SetItemsProcessed(state.iterations() * f.Tickets);
}

// Per line of the prefix; scaled to the whole store at the end.
void BM_ThreeCodesPlainPrefix(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state) {
        const std::vector<int64_t> counts = CountCombinationsPlain(f.Prefix, 3, 1, 30);
        benchmark::DoNotOptimize(counts.data());
    }
    state.SetItemsProcessed(state.iterations() * PlainPrefix);
}

void BM_SumDistribution(benchmark::State& state) {
    TFixture& f = Fixture();
    const int code = TLtcFunc::AttributeCode("号码和值");
    for (auto _ : state) {
        TDistStat stat;
        CountDistribution(TStoreLines(f.Original), code, AllPositions, stat);
        benchmark::DoNotOptimize(stat.Records);
    }
    state.SetItemsProcessed(state.iterations() * f.Tickets);
}

void BM_CommonFilterPass(benchmark::State& state) {
    TFixture& f = Fixture();
    TFilterFactory registry;
    registry.FilterByName(CommFilterName)->FCondition = "号码和值:60-180;";
    TFilterRun run(registry);
    run.WorkDir = f.Root;
    run.Threads = 1;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(f.Original, f.Store,
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        run.FilterStore("0");
    }
    state.SetItemsProcessed(state.iterations() * f.Tickets);
}

BENCHMARK(BM_ThreeCodesRanked)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThreeCodesPlainPrefix)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SumDistribution)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommonFilterPass)->Unit(benchmark::kMillisecond)->UseRealTime();

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                Seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Seconds;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture();
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double tickets = static_cast<double>(Fixture().Tickets);
    const double ranked = reporter.Seconds["BM_ThreeCodesRanked"];
    const double plain = reporter.Seconds["BM_ThreeCodesPlainPrefix"] * tickets / PlainPrefix;
    const double dist = reporter.Seconds["BM_SumDistribution"];
    const double pass = reporter.Seconds["BM_CommonFilterPass"];
    std::printf("\ntickets: %.0f\n", tickets);
    if (ranked > 0)
        std::printf("\"三码\": plain statistic (scaled from %d lines, %.1f s) / own triples "
                    "(%.3f s): %.0fx (goal >= 50x)\n",
                    PlainPrefix, plain, ranked, plain / ranked);
    if (pass > 0)
        std::printf("sum distribution / one common-filter pass: %.2fx (goal <= 2x)\n", dist / pass);
    benchmark::Shutdown();
    return 0;
}
