#pragma once
// Builds a small covering table: a randomised greedy cover first, then repeated removal of
// one ticket followed by a focused simulated-annealing repair (move one number of a ticket
// so that an uncovered a-subset gets covered) until the time budget runs out.
#include "MatrixTable.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

namespace jdx::matrix {

struct TSearchOptions {
    std::uint64_t Seed = 1;
    double Seconds = 10;     // whole budget
    double StallSeconds = 0; // stop earlier after this long without a smaller table (0: off)
    std::size_t GreedyLimit = 30000; // give up when the greedy cover grows beyond this
    double Temperature = 0;          // 0: chosen by the size of the greedy cover
};

class TCoverSearch {
public:
    TCoverSearch(const TMatrixSpec& spec, const TSearchOptions& options);

    // Answers the smallest valid table found (empty when the greedy cover exceeded the limit).
    std::vector<TMask> Run();

private:
    using TClock = std::chrono::steady_clock;

    std::uint32_t Rank(TMask subset) const;
    TMask Unrank(std::uint64_t rank, int size) const;
    template <class F> void ForEachMeeting(TMask mask, int size, F&& f) const;
    template <class F> void ForEachCovered(TMask ticket, F&& f) const;
    template <class F> void ForEachSwapped(TMask rest, TMask from, TMask to, F&& f) const;

    void AddTicket(TMask ticket);
    void RemoveTicket(std::size_t index);
    void Cover(std::uint32_t rank);
    void Uncover(std::uint32_t rank);
    long SwapDelta(TMask ticket, int from, int to) const;
    void ApplySwap(std::size_t index, int from, int to);

    bool BuildGreedy();
    bool BuildExactGreedy();
    void DropRedundant();
    std::size_t LeastUsefulTicket();
    bool Repair(TClock::time_point deadline);
    TMask RandomTicketThrough(TMask subset);
    int RandomBit(TMask mask);
    double Elapsed() const;

    TMatrixSpec FSpec;
    TSearchOptions FOptions;
    std::mt19937_64 FRandom;
    TClock::time_point FStart;
    std::vector<std::vector<std::uint64_t>> FBinom; // FBinom[p][i] = C(p, i)
    std::vector<std::uint16_t> FCount;              // tickets covering each a-subset
    std::vector<std::uint32_t> FUncovered;          // ranks with count 0
    std::vector<std::int32_t> FUncoveredAt;         // position in FUncovered, or -1
    std::vector<TMask> FTickets;
};

} // namespace jdx::matrix
