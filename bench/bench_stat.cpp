// The LotteryStat cache rebuilt in one pass over the history, against recomputing each
// issue's miss array with a history query of its own (quadratic in the issue count).
#include "core/lottery/Session.h"
#include "core/lottery/dmLotteryStat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

using namespace jdx;

namespace {

// Fills a temporary database with random draws, then builds LotteryStat from it by two routes: one
// RebuildStat call, or a ComputeMiss call and an INSERT for each issue. Both benchmarks open the
// same database file, which is made on the first request, and select lottery 1 before creating
// their TdmLotteryStat. A reporter local to main picks up the times as they are reported, and main
// prints the wall-clock and CPU ratios.
constexpr int DrawnIssues = 2000;

std::filesystem::path BenchDatabase() {
    // The lambda initialises a static, so the database is built once per process. The folder name
    // is fixed, hence the removal of what an earlier run left there.
    static const std::filesystem::path file = [] {
        auto dir = std::filesystem::temp_directory_path() / "jdx_bench_stat";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        CreateLotteryDatabase(dir / "jdx.db",
                              std::filesystem::path(JDX_DEFAULTS_BUILD_DIR) / "Data");
        TdmLottery db(dir / "jdx.db");
        // Clears the issues the new database may already hold for lottery 1, so that the history
        // is exactly the DrawnIssues rows inserted below.
        db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
        // One transaction around all the inserts saves a commit per row.
        TSqlTransaction batch(db.Connection());
        // A fixed seed repeats the same draws from run to run with the same standard library.
        std::mt19937 random(2024);
        std::vector<int> pool(30);
        for (int i = 0; i < DrawnIssues; ++i) {
            for (int n = 0; n < 30; ++n)
                pool[static_cast<size_t>(n)] = n + 1;
            std::shuffle(pool.begin(), pool.end(), random);
            // Only the first seven are the draw, so only they are sorted. They are distinct
            // because the pool is a permutation of 1 to 30.
            std::sort(pool.begin(), pool.begin() + 7);
            std::string text;
            for (int k = 0; k < 7; ++k) {
                char buf[4];
                std::snprintf(buf, sizeof buf, "%02d", pool[static_cast<size_t>(k)]);
                text += (k ? " " : "") + std::string(buf);
            }
            // Four digits of year, three of issue and the terminator fill the buffer exactly. For
            // i = 1999 the text is "2013050". The zero padding makes text order equal draw order,
            // which ORDER BY Issue relies on.
            char issue[8];
            std::snprintf(issue, sizeof issue, "%04d%03d", 2000 + i / 150, i % 150 + 1);
            db.ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, ResultA1) VALUES (1, ?, ?)",
                       {std::string(issue), text});
        }
        batch.Commit();
        return dir / "jdx.db";
    }();
    return file;
}

// A session on the benchmark's database with lottery 1 current.
void UseLottery1(TSession& session) {
    session.Lottery().Open(BenchDatabase());
    TLotteryInfo info;
    session.Lottery().GetLotteryInfo(1, info);
    session.SetCurrentLottery(info);
}

void OnePassRebuild(benchmark::State& state) {
    TSession session{TDataHome{}};
    UseLottery1(session);
    TdmLotteryStat stat(session);
    for (auto _ : state)
        stat.RebuildStat(1, true);
    state.counters["issues"] = DrawnIssues;
}

// One miss query per issue, as a straightforward rebuild does it.
void PerIssueRebuild(benchmark::State& state) {
    TSession session{TDataHome{}};
    UseLottery1(session);
    TdmLottery& db = session.Lottery();
    TdmLotteryStat stat(session);
    for (auto _ : state) {
        db.ExecSQL("DELETE FROM LotteryStat WHERE LotteryID = 1");
        const std::string list = db.QueryList(
            "SELECT Issue FROM LotteryIssue WHERE LotteryID = 1 AND ResultA1 <> '' ORDER BY Issue",
            "\n", true);
        TSqlTransaction batch(db.Connection());
        size_t start = 0;
        while (start < list.size()) {
            size_t end = list.find('\n', start);
            if (end == std::string::npos)
                end = list.size();
            const std::string issue = list.substr(start, end - start);
            TNumberCounts miss;
            stat.ComputeMiss(1, "0", issue, miss);
            TSqlParams params;
            params.reserve(31);
            params.emplace_back(issue);
            std::string sql = "INSERT INTO LotteryStat (LotteryID, Issue, ZoneID";
            std::string values = "VALUES (1, ?, 1";
            for (int n = 1; n <= 30; ++n) {
                sql += ", Miss" + std::to_string(n);
                values += ", ?";
                params.emplace_back(std::in_place_type<int64_t>, miss[static_cast<size_t>(n - 1)]);
            }
            db.ExecSQL(sql + ") " + values + ")", params);
            start = end + 1;
        }
        batch.Commit();
    }
}

} // namespace

BENCHMARK(OnePassRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PerIssueRebuild)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    struct TRatio : benchmark::ConsoleReporter {
        double OnePass = 0, PerIssue = 0, OnePassCpu = 0, PerIssueCpu = 0;
        void ReportRuns(const std::vector<Run>& runs) override {
            ConsoleReporter::ReportRuns(runs);
            for (const Run& r : runs) {
                // A prefix test, because the reported name goes on with the iteration count, as in
                // "OnePassRebuild/iterations:3".
                if (r.benchmark_name().rfind("OnePassRebuild", 0) == 0) {
                    // Adjusted times are per iteration, so three iterations of one benchmark
                    // compare with one of the other. Both use milliseconds, so the unit cancels in
                    // the ratio.
                    OnePass = r.GetAdjustedRealTime();
                    OnePassCpu = r.GetAdjustedCPUTime();
                }
                if (r.benchmark_name().rfind("PerIssueRebuild", 0) == 0) {
                    PerIssue = r.GetAdjustedRealTime();
                    PerIssueCpu = r.GetAdjustedCPUTime();
                }
            }
        }
    } reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.OnePass > 0 && reporter.PerIssue > 0)
        std::printf("per-issue rebuild / one-pass rebuild over %d issues: %.1fx wall clock "
                    "(includes the disk flush of the commit), %.1fx CPU\n",
                    DrawnIssues, reporter.PerIssue / reporter.OnePass,
                    reporter.PerIssueCpu / reporter.OnePassCpu);
    return 0;
}
