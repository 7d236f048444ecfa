#include "core/stats/PairMatchCounter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace jdx {
namespace {

// The widest ticket whose subsets are enumerated (2^12 of them); wider ones are compared
// pair by pair.
constexpr int MaxWidth = 12;
// Tables this small are hot for every ticket: each worker counts into its own copy.
constexpr uint64_t PrivateLimit = 4096;
// Bytes of the byte-wide counters of all workers together (see TSubsetTable).
constexpr uint64_t TallyBudget = uint64_t{24} << 20;
// The largest bit array of whole tickets, in ranks.
constexpr uint64_t WholeLimit = uint64_t{1} << 29;
// Tickets a worker claims at a time; a stop request takes effect between chunks.
constexpr size_t ChunkSize = 2048;
constexpr uint64_t SparseFactor = 16;

// C(n, k) for n = 0 … 64 and k = 0 … MaxWidth.
constexpr auto Binomials = [] {
    std::array<std::array<uint64_t, MaxWidth + 1>, 65> value{};
    for (size_t n = 0; n < value.size(); ++n) {
        value[n][0] = 1;
        for (size_t k = 1; k <= MaxWidth && n > 0; ++k)
            value[n][k] = value[n - 1][k - 1] + value[n - 1][k];
    }
    return value;
}();

inline uint64_t Choose(int n, int k) {
    return k < 0 || k > MaxWidth || n < 0
               ? 0
               : Binomials[static_cast<size_t>(n)][static_cast<size_t>(k)];
}

unsigned CoreCount(const TPairCountOptions& options) {
    return std::max(1u, options.Threads ? options.Threads : std::thread::hardware_concurrency());
}

// Counts of tickets containing each subset of one size, in one of these forms:
//   Private  small rank arrays: every worker its own, summed by Merge;
//   Tally    rank arrays: every worker a byte per rank, which adds 256 to the shared count
//            each time it wraps; Merge adds the bytes left (no contended atomics, a quarter
//            of the memory of private counters);
//   Shared   rank arrays too large for a byte per worker: atomic adds into one array;
//   Sparse   an open-addressing table keyed by the subset's number set, filled
//            concurrently without locks;
//   Whole    subsets as wide as the widest ticket, which only equal tickets contain: a bit
//            per rank for the ones that occur, the ranks of repeated tickets aside.
class TSubsetTable {
public:
    enum class TKind { Private, Tally, Shared, Sparse, Whole };

    // The form of a table of ranks entries for at most maxKeys subsets; Tally stands for
    // Tally or Shared, which the workers decide. A rank array also gives way when it would be
    // mostly empty (few tickets, wide range).
    static TKind KindOf(uint64_t ranks, uint64_t maxKeys, bool whole, uint64_t denseLimit) {
        if (whole && ranks <= WholeLimit && ranks <= 512 * maxKeys + (uint64_t{1} << 16))
            return TKind::Whole;
        if (ranks <= denseLimit && ranks <= SparseFactor * maxKeys + PrivateLimit)
            return ranks <= PrivateLimit ? TKind::Private : TKind::Tally;
        return TKind::Sparse;
    }
    // tallied: the byte counters per worker of every Tally table of the plan.
    void Init(uint64_t ranks, uint64_t maxKeys, bool whole, unsigned workers, uint64_t tallied,
              uint64_t denseLimit) {
        FWorkers = workers;
        FRanks = ranks;
        FKind = KindOf(ranks, maxKeys, whole, denseLimit);
        switch (FKind) {
        case TKind::Whole:
            FSeen.assign((ranks + 63) / 64, 0);
            FRepeats.resize(workers);
            return;
        case TKind::Private:
            FCounts.assign(ranks, 0);
            FPrivate.assign(workers, std::vector<uint32_t>(ranks, 0));
            return;
        case TKind::Tally:
        case TKind::Shared:
            FCounts.assign(ranks, 0);
            FKind = tallied * workers <= TallyBudget ? TKind::Tally : TKind::Shared;
            if (FKind == TKind::Tally)
                FTallies.assign(workers, std::vector<uint8_t>(ranks, 0));
            return;
        case TKind::Sparse: {
            const int bits = std::max(4, static_cast<int>(std::bit_width(maxKeys * 2)));
            FShift = 64 - bits;
            FCounts.assign(size_t{1} << bits, 0);
            FKeys.assign(size_t{1} << bits, 0);
            return;
        }
        }
    }
    TKind Kind() const { return FKind; }
    uint64_t Ranks() const { return FRanks; }
    uint64_t Bytes() const {
        uint64_t bytes = FCounts.size() * 4 + FKeys.size() * 8 + FSeen.size() * 8;
        for (const auto& own : FPrivate)
            bytes += own.size() * 4;
        for (const auto& own : FTallies)
            bytes += own.size();
        return bytes;
    }

    void Add(unsigned worker, uint64_t rank, TNumberMask set) {
        switch (FKind) {
        case TKind::Private:
            ++FPrivate[worker][rank];
            return;
        case TKind::Tally:
            if (++FTallies[worker][rank] == 0)
                std::atomic_ref<uint32_t>(FCounts[rank]).fetch_add(256, std::memory_order_relaxed);
            return;
        case TKind::Shared:
            std::atomic_ref<uint32_t>(FCounts[rank]).fetch_add(1, std::memory_order_relaxed);
            return;
        case TKind::Whole: {
            const uint64_t bit = uint64_t{1} << (rank & 63);
            if (std::atomic_ref<uint64_t>(FSeen[rank >> 6])
                    .fetch_or(bit, std::memory_order_relaxed) &
                bit)
                FRepeats[worker].push_back(rank);
            return;
        }
        case TKind::Sparse:
            AddSparse(set);
            return;
        }
    }

    // Folds what the workers counted on their own into the counts, the ranks split among
    // workers threads.
    void Merge(unsigned workers) {
        if (FKind == TKind::Whole) {
            for (std::vector<uint64_t>& repeats : FRepeats) {
                FRepeated.insert(FRepeated.end(), repeats.begin(), repeats.end());
                std::vector<uint64_t>().swap(repeats);
            }
            std::sort(FRepeated.begin(), FRepeated.end());
            return;
        }
        if (FKind != TKind::Private && FKind != TKind::Tally)
            return;
        const auto fold = [this](uint64_t begin, uint64_t end) {
            for (const auto& own : FPrivate)
                for (uint64_t r = begin; r < end; ++r)
                    FCounts[r] += own[r];
            for (const auto& own : FTallies)
                for (uint64_t r = begin; r < end; ++r)
                    FCounts[r] += own[r];
        };
        if (FKind == TKind::Private || workers <= 1) {
            fold(0, FRanks);
        } else {
            std::vector<std::jthread> threads;
            const uint64_t share = (FRanks + workers - 1) / workers;
            for (uint64_t begin = 0; begin < FRanks; begin += share)
                threads.emplace_back(fold, begin, std::min(FRanks, begin + share));
        }
        std::vector<std::vector<uint32_t>>().swap(FPrivate);
        std::vector<std::vector<uint8_t>>().swap(FTallies);
    }

    uint32_t Get(uint64_t rank, TNumberMask set) const {
        switch (FKind) {
        case TKind::Whole: {
            if ((FSeen[rank >> 6] >> (rank & 63) & 1) == 0)
                return 0;
            if (FRepeated.empty())
                return 1;
            const auto [from, to] = std::equal_range(FRepeated.begin(), FRepeated.end(), rank);
            return 1 + static_cast<uint32_t>(to - from);
        }
        case TKind::Sparse: {
            const size_t mask = FKeys.size() - 1;
            for (size_t slot = Home(set);; slot = (slot + 1) & mask) {
                if (FKeys[slot] == set)
                    return FCounts[slot];
                if (FKeys[slot] == 0)
                    return 0;
            }
        }
        default:
            return FCounts[rank];
        }
    }

private:
    size_t Home(TNumberMask set) const {
        return static_cast<size_t>((set * 0x9E3779B97F4A7C15ull) >> FShift);
    }
    void AddSparse(TNumberMask set) {
        const size_t mask = FKeys.size() - 1;
        for (size_t slot = Home(set);; slot = (slot + 1) & mask) {
            std::atomic_ref<uint64_t> key(FKeys[slot]);
            uint64_t found = key.load(std::memory_order_relaxed);
            if (found == 0 && key.compare_exchange_strong(found, set, std::memory_order_relaxed))
                found = set;
            if (found == set) {
                std::atomic_ref<uint32_t>(FCounts[slot]).fetch_add(1, std::memory_order_relaxed);
                return;
            }
        }
    }

    TKind FKind = TKind::Private;
    unsigned FWorkers = 1;
    uint64_t FRanks = 0;
    int FShift = 60;
    std::vector<uint32_t> FCounts;
    std::vector<uint64_t> FKeys;
    std::vector<std::vector<uint32_t>> FPrivate;
    std::vector<std::vector<uint8_t>> FTallies;
    std::vector<uint64_t> FSeen;
    std::vector<std::vector<uint64_t>> FRepeats;
    std::vector<uint64_t> FRepeated;
};

// A ticket's numbers as the ranks see them: counted down from the highest number of the
// list (top), in ascending order of that. Tickets in store order after a bet (ascending
// numbers, the last one changing fastest) then have neighbouring ranks for most of their
// subsets, and the counters they raise lie close together in memory.
struct TTicketBits {
    TTicketBits(TNumberMask set, int top) : Top(top) {
        for (; set != 0 && Width < MaxWidth;
             set &= ~(TNumberMask{1} << (63 - std::countl_zero(set))))
            Bits[Width++] = top - (63 - std::countl_zero(set));
    }
    // The number a ranked number stands for.
    TNumberMask Bit(int ranked) const { return TNumberMask{1} << (Top - ranked); }
    std::array<int, MaxWidth> Bits{};
    int Width = 0;
    int Top = 0;
};

// Visits every subset of lowest … highest numbers (and at least one) with its size, its rank
// (sum of C(ranked number, position) over its numbers, positions from 1) and its number set.
template <class Visit>
void WalkSubsets(const TTicketBits& t, int start, int size, uint64_t rank, TNumberMask set,
                 int lowest, int highest, Visit& visit) {
    if (size >= lowest && size > 0)
        visit(size, rank, set);
    for (int j = start; j < t.Width && size < highest && size + t.Width - j >= lowest; ++j) {
        const int number = t.Bits[static_cast<size_t>(j)];
        WalkSubsets(t, j + 1, size + 1, rank + Choose(number, size + 1), set | t.Bit(number),
                    lowest, highest, visit);
    }
}

// Visits every subset of at least lowest (and at least one) numbers of the ticket, as
// WalkSubsets does. The widest ones, which the usual counts ask for (the ticket itself and
// the ticket without one or two of its numbers), take their ranks from sums over the
// numbers: without numbers k1 < k2, the numbers before k1 keep their positions and those
// after move down by one or two.
template <class Visit> void ForEachSubset(TNumberMask set, int top, int lowest, Visit& visit) {
    const TTicketBits t(set, top);
    const int s = t.Width;
    lowest = std::max(lowest, 1);
    // before[shift][k]: sum of C(number i, i + 1 - shift) over the numbers i < k.
    std::array<std::array<uint64_t, MaxWidth + 1>, 3> before{};
    for (int shift = 0; shift < 3 && s - shift >= lowest; ++shift)
        for (int i = 0; i < s; ++i)
            before[static_cast<size_t>(shift)][static_cast<size_t>(i) + 1] =
                before[static_cast<size_t>(shift)][static_cast<size_t>(i)] +
                Choose(t.Bits[static_cast<size_t>(i)], i + 1 - shift);
    const auto sum = [&](int shift, int from, int to) { // numbers from … to - 1
        return before[static_cast<size_t>(shift)][static_cast<size_t>(to)] -
               before[static_cast<size_t>(shift)][static_cast<size_t>(from)];
    };
    const auto bit = [&](int k) { return t.Bit(t.Bits[static_cast<size_t>(k)]); };
    if (s >= lowest)
        visit(s, sum(0, 0, s), set);
    if (s - 1 >= lowest)
        for (int k = 0; k < s; ++k)
            visit(s - 1, sum(0, 0, k) + sum(1, k + 1, s), set & ~bit(k));
    if (s - 2 >= lowest)
        for (int k1 = 0; k1 < s; ++k1)
            for (int k2 = k1 + 1; k2 < s; ++k2)
                visit(s - 2, sum(0, 0, k1) + sum(1, k1 + 1, k2) + sum(2, k2 + 1, s),
                      set & ~bit(k1) & ~bit(k2));
    if (s - 3 >= lowest)
        WalkSubsets(t, 0, 0, 0, 0, lowest, s - 3, visit);
}

// Runs work(worker, begin, end) over chunks of [0, n) on the workers while the calling
// thread reports progress (done counted from doneBase out of total). False when stopped.
template <class Work>
bool RunChunks(size_t n, unsigned workers, int64_t doneBase, int64_t total,
               const TPairCountOptions& options, const Work& work) {
    // Each fetch_add hands out a separate range, so no ticket is processed twice; the last range
    // is cut to n.
    std::atomic<size_t> next{0};
    std::atomic<int64_t> done{0};
    std::atomic<bool> stop{false};
    auto loop = [&](unsigned worker) {
        for (size_t begin;
             !stop.load(std::memory_order_relaxed) && (begin = next.fetch_add(ChunkSize)) < n;) {
            const size_t end = std::min(n, begin + ChunkSize);
            work(worker, begin, end);
            done.fetch_add(static_cast<int64_t>(end - begin), std::memory_order_relaxed);
        }
    };
    // Without progress a single worker runs on the calling thread. With progress even one worker
    // gets its own thread, leaving the caller free to report and to ask for a stop.
    if (workers <= 1 && !options.Progress) {
        loop(0);
        return true;
    }
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back(loop, w);
    if (options.Progress) {
        while (done.load() < static_cast<int64_t>(n) && !stop) {
            if (!options.Progress(doneBase + done.load(), total))
                stop = true;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    }
    for (std::thread& t : threads)
        t.join();
    // The end of every pass is always reported, so a stop asked for in time is never missed.
    return !stop &&
           (!options.Progress || options.Progress(doneBase + static_cast<int64_t>(n), total));
}

} // namespace

struct TPairMatchTables::TPlan {
    int Lowest = 0;  // smallest common count asked for, at least 0
    int Highest = 0; // largest common count asked for
    int Widest = 0;  // largest counted width of a ticket
    int Universe = 0;
    uint64_t Tickets = 0;
    unsigned Workers = 1;
    // When set, the tables have not been sized and must not be used.
    bool Direct = false;
    std::array<TSubsetTable, MaxWidth + 1> Tables;
};

void TTicketShape::Add(const TTicketShape& other) {
    for (size_t w = 0; w < Widths.size(); ++w)
        Widths[w] += other.Widths[w];
    Numbers |= other.Numbers;
}

uint64_t TTicketShape::Tickets() const {
    uint64_t tickets = 0;
    for (uint64_t count : Widths)
        tickets += count;
    return tickets;
}

// Sizes the table of every subset size from lowest up to the widest ticket, and the number of
// workers the byte-wide counters leave room for.
TPairMatchTables::TPairMatchTables(const TTicketShape& shape, int lowest, int highest,
                                   const TPairCountOptions& options)
    : FPlan(std::make_unique<TPlan>()) {
    TPlan& plan = *FPlan;
    plan.Lowest = std::max(0, lowest);
    plan.Highest = std::max(highest, plan.Lowest - 1);
    plan.Universe = std::bit_width(shape.Numbers);
    plan.Tickets = shape.Tickets();
    for (int w = 0; w <= 64; ++w)
        if (shape.Widths[static_cast<size_t>(w)] > 0)
            plan.Widest = w;
    plan.Direct = plan.Widest > MaxWidth;
    if (plan.Direct)
        return;
    std::array<uint64_t, MaxWidth + 1> keys{};
    uint64_t tallied = 0; // byte counters of one worker
    for (int m = std::max(1, plan.Lowest); m <= plan.Widest; ++m) {
        const uint64_t ranks = Choose(plan.Universe, m);
        for (int w = m; w <= plan.Widest; ++w)
            keys[static_cast<size_t>(m)] += shape.Widths[static_cast<size_t>(w)] * Choose(w, m);
        keys[static_cast<size_t>(m)] = std::min(keys[static_cast<size_t>(m)], ranks);
        if (TSubsetTable::KindOf(ranks, keys[static_cast<size_t>(m)], m == plan.Widest,
                                 options.DenseLimit) == TSubsetTable::TKind::Tally)
            tallied += ranks;
    }
    // As many workers as their byte counters leave room for, or the cores when the counters
    // are too many for even one: those tables count with atomic adds instead.
    plan.Workers = CoreCount(options);
    if (tallied > 0 && tallied <= TallyBudget)
        plan.Workers = std::min<unsigned>(
            plan.Workers, static_cast<unsigned>(std::max<uint64_t>(1, TallyBudget / tallied)));
    for (int m = std::max(1, plan.Lowest); m <= plan.Widest; ++m)
        plan.Tables[static_cast<size_t>(m)].Init(Choose(plan.Universe, m),
                                                 keys[static_cast<size_t>(m)], m == plan.Widest,
                                                 plan.Workers, tallied, options.DenseLimit);
}

TPairMatchTables::~TPairMatchTables() = default;

bool TPairMatchTables::Direct() const {
    return FPlan->Direct;
}

unsigned TPairMatchTables::Workers() const {
    return FPlan->Workers;
}

int TPairMatchTables::Lowest() const {
    return FPlan->Lowest;
}

int TPairMatchTables::Highest() const {
    return FPlan->Highest;
}

void TPairMatchTables::Add(unsigned worker, TNumberMask ticket) {
    TPlan& plan = *FPlan;
    auto add = [&](int size, uint64_t rank, TNumberMask set) {
        plan.Tables[static_cast<size_t>(size)].Add(worker, rank, set);
    };
    ForEachSubset(ticket, plan.Universe - 1, plan.Lowest, add);
}

void TPairMatchTables::Merge() {
    for (TSubsetTable& table : FPlan->Tables)
        table.Merge(FPlan->Workers);
}

void TPairMatchTables::Count(TNumberMask ticket, uint32_t* counts) const {
    const TPlan& plan = *FPlan;
    std::array<int64_t, MaxWidth + 1> sums{};
    const int s = std::popcount(ticket); // at most MaxWidth: the plan is not direct
    sums[0] = static_cast<int64_t>(plan.Tickets);
    auto sum = [&](int size, uint64_t rank, TNumberMask set) {
        sums[static_cast<size_t>(size)] += plan.Tables[static_cast<size_t>(size)].Get(rank, set);
    };
    ForEachSubset(ticket, plan.Universe - 1, plan.Lowest, sum);
    for (int c = plan.Lowest; c <= plan.Highest; ++c) {
        int64_t exact = 0;
        if (c <= s) {
            exact = c == s ? -1 : 0; // the ticket itself
            for (int m = c; m <= s; ++m) {
                const auto term = static_cast<int64_t>(Choose(m, c)) * sums[static_cast<size_t>(m)];
                exact += (m - c) % 2 == 0 ? term : -term;
            }
        }
        counts[c - plan.Lowest] = static_cast<uint32_t>(exact);
    }
}

uint64_t TPairMatchTables::Bytes() const {
    uint64_t bytes = 0;
    for (const TSubsetTable& table : FPlan->Tables)
        bytes += table.Bytes();
    return bytes;
}

// A highest below lowest is raised to lowest - 1, giving zero columns instead of a negative size.
// FCounts is sized from FLowest and FHighest, so both must be declared before it.
TPairCounts::TPairCounts(size_t tickets, int lowest, int highest)
    : FTickets(tickets), FLowest(lowest), FHighest(std::max(highest, lowest - 1)),
      FCounts(tickets * static_cast<size_t>(FHighest - FLowest + 1), 0) {}

TPairCounts CountPairMatchesDirect(const std::vector<TNumberMask>& tickets, int lowest,
                                   int highest) {
    TPairCounts counts(tickets.size(), std::max(0, lowest), highest);
    for (size_t i = 0; i < tickets.size(); ++i)
        for (size_t j = i + 1; j < tickets.size(); ++j) {
            const int c = std::popcount(tickets[i] & tickets[j]);
            if (c >= counts.Lowest() && c <= counts.Highest()) {
                ++counts.Ref(i, c);
                ++counts.Ref(j, c);
            }
        }
    return counts;
}

bool CountPairMatches(const std::vector<TNumberMask>& tickets, int lowest, int highest,
                      TPairCounts& counts, const TPairCountOptions& options) {
    TTicketShape shape;
    for (TNumberMask t : tickets)
        shape.Add(t);
    TPairMatchTables tables(shape, lowest, highest, options);
    if (tables.Direct()) {
        counts = CountPairMatchesDirect(tickets, lowest, highest);
        return true;
    }
    const size_t n = tickets.size();
    const auto total = static_cast<int64_t>(2 * n);
    const unsigned workers = std::max<unsigned>(
        1, std::min<unsigned>(tables.Workers(),
                              static_cast<unsigned>((n + ChunkSize - 1) / ChunkSize)));
    if (!RunChunks(n, workers, 0, total, options, [&](unsigned worker, size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                tables.Add(worker, tickets[i]);
        }))
        return false;
    tables.Merge();
    counts = TPairCounts(n, tables.Lowest(), tables.Highest());
    const int width = tables.Highest() - tables.Lowest() + 1;
    return RunChunks(n, workers, static_cast<int64_t>(n), total, options,
                     [&](unsigned, size_t begin, size_t end) {
                         for (size_t i = begin; i < end && width > 0; ++i)
                             tables.Count(tickets[i], &counts.Ref(i, tables.Lowest()));
                     });
}

uint64_t PairMatchTableBytes(const std::vector<TNumberMask>& tickets, int lowest,
                             const TPairCountOptions& options) {
    TTicketShape shape;
    for (TNumberMask t : tickets)
        shape.Add(t);
    return TPairMatchTables(shape, lowest, lowest, options).Bytes();
}

} // namespace jdx
