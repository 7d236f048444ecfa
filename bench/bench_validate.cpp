// The prize check over C(30,7) against one draw, next to one filter pass over the same store
// with the sixteen common-filter conditions (on one core and on all of them);
// and the validation of 100,000 tickets against the same conditions with every condition
// shown, with the report's size and the peak memory of the process.
#include "PeakMemory.h"
#include "SevenOfThirty.h"
#include "core/commands/ValidateCommand.h"
#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/shell/DataHome.h"
#include "core/shell/SystemOptions.h"
#include "core/stats/ShotQuery.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace jdx;

// Times a validation, filter passes and a prize check inside one temporary data home. The fixture
// sets up the home, settings, session and lottery, writes the full store once as original.ltc and
// copies it over the working store whenever Restore is called. The validation puts a shorter store
// in its place and the filter passes run on the working store itself, so both restore it when
// done; the prize check reads it without restoring and depends on that.
constexpr const char* Draw = "01 05 12 18 22 27 30 + 08";
constexpr int64_t ValidatedTickets = 100000;

struct TFixture {
    std::filesystem::path Home;
    std::unique_ptr<TWorkspace> Workspace;
    std::filesystem::path Original;
    int64_t Tickets = 0;

    TFixture() {
        Home = std::filesystem::temp_directory_path() /
               ("jdx-bench-validate-" + std::to_string(::getpid()));
        ::setenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR, 1);
        Workspace = std::make_unique<TWorkspace>(TDataHome::Resolve(Home.string()));
        Workspace->PrepareHome();
        Workspace->OpenSettings();
        Workspace->OpenDatabase();
        Workspace->SwitchLottery(1);
        Original = Home / "original.ltc";
        bench::WriteSevenOfThirty(Original, INT64_MAX);
        TStoreHeader header;
        InspectStore(Original, &header);
        Tickets = header.RecordCount;
        Restore();
    }
    ~TFixture() {
        Workspace.reset();
        std::filesystem::remove_all(Home);
    }
    void Restore() const {
        std::filesystem::copy_file(Original, Workspace->StorePath(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void Prepare(TFilterFactory& registry) {
    registry.FilterByName(CommFilterName)->FCondition = bench::SixteenConditions;
}

// First, so that the peak memory it reports is its own and not the later benchmarks'.
void BM_Validate100k(benchmark::State& state) {
    TFixture& f = Fixture();
    bench::WriteSevenOfThirty(f.Workspace->StorePath(), ValidatedTickets);
    TFilterFactory registry(*f.Workspace, f.Workspace->FilterClasses());
    Prepare(registry);
    const double before = bench::PeakMegabytes();
    TValidateResult result;
    for (auto _ : state) {
        TValidateInput input;
        input.Mode = TValidateMode::Store;
        result = TValidateCommand(registry).Execute(input);
    }
    state.counters["report_MB"] = static_cast<double>(result.Bytes) / (1024.0 * 1024.0);
    state.counters["rows"] = static_cast<double>(result.Rows);
    state.counters["peak_MB_before"] = before;
    state.counters["peak_MB"] = bench::PeakMegabytes();
    state.SetItemsProcessed(state.iterations() * result.Tickets);
    f.Restore();
}

void FilterPass(benchmark::State& state, int threads) {
    TFixture& f = Fixture();
    TFilterFactory registry(*f.Workspace, f.Workspace->FilterClasses());
    Prepare(registry);
    TFilterRun run(registry);
    run.Threads = threads;
    for (auto _ : state) {
        state.PauseTiming();
        f.Restore();
        state.ResumeTiming();
        run.FilterStore("0");
    }
    state.counters["kept"] = static_cast<double>(run.KeptCount());
    state.SetItemsProcessed(state.iterations() * f.Tickets);
    f.Restore();
}

void BM_FilterPassOneCore(benchmark::State& state) {
    FilterPass(state, 1);
}
void BM_FilterPassAllCores(benchmark::State& state) {
    FilterPass(state, 0);
}

void BM_PrizeCheck(benchmark::State& state) {
    TFixture& f = Fixture();
    TArrWinMod levels;
    LoadWinMods(f.Workspace->Lottery(), f.Workspace->CurrentLottery(), levels);
    int64_t winners = 0;
    for (auto _ : state) {
        TShotQuery query(*f.Workspace, levels);
        query.Execute(Draw, f.Workspace->StorePath());
        winners = query.Winners();
    }
    state.counters["winners"] = static_cast<double>(winners);
    state.SetItemsProcessed(state.iterations() * f.Tickets);
}

// Benchmarks run in the order they are registered, so moving this line down would let the others
// raise the peak memory first.
BENCHMARK(BM_Validate100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FilterPassOneCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterPassAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrizeCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
