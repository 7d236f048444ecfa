#include "core/stats/PairMatchCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace jdx {
namespace {

// A random store of tickets of the given width from numbers 1 … range, with exact copies and
// tickets one number away from an earlier one mixed in.
std::vector<TNumberMask> RandomTickets(std::mt19937& rng, size_t n, int width, int range) {
    std::vector<int> numbers(static_cast<size_t>(range));
    std::iota(numbers.begin(), numbers.end(), 1);
    std::vector<TNumberMask> tickets;
    while (tickets.size() < n) {
        // Kind 0 copies a ticket, kind 1 alters one, and 2 and 3 draw a new one. The first ticket
        // is drawn whatever its kind, as there is nothing to copy yet.
        const unsigned kind = rng() % 4;
        if (kind == 0 && !tickets.empty()) {
            tickets.push_back(tickets[rng() % tickets.size()]);
            continue;
        }
        TNumberMask set = 0;
        if (kind == 1 && !tickets.empty()) {
            set = tickets[rng() % tickets.size()];
            set &= set - 1; // drop the lowest number, add another one
            // A number already in the set changes nothing, so drawing goes on until the width is
            // restored. The dropped number may come back and give an exact copy.
            while (std::popcount(set) < width)
                set |= TNumberMask{1} << numbers[rng() % numbers.size()];
        } else {
            // Taking the first numbers after a shuffle keeps them distinct; range must be at least
            // width.
            std::shuffle(numbers.begin(), numbers.end(), rng);
            for (int k = 0; k < width; ++k)
                set |= TNumberMask{1} << numbers[static_cast<size_t>(k)];
        }
        tickets.push_back(set);
    }
    return tickets;
}

// The fast count with rank arrays on all cores and on four workers, and with hash tables on
// one and on four workers, against the pair loop.
void ExpectSameAsPairLoop(const std::vector<TNumberMask>& tickets, int lowest, int highest) {
    const TPairCounts direct = CountPairMatchesDirect(tickets, lowest, highest);
    TPairCountOptions dense4, hashed1, hashed4;
    hashed1.DenseLimit = hashed4.DenseLimit = 0;
    hashed1.Threads = 1;
    dense4.Threads = hashed4.Threads = 4;
    for (const TPairCountOptions& options : {TPairCountOptions{}, dense4, hashed1, hashed4}) {
        TPairCounts fast;
        ASSERT_TRUE(CountPairMatches(tickets, lowest, highest, fast, options));
        ASSERT_EQ(fast.Size(), tickets.size());
        for (size_t i = 0; i < tickets.size(); ++i)
            for (int c = lowest; c <= highest; ++c)
                ASSERT_EQ(fast.At(i, c), direct.At(i, c)) << "ticket " << i << " c " << c;
    }
}

TEST(PairMatchCounter, MatchesThePairLoopOnRandomStores) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(20261221);
    // The first three stores are the small edge cases; two tickets of 7 from 8 numbers share at
    // least 6. With range 12 there are just 792 different tickets, so overlaps are dense, and
    // range 60 needs bits beyond the 32nd.
    const struct {
        size_t Tickets;
        int Width, Range;
    } stores[] = {{0, 7, 30},    {1, 7, 30},    {2, 7, 8},    {600, 7, 12},
                  {5000, 7, 30}, {3000, 5, 35}, {800, 6, 60}, {400, 10, 20}};
    for (const auto& s : stores) {
        SCOPED_TRACE(testing::Message() << s.Tickets << " tickets of " << s.Width);
        const auto tickets = RandomTickets(rng, s.Tickets, s.Width, s.Range);
        // For width 5 the ranges from 6 and 7 lie above what two tickets can share, so the counts
        // there must be 0.
        for (const auto& [lowest, highest] : {std::pair{0, s.Width}, {1, 4}, {6, 6}, {7, 7}})
            ExpectSameAsPairLoop(tickets, lowest, highest);
    }
}

TEST(PairMatchCounter, MixedWidthsAndTicketsTooWideForSubsets) {
    std::mt19937 rng(7);
    auto tickets = RandomTickets(rng, 300, 7, 20);
    const auto wider = RandomTickets(rng, 100, 9, 20);
    tickets.insert(tickets.end(), wider.begin(), wider.end());
    tickets.push_back(0); // a record without numbers shares nothing
    ExpectSameAsPairLoop(tickets, 0, 9);
    tickets.push_back((TNumberMask{1} << 20) - 2); // 19 numbers: compared pair by pair
    ExpectSameAsPairLoop(tickets, 0, 19);
}

TEST(PairMatchCounter, ASubsetInHundredsOfTicketsCountsPastAByte) {
    // Every ticket holds 01 … 05: that 5-subset is counted 900 times, by one worker and by
    // several, each counting it in a byte that wraps.
    std::mt19937 rng(11);
    std::vector<TNumberMask> tickets;
    for (int i = 0; i < 900; ++i) {
        TNumberMask set = 0b111110;
        while (std::popcount(set) < 7)
            set |= TNumberMask{1} << (6 + rng() % 25);
        tickets.push_back(set);
    }
    ExpectSameAsPairLoop(tickets, 1, 7);
}

TEST(PairMatchCounter, IdenticalTicketsCountAtTheirWidthAndTheTicketItselfNot) {
    // Bits 1 to 7 against bits 2 to 8: the two have 2 to 7 in common.
    const TNumberMask t = 0b11111110, shareSix = 0b111111100;
    TPairCounts counts;
    ASSERT_TRUE(CountPairMatches({t, t, shareSix}, 0, 7, counts));
    // The one match is the other copy; pairing the ticket with itself would make it 2.
    EXPECT_EQ(counts.At(0, 7), 1u);
    EXPECT_EQ(counts.At(0, 6), 1u);
    EXPECT_EQ(counts.At(2, 6), 2u);
    EXPECT_EQ(counts.At(2, 7), 0u);
    // A c outside the counted range reads as 0 instead of failing.
    EXPECT_EQ(counts.At(2, 8), 0u); // not counted
}

TEST(PairMatchCounter, ProgressCanStopTheCount) {
    std::mt19937 rng(3);
    const auto tickets = RandomTickets(rng, 20000, 7, 30);
    TPairCountOptions options;
    int64_t seenTotal = 0;
    // Returning false asks the count to stop, which then reports false itself.
    options.Progress = [&](int64_t, int64_t total) {
        seenTotal = total;
        return false;
    };
    TPairCounts counts;
    EXPECT_FALSE(CountPairMatches(tickets, 6, 6, counts, options));
    // The total is in steps of work, twice the 20000 tickets.
    EXPECT_EQ(seenTotal, 40000);
}

} // namespace
} // namespace jdx
