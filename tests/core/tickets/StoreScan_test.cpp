// The parallel store scan: every record reaches exactly one worker with its index, in whole
// pieces, on one worker as on several; a progress answer of false stops it.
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

TEST(StoreScan, EveryRecordReachesOneWorkerOnceWithItsIndex) {
    TTempFolder dir;
    std::vector<std::string> tickets;
    for (int n = 0; n < 1000; ++n)
        tickets.push_back(Ticket(n));
    MakeStore(dir / "s.ltc", tickets);
    TStoreReader reader;
    ASSERT_EQ(reader.Open(dir / "s.ltc"), TStoreState::Ok);
    for (int threads : {1, 4}) {
        TStoreScan scan;
        scan.PieceRecords = 7; // pieces end inside the last one
        scan.Threads = threads;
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
        EXPECT_EQ(static_cast<int>(workers.size()) <= threads, true);
        EXPECT_EQ(scan.Workers(1000), threads);
    }
}

TEST(StoreScan, AProgressAnswerOfFalseStopsTheScan) {
    TTempFolder dir;
    std::vector<std::string> tickets(5000, Ticket(1));
    MakeStore(dir / "s.ltc", tickets);
    TStoreReader reader;
    ASSERT_EQ(reader.Open(dir / "s.ltc"), TStoreState::Ok);
    for (int threads : {1, 3}) {
        TStoreScan scan;
        scan.PieceRecords = 10;
        scan.Threads = threads;
        scan.Progress = [](int64_t) { return false; };
        std::atomic<int64_t> done = 0;
        EXPECT_FALSE(scan.Run(reader, [&](int, int64_t, std::string_view records) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // outlasts a progress period
            done += static_cast<int64_t>(records.size() / 20);
        }));
        EXPECT_LT(done.load(), 5000);
    }
}

TEST(StoreScan, OrderedResultsArriveInStoreOrderAndDeliveryCanStop) {
    TTempFolder dir;
    std::vector<std::string> tickets;
    for (int n = 0; n < 500; ++n)
        tickets.push_back(Ticket(n));
    MakeStore(dir / "s.ltc", tickets);
    TStoreReader reader;
    ASSERT_EQ(reader.Open(dir / "s.ltc"), TStoreState::Ok);
    for (int threads : {1, 4}) {
        TStoreScan scan;
        scan.PieceRecords = 9;
        scan.Threads = threads;
        // Each piece's result: its tickets joined; delivered one after another they give
        // the whole store in order.
        std::string joined, expected;
        for (const std::string& t : tickets)
            expected += t;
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

TEST(StoreScan, AnExceptionOfTheWorkReachesTheCaller) {
    TTempFolder dir;
    MakeStore(dir / "s.ltc", std::vector<std::string>(300, Ticket(2)));
    TStoreReader reader;
    ASSERT_EQ(reader.Open(dir / "s.ltc"), TStoreState::Ok);
    for (int threads : {1, 4}) {
        TStoreScan scan;
        scan.PieceRecords = 10;
        scan.Threads = threads;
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
