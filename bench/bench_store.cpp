// Ticket store benchmarks: streaming a full expansion into a store against one plain write
// of the same bytes, the memory of a large expansion, and reading the last page of a large
// store. The ratios are printed at the end from the timings of this run.
#include "core/tickets/Combination.h"
#include "core/tickets/LtcResult.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace jdx;

// Times expansions streamed into store files, plain writes of the same bytes and reads of a
// store's last page, and takes the peak memory of a forked child. ExpandIntoStore is the shared
// step: it writes the timed stores, supplies StoreBytes with its content, makes the store for the
// page benchmark if there is none, and is the work the child does. The files live in one temporary
// folder, made on the first call and removed at the end of main. TCollector keeps times under full
// benchmark names, and main looks them up there.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "jdx-bench-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(pattern.data()));
    }();
    return folder;
}

// Each label is preceded by a newline, the first one included: Labels(3) is "\n01\n02\n03".
std::string Labels(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i)
        text += "\n" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    return text;
}

// The whole expansion of n numbers into a store file, as the bet command writes it.
int64_t ExpandIntoStore(int n, const std::filesystem::path& file) {
    TCombination combination(n, 0, 7);
    combination.SetLabels(Labels(n));
    combination.Execute(TCombination::ModePlain);
    TStoreWriter writer(file);
    if (!writer.Open())
        return -1;
    // The count is returned only once Commit has succeeded; a store that cannot be opened or
    // committed gives -1.
    int64_t count = combination.WriteToStream(writer);
    return writer.Commit() ? count : -1;
}

// The same bytes, already in memory, written with one write and made durable the same way.
std::string StoreBytes(int n) {
    const auto file = Folder() / ("bytes" + std::to_string(n) + ".ltc");
    ExpandIntoStore(n, file);
    std::string bytes(std::filesystem::file_size(file), '\0');
    std::FILE* f = std::fopen(file.c_str(), "rb");
    size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // After a short read this drops the zero bytes the string was filled with, so only bytes from
    // the store are written later.
    bytes.resize(got);
    std::filesystem::remove(file);
    return bytes;
}

void PlainWrite(const std::string& bytes, const std::filesystem::path& file) {
    // O_TRUNC makes each iteration start from an empty file, as the same path is written again and
    // again.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    benchmark::DoNotOptimize(written);
    ::fsync(fd);
    ::close(fd);
}

void BM_StoreWrite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The store is left in place on purpose: with 35 numbers it is the "store35.ltc" that
    // BM_ReadLastPage reads.
    const auto file = Folder() / ("store" + std::to_string(n) + ".ltc");
    int64_t count = 0;
    for (auto _ : state)
        count = ExpandIntoStore(n, file);
    state.counters["tickets"] = static_cast<double>(count);
}

void BM_PlainWrite(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Prepared before the loop, so the expansion and the reading back are not timed.
    const std::string bytes = StoreBytes(n);
    const auto file = Folder() / ("plain" + std::to_string(n) + ".bin");
    for (auto _ : state)
        PlainWrite(bytes, file);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    std::filesystem::remove(file);
}

void BM_ReadLastPage(benchmark::State& state) {
    const auto file = Folder() / "store35.ltc";
    // Builds the store here when BM_StoreWrite has not left one, for example because a
    // command-line filter excluded it.
    if (TChipResult::RecordCountOf(file) == 0)
        ExpandIntoStore(35, file);
    // Pages are numbered from 1, so the page count is also the number of the last page.
    const int last = TChipResult::PageCountOf(file);
    std::vector<std::string> page;
    for (auto _ : state) {
        TChipResult::ReadPage(page, file, last);
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["records"] = static_cast<double>(TChipResult::RecordCountOf(file));
    state.counters["page"] = last;
}

// The argument, iterations and repetitions become part of the reported name,
// "BM_StoreWrite/30/iterations:2/repeats:4". Changing any of them means changing the names main
// looks up, or the ratio prints as 0.
BENCHMARK(BM_StoreWrite)
    ->Arg(30)
    ->Arg(35)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(4);
BENCHMARK(BM_PlainWrite)
    ->Arg(30)
    ->Arg(35)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->Repetitions(4);
BENCHMARK(BM_ReadLastPage)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// Peak memory of a 35-number expansion, measured in a child so that nothing else this
// program holds is counted.
long PeakRssOfExpansionKb(int n) {
    pid_t child = ::fork();
    if (child == 0) {
        // The child leaves through _exit, so it runs none of the parent's exit handlers or static
        // destructors and does not flush copied output buffers.
        int64_t count = ExpandIntoStore(n, Folder() / "rss.ltc");
        ::_exit(count > 0 ? 0 : 1);
    }
    int status = 0;
    // wait4 reports the usage of this one child, where getrusage would give the parent's own or
    // that of all its waited-for children together.
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    std::filesystem::remove(Folder() / "rss.ltc");
    return usage.ru_maxrss;
}

class TCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The fastest repetition: the machine's other load only ever adds time.
        for (const Run& run : runs) {
            // Repetitions also yield aggregate rows such as mean and standard deviation. Without
            // this check a small deviation could pass for the fastest time.
            if (run.run_type != Run::RT_Iteration)
                continue;
            // emplace inserts only a new name and otherwise returns the entry already there. Times
            // of 120, 110 and 130 leave 110.
            auto [at, added] = Times.emplace(run.benchmark_name(), run.GetAdjustedRealTime());
            if (!added)
                at->second = std::min(at->second, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Gives 0.0 when either benchmark did not run or the divisor is zero, so a filtered run still
    // prints its lines.
    auto ratio = [&](const std::string& a, const std::string& b) {
        auto x = reporter.Times.find(a), y = reporter.Times.find(b);
        return x == reporter.Times.end() || y == reporter.Times.end() || y->second == 0
                   ? 0.0
                   : x->second / y->second;
    };
    std::printf(
        "\nstore write / plain write, 30 numbers (C(30,7) = 2035800): %.2fx (goal <= 1.5x)\n",
        ratio("BM_StoreWrite/30/iterations:2/repeats:4",
              "BM_PlainWrite/30/iterations:2/repeats:4"));
    std::printf("store write / plain write, 35 numbers (C(35,7) = 6724520): %.2fx (goal <= 1.5x)\n",
                ratio("BM_StoreWrite/35/iterations:2/repeats:4",
                      "BM_PlainWrite/35/iterations:2/repeats:4"));
    // ru_maxrss is in kilobytes on Linux, hence the division by 1024.
    std::printf("peak RSS of the 35-number expansion into a store: %.1f MB (goal < 64 MB)\n",
                static_cast<double>(PeakRssOfExpansionKb(35)) / 1024.0);
    // This benchmark reports in microseconds, so dividing by 1000 gives the milliseconds printed.
    auto page = reporter.Times.find("BM_ReadLastPage/repeats:3");
    if (page != reporter.Times.end())
        std::printf("ReadPage of the last page of a 6724520-record store: %.3f ms (goal < 5 ms)\n",
                    page->second / 1000.0);
    // Comes after the memory measurement, which still writes its store into this folder.
    std::filesystem::remove_all(Folder());
    benchmark::Shutdown();
    return 0;
}
