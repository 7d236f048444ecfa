// The ticket statistics over C(30,7): "三码" counted by each line's own triples against the
// plain statistic that tests every triple of the range against every line (run on a prefix
// and scaled to the whole store), and the attribute distribution against one common-filter
// pass with the same attribute. Ratios are printed at the end.
#include "RatioReporter.h"
#include "SevenOfThirty.h"
#include "SevenOfThirtyHome.h"
#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/stats/TicketStat.h"
#include "core/tickets/StoreFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace jdx;

constexpr int PlainPrefix = 2000;

struct TFixture {
    bench::TSevenOfThirtyHome Home{"ticketstat"};
    std::vector<std::string> Prefix;

    TFixture() {
        bench::ForEachSevenOfThirty(
            [this](std::string_view text, const std::array<int, 7>&) { Prefix.emplace_back(text); },
            PlainPrefix);
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_ThreeCodesRanked(benchmark::State& state) {
    TFixture& f = Fixture();
    for (auto _ : state) {
        const TComboStat stat = CountCombinations(
            TStoreLines(f.Home.Original, bench::SevenOfThirtyLottery()), 3, 1, 30, false);
        benchmark::DoNotOptimize(stat.Rows.data());
    }
    state.SetItemsProcessed(state.iterations() * f.Home.Tickets);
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
        CountDistribution(bench::SevenOfThirtyLottery().RuleA,
                          TStoreLines(f.Home.Original, bench::SevenOfThirtyLottery()), code,
                          AllPositions, stat);
        benchmark::DoNotOptimize(stat.Records);
    }
    state.SetItemsProcessed(state.iterations() * f.Home.Tickets);
}

void BM_CommonFilterPass(benchmark::State& state) {
    TWorkspace& workspace = Fixture().Home.Workspace;
    TFilterFactory registry(workspace, workspace.FilterClasses());
    registry.FilterByName(CommFilterName)->FCondition = "号码和值:60-180;";
    bench::TimeFilterPasses(state, Fixture().Home, registry, 1);
}

BENCHMARK(BM_ThreeCodesRanked)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThreeCodesPlainPrefix)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SumDistribution)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommonFilterPass)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture();
    bench::TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double tickets = static_cast<double>(Fixture().Home.Tickets);
    const double ranked = reporter.Seconds["BM_ThreeCodesRanked/real_time"];
    const double plain =
        reporter.Seconds["BM_ThreeCodesPlainPrefix/real_time"] * tickets / PlainPrefix;
    const double dist = reporter.Seconds["BM_SumDistribution/real_time"];
    const double pass = reporter.Seconds["BM_CommonFilterPass/real_time"];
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
