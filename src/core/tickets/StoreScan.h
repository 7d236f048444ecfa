#pragma once
// Every record of a store read once on several threads, for the work that sums something up
// over the tickets in any order (counts, statistics, winners): each worker reads pieces of
// whole records straight from the file (TStoreReader::ReadRecordsAt) and works on them,
// while the calling thread reports progress and asks whether to stop.
#include "core/tickets/StoreFile.h"

#include <cstdint>
#include <functional>
#include <string_view>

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
};

} // namespace jdx
