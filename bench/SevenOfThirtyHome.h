#pragma once
// A benchmark's own program folder holding the 7-of-30 store, a workspace on it with the
// 7-of-30 lottery, and the timed passes over that store the benchmarks compare with each
// other.
#include "SevenOfThirty.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FilterRun.h"
#include "core/shell/DataHome.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace jdx::bench {

// temp/jdx-bench-<name>-<pid>, made the program folder, with every ticket written to
// Original; the folder and all in it go with the object.
class TSevenOfThirtyHome {
public:
    explicit TSevenOfThirtyHome(const std::string& name)
        : Root(std::filesystem::temp_directory_path() /
               ("jdx-bench-" + name + "-" + std::to_string(::getpid()))),
          Store(Root / CurStoreName), Original(Root / "original.ltc"), Workspace(HomeAt(Root)) {
        std::filesystem::create_directories(Root);
        Workspace.SetCurrentLottery(SevenOfThirtyLottery());
        Tickets = WriteSevenOfThirty(Original);
    }
    ~TSevenOfThirtyHome() { std::filesystem::remove_all(Root); }
    TSevenOfThirtyHome(const TSevenOfThirtyHome&) = delete;
    TSevenOfThirtyHome& operator=(const TSevenOfThirtyHome&) = delete;

    // A filter run rewrites Store in place, so each pass starts from a fresh copy.
    void RestoreStore() const {
        std::filesystem::copy_file(Original, Store,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    const std::filesystem::path Root;
    // The store a filter run reads and rewrites.
    const std::filesystem::path Store;
    const std::filesystem::path Original;
    int64_t Tickets = 0;
    TWorkspace Workspace;

private:
    static TDataHome HomeAt(const std::filesystem::path& root) {
        TDataHome home;
        home.Home = root;
        home.WorkDir = root;
        home.Defaults = root / "no-defaults";
        return home;
    }
};

// Times reading every record of Original once: the floor a filter pass is measured against.
inline void TimeStoreReads(benchmark::State& state, const TSevenOfThirtyHome& home) {
    for (auto _ : state) {
        TStoreReader reader;
        reader.Open(home.Original);
        std::string_view record;
        uint64_t sum = 0;
        while (reader.Next(record))
            sum += static_cast<unsigned char>(record[0]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * home.Tickets);
}

// Times one filter run of the registry's conditions a pass, each over a fresh copy of
// Original (threads 0: every core); answers how many tickets the last pass kept.
inline int64_t TimeFilterPasses(benchmark::State& state, const TSevenOfThirtyHome& home,
                                TFilterFactory& registry, int threads) {
    TFilterRun run(registry);
    run.WorkDir = home.Root;
    run.Threads = threads;
    // The records checked against the game, as the filter command has them.
    const TLotteryInfo game = SevenOfThirtyLottery();
    run.Game = &game;
    int64_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        home.RestoreStore();
        state.ResumeTiming();
        run.FilterStore("0");
        kept = run.KeptCount();
    }
    state.SetItemsProcessed(state.iterations() * home.Tickets);
    return kept;
}

} // namespace jdx::bench
