#pragma once
// For every ticket of a list: how many of the other tickets share exactly c numbers with it.
//
// Comparing every pair costs n(n-1)/2 steps. Instead, every m-subset X of every ticket is
// counted once (cnt(X) = tickets containing X). For a ticket t of s numbers,
//     S_m(t) = sum over the m-subsets X of t of cnt(X) = sum over all u of C(|t ∩ u|, m),
// and the number N_j of tickets u with |t ∩ u| = j follows by binomial inversion:
//     N_j = sum for m = j .. s of (-1)^(m-j) C(m, j) S_m.
// The ticket itself is one of the u with |t ∩ u| = s and is taken off at the end.
// Subset counts live in arrays indexed by combinatorial rank where such an array is small
// enough, else in a hash table keyed by the subset's number set. The subsets as wide as the
// widest ticket are whole tickets: a bit per rank says which occur, and the few repeated
// ones are kept aside.
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace jdx {

// A ticket as its set of numbers: bit k stands for number k (0 … 63).
using TNumberMask = uint64_t;

// Per ticket, a counter for every common count from Lowest to Highest.
class TPairCounts {
public:
    TPairCounts() = default;
    TPairCounts(size_t tickets, int lowest, int highest);

    size_t Size() const { return FTickets; }
    int Lowest() const { return FLowest; }
    int Highest() const { return FHighest; }
    // Other tickets sharing exactly c numbers with ticket i; 0 for a c not counted.
    uint32_t At(size_t i, int c) const {
        return c < FLowest || c > FHighest ? 0 : FCounts[Index(i, c)];
    }
    uint32_t& Ref(size_t i, int c) { return FCounts[Index(i, c)]; }
    bool operator==(const TPairCounts&) const = default;

private:
    size_t Index(size_t i, int c) const {
        return i * static_cast<size_t>(FHighest - FLowest + 1) + static_cast<size_t>(c - FLowest);
    }

    size_t FTickets = 0;
    int FLowest = 0;
    int FHighest = -1;
    std::vector<uint32_t> FCounts;
};

struct TPairCountOptions {
    unsigned Threads = 0; // 0: one per core
    // The largest rank array of one subset size, in entries; a larger one becomes a hash table.
    uint64_t DenseLimit = uint64_t{1} << 26;
    // Called on the calling thread from time to time with the work done out of total;
    // answering false stops the count.
    std::function<bool(int64_t done, int64_t total)> Progress;
};

// How many tickets of a list have each width, and every number any of them holds: what the
// subset tables are sized by.
struct TTicketShape {
    std::array<uint64_t, 65> Widths{};
    TNumberMask Numbers = 0;

    void Add(TNumberMask ticket) {
        ++Widths[static_cast<size_t>(std::popcount(ticket))];
        Numbers |= ticket;
    }
    void Add(const TTicketShape& other);
    uint64_t Tickets() const;
};

// The subset counts of a list of tickets of a known shape: filled by several workers at
// once, merged, then asked for the pair counts of any ticket of the list, from any thread.
// The list itself is not kept.
class TPairMatchTables {
public:
    TPairMatchTables(const TTicketShape& shape, int lowest, int highest,
                     const TPairCountOptions& options = {});
    ~TPairMatchTables();
    TPairMatchTables(const TPairMatchTables&) = delete;
    TPairMatchTables& operator=(const TPairMatchTables&) = delete;

    // The tickets are too wide to enumerate their subsets: CountPairMatchesDirect counts them.
    bool Direct() const;
    // Workers that may add at the same time, each with its own index below this.
    unsigned Workers() const;
    int Lowest() const;
    int Highest() const;
    // Counts the subsets of one ticket of the list.
    void Add(unsigned worker, TNumberMask ticket);
    // After the last Add.
    void Merge();
    // counts[c - Lowest()] for every c of Lowest() … Highest(): the other tickets of the
    // list sharing exactly c numbers with this one of the list.
    void Count(TNumberMask ticket, uint32_t* counts) const;
    uint64_t Bytes() const;

private:
    struct TPlan;
    std::unique_ptr<TPlan> FPlan;
};

// Counts, for every ticket, the other tickets sharing exactly c numbers with it, for c from
// lowest to highest. False when Progress stopped it (counts then undefined).
bool CountPairMatches(const std::vector<TNumberMask>& tickets, int lowest, int highest,
                      TPairCounts& counts, const TPairCountOptions& options = {});

// The same by comparing every ticket with every later one and raising the counter of both;
// the reference the fast count is checked against, and the way for tickets too wide to
// enumerate their subsets.
TPairCounts CountPairMatchesDirect(const std::vector<TNumberMask>& tickets, int lowest,
                                   int highest);

// Bytes the subset tables of a count would take (for the benchmark's memory report).
uint64_t PairMatchTableBytes(const std::vector<TNumberMask>& tickets, int lowest,
                             const TPairCountOptions& options = {});

} // namespace jdx
