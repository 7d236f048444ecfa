/*
 * Counts, for each ticket given as a bit set, how many other tickets share exactly c numbers with
 * it. Instead of comparing pairs, a first pass counts the tickets that contain each number subset.
 * A second pass adds up those counts over a ticket's own subsets and turns the sums into exact
 * match counts by inclusion and exclusion. Plan sizes the subset tables beforehand, and RunChunks
 * spreads both passes over threads. Tickets too wide for subset enumeration go through the direct
 * pair comparison.
 */
#include "core/stats/PairMatchCounter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <thread>

namespace jdx {
namespace {

// The widest ticket whose subsets are enumerated (2^12 of them); wider ones are compared
// pair by pair.
constexpr int MaxWidth = 12;
// Tables this small are hot for every ticket: each worker counts into its own copy.
constexpr uint64_t PrivateLimit = 4096;
// Tickets a worker claims at a time; a stop request takes effect between chunks.
constexpr size_t ChunkSize = 2048;
constexpr uint64_t SparseFactor = 16;

// Pascal's triangle for n up to 64 and k up to MaxWidth. Entries with k above n stay 0, which the
// ranks rely on.
struct TBinomials {
    std::array<std::array<uint64_t, MaxWidth + 1>, 65> Value{};
    TBinomials() {
        for (size_t n = 0; n < Value.size(); ++n) {
            Value[n][0] = 1;
            for (size_t k = 1; k <= MaxWidth && n > 0; ++k)
                Value[n][k] = Value[n - 1][k - 1] + Value[n - 1][k];
        }
    }
};

// A function-local static is initialised once even when several workers arrive together.
const TBinomials& Binomials() {
    static const TBinomials binomials;
    return binomials;
}

// Out-of-range k and negative n give 0; n itself must not exceed 64, the last row of the table.
uint64_t Choose(int n, int k) {
    return k < 0 || k > MaxWidth || n < 0 ? 0 : Binomials().Value[static_cast<size_t>(n)][k];
}

// Counts of tickets containing each subset of one size: by rank of the subset, or by its
// number set in an open-addressing table filled concurrently without locks.
class TSubsetTable {
public:
    // A rank array also gives way when it would be mostly empty (few tickets, wide range).
    void Init(uint64_t ranks, uint64_t maxKeys, uint64_t denseLimit) {
        // With 1500 possible keys a rank array may have up to 16 * 1500 + 4096 = 28096 entries;
        // beyond that, or beyond denseLimit, the hash table is used.
        FDense = ranks <= denseLimit && ranks <= SparseFactor * maxKeys + PrivateLimit;
        if (FDense) {
            FCounts.assign(ranks, 0);
            return;
        }
        // The slot count is a power of two above twice maxKeys, so the table stays less than half
        // full and a probe always meets an empty slot. 1500 keys give 4096 slots.
        const int bits = std::max(4, static_cast<int>(std::bit_width(maxKeys * 2)));
        FShift = 64 - bits;
        FCounts.assign(size_t{1} << bits, 0);
        FKeys.assign(size_t{1} << bits, 0);
    }
    bool Dense() const { return FDense; }
    uint64_t Entries() const { return FCounts.size(); }
    uint64_t Bytes() const { return FCounts.size() * 4 + FKeys.size() * 8; }
    std::vector<uint32_t>& DenseCounts() { return FCounts; }

    // Safe for concurrent calls through atomic operations. Relaxed order is enough because only
    // the totals matter and the threads are joined before Get reads them. The set must not be 0,
    // which marks an empty slot.
    void Add(uint64_t rank, TNumberMask set) {
        if (FDense) {
            std::atomic_ref<uint32_t>(FCounts[rank]).fetch_add(1, std::memory_order_relaxed);
            return;
        }
        const size_t mask = FKeys.size() - 1;
        for (size_t slot = Home(set);; slot = (slot + 1) & mask) {
            std::atomic_ref<uint64_t> key(FKeys[slot]);
            uint64_t found = key.load(std::memory_order_relaxed);
            // If another worker claims the slot first, the failed exchange loads its key into
            // found. The next test then either counts the same set here or moves on to the
            // following slot.
            if (found == 0 && key.compare_exchange_strong(found, set, std::memory_order_relaxed))
                found = set;
            if (found == set) {
                std::atomic_ref<uint32_t>(FCounts[slot]).fetch_add(1, std::memory_order_relaxed);
                return;
            }
        }
    }

    // Reads without atomics, so it may run only after the counting pass has ended.
    uint32_t Get(uint64_t rank, TNumberMask set) const {
        if (FDense)
            return FCounts[rank];
        const size_t mask = FKeys.size() - 1;
        for (size_t slot = Home(set);; slot = (slot + 1) & mask) {
            if (FKeys[slot] == set)
                return FCounts[slot];
            if (FKeys[slot] == 0)
                return 0;
        }
    }

private:
    // The shift keeps the top bits of the product, exactly as many as index the table.
    size_t Home(TNumberMask set) const {
        return static_cast<size_t>((set * 0x9E3779B97F4A7C15ull) >> FShift);
    }

    bool FDense = true;
    int FShift = 60;
    std::vector<uint32_t> FCounts;
    std::vector<uint64_t> FKeys;
};

// A ticket's numbers in ascending order.
struct TTicketBits {
    explicit TTicketBits(TNumberMask set) {
        // Clearing the lowest set bit each round yields ascending numbers: binary 10110 gives 1,
        // 2, 4. Plan sends sets wider than MaxWidth elsewhere, so the width limit cuts nothing off
        // in the two passes.
        for (; set != 0 && Width < MaxWidth; set &= set - 1)
            Bits[Width++] = std::countr_zero(set);
    }
    std::array<int, MaxWidth> Bits{};
    int Width = 0;
};

// Visits every subset of at least lowest (and at least one) numbers with its size, its rank
// (sum of C(number, position) over its numbers, positions from 1) and its number set.
template <class Visit>
void WalkSubsets(const TTicketBits& t, int start, int size, uint64_t rank, TNumberMask set,
                 int lowest, Visit& visit) {
    // The rank of {1, 2, 4} is C(1,1) + C(2,2) + C(4,3) = 6. Different sets of one size get
    // different ranks, all below C(Universe, size).
    if (size >= lowest && size > 0)
        visit(size, rank, set);
    // Stops when too few numbers remain to reach lowest: with 6 numbers and lowest 4, the
    // outermost loop ends after j = 2.
    for (int j = start; j < t.Width && size + t.Width - j >= lowest; ++j) {
        const int number = t.Bits[static_cast<size_t>(j)];
        WalkSubsets(t, j + 1, size + 1, rank + Choose(number, size + 1),
                    set | (TNumberMask{1} << number), lowest, visit);
    }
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

struct TPlan {
    int Lowest = 0;  // smallest common count asked for, at least 0
    int Highest = 0; // largest counted width of a ticket
    int Universe = 0;
    // When set, the tables have not been sized and must not be used.
    bool Direct = false;
    std::array<TSubsetTable, MaxWidth + 1> Tables;
};

// Sizes the table of every subset size from lowest up to the widest ticket.
void Plan(const std::vector<TNumberMask>& tickets, int lowest, const TPairCountOptions& options,
          TPlan& plan) {
    std::array<uint64_t, 65> widths{};
    TNumberMask all = 0;
    for (TNumberMask t : tickets) {
        ++widths[static_cast<size_t>(std::popcount(t))];
        all |= t;
    }
    plan.Lowest = std::max(0, lowest);
    // One more than the highest number in use, so a highest number of 33 gives 34.
    plan.Universe = std::bit_width(all);
    for (int w = 0; w <= 64; ++w)
        if (widths[static_cast<size_t>(w)] > 0)
            plan.Highest = w;
    plan.Direct = plan.Highest > MaxWidth;
    if (plan.Direct)
        return;
    // Larger sizes than the caller's highest count are needed too, because the inclusion and
    // exclusion sum runs up to the full ticket width.
    for (int m = std::max(1, plan.Lowest); m <= plan.Highest; ++m) {
        uint64_t keys = 0;
        // A ticket of w numbers holds C(w, m) subsets of size m; the sum bounds the distinct keys,
        // since shared subsets are counted repeatedly. 100 tickets of 6 numbers give 1500 for m =
        // 4.
        for (int w = m; w <= plan.Highest; ++w)
            keys += widths[static_cast<size_t>(w)] * Choose(w, m);
        const uint64_t ranks = Choose(plan.Universe, m);
        plan.Tables[static_cast<size_t>(m)].Init(ranks, std::min(keys, ranks), options.DenseLimit);
    }
}

unsigned WorkerCount(const TPairCountOptions& options, size_t n) {
    // hardware_concurrency may answer 0, so at least one worker is assumed. More workers than
    // chunks would idle: 5000 tickets make 3 chunks and at most 3 workers.
    const unsigned cores = options.Threads ? options.Threads : std::thread::hardware_concurrency();
    const size_t chunks = (n + ChunkSize - 1) / ChunkSize;
    return static_cast<unsigned>(
        std::max<size_t>(1, std::min<size_t>(std::max(1u, cores), chunks)));
}

} // namespace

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
    TPlan plan;
    Plan(tickets, lowest, options, plan);
    if (plan.Direct) {
        counts = CountPairMatchesDirect(tickets, lowest, highest);
        return true;
    }
    const size_t n = tickets.size();
    // Both passes report into one progress range, the second starting at n.
    const auto total = static_cast<int64_t>(2 * n);
    const unsigned workers = WorkerCount(options, n);

    // Small dense tables are counted per worker and summed afterwards.
    std::vector<std::array<std::vector<uint32_t>, MaxWidth + 1>> own(workers);
    for (int m = 1; m <= plan.Highest; ++m) {
        TSubsetTable& table = plan.Tables[static_cast<size_t>(m)];
        // Tables below the lowest size were never sized and have no entries, so they get no
        // private copy.
        if (table.Dense() && table.Entries() > 0 && table.Entries() <= PrivateLimit)
            for (auto& tables : own)
                tables[static_cast<size_t>(m)].assign(table.Entries(), 0);
    }
    const bool counted =
        RunChunks(n, workers, 0, total, options, [&](unsigned worker, size_t begin, size_t end) {
            auto& mine = own[worker];
            auto add = [&](int size, uint64_t rank, TNumberMask set) {
                // A worker's own table needs no atomics; an empty one means this size is counted
                // in the shared table.
                std::vector<uint32_t>& local = mine[static_cast<size_t>(size)];
                if (!local.empty())
                    ++local[rank];
                else
                    plan.Tables[static_cast<size_t>(size)].Add(rank, set);
            };
            for (size_t i = begin; i < end; ++i)
                WalkSubsets(TTicketBits(tickets[i]), 0, 0, 0, 0, plan.Lowest, add);
        });
    if (!counted)
        return false;
    // The private counts have to be added before the second pass, which reads the shared tables
    // alone.
    for (auto& tables : own)
        for (int m = 1; m <= plan.Highest; ++m) {
            const std::vector<uint32_t>& local = tables[static_cast<size_t>(m)];
            std::vector<uint32_t>& shared = plan.Tables[static_cast<size_t>(m)].DenseCounts();
            for (size_t r = 0; r < local.size(); ++r)
                shared[r] += local[r];
        }

    // A stop in the first pass leaves the caller's counts untouched; a stop in the second leaves
    // them partly filled.
    counts = TPairCounts(n, std::max(0, lowest), highest);
    return RunChunks(n, workers, static_cast<int64_t>(n), total, options,
                     [&](unsigned, size_t begin, size_t end) {
                         std::array<int64_t, MaxWidth + 1> sums{};
                         auto sum = [&](int size, uint64_t rank, TNumberMask set) {
                             sums[static_cast<size_t>(size)] +=
                                 plan.Tables[static_cast<size_t>(size)].Get(rank, set);
                         };
                         for (size_t i = begin; i < end; ++i) {
                             const TTicketBits bits(tickets[i]);
                             const int s = bits.Width;
                             sums.fill(0);
                             // The empty subset is contained in every ticket and has no table, so
                             // its count is set by hand.
                             sums[0] = static_cast<int64_t>(n);
                             WalkSubsets(bits, 0, 0, 0, 0, plan.Lowest, sum);
                             for (int c = counts.Lowest(); c <= std::min(s, counts.Highest());
                                  ++c) {
                                 // A ticket contains its own subsets, so it appears once among the
                                 // matches of full width s and is taken out there.
                                 int64_t exact = c == s ? -1 : 0; // the ticket itself
                                 for (int m = c; m <= s; ++m) {
                                     // A ticket sharing j numbers adds C(j, m) to sums[m]; the
                                     // alternating terms cancel it unless j equals c. For {1, 2,
                                     // 3} beside {1, 2, 4} the sums for sizes 2 and 3 are 4 and 1,
                                     // so exactly two shared numbers occur 4 - 3 * 1 = 1 time.
                                     const auto term = static_cast<int64_t>(Choose(m, c)) *
                                                       sums[static_cast<size_t>(m)];
                                     exact += (m - c) % 2 == 0 ? term : -term;
                                 }
                                 // Each worker writes only the rows of its own tickets, so no
                                 // locking is needed.
                                 counts.Ref(i, c) = static_cast<uint32_t>(exact);
                             }
                         }
                     });
}

// Runs the real planning step, so the tables are allocated for the duration of the call. The
// workers' private copies are not included, and the direct comparison gives 0.
uint64_t PairMatchTableBytes(const std::vector<TNumberMask>& tickets, int lowest,
                             const TPairCountOptions& options) {
    TPlan plan;
    Plan(tickets, lowest, options, plan);
    uint64_t bytes = 0;
    for (const TSubsetTable& table : plan.Tables)
        bytes += table.Bytes();
    return bytes;
}

} // namespace jdx
