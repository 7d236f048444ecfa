#pragma once
// Every record of a store read once on several threads, for the work that sums something up
// over the tickets in any order (counts, statistics, winners): each worker reads pieces of
// whole records straight from the file (TStoreReader::ReadRecordsAt) and works on them,
// while the calling thread reports progress and asks whether to stop.
#include "core/tickets/StoreFile.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace jdx {

// The cores this process may run on (taskset, a container's CPU set), at least 1.
int UsableCores();

class TStoreScan {
public:
    // Records a worker takes at a time.
    int64_t PieceRecords = 16384;
    // Workers; 0: one per usable core.
    int Threads = 0;
    // Called on the calling thread every few milliseconds with the records done so far;
    // false stops the scan.
    std::function<bool(int64_t done)> Progress;

    // The workers Run starts for a store of this many records (1 runs on the calling thread).
    int Workers(int64_t records) const;
    // work(worker, first, records) for every piece of the reader's store: records holds whole
    // records, the first of them record first (0-based); worker lies in [0, Workers). Pieces
    // go to the workers in store order, but finish in any order. False when stopped or when
    // a piece could not be read.
    bool
    Run(const TStoreReader& reader,
        const std::function<void(int worker, int64_t first, std::string_view records)>& work) const;
    // As Run, with a result per piece: work(worker, first, records, result) fills it, and
    // deliver(first, records, result) gets every piece on the calling thread in store order;
    // its answer false stops the scan. The workers run at most a few pieces ahead of the
    // delivery, so the results of a whole store are never held at once. False when stopped
    // or when a piece could not be read.
    template <class TResult, class TWork, class TDeliver>
    bool RunOrdered(const TStoreReader& reader, TWork&& work, TDeliver&& deliver) const;

private:
    static constexpr auto ProgressPeriod = std::chrono::milliseconds(10);
};

template <class TResult, class TWork, class TDeliver>
bool TStoreScan::RunOrdered(const TStoreReader& reader, TWork&& work, TDeliver&& deliver) const {
    struct TSlot {
        std::string Records;
        TResult Result{};
        int64_t Piece = -1; // the piece it holds, once worked on
    };
    const int64_t records = reader.RecordCount();
    const int64_t piece = std::max<int64_t>(PieceRecords, 1);
    const int64_t pieces = (records + piece - 1) / piece;
    const int workers = Workers(records);
    const auto first = [&](int64_t p) { return p * piece; };
    const auto count = [&](int64_t p) { return std::min(piece, records - p * piece); };
    auto lastProgress = std::chrono::steady_clock::now();
    // Progress now and then; false when it asks to stop.
    const auto report = [&](int64_t done) {
        const auto now = std::chrono::steady_clock::now();
        if (!Progress || now - lastProgress < ProgressPeriod)
            return true;
        lastProgress = now;
        return Progress(done);
    };
    if (workers == 1) {
        TSlot slot;
        for (int64_t p = 0; p < pieces; ++p) {
            if (!reader.ReadRecordsAt(first(p), count(p), slot.Records))
                return false;
            work(0, first(p), std::string_view(slot.Records), slot.Result);
            if (!deliver(first(p), std::string_view(slot.Records), slot.Result) ||
                !report(first(p) + count(p)))
                return false;
        }
        return !Progress || Progress(records);
    }
    const auto slots = static_cast<int64_t>(2 * workers + 2);
    std::vector<TSlot> ring(static_cast<size_t>(slots));
    std::mutex mutex;
    std::condition_variable ready, room;
    int64_t next = 0, delivered = 0;
    bool stop = false, failed = false, refused = false;
    std::exception_ptr error; // the first met by a worker or the delivery, thrown again here
    const auto halt = [&](bool failure) {
        const std::lock_guard lock(mutex);
        stop = true;
        failed = failed || failure;
        ready.notify_all();
        room.notify_all();
    };
    const auto keep = [&](std::exception_ptr thrown) {
        {
            const std::lock_guard lock(mutex);
            if (!error)
                error = thrown;
        }
        halt(true);
    };
    const auto loop = [&](int worker) {
        for (;;) {
            int64_t p = 0;
            {
                std::unique_lock lock(mutex);
                room.wait(lock, [&] { return stop || next >= pieces || next - delivered < slots; });
                if (stop || next >= pieces)
                    return;
                p = next++;
            }
            TSlot& slot = ring[static_cast<size_t>(p % slots)];
            if (!reader.ReadRecordsAt(first(p), count(p), slot.Records)) {
                halt(true);
                return;
            }
            try {
                work(worker, first(p), std::string_view(slot.Records), slot.Result);
            } catch (...) {
                keep(std::current_exception());
                return;
            }
            const std::lock_guard lock(mutex);
            slot.Piece = p;
            ready.notify_all();
        }
    };
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<size_t>(workers));
    for (int w = 0; w < workers; ++w)
        threads.emplace_back(loop, w);
    for (int64_t p = 0; p < pieces; ++p) {
        TSlot& slot = ring[static_cast<size_t>(p % slots)];
        bool stopped = false;
        for (;;) {
            std::unique_lock lock(mutex);
            if (ready.wait_for(lock, ProgressPeriod, [&] { return stop || slot.Piece == p; })) {
                stopped = stop;
                break;
            }
            lock.unlock();
            if (!report(first(p)))
                halt(false);
        }
        if (stopped)
            break;
        bool goOn = false;
        try {
            goOn = deliver(first(p), std::string_view(slot.Records), slot.Result);
        } catch (...) {
            keep(std::current_exception());
            break;
        }
        {
            const std::lock_guard lock(mutex);
            ++delivered;
            room.notify_all();
        }
        if (!goOn) {
            refused = true;
            halt(false);
            break;
        }
        if (!report(first(p) + count(p)))
            halt(false);
    }
    halt(false); // every piece delivered, or stopped: the workers end
    threads.clear();
    if (error)
        std::rethrow_exception(error);
    return delivered == pieces && !failed && !refused && (!Progress || Progress(records));
}

} // namespace jdx
