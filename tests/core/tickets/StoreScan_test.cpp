// The parallel store scan: every record reaches exactly one worker with its index, in whole
// pieces, on one worker as on several; results come in store order when asked for; a
// progress or delivery answer of false stops it, and an exception of the work reaches the
// caller.
#include "StoreTestUtil.h"

#include "core/tickets/StoreScan.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace jdx {
namespace {

using namespace jdx::test;

class StoreScan : public ::testing::Test {
protected:
    // A store of the tickets, opened.
    const TStoreReader& Store(const std::vector<std::string>& tickets) {
        MakeStore(Dir / "s.ltc", tickets);
        EXPECT_EQ(Reader.Open(Dir / "s.ltc"), TStoreState::Ok);
        return Reader;
    }
    static TStoreScan Scan(int threads, int64_t pieceRecords) {
        TStoreScan scan;
        scan.Threads = threads;
        scan.PieceRecords = pieceRecords;
        return scan;
    }
    static std::vector<std::string> Tickets(int count) {
        std::vector<std::string> tickets;
        for (int n = 0; n < count; ++n)
            tickets.push_back(Ticket(n));
        return tickets;
    }

    TTempFolder Dir;
    TStoreReader Reader;
};

TEST_F(StoreScan, EveryRecordReachesOneWorkerOnceWithItsIndex) {
    const std::vector<std::string> tickets = Tickets(1000);
    const TStoreReader& reader = Store(tickets);
    for (int threads : {1, 4}) {
        TStoreScan scan = Scan(threads, 7); // pieces end inside the last one
        int64_t lastProgress = -1;
        scan.Progress = [&](int64_t done) {
            lastProgress = done;
            return true;
        };
        std::mutex lock;
        std::vector<int> seen(tickets.size(), 0);
        std::set<int> workers;
        EXPECT_TRUE(scan.Run(reader, [&](int worker, int64_t first, std::string_view records) {
            const std::lock_guard guard(lock);
            workers.insert(worker);
            for (size_t i = 0; i * 20 < records.size(); ++i) {
                const size_t index = static_cast<size_t>(first) + i;
                ASSERT_LT(index, tickets.size());
                EXPECT_EQ(records.substr(i * 20, 20), tickets[index]);
                ++seen[index];
            }
        }));
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 1000) << threads;
        EXPECT_EQ(lastProgress, 1000);
        EXPECT_LE(static_cast<int>(workers.size()), threads);
        EXPECT_EQ(scan.Workers(1000), threads);
    }
}

TEST_F(StoreScan, AProgressAnswerOfFalseStopsTheScan) {
    const TStoreReader& reader = Store(std::vector<std::string>(5000, Ticket(1)));
    for (int threads : {1, 3}) {
        TStoreScan scan = Scan(threads, 10);
        scan.Progress = [](int64_t) { return false; };
        std::atomic<int64_t> done = 0;
        EXPECT_FALSE(scan.Run(reader, [&](int, int64_t, std::string_view records) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // outlasts a progress period
            done += static_cast<int64_t>(records.size() / 20);
        }));
        EXPECT_LT(done.load(), 5000);
    }
}

TEST_F(StoreScan, OrderedResultsArriveInStoreOrderAndDeliveryCanStop) {
    const std::vector<std::string> tickets = Tickets(500);
    const TStoreReader& reader = Store(tickets);
    std::string expected;
    for (const std::string& t : tickets)
        expected += t;
    for (int threads : {1, 4}) {
        const TStoreScan scan = Scan(threads, 9);
        // Each piece's result: its tickets joined; delivered one after another they give
        // the whole store in order.
        std::string joined;
        int64_t next = 0;
        EXPECT_TRUE(scan.RunOrdered<std::string>(
            reader,
            [](int, int64_t, std::string_view records, std::string& result) {
                result.assign(records);
            },
            [&](int64_t first, std::string_view records, const std::string& result) {
                EXPECT_EQ(first, next);
                EXPECT_EQ(records, result);
                next += static_cast<int64_t>(records.size() / 20);
                joined += result;
                return true;
            }));
        EXPECT_EQ(joined, expected) << threads;
        // A delivery that answers false ends the scan there.
        int delivered = 0;
        EXPECT_FALSE(scan.RunOrdered<int>(
            reader, [](int, int64_t, std::string_view, int&) {},
            [&](int64_t, std::string_view, const int&) { return ++delivered < 3; }));
        EXPECT_EQ(delivered, 3);
    }
}

TEST_F(StoreScan, AnExceptionOfTheWorkReachesTheCaller) {
    const TStoreReader& reader = Store(std::vector<std::string>(300, Ticket(2)));
    for (int threads : {1, 4}) {
        const TStoreScan scan = Scan(threads, 10);
        const auto failAt = [](int64_t first) {
            if (first == 150)
                throw std::runtime_error("unknown filter");
        };
        EXPECT_THROW(scan.Run(reader, [&](int, int64_t first, std::string_view) { failAt(first); }),
                     std::runtime_error);
        EXPECT_THROW(scan.RunOrdered<int>(
                         reader, [&](int, int64_t first, std::string_view, int&) { failAt(first); },
                         [](int64_t, std::string_view, const int&) { return true; }),
                     std::runtime_error);
        EXPECT_THROW(scan.RunOrdered<int>(
                         reader, [](int, int64_t, std::string_view, int&) {},
                         [&](int64_t first, std::string_view, const int&) {
                             failAt(first);
                             return true;
                         }),
                     std::runtime_error);
    }
}

} // namespace
} // namespace jdx
