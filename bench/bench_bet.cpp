// The bet generator and the result shrink at full size: "全排列" over 30 numbers against a
// plain durable write of the same bytes, a two-banker run, the full-range injection, and
// the shrink levels on a 200,000-ticket store and on every ticket of 20 numbers.
#include "core/lottery/Session.h"
#include "core/shell/DataHome.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/LtcChip.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/ResultShrink.h"
#include "core/tickets/StoreFile.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>

using namespace jdx;

namespace {

using TClock = std::chrono::steady_clock;

// The two literals are joined into one, so the space after 22 is needed to keep 22 and 23 apart.
const char* const Thirty = "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 "
                           "23 24 25 26 27 28 29 30";
const char* const Twenty = "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20";

// The served game on a scratch home.
TSession& BenchSession() {
    static TSession session{[] {
        TDataHome h;
        h.Home = std::filesystem::temp_directory_path() /
                 ("jdx-bench-bet-" + std::to_string(::getpid()));
        h.WorkDir = h.Home / "work";
        h.Defaults = h.Home / "no-defaults";
        h.Prepare();
        return h;
    }()};
    return session;
}

const TDataHome& BenchHome() {
    return BenchSession().Home();
}

double Seconds(TClock::duration d) {
    return std::chrono::duration<double>(d).count();
}

int64_t Bet(const char* mode, const char* compound, const char* setting) {
    TLtcChip chip(BenchSession());
    chip.Mode = mode;
    chip.Compound = compound;
    chip.Setting = setting;
    return chip.Execute();
}

// The same bytes as the store of the full run, written the plainest durable way.
void PlainWrite(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary file sits beside the target, so the rename stays within one file system and
    // replaces the target in one step.
    const std::filesystem::path temp = file.string() + ".plain";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A write may take fewer bytes than it was offered, so the position moves by what was
    // accepted. Pieces are at most 1 MiB: 40,716,000 bytes take 39 writes when each is complete.
    for (size_t at = 0; at < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + at, std::min<size_t>(bytes.size() - at, 1 << 20));
        if (n <= 0)
            break;
        at += static_cast<size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    // Comes after the fsync, so the bytes have been flushed before the final name points at them.
    std::filesystem::rename(temp, file);
}

// The buffer is sized from the file and then cut to what was really read.
std::string FileBytes(const std::filesystem::path& file) {
    std::string bytes(std::filesystem::file_size(file), '\0');
    FILE* f = std::fopen(file.c_str(), "rb");
    size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    bytes.resize(got);
    return bytes;
}

void FullRunAgainstPlainWrite(benchmark::State& state) {
    const auto store = BenchHome().Work(CurStoreName);
    // This untimed run produces the bytes that the plain write will repeat in each iteration.
    Bet("全排列", Thirty, "");
    const std::string bytes = FileBytes(store);
    const auto plainFile = BenchHome().Work("plain.ltc");
    double bet = 0, plain = 0;
    int64_t count = 0;
    for (auto _ : state) {
        // Both writes are timed in the same iteration, one right after the other, so they meet
        // similar disk conditions. t1 ends the first and starts the second.
        auto t0 = TClock::now();
        count = Bet("全排列", Thirty, "");
        auto t1 = TClock::now();
        PlainWrite(plainFile, bytes);
        auto t2 = TClock::now();
        bet += Seconds(t1 - t0);
        plain += Seconds(t2 - t1);
        // Only the bet counts as the benchmark's time; the plain write shows up just in the
        // counters.
        state.SetIterationTime(Seconds(t1 - t0));
    }
    state.counters["tickets"] = static_cast<double>(count);
    state.counters["plain_s"] = plain / static_cast<double>(state.iterations());
    // Both totals cover the same iterations, so this equals the ratio of the averages: 7.5 s
    // against 2.5 s gives 3, a bet three times as slow as the plain write.
    state.counters["ratio"] = bet / plain;
    std::filesystem::remove(plainFile);
}

void BankerRun(benchmark::State& state) {
    int64_t count = 0;
    for (auto _ : state)
        count = Bet("普通胆拖", Thirty, "05 17");
    state.counters["tickets"] = static_cast<double>(count);
}

void FullRangeInjection(benchmark::State& state) {
    int64_t count = 0;
    for (auto _ : state)
        count = Bet("标准注水", "01 02 03 04 05 06 07 08 09 10", "0-7");
    state.counters["tickets"] = static_cast<double>(count);
}

// 200,000 distinct random tickets of 7 from 30, in random order.
std::vector<std::string> RandomStore() {
    // A fixed seed with plain % 30 gives the same tickets with any standard library, which the
    // library's distributions would not promise.
    std::mt19937 random(2004001);
    std::set<std::string> seen;
    std::vector<std::string> tickets;
    while (tickets.size() < 200000) {
        TNumberFlags flags{};
        // picked grows only when a new number is flagged, so a repeated number is drawn again
        // until seven differ.
        for (int picked = 0; picked < 7;) {
            auto n = static_cast<size_t>(random() % 30);
            if (!flags[n]) {
                flags[n] = true;
                ++picked;
            }
        }
        std::string text = TLtcResult::FlagsToText(flags);
        // The set only rejects repeats; the vector keeps the order of drawing, which the set would
        // sort away. insert copies the text, so it can still be moved afterwards.
        if (seen.insert(text).second)
            tickets.push_back(std::move(text));
    }
    return tickets;
}

std::vector<std::string> AllOfTwenty() {
    std::vector<std::string> tickets;
    // Seven of twenty numbers make C(20,7) = 77,520 tickets.
    TLtcResult::SplitCompounds({Twenty}, tickets, 7);
    return tickets;
}

void Shrink(benchmark::State& state, const std::vector<std::string>& tickets) {
    const auto store = BenchHome().Work(CurStoreName);
    const int level = static_cast<int>(state.range(0));
    int64_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TChipResult::WriteStore(store, tickets);
        state.ResumeTiming();
        kept = TResultShrink::ShrinkResult(store, level, BenchSession().Progress());
    }
    state.counters["tickets"] = static_cast<double>(tickets.size());
    state.counters["kept"] = static_cast<double>(kept);
}

void ShrinkRandomStore(benchmark::State& state) {
    // Static, so the list is built once and shared by the three levels.
    static const std::vector<std::string> tickets = RandomStore();
    Shrink(state, tickets);
}

void ShrinkAllOfTwenty(benchmark::State& state) {
    static const std::vector<std::string> tickets = AllOfTwenty();
    Shrink(state, tickets);
}

// UseManualTime makes the benchmark report what SetIterationTime was given instead of the whole
// loop body.
BENCHMARK(FullRunAgainstPlainWrite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BankerRun)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRangeInjection)->Unit(benchmark::kMillisecond)->Iterations(3);
// The argument is the shrink level, 1 to 3, with a single pass for each.
BENCHMARK(ShrinkRandomStore)->Unit(benchmark::kMillisecond)->DenseRange(1, 3)->Iterations(1);
BENCHMARK(ShrinkAllOfTwenty)->Unit(benchmark::kMillisecond)->DenseRange(1, 3)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Sets up the folder before any benchmark runs, so its cost falls into no timing.
    BenchHome();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done last, when no benchmark needs the store any more.
    std::filesystem::remove_all(BenchHome().Home);
    return 0;
}
