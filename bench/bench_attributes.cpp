// Cost of the sixteen common-filter attributes per ticket over every ticket of 7 from 1..30,
// one by one, as one row of set forms, and as the filter run judges them (with their ranges,
// through the registry), against walking the same tickets without evaluating anything.
#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/lottery/Session.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/SetAttributeRow.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

using namespace jdx;

namespace {

constexpr int Pool = 30;
constexpr int Pick = 7;
// Written out by hand, so it must be changed together with Pool and Pick; otherwise each time per
// ticket is scaled wrongly.
constexpr int64_t Tickets = 2035800; // C(30, 7)

// Odd, big, sum, largest, smallest, odd run, even run, tail sum, span, largest gap, AC,
// neighbour pairs, primes, tail groups, run groups, longest run: the common filter's rows.
constexpr std::array<int, 16> CommonCodes = {1,  4,  21, 64, 65, 42, 43, 27,
                                             66, 61, 63, 45, 3,  67, 46, 41};

// Calls visit for every ascending ticket of Pick numbers from 1..Pool.
template <typename Visit> void ForEachTicket(Visit visit) {
    std::array<int, Pick> at{};
    for (int i = 0; i < Pick; ++i)
        at[i] = i + 1;
    // One object is refilled for each ticket, so a visitor may use its reference only during the
    // call and must copy what it wants to keep.
    TByteArrayChip ticket;
    for (;;) {
        ticket.clear();
        for (int n : at)
            ticket.push_back(static_cast<uint8_t>(n));
        visit(ticket);
        int i = Pick - 1;
        // Position i can reach at most Pool - Pick + i + 1, which is 24 for the first and 30 for
        // the last. The scan finds the rightmost number that can still grow: from 1 2 3 4 5 29 30
        // it stops at the 5, and the next ticket is 1 2 3 4 6 7 8.
        while (i >= 0 && at[i] == Pool - Pick + i + 1)
            --i;
        // Every position is at its limit only on 24 25 26 27 28 29 30, the last ticket.
        if (i < 0)
            return;
        ++at[i];
        for (int j = i + 1; j < Pick; ++j)
            at[j] = at[j - 1] + 1;
    }
}

// The served game.
TLotteryInfo Game() {
    TLotteryInfo info;
    info.CodeCountA = Pick;
    info.RuleA.CodeMin = 1;
    info.RuleA.CodeMax = Pool;
    info.RuleA.CodeCount = Pick;
    return info;
}

// The two flags turn the ticket count into seconds per ticket, despite the counter's name; the
// reporter multiplies by 1e9. Ten iterations in 0.2 s give 101,790,000 tickets a second, inverted
// about 9.8e-9 s, or 9.8 ns.
void PerTicket(benchmark::State& state) {
    state.counters["ns_per_ticket"] = benchmark::Counter(
        static_cast<double>(Tickets),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_WalkTickets(benchmark::State& state) {
    for (auto _ : state) {
        int64_t sum = 0;
        ForEachTicket([&](const TByteArrayChip& t) { sum += t[Pick - 1]; });
        benchmark::DoNotOptimize(sum);
    }
    PerTicket(state);
}

void BM_CommonAttributes(benchmark::State& state) {
    const TLotBaseRule rule = Game().RuleA;
    for (auto _ : state) {
        int64_t sum = 0;
        ForEachTicket([&](const TByteArrayChip& t) {
            for (int code : CommonCodes)
                sum += TLtcFunc::AttributeValue(rule, code, t);
        });
        benchmark::DoNotOptimize(sum);
    }
    PerTicket(state);
}

void BM_CommonAttributesMasked(benchmark::State& state) {
    const TPositionMask mask = TCPBaseFunc::PositionMask("YYYYYnY");
    const TLotBaseRule rule = Game().RuleA;
    for (auto _ : state) {
        int64_t sum = 0;
        ForEachTicket([&](const TByteArrayChip& t) {
            for (int code : CommonCodes)
                sum += TLtcFunc::AttributeValueMasked(rule, code, t, mask);
        });
        benchmark::DoNotOptimize(sum);
    }
    PerTicket(state);
}

void BM_CommonRow(benchmark::State& state) {
    TSetAttributeRow row;
    row.Prepare(Game().RuleA, CommonCodes);
    for (auto _ : state) {
        int64_t sum = 0;
        ForEachTicket([&](const TByteArrayChip& t) {
            std::array<uint16_t, CommonCodes.size()> values;
            row.Values(TSetAttributeRow::Padded(t).data(), t.size(), TSetAttribute::AscendingSet(t),
                       values.data());
            for (uint16_t v : values)
                sum += v;
        });
        benchmark::DoNotOptimize(sum);
    }
    PerTicket(state);
}

// The ranges of bench/data/common16.flt.
void BM_CommonFilterJudge(benchmark::State& state) {
    TSession session{TDataHome{}};
    session.SetCurrentLottery(Game());
    const TFilterClasses classes;
    TFilterFactory registry(session, classes);
    TFilter* comm = registry.FilterByName(CommFilterName);
    comm->FCondition =
        "奇号个数:2-5;大号个数:2-5;号码和值:60-180;最大号码:28-36;最小号码:1-8;最大奇号连续:0-3;"
        "最大偶号连续:0-3;尾数和值:18-48;极号间距:22-36;最大邻号间距:8-18;AC值:6-16;连号个数:0-3;"
        "质号个数:2-4;尾数组数:3-6;连号组数:0-2;最大升序连号:0-3;";
    registry.PrepareAll();
    for (auto _ : state) {
        int64_t killed = 0;
        ForEachTicket([&](const TByteArrayChip& t) {
            CurTicket() = t;
            killed += registry.IsKilled({});
        });
        benchmark::DoNotOptimize(killed);
    }
    PerTicket(state);
}

// None of these use UseRealTime, so their names carry no suffix and main can look them up by the
// plain function name.
BENCHMARK(BM_WalkTickets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommonAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommonAttributesMasked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommonRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommonFilterJudge)->Unit(benchmark::kMillisecond);

// Keeps each run's time per ticket so that the summary can compare them.
class TRecordingReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the full benchmark name. With repetitions the plain name keeps the last one, while
    // aggregates such as the mean go under names with their own suffix.
    std::map<std::string, double> NsPerTicket;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A run without the counter, such as one that ended in an error, adds no entry.
            const auto it = run.counters.find("ns_per_ticket");
            if (it != run.counters.end())
                NsPerTicket[run.benchmark_name()] = it->second.value * 1e9;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double walk = reporter.NsPerTicket["BM_WalkTickets"];
    const double plain = reporter.NsPerTicket["BM_CommonAttributes"];
    const double masked = reporter.NsPerTicket["BM_CommonAttributesMasked"];
    // Both are divisors below, and a benchmark that did not run reads as 0. With walk 5 ns and
    // plain 165 ns this prints 160.0 ns per ticket, 10.00 ns per attribute and 33.0x the walk.
    if (walk > 0 && plain > 0) {
        std::printf("\n16 common-filter attributes: %.1f ns per ticket (%.2f ns per attribute), "
                    "walking alone %.1f ns: %.1fx the walk\n",
                    plain - walk, (plain - walk) / 16, walk, plain / walk);
        if (masked > 0)
            std::printf("masked form: %.1f ns per ticket, %.2fx the unmasked form\n", masked - walk,
                        (masked - walk) / (plain - walk));
        // The names are looked up whole and printed from the fourth character on, without "BM_".
        for (const char* name : {"BM_CommonRow", "BM_CommonFilterJudge"})
            if (const double ns = reporter.NsPerTicket[name]; ns > 0)
                std::printf("%s: %.1f ns per ticket beyond the walk\n", name + 3, ns - walk);
    }
    benchmark::Shutdown();
    return 0;
}
