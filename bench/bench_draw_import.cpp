// Importing a 20,000-line draw-record file in one transaction, against the same rows
// inserted one autocommitted statement at a time.
#include "core/lottery/DrawRecordFile.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/Session.h"
#include "core/shell/TextUtil.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

using namespace jdx;

namespace {

// Builds a synthetic draw file in memory and times two ways of loading it into a temporary
// database. Measure runs whichever import it is given, compares the row count with Lines, and
// clears the rows outside the timed part so that the next iteration starts from none. It leaves
// the mean seconds in the Seconds map, and main reads that map after the run to print the ratio.
constexpr int Lines = 20000;

std::string DrawFile() {
    std::string text = "[30选7]\r\n";
    for (int i = 0; i < Lines; ++i) {
        TLotIssueInfo row;
        // Adding 1001 and dropping the first digit pads the number to three digits: i = 151 gives
        // 2001 and 1002, so "2001002". With 150 issues a year no issue repeats; the last is
        // "2133050".
        row.Issue = std::to_string(2000 + i / 150) + std::to_string(1001 + i % 150).substr(1);
        row.EndTime = 0;
        // The step of 3 reaches at most 18, below the modulus 20, so the seven numbers differ. For
        // i = 5 they are 15 18 21 24 27 10 13.
        for (int k = 0; k < 7; ++k)
            row.ResultA1 += (k ? " " : "") + std::to_string(10 + (i + k * 3) % 20);
        row.ResultA2 = std::to_string(10 + (i * 7) % 20);
        row.Sale = 1000000 + i;
        text += TDrawRecordFile::FormatLine(row, TDrawExportKind::Results) + "\r\n";
    }
    return text;
}

struct TBenchDb {
    TBenchDb() {
        char pattern[] = "/var/tmp/jdx-bench-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern has to be a writable array; Folder
        // keeps its own copy of the name.
        Folder = mkdtemp(pattern);
        CreateLotteryDatabase(Folder / "jdx.db",
                              std::filesystem::path(JDX_DEFAULTS_BUILD_DIR) / "Data");
        Db.Open(Folder / "jdx.db");
    }
    ~TBenchDb() {
        // The database is closed before its folder is deleted.
        Db.Close();
        std::filesystem::remove_all(Folder);
    }
    std::filesystem::path Folder;
    TdmLottery Db;
};

const std::string& Text() {
    static const std::string text = DrawFile();
    return text;
}

std::map<std::string, double> Seconds;

template <typename Import> void Measure(benchmark::State& state, const char* name, Import import) {
    TBenchDb bench;
    TLotteryData data(bench.Db);
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int imported = import(bench.Db, data);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (imported != Lines)
            state.SkipWithError("not every line was imported");
        state.PauseTiming();
        data.ClearIssues(1);
        state.ResumeTiming();
    }
    // A mean per iteration, so five runs of one import compare with a single run of the other.
    Seconds[name] = total / static_cast<double>(state.iterations());
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(Lines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_ImportOneTransaction(benchmark::State& state) {
    Measure(state, "transaction", [](TdmLottery&, TLotteryData& data) {
        return data.ImportDrawText(Text(), true, 1).Imported;
    });
}

void BM_ImportAutocommit(benchmark::State& state) {
    Measure(state, "autocommit", [](TdmLottery& db, TLotteryData& data) {
        int imported = 0;
        // Lines end in \r\n, so splitting at \n leaves a \r for Trim. The header and the empty
        // piece after the last line are skipped and not counted.
        for (const std::string& line : Split(Text(), '\n')) {
            std::string name;
            std::string trimmed = Trim(line);
            if (trimmed.empty() || TDrawRecordFile::ParseHeader(trimmed, name))
                continue;
            // The sum reaches Lines only if AddIssue returns 1 for each row. The lottery lookup is
            // repeated for each row and is part of the measured time.
            imported +=
                data.AddIssue(db.GetLotteryID("30选7"), TDrawRecordFile::ParseLine(trimmed, true));
        }
        return imported;
    });
}

BENCHMARK(BM_ImportOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ImportAutocommit)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark filter on the command line can leave either import out. Testing with count first
    // avoids creating a zero entry through operator[].
    if (Seconds.count("transaction") && Seconds.count("autocommit") && Seconds["transaction"] > 0)
        std::printf("autocommit / one transaction: %.1fx (%.3f s vs %.3f s for %d lines)\n",
                    Seconds["autocommit"] / Seconds["transaction"], Seconds["autocommit"],
                    Seconds["transaction"], Lines);
    return 0;
}
