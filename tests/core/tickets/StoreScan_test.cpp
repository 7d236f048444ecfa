// The parallel store scan: every record reaches exactly one worker with its index, in whole
// pieces, on one worker as on several; a progress answer of false stops it.
#include "StoreTestUtil.h"

#include "core/tickets/StoreScan.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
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

} // namespace
} // namespace jdx
