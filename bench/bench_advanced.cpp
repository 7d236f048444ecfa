// The advanced filters over C(30,7): each filter's ErrorCount alone on every ticket (against
// enumerating the tickets), and a filter run of the store with one line of each number-count
// attribute kind plus the four history filters (against reading the store once), and the
// whole catalogue in one run on one core (against the sum of its parts). Every later class
// is timed alone too, and every class in a filter run of its own on one core, against the
// common filter's run. The store and a history of 300 draws live in the benchmark's own
// temporary folder.
#include "RatioReporter.h"
#include "SevenOfThirty.h"
#include "SevenOfThirtyHome.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/lottery/Session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace jdx;

// The fixture inserts this many issues with numbers, then one more without, so the history table
// ends up with 301 rows.
constexpr int HistoryDraws = 300;

// Name is the key given to FilterByName and Condition becomes that filter's FCondition. Both point
// at string literals, so copying an entry owns nothing.
struct TBenchFilter {
    const char* Name;
    const char* Condition;
};

// Wide ranges, so that nearly every ticket is judged by every filter of the run.
const std::array<TBenchFilter, 9> Filters = {{
    {"号码个数过滤", "K|YYYYYYY:奇号个数:0-7"},
    {"号码和值过滤", "K|YYYYYYY:号码和值:28-196"},
    {"连续号码过滤", "K|YYYYYYY:最大升序连号:0-7"},
    {"遗漏总值过滤", "K|YYYYYYY:号码遗漏总值:0-100000"},
    {"散度偏度过滤", "K|YYYYYYY:号码散度:0-1000\r\nK|YYYYYYY:号码偏度:0-1000"},
    {"历史排除过滤", "G0:号码和值\r\nG1:AC值\r\nG2:奇号个数"},
    {"开奖记录过滤", "2019001-2020300\r\nD0\r\nD1"},
    {"冷温热号过滤", "LWR:20\r\nRH:0-7\r\nWH:0-7\r\nLH:0-7"},
    {"遗传号码过滤", "K|YYYYYYY:G1YC:0-7\r\nK|YYYYYYY:G1JO:0-7\r\nK|YYYYYYY:G2ZH:0-7"},
}};

// Tail, gap, single-value, number-match and grid filters: wide lists and ranges as above;
// the intersections remove (keep) the singles of a compound of 12 (26) numbers.
const std::array<TBenchFilter, 12> Filters3 = {{
    {"遗漏尾数过滤", "K-M0\\2479:0,1,2,3,4,5,6,7"},
    {"间距个数过滤", "D0|YYYYYYY:0,1:0,1,2,3,4,5,6,7"},
    {"单值排除过滤", "YYYYYYY:号码和值:1000"},
    {"尾数匹配过滤", "K|1,2,3,4,5,6,7:0,1,2,3,4,5,6,7"},
    {"尾数类型过滤", "号码和值|YYYYYYY:1*1***=0,1,2"},
    {"和值奇偶过滤", "D|YYYYYYY:号码和值:不限"},
    {"冷号过滤", "K|03 11 18 24 29:0,1,2,3,4,5"},
    {"号码匹配过滤", "K|01 02 03 04 05 06 07 08 09 10:0,1,2,3,4,5,6,7"},
    {"交集滤除", "01 02 03 04 05 06 07 08 09 10 11 12"},
    {"交集保留", "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26"},
    {"行列组合过滤", "R1R2C5:0-7\r\nR0:0-5\r\nC0:0-6"},
    {"江恩螺旋过滤", "R1R2C5:0-7\r\nR0:0-5\r\nC0:0-6"},
}};

// Position, remainder, section, pair, companion, grade and feature filters: lines that judge
// nearly every ticket.
const std::array<TBenchFilter, 11> Filters2 = {{
    {"定位过滤", "K|** ** ** ** ** ** **\r\nD|4* ** ** ** ** ** **\r\nD|** ** ** ** ** ** 5*"},
    {"余数过滤", "3/0:0,1,2,3,4,5,6,7\r\n4/1,3:0,1,2,3,4,5,6,7"},
    {"号码区间过滤", "K|YYYYYYY:01-10:0-7\r\nK|YYYYYYY:11-20:0-7"},
    {"遗漏区间过滤", "K|YYYYYYY:0-8:0-7\r\nK|YYYYYYY:9-300:0-7"},
    {"定位余数过滤", "K|3/0,1,2,0,1,2,0:0,1,2,3,4,5,6,7\r\nK|4/0,1,2,3,0,1,2:0,1,2,3,4,5,6,7"},
    {"数字特征过滤", "D|数字奇偶特征:1111111\r\nD|数字012路特征:0000000"},
    {"号码生克过滤", "K|05生01 12\r\nK|07克30 29"},
    {"号码搭配过滤", "05|01 12 23:0,1,2,3\r\n07|02 13:0,1,2"},
    {"号码等级和过滤", "0-63|0=01 02 03 04 05 06 07 08 09 10,1=11 12 13 14 15 16 17 18 19 20,"
                       "2=21 22 23 24 25 26 27 28 29 30,3=,4=,5=,6=,7=,8=,9="},
    {"差值组合过滤", "D|YYnnnnn:VAL=29\r\nD|nnnnnYY:VAL=29"},
    {"和值组合过滤", "D|YYnnnnn:VAL=60\r\nD|nnnnnYY:VAL=02"},
}};

struct TFixture {
    bench::TSevenOfThirtyHome Home{"advanced"};

    TFixture() {
        const std::filesystem::path data = Home.Root / "Data";
        std::filesystem::create_directories(data);
        RegisterAdvancedFilters(Home.Workspace.FilterClasses());
        CreateLotteryDatabase(data / "jdx.db",
                              std::filesystem::path(JDX_DEFAULTS_BUILD_DIR) / "Data");
        TdmLottery& db = Home.Workspace.Lottery();
        db.Open(data / "jdx.db");
        TLotteryInfo info;
        db.GetLotteryInfo(1, info);
        Home.Workspace.SetCurrentLottery(info);
        db.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
        std::mt19937 random(11);
        std::array<int, 30> pool;
        std::iota(pool.begin(), pool.end(), 1);
        {
            TSqlTransaction batch(db.Connection());
            for (int i = 1; i <= HistoryDraws + 1; ++i) {
                char issue[16];
                std::snprintf(issue, sizeof issue, "%04d%03d", 2019 + (i - 1) / 300,
                              (i - 1) % 300 + 1);
                std::string draw;
                if (i <= HistoryDraws) {
                    std::shuffle(pool.begin(), pool.end(), random);
                    std::sort(pool.begin(), pool.begin() + 7);
                    for (int k = 0; k < 7; ++k)
                        draw += (k ? " " : "") +
                                std::string(1, static_cast<char>('0' + pool[k] / 10)) +
                                static_cast<char>('0' + pool[k] % 10);
                }
                db.ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, "
                           "ResultA2) VALUES (1, ?, '2020-01-01 20:00:00', ?, '')",
                           {std::string(issue), draw});
                if (i == HistoryDraws + 1)
                    Home.Workspace.SetCurrentIssue(issue);
            }
            batch.Commit();
        }
    }
    // The database closes before Home (a member, so destroyed after this body) removes its folder.
    ~TFixture() { Home.Workspace.Lottery().Close(); }
};

// Built on the first call and destroyed at program exit, after main has printed its summary. That
// is when the database closes and the folder goes.
TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

// The baseline for ErrorCountOf: it steps the same CurTicket() object in the same way but judges
// nothing, so the difference between the two is the filter's own cost.
void BM_Enumerate(benchmark::State& state) {
    for (auto _ : state) {
        TByteArrayChip& c = CurTicket();
        // The previous pass ended on 24 25 26 27 28 29 30, from which there is no next ticket, so
        // each pass must start again from the first. The do loop then counts that first ticket
        // before stepping.
        c = {1, 2, 3, 4, 5, 6, 7};
        uint64_t sum = 0;
        do
            sum += c[6];
        while (bench::NextSevenOfThirty(c));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Fixture().Home.Tickets);
}

void ErrorCountOf(benchmark::State& state, const TBenchFilter& line) {
    TWorkspace& workspace = Fixture().Home.Workspace;
    TFilterFactory registry(workspace, workspace.FilterClasses());
    TFilter* filter = registry.FilterByName(line.Name);
    filter->FCondition = line.Condition;
    if (!filter->ResetAndPrepare()) {
        state.SkipWithError("prepare failed");
        return;
    }
    state.SetLabel(line.Name);
    for (auto _ : state) {
        TByteArrayChip& c = CurTicket();
        c = {1, 2, 3, 4, 5, 6, 7};
        int64_t count = 0;
        do
            count += filter->ErrorCount({});
        while (bench::NextSevenOfThirty(c));
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * Fixture().Home.Tickets);
}

// The argument is an index into Filters. The registered range and the summary in main both rely on
// that order.
void BM_ErrorCount(benchmark::State& state) {
    ErrorCountOf(state, Filters[static_cast<size_t>(state.range(0))]);
}

void BM_ErrorCount3(benchmark::State& state) {
    ErrorCountOf(state, Filters3[static_cast<size_t>(state.range(0))]);
}

void BM_ErrorCount2(benchmark::State& state) {
    ErrorCountOf(state, Filters2[static_cast<size_t>(state.range(0))]);
}

// Reads Original, which the filter runs leave alone because they work on the copy in Store. The
// order of the benchmarks therefore does not change what is read.
void BM_ReadStore(benchmark::State& state) {
    bench::TimeStoreReads(state, Fixture().Home);
}

// range(0): threads (0 all cores); range(1): 1 adds every later filter class.
void BM_FilterRun(benchmark::State& state) {
    TWorkspace& workspace = Fixture().Home.Workspace;
    TFilterFactory registry(workspace, workspace.FilterClasses());
    for (const TBenchFilter& line : Filters)
        registry.FilterByName(line.Name)->FCondition = line.Condition;
    // Second argument 1: the whole catalogue.
    if (state.range(1) == 1) {
        for (const TBenchFilter& line : Filters2)
            registry.FilterByName(line.Name)->FCondition = line.Condition;
        for (const TBenchFilter& line : Filters3)
            registry.FilterByName(line.Name)->FCondition = line.Condition;
    }
    state.counters["kept"] = static_cast<double>(
        bench::TimeFilterPasses(state, Fixture().Home, registry, static_cast<int>(state.range(0))));
}

// Every class of the catalogue alone (range(0) indexes Filters, then Filters2, then
// Filters3), and last the common filter with the sixteen conditions: a filter run on one
// core each, the cost a ticket the table at the end compares.
const TBenchFilter& ClassLine(size_t index) {
    static const TBenchFilter common{"常用过滤", bench::SixteenConditions};
    if (index < Filters.size())
        return Filters[index];
    index -= Filters.size();
    if (index < Filters2.size())
        return Filters2[index];
    index -= Filters2.size();
    return index < Filters3.size() ? Filters3[index] : common;
}
constexpr int ClassCount = static_cast<int>(Filters.size() + Filters2.size() + Filters3.size());

void BM_ClassRun(benchmark::State& state) {
    const TBenchFilter& line = ClassLine(static_cast<size_t>(state.range(0)));
    TWorkspace& workspace = Fixture().Home.Workspace;
    TFilterFactory registry(workspace, workspace.FilterClasses());
    registry.FilterByName(line.Name)->FCondition = line.Condition;
    state.SetLabel(line.Name);
    state.counters["kept"] =
        static_cast<double>(bench::TimeFilterPasses(state, Fixture().Home, registry, 1));
}

BENCHMARK(BM_Enumerate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ErrorCount)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadStore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ErrorCount2)->DenseRange(0, 10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ErrorCount3)->DenseRange(0, 11)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClassRun)->DenseRange(0, ClassCount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FilterRun)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Fixture();
    bench::TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double tickets = static_cast<double>(Fixture().Home.Tickets);
    const double enumerate = reporter.Seconds["BM_Enumerate/real_time"];
    std::printf("\ntickets: %.0f, cores: %u\n", tickets, std::thread::hardware_concurrency());
    for (size_t i = 0; i < Filters.size(); ++i) {
        const double s = reporter.Seconds["BM_ErrorCount/" + std::to_string(i) + "/real_time"];
        if (s > 0)
            std::printf("%s: %.1f ns per ticket (%.1f ns above enumerating)\n", Filters[i].Name,
                        s / tickets * 1e9, (s - enumerate) / tickets * 1e9);
    }
    const double read = reporter.Seconds["BM_ReadStore/real_time"];
    const double one = reporter.Seconds["BM_FilterRun/1/0/real_time"];
    const double all = reporter.Seconds["BM_FilterRun/0/0/real_time"];
    if (read > 0 && one > 0 && all > 0) {
        std::printf("run of the nine on one core: %.1f ns per ticket, %.2fx reading the store\n",
                    one / tickets * 1e9, one / read);
        std::printf("run of the nine on all cores: %.1f ns per ticket, %.2fx reading the store\n",
                    all / tickets * 1e9, all / read);
    }
    // The later classes alone, and the whole catalogue in one run against the sum of its parts.
    double parts = read;
    for (size_t i = 0; i < Filters.size(); ++i)
        parts += reporter.Seconds["BM_ErrorCount/" + std::to_string(i) + "/real_time"] - enumerate;
    const auto alone = [&](const char* benchmark, const auto& filters) {
        for (size_t i = 0; i < filters.size(); ++i) {
            const double s =
                reporter.Seconds[std::string(benchmark) + "/" + std::to_string(i) + "/real_time"];
            parts += s - enumerate;
            if (s > 0)
                std::printf("%s: %.1f ns per ticket (%.1f ns above enumerating)\n", filters[i].Name,
                            s / tickets * 1e9, (s - enumerate) / tickets * 1e9);
        }
    };
    alone("BM_ErrorCount2", Filters2);
    alone("BM_ErrorCount3", Filters3);
    const double catalogue = reporter.Seconds["BM_FilterRun/1/1/real_time"];
    if (read > 0 && catalogue > 0)
        std::printf("run of all %zu on one core: %.1f ns per ticket, %.2fx the sum of its parts "
                    "(%.1f ns per ticket)\n",
                    Filters.size() + Filters2.size() + Filters3.size(), catalogue / tickets * 1e9,
                    catalogue / parts, parts / tickets * 1e9);
    // Every class alone in a filter run on one core against the common filter's run.
    const auto classRun = [&](int index) {
        return reporter.Seconds["BM_ClassRun/" + std::to_string(index) + "/real_time"];
    };
    const double common = classRun(ClassCount);
    if (common > 0) {
        std::printf("\nfilter run on one core, each class alone: ns per ticket and against the "
                    "common filter's %.1f ns (goal <= 1.5x)\n",
                    common / tickets * 1e9);
        int over = 0;
        for (int i = 0; i < ClassCount; ++i) {
            const double s = classRun(i);
            if (s <= 0)
                continue;
            over += s / common > 1.5;
            std::printf("  %-16s %6.1f ns  %5.2fx\n", ClassLine(static_cast<size_t>(i)).Name,
                        s / tickets * 1e9, s / common);
        }
        std::printf("classes above 1.5x: %d of %d\n", over, ClassCount);
    }
    benchmark::Shutdown();
    return 0;
}
