#include "core/tickets/StoreScan.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace jdx {

int UsableCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int cores = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0
                          ? CPU_COUNT(&allowed)
                          : static_cast<int>(std::thread::hardware_concurrency());
    return std::max(cores, 1);
}

int TStoreScan::Workers(int64_t records) const {
    const int64_t pieces = (records + PieceRecords - 1) / std::max<int64_t>(PieceRecords, 1);
    const int wanted = Threads > 0 ? Threads : UsableCores();
    return static_cast<int>(std::clamp<int64_t>(pieces, 1, wanted));
}

bool TStoreScan::Run(
    const TStoreReader& reader,
    const std::function<void(int worker, int64_t first, std::string_view records)>& work) const {
    const int64_t records = reader.RecordCount();
    const int64_t piece = std::max<int64_t>(PieceRecords, 1);
    const int64_t pieces = (records + piece - 1) / piece;
    const int workers = Workers(records);
    std::atomic<int64_t> next = 0;
    std::atomic<int64_t> done = 0;
    std::atomic<bool> stop = false;
    std::atomic<bool> failed = false;
    const auto loop = [&](int worker) {
        std::string buffer;
        for (int64_t p; !stop.load(std::memory_order_relaxed) && (p = next++) < pieces;) {
            const int64_t first = p * piece;
            const int64_t count = std::min(piece, records - first);
            if (!reader.ReadRecordsAt(first, count, buffer)) {
                failed = true;
                stop = true;
                return;
            }
            work(worker, first, buffer);
            done += count;
        }
    };
    if (workers == 1) {
        // One core: the pieces on the calling thread, progress between them.
        std::string buffer;
        for (int64_t p = 0; p < pieces; ++p) {
            const int64_t first = p * piece;
            const int64_t count = std::min(piece, records - first);
            if (!reader.ReadRecordsAt(first, count, buffer))
                return false;
            work(0, first, buffer);
            if (Progress && !Progress(first + count))
                return false;
        }
        return true;
    }
    std::mutex mutex;
    std::condition_variable finished;
    int running = workers;
    std::exception_ptr error; // the first a worker met, thrown again here
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<size_t>(workers));
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            try {
                loop(w);
            } catch (...) {
                stop = true;
                const std::lock_guard lock(mutex);
                if (!error)
                    error = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            if (--running == 0)
                finished.notify_one();
        });
    {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, ProgressPeriod, [&] { return running == 0; }))
            if (Progress && !stop && !Progress(done.load()))
                stop = true;
    }
    threads.clear();
    if (error)
        std::rethrow_exception(error);
    return !stop && !failed && (!Progress || Progress(records));
}

} // namespace jdx
