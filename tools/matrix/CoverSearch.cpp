/*
 * Searches for a small set of C-number tickets such that every A-subset of N numbers shares at
 * least B numbers with some ticket. Sets are bit masks, and each A-subset has a dense rank that
 * indexes the coverage counts and the list of uncovered subsets. Run builds a greedy cover, drops
 * redundant tickets, then keeps removing one ticket and repairing the gap by swapping single
 * numbers. Tickets and counts must change together, otherwise the uncovered list no longer tells
 * when a table is complete. The state is used up by the search, so an object serves one Run.
 */
#include "CoverSearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace jdx::matrix {

namespace {

// Each a-subset costs 10 bytes in the three arrays (2 for the count, 4 for the list entry, 4 for
// its position), about 400 MB at this limit. The limit also keeps ranks and positions within 32
// bits.
constexpr std::uint64_t kMaxUniverse = 40'000'000; // a-subsets kept in memory

// Calls f with every k-subset of mask.
template <class F> void ForEachSubset(TMask mask, int k, F&& f) {
    int positions[64];
    int m = 0;
    for (TMask t = mask; t; t &= t - 1) {
        positions[m++] = std::countr_zero(t);
    }
    // An impossible size gives no calls, whereas k = 0 passes and calls f once with the empty set.
    // ForEachMeeting depends on both.
    if (k < 0 || k > m) {
        return;
    }
    int idx[64];
    for (int i = 0; i < k; ++i) {
        idx[i] = i;
    }
    while (true) {
        TMask subset = 0;
        for (int i = 0; i < k; ++i) {
            subset |= TMask{1} << positions[idx[i]];
        }
        f(subset);
        int i = k - 1;
        // Finds the rightmost index that can still move; index i ends at m - k + i. With m = 4 and
        // k = 2 the order is 01, 02, 03, 12, 13, 23, and then no index can move.
        while (i >= 0 && idx[i] == m - k + i) {
            --i;
        }
        if (i < 0) {
            return;
        }
        ++idx[i];
        for (int j = i + 1; j < k; ++j) {
            idx[j] = idx[j - 1] + 1;
        }
    }
}

} // namespace

TCoverSearch::TCoverSearch(const TMatrixSpec& spec, const TSearchOptions& options)
    : FSpec(spec), FOptions(options), FRandom(options.Seed) {
    if (!spec.Valid()) {
        throw std::invalid_argument("invalid guarantee");
    }
    const std::uint64_t universe = Binomial(spec.N, spec.A);
    if (universe > kMaxUniverse) {
        throw std::invalid_argument("too many a-subsets to keep in memory");
    }
    // Rank and Unrank handle both a-subsets and whole tickets, so the table must reach the larger
    // of the two sizes.
    const int widest = std::max(spec.A, spec.C) + 1;
    FBinom.assign(spec.N + 1, std::vector<std::uint64_t>(widest + 1, 0));
    for (int p = 0; p <= spec.N; ++p) {
        for (int i = 0; i <= widest; ++i) {
            FBinom[p][i] = Binomial(p, i);
        }
    }
    FCount.assign(universe, 0);
    FUncovered.resize(universe);
    FUncoveredAt.resize(universe);
    // Nothing is covered yet, so every rank is listed, and at first its position equals the rank.
    for (std::uint32_t r = 0; r < universe; ++r) {
        FUncovered[r] = r;
        FUncoveredAt[r] = static_cast<std::int32_t>(r);
    }
}

double TCoverSearch::Elapsed() const {
    return std::chrono::duration<double>(TClock::now() - FStart).count();
}

// Adds C(p, i) for the i-th lowest set bit p, which numbers the subsets of one size from 0 without
// gaps. For bits {0, 2, 3} this is C(0,1) + C(2,2) + C(3,3) = 0 + 1 + 1 = 2. Ranks of different
// sizes overlap, so the caller must know which size it ranks.
std::uint32_t TCoverSearch::Rank(TMask subset) const {
    std::uint64_t rank = 0;
    for (int i = 1; subset; ++i, subset &= subset - 1) {
        rank += FBinom[std::countr_zero(subset)][i];
    }
    return static_cast<std::uint32_t>(rank);
}

// Inverse of Rank, taking the highest bit first: the largest p with C(p, i) <= rank is the i-th
// bit. Rank 2 with size 3 takes bit 3 (1 left), bit 2 (0 left), then bit 0.
TMask TCoverSearch::Unrank(std::uint64_t rank, int size) const {
    TMask subset = 0;
    int p = FSpec.N - 1;
    for (int i = size; i >= 1; --i) {
        // Stops at p = i - 1 at the latest, because C(i-1, i) is 0 and no rank is below that.
        while (FBinom[p][i] > rank) {
            --p;
        }
        rank -= FBinom[p][i];
        subset |= TMask{1} << p;
        --p;
    }
    return subset;
}

// Every set of `size` numbers that meets mask in at least b numbers, by rank.
template <class F> void TCoverSearch::ForEachMeeting(TMask mask, int size, F&& f) const {
    const TMask outside = ((TMask{1} << FSpec.N) - 1) & ~mask;
    // j is the exact overlap with mask. Each set splits in just one way into an inside and an
    // outside part, so f sees no set twice, and the counts depend on that.
    for (int j = FSpec.B; j <= std::min(FSpec.A, FSpec.C); ++j) {
        ForEachSubset(mask, j, [&](TMask inner) {
            ForEachSubset(outside, size - j, [&](TMask outer) { f(Rank(inner | outer)); });
        });
    }
}

template <class F> void TCoverSearch::ForEachCovered(TMask ticket, F&& f) const {
    ForEachMeeting(ticket, FSpec.A, f);
}

// Moving one number of a ticket from `from` to `to` changes the coverage only of the
// a-subsets that hold b-1 numbers of the rest, one of the two numbers and a-b outsiders.
template <class F>
void TCoverSearch::ForEachSwapped(TMask rest, TMask from, TMask to, F&& f) const {
    // A subset holding both numbers or neither keeps its overlap, so it is left out. With N=10,
    // C=5, A=4, B=3 that leaves C(4,2) * C(4,1) = 24 pairs to visit instead of the 55 subsets a
    // ticket covers. B must be at least 1 here; Run answers B = 0 before any swap.
    const TMask outside = ((TMask{1} << FSpec.N) - 1) & ~(rest | from | to);
    ForEachSubset(rest, FSpec.B - 1, [&](TMask inner) {
        ForEachSubset(outside, FSpec.A - FSpec.B, [&](TMask outer) {
            f(Rank(inner | outer | from), Rank(inner | outer | to));
        });
    });
}

// Raises the count and, on the first cover, takes the rank out of the uncovered list in constant
// time by moving the last entry into its place.
void TCoverSearch::Cover(std::uint32_t rank) {
    if (FCount[rank]++ == 0) {
        const std::int32_t at = FUncoveredAt[rank];
        const std::uint32_t moved = FUncovered.back();
        FUncovered[at] = moved;
        FUncoveredAt[moved] = at;
        FUncovered.pop_back();
        // Must come after the move: when the rank is itself the last entry, the line above has
        // just given it a position again.
        FUncoveredAt[rank] = -1;
    }
}

// Counterpart of Cover, valid only for a rank with a count above zero, since the unsigned count
// would wrap. The rank returns at the end of the list, so the list has no fixed order.
void TCoverSearch::Uncover(std::uint32_t rank) {
    if (--FCount[rank] == 0) {
        FUncoveredAt[rank] = static_cast<std::int32_t>(FUncovered.size());
        FUncovered.push_back(rank);
    }
}

void TCoverSearch::AddTicket(TMask ticket) {
    FTickets.push_back(ticket);
    ForEachCovered(ticket, [&](std::uint32_t r) { Cover(r); });
}

// The last ticket moves into the freed place, so an index held from before the call may now mean
// another ticket.
void TCoverSearch::RemoveTicket(std::size_t index) {
    ForEachCovered(FTickets[index], [&](std::uint32_t r) { Uncover(r); });
    FTickets[index] = FTickets.back();
    FTickets.pop_back();
}

// Answers the change in the number of uncovered subsets without altering anything; negative is
// better. Losing a subset with count 1 uncovers it, winning one with count 0 covers it, so 3 such
// losses and 5 such wins give -2. No subset is in both groups, as one holds `from` and the other
// `to`.
long TCoverSearch::SwapDelta(TMask ticket, int from, int to) const {
    const TMask fromBit = TMask{1} << from;
    const TMask toBit = TMask{1} << to;
    long delta = 0;
    ForEachSwapped(ticket & ~fromBit, fromBit, toBit, [&](std::uint32_t lost, std::uint32_t won) {
        delta += (FCount[lost] == 1) - (FCount[won] == 0);
    });
    return delta;
}

// The number `from` must be in the ticket and `to` must not, otherwise the ticket changes size and
// the counts no longer match it.
void TCoverSearch::ApplySwap(std::size_t index, int from, int to) {
    const TMask fromBit = TMask{1} << from;
    const TMask toBit = TMask{1} << to;
    const TMask rest = FTickets[index] & ~fromBit;
    ForEachSwapped(rest, fromBit, toBit, [&](std::uint32_t lost, std::uint32_t won) {
        Uncover(lost);
        Cover(won);
    });
    FTickets[index] = rest | toBit;
}

// Picks a set bit uniformly by clearing the k lowest ones: for 10110 in binary, k = 2 leaves bit
// 4. The mask must not be empty, since its bit count is the divisor.
int TCoverSearch::RandomBit(TMask mask) {
    int k = static_cast<int>(FRandom() % static_cast<unsigned>(std::popcount(mask)));
    while (k-- > 0) {
        mask &= mask - 1;
    }
    return std::countr_zero(mask);
}

TMask TCoverSearch::RandomTicketThrough(TMask subset) {
    TMask ticket = 0;
    // Taking B numbers from the subset first guarantees that the ticket covers it, however the
    // remaining numbers fall. Excluding numbers already drawn keeps them distinct.
    for (int i = 0; i < FSpec.B; ++i) {
        ticket |= TMask{1} << RandomBit(subset & ~ticket);
    }
    const TMask all = (TMask{1} << FSpec.N) - 1;
    while (std::popcount(ticket) < FSpec.C) {
        ticket |= TMask{1} << RandomBit(all & ~ticket);
    }
    return ticket;
}

// Greedy by largest gain over every possible ticket, with a bucket queue of gains that are
// lowered as a-subsets get covered; used where all c-subsets fit in memory.
bool TCoverSearch::BuildExactGreedy() {
    const std::uint64_t candidates = Binomial(FSpec.N, FSpec.C);
    // Every ticket covers the same number of subsets while nothing is covered, so all candidates
    // start in the top bucket.
    const auto volume = static_cast<std::uint32_t>(CoverVolume(FSpec));
    std::vector<std::uint32_t> gain(candidates, volume);
    std::vector<std::vector<std::uint32_t>> buckets(volume + 1);
    buckets[volume].resize(candidates);
    for (std::uint32_t i = 0; i < candidates; ++i) {
        buckets[volume][i] = i;
    }
    // Candidates with equal gain are taken in bucket order, so the shuffle is what makes ties
    // depend on the seed.
    std::shuffle(buckets[volume].begin(), buckets[volume].end(), FRandom);
    std::uint32_t top = volume;
    while (!FUncovered.empty()) {
        if (FTickets.size() >= FOptions.GreedyLimit) {
            return false;
        }
        std::uint32_t pick = 0;
        while (true) {
            // Gains only fall, so top never has to rise again. While a subset is uncovered, some
            // ticket through it has a positive gain, so a filled bucket is found.
            while (buckets[top].empty()) {
                --top;
            }
            pick = buckets[top].back();
            buckets[top].pop_back();
            // Lowering a gain does not move its entry, so an entry may sit too high. One found in
            // bucket 55 with a gain of 40 is filed again under 40; one with gain 0 is dropped, as
            // it can never become useful.
            if (gain[pick] == top) {
                break;
            }
            if (gain[pick] > 0) {
                buckets[gain[pick]].push_back(pick);
            }
        }
        const TMask ticket = Unrank(pick, FSpec.C);
        FTickets.push_back(ticket);
        ForEachCovered(ticket, [&](std::uint32_t r) {
            if (FCount[r] == 0) {
                // On the first cover of r, each ticket that would cover it loses one from its
                // gain. This must precede Cover, which ends the zero count being tested, and is
                // why AddTicket is not used here.
                ForEachMeeting(Unrank(r, FSpec.A), FSpec.C, [&](std::uint32_t t) { --gain[t]; });
            }
            Cover(r);
        });
    }
    return true;
}

bool TCoverSearch::BuildGreedy() {
    const std::uint64_t candidates = Binomial(FSpec.N, FSpec.C);
    // With A and C exchanged, CoverVolume counts the tickets that cover one a-subset. Each
    // a-subset is first covered once, so the product is the total number of gain updates: for
    // N=10, C=5, A=4, B=3 it is 210 * 66 = 13860.
    TMatrixSpec dual = FSpec;
    std::swap(dual.A, dual.C);
    const std::uint64_t work = Binomial(FSpec.N, FSpec.A) * CoverVolume(dual);
    if (candidates <= 4'000'000 && work <= 400'000'000) {
        return BuildExactGreedy();
    }
    const std::uint64_t volume = CoverVolume(FSpec);
    // Fewer samples when each costs more: a volume of 20000 gives 15 tries, 55 gives the maximum
    // of 24, 200000 the minimum of 4.
    const int tries = static_cast<int>(std::clamp<std::uint64_t>(300000 / volume, 4, 24));
    while (!FUncovered.empty()) {
        if (FTickets.size() >= FOptions.GreedyLimit) {
            return false;
        }
        // Every candidate goes through a subset that is still uncovered, so each round covers at
        // least one more and the loop ends.
        const TMask target = Unrank(FUncovered[FRandom() % FUncovered.size()], FSpec.A);
        TMask best = 0;
        long bestGain = -1;
        for (int t = 0; t < tries; ++t) {
            const TMask candidate = RandomTicketThrough(target);
            long gain = 0;
            ForEachCovered(candidate, [&](std::uint32_t r) { gain += FCount[r] == 0; });
            if (gain > bestGain) {
                bestGain = gain;
                best = candidate;
            }
        }
        AddTicket(best);
    }
    return true;
}

// Greedy covers often hold tickets whose every a-subset is covered again elsewhere.
void TCoverSearch::DropRedundant() {
    // Going backwards, the ticket RemoveTicket moves into place i has already been judged. One
    // pass is enough, because removals only lower counts and a needed ticket stays needed.
    for (std::size_t i = FTickets.size(); i-- > 0;) {
        bool needed = false;
        ForEachCovered(FTickets[i], [&](std::uint32_t r) { needed = needed || FCount[r] == 1; });
        if (!needed) {
            RemoveTicket(i);
        }
    }
}

std::size_t TCoverSearch::LeastUsefulTicket() {
    const std::size_t samples = std::min<std::size_t>(FTickets.size(), 24);
    std::size_t best = 0;
    long bestUnique = std::numeric_limits<long>::max();
    for (std::size_t s = 0; s < samples; ++s) {
        // Up to 24 tickets are all examined; beyond that, 24 random draws, possibly with repeats,
        // stand for the whole table. The measure is how many subsets would become uncovered.
        const std::size_t i = samples == FTickets.size() ? s : FRandom() % FTickets.size();
        long unique = 0;
        ForEachCovered(FTickets[i], [&](std::uint32_t r) { unique += FCount[r] == 1; });
        if (unique < bestUnique) {
            bestUnique = unique;
            best = i;
        }
    }
    return best;
}

// Changes tickets but not their number until nothing is uncovered. On false the deadline has
// passed and the tickets may be incomplete. At least one ticket must be present.
bool TCoverSearch::Repair(TClock::time_point deadline) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::uint64_t step = 0; !FUncovered.empty(); ++step) {
        // The clock is read on the first step and then every 256 steps, to keep its cost out of
        // the inner loop.
        if ((step & 255) == 0 && TClock::now() >= deadline) {
            return false;
        }
        const TMask target = Unrank(FUncovered[FRandom() % FUncovered.size()], FSpec.A);
        // Prefer a ticket one number short of covering the target; now and then any ticket.
        std::size_t chosen = FRandom() % FTickets.size();
        if (unit(FRandom) < 0.9) {
            int bestMeet = -1;
            std::size_t ties = 0;
            for (std::size_t i = 0; i < FTickets.size(); ++i) {
                const int meet = std::popcount(FTickets[i] & target);
                if (meet > bestMeet) {
                    bestMeet = meet;
                    ties = 0;
                }
                // The n-th ticket of equal overlap replaces the choice with chance 1/n, which
                // makes the pick uniform among ties in one pass.
                if (meet == bestMeet && FRandom() % ++ties == 0) {
                    chosen = i;
                }
            }
        }
        const TMask ticket = FTickets[chosen];
        // Trading a number outside the target for a missing one raises the overlap with the target
        // by exactly one.
        const TMask leaving = ticket & ~target;
        const TMask entering = target & ~ticket;
        if (!leaving || !entering) {
            continue;
        }
        long bestDelta = std::numeric_limits<long>::max();
        int bestFrom = 0;
        int bestTo = 0;
        const int pairs = std::min(6, std::popcount(leaving) * std::popcount(entering));
        for (int p = 0; p < pairs; ++p) {
            const int from = RandomBit(leaving);
            const int to = RandomBit(entering);
            const long delta = SwapDelta(ticket, from, to);
            if (delta < bestDelta) {
                bestDelta = delta;
                bestFrom = from;
                bestTo = to;
            }
        }
        // Swaps that do not worsen coverage are always taken; others pass with chance exp(-delta /
        // temperature). At 0.35 one extra uncovered subset passes in about 5.7% of cases, two in
        // about 0.3%.
        if (bestDelta <= 0 || unit(FRandom) < std::exp(-bestDelta / FOptions.Temperature)) {
            ApplySwap(chosen, bestFrom, bestTo);
        }
    }
    return true;
}

std::vector<TMask> TCoverSearch::Run() {
    FStart = TClock::now();
    if (FSpec.B == 0) {
        return {(TMask{1} << FSpec.C) - 1}; // any one ticket meets every subset in 0 numbers
    }
    if (!BuildGreedy()) {
        return {};
    }
    DropRedundant();
    // Works on a copy, because erasing from FTickets itself would leave the counts wrong. Swaps
    // can turn two tickets into the same one, and the repeat adds no coverage.
    auto distinct = [](std::vector<TMask> tickets) {
        std::sort(tickets.begin(), tickets.end());
        tickets.erase(std::unique(tickets.begin(), tickets.end()), tickets.end());
        return tickets;
    };
    std::vector<TMask> best = distinct(FTickets);
    if (FOptions.Temperature <= 0) {
        // Large tables repair better with fewer uphill moves.
        FOptions.Temperature = best.size() > 1000 ? 0.2 : 0.35;
    }
    // No valid table can be smaller than this bound, so reaching it ends the search before the
    // time is up.
    const std::uint64_t floor = LowerBound(FSpec);
    const auto budgetEnd = FStart + std::chrono::duration_cast<TClock::duration>(
                                        std::chrono::duration<double>(FOptions.Seconds));
    auto lastGain = TClock::now();
    while (best.size() > floor && TClock::now() < budgetEnd) {
        auto deadline = budgetEnd;
        if (FOptions.StallSeconds > 0) {
            deadline = std::min(
                deadline, lastGain + std::chrono::duration_cast<TClock::duration>(
                                         std::chrono::duration<double>(FOptions.StallSeconds)));
        }
        // The removal may break the cover, which is harmless to the answer: best already holds a
        // complete table and is replaced only after a successful repair.
        RemoveTicket(LeastUsefulTicket());
        if (!Repair(deadline)) {
            break;
        }
        std::vector<TMask> found = distinct(FTickets);
        if (found.size() < best.size()) {
            best = std::move(found);
            lastGain = TClock::now();
        }
    }
    return best;
}

} // namespace jdx::matrix
