#include "core/filters/FilterRun.h"

#include "core/filters/TicketBlock.h"
#include "core/shell/DataHome.h"
#include "core/shell/MultiFileCommit.h"
#include "core/shell/Progress.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"
#include "core/tickets/StoreScan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <immintrin.h>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace jdx {
namespace {

// Tickets per parallel chunk: a multiple of the progress step, so that a cancel is noticed
// at the same kind of boundary as in the single-thread stream.
constexpr int64_t ChunkTickets = FilterProgressStep * 512;
// Bytes of sorted records the single-thread stream gathers before it writes them: the
// removed ones, most of them, then go to the file in one write without a copy, and the
// buffers stay small enough to fault in few pages.
constexpr size_t StreamFlushBytes = 1 << 20;
// Tickets a worker of the parallel run judges at a time; ChunkTickets is a multiple.
constexpr int64_t PieceTickets = 2000;

// Records appended one after another into a buffer that grows only for a larger run: a
// record of up to CopyBytes bytes is copied with one fixed-size copy, whose tail the next
// record overwrites (the buffer keeps CopyBytes bytes of room past its records for it).
class TRecordRun {
public:
    static constexpr size_t CopyBytes = 32;

    void Clear() {
        FEnd = FData.get();
        FWhole = true;
    }
    // Room for bytes more.
    void Reserve(size_t bytes) {
        const size_t used = Records().size();
        if (used + bytes + CopyBytes <= FCapacity)
            return;
        FCapacity = std::max(2 * FCapacity, used + bytes + CopyBytes);
        auto grown = std::make_unique_for_overwrite<char[]>(FCapacity);
        if (used > 0)
            std::memcpy(grown.get(), FData.get(), used);
        FData = std::move(grown);
        FEnd = FData.get() + used;
    }
    // count records of length bytes from records, each appended to removed when killed[i],
    // else to kept; CopyBytes may be read from each record when wide is true. The ends are
    // locals: the stores of the records could change the members as far as the compiler
    // knows.
    template <bool Wide>
    static void Sort(const char* records, size_t count, size_t length, const bool* killed,
                     TRecordRun& kept, TRecordRun& removed) {
        char* keptEnd = kept.FEnd;
        char* removedEnd = removed.FEnd;
        for (size_t i = 0; i < count; ++i, records += length) {
            char* const to = killed[i] ? removedEnd : keptEnd;
            std::memcpy(to, records, Wide ? CopyBytes : length);
            keptEnd += killed[i] ? 0 : length;
            removedEnd += killed[i] ? length : 0;
        }
        kept.FEnd = keptEnd;
        removed.FEnd = removedEnd;
    }
    std::string_view Records() const {
        return {FData.get(), static_cast<size_t>(FEnd - FData.get())};
    }
    // Whether every record appended since Clear has no blank at either end.
    bool Whole() const { return FWhole; }
    void TakeUntrimmed() { FWhole = false; }

private:
    std::unique_ptr<char[]> FData;
    bool FWhole = true;
    size_t FCapacity = 0;
    char* FEnd = nullptr;
};

// Records of the store sorted into those kept and those removed, each in store order: the
// outputs take them in one copy per run.
struct TSorted {
    TRecordRun Kept;
    TRecordRun Removed;

    void Clear() {
        Kept.Clear();
        Removed.Clear();
    }
};

// A failure the user is told about as it is (a full disk by name, a store the split refused, a
// damaged store);
// what() is the message.
struct TToldFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Judges every record of records (whole records of length bytes) and appends it to the kept
// or the removed ones, a block of them at a time: the block is parsed once and put to the
// registry.
// A record with a number outside the game the block checks against makes the store damaged.
void SortRecords(const TFilterFactoryBase& registry, std::string_view records, size_t length,
                 TTicketBlock& block, TSorted& sorted) {
    constexpr auto Capacity = static_cast<size_t>(TTicketBlock::Capacity);
    sorted.Kept.Reserve(records.size());
    sorted.Removed.Reserve(records.size());
    // Records starting before this may be copied with the fixed-size copy.
    const size_t wideBefore =
        length <= TRecordRun::CopyBytes && records.size() >= TRecordRun::CopyBytes
            ? records.size() - TRecordRun::CopyBytes + 1
            : 0;
    const size_t count = records.size() / length;
    std::array<bool, Capacity> killed;
    for (size_t first = 0; first < count; first += Capacity) {
        const size_t size = std::min(Capacity, count - first);
        const char* from = records.data() + first * length;
        if (!block.Parse(from, static_cast<int>(size), length))
            throw TToldFailure(StoreDamagedText);
        registry.Judge(block, killed.data());
        if (!block.Whole()) {
            sorted.Kept.TakeUntrimmed();
            sorted.Removed.TakeUntrimmed();
        }
        // The records that start before wideBefore, then the few after.
        const size_t start = first * length;
        const size_t wide =
            start < wideBefore ? std::min(size, (wideBefore - start + length - 1) / length) : 0;
        TRecordRun::Sort<true>(from, wide, length, killed.data(), sorted.Kept, sorted.Removed);
        TRecordRun::Sort<false>(from + wide * length, size - wide, length, killed.data() + wide,
                                sorted.Kept, sorted.Removed);
    }
}

void Put(TStoreWriter& writer, const TRecordRun& run) {
    const std::string_view records = run.Records();
    if (!records.empty() &&
        !(run.Whole() ? writer.WriteWholeRecords(records) : writer.WriteFixedRecords(records)))
        throw TToldFailure(WriteFailureText(writer.LastErrno()));
}

// Up to count following records of the store, straight from the reader's buffer.
std::string_view ReadRecords(TStoreReader& reader, int64_t count) {
    const std::string_view records = reader.NextRecords(count);
    if (records.empty() && reader.Failed())
        throw std::runtime_error("the ticket store cannot be read");
    return records;
}

// The store cut into pieces for the parallel run: piece p holds the 0-based tickets
// [First(p), First(p + 1)). Every chunk boundary (a cancel point of the stream, before the
// 1-based ticket k * ChunkTickets) falls between two pieces.
struct TPieceCut {
    int64_t Count;

    int64_t First(int64_t p) const { return std::min(Count, p == 0 ? 0 : p * PieceTickets - 1); }
    int64_t Pieces() const { return (Count + PieceTickets) / PieceTickets; }
    bool StartsChunk(int64_t p) const { return p > 0 && p * PieceTickets % ChunkTickets == 0; }
    // The first piece of the chunk after the one of piece p, or Pieces().
    int64_t NextChunk(int64_t p) const {
        constexpr int64_t PiecesPerChunk = ChunkTickets / PieceTickets;
        return std::min(Pieces(), (p / PiecesPerChunk + 1) * PiecesPerChunk);
    }
};

// Waiting a piece of a microsecond while spinning, without hogging the core's other thread.
void SpinPause() {
#ifdef __SSE2__
    _mm_pause();
#endif
}

// Rounds of SpinPause before a waiter goes to sleep.
constexpr int SpinRounds = 256;

// A counter that only grows, with waiting for it to pass a value. A waiter spins a little
// first (a piece is judged in microseconds; waking a sleeping thread costs more). A raise
// takes the mutex and wakes the sleepers only when it passes the lowest value one of them
// waits for, so a raise does not pay for waking a thread that would go back to sleep.
class TGate {
public:
    // Sequentially consistent, as the sleepers' lowest value: a raise and a waiter going to
    // sleep each see what the other wrote.
    int64_t Value() const { return FValue.load(); }
    void Raise(int64_t value) {
        FValue.store(value);
        if (value > FLowestAwaited.load()) {
            const std::lock_guard lock(FMutex);
            FLowestAwaited.store(NoneAwaited); // the sleepers that stay set it again
            FWake.notify_all();
        }
    }
    // Waits until the value passes value or done() holds.
    template <class TDone> void AwaitAbove(int64_t value, TDone done) {
        for (int spin = 0; spin < SpinRounds; ++spin) {
            if (Value() > value || done())
                return;
            SpinPause();
        }
        std::unique_lock lock(FMutex);
        for (;;) {
            // Published before the value is looked at: a raise in between sees it.
            if (value < FLowestAwaited.load())
                FLowestAwaited.store(value);
            if (Value() > value || done())
                return;
            FWake.wait(lock);
        }
    }
    // Wakes the sleepers so that they look at their done() again.
    void Wake() {
        const std::lock_guard lock(FMutex);
        FWake.notify_all();
    }

private:
    static constexpr int64_t NoneAwaited = std::numeric_limits<int64_t>::max();
    std::atomic<int64_t> FValue = 0;
    std::atomic<int64_t> FLowestAwaited = NoneAwaited;
    std::mutex FMutex;
    std::condition_variable FWake;
};

// Pieces of the store judged ahead by a pool of workers, each with its own ticket block,
// and handed to two writers in store order: nobody waits at a chunk's end. A slot
// is judged again once both writers are done with the piece it held, so the workers stay
// at most Slots pieces ahead of the slower writer. A worker waits for its slot in short
// naps: a writer, the busiest thread of the run, never pays for waking one.
class TJudgeStream {
public:
    // The kept tickets are written by the caller, the removed ones by the stream's own thread.
    enum TWriter { KeptWriter, RemovedWriter };
    struct TPiece {
        std::string Records;
        TSorted Sorted;
        std::exception_ptr Error;
        TGate Judged; // 1 + the piece whose verdicts the slot holds
    };

    TJudgeStream(const TFilterFactoryBase& registry, const TStoreReader& reader,
                 const TTicketCheck* game, int workers, TStoreWriter& removed)
        : FRegistry(registry), FReader(reader), FGame(game), FCut{reader.RecordCount()},
          FLimit(FCut.Pieces()) {
        for (int w = 0; w < workers; ++w)
            FThreads.emplace_back([this] { Judge(); });
        FThreads.emplace_back([this, &removed] { WriteRemoved(removed); });
    }
    ~TJudgeStream() { Stop(); }

    const TPieceCut& Cut() const { return FCut; }
    // Piece p once judged; nullptr when the stream stopped. Rethrows the piece's error.
    const TPiece* Await(int64_t p) {
        TPiece& slot = FSlots[static_cast<size_t>(p) % Slots];
        slot.Judged.AwaitAbove(p, [this] { return Stopping(); });
        if (slot.Judged.Value() != p + 1)
            return nullptr;
        if (slot.Error)
            std::rethrow_exception(slot.Error);
        return &slot;
    }
    // The kept writer lets the removed writer go up to piece p (excluded).
    void Clear(int64_t p) { FCleared.Raise(p); }
    void Release(TWriter writer, int64_t p) { FReleased[writer].store(p + 1); }
    // Ends the run before piece p: the removed writer stops there too. Answers once it did.
    void EndBefore(int64_t p) {
        FLimit.store(p);
        FCleared.Raise(std::numeric_limits<int64_t>::max());
        FThreads.back().join();
    }
    // Waits for the removed writer to write every piece; rethrows its error.
    void Finish() {
        if (FThreads.back().joinable())
            FThreads.back().join();
        if (FRemovedError)
            std::rethrow_exception(FRemovedError);
    }
    void Stop() {
        Halt();
        for (std::jthread& thread : FThreads)
            if (thread.joinable())
                thread.join();
    }

private:
    static constexpr size_t Slots = 128;
    static constexpr auto Nap = std::chrono::microseconds(20);

    bool Stopping() const { return FStopping.load(); }
    void Halt() {
        FStopping.store(true);
        FCleared.Wake();
        for (TPiece& slot : FSlots)
            slot.Judged.Wake();
    }

    void Judge() {
        const auto length = static_cast<size_t>(FReader.RecordLength());
        TTicketBlock block;
        block.CheckAgainst(FGame);
        for (int64_t p = FNext++; p < FCut.Pieces(); p = FNext++) {
            if (!AwaitSlot(p - static_cast<int64_t>(Slots)))
                return;
            TPiece& slot = FSlots[static_cast<size_t>(p) % Slots];
            slot.Error = nullptr;
            slot.Sorted.Clear();
            try {
                const int64_t first = FCut.First(p);
                if (!FReader.ReadRecordsAt(first, FCut.First(p + 1) - first, slot.Records))
                    throw std::runtime_error("the ticket store cannot be read");
                SortRecords(FRegistry, slot.Records, length, block, slot.Sorted);
            } catch (...) {
                slot.Error = std::current_exception();
            }
            slot.Judged.Raise(p + 1);
        }
    }

    // Waits until both writers are done with piece reused; false when the stream stops.
    bool AwaitSlot(int64_t reused) {
        const auto free = [&] {
            return FReleased[KeptWriter].load() > reused &&
                   FReleased[RemovedWriter].load() > reused;
        };
        for (int round = 0; !free(); ++round) {
            if (Stopping())
                return false;
            if (round < SpinRounds)
                SpinPause();
            else
                std::this_thread::sleep_for(Nap);
        }
        return !Stopping();
    }

    void WriteRemoved(TStoreWriter& removed) {
        try {
            for (int64_t p = 0; p < FLimit.load(); ++p) {
                FCleared.AwaitAbove(p, [this] { return Stopping(); });
                if (Stopping() || p >= FLimit.load())
                    return;
                const TPiece* piece = Await(p);
                if (!piece)
                    return;
                Put(removed, piece->Sorted.Removed);
                Release(RemovedWriter, p);
            }
        } catch (...) {
            FRemovedError = std::current_exception();
            Halt();
        }
    }

    const TFilterFactoryBase& FRegistry;
    const TStoreReader& FReader;
    const TTicketCheck* FGame;
    const TPieceCut FCut;
    std::array<TPiece, Slots> FSlots;
    std::atomic<int64_t> FNext = 0;
    std::atomic<int64_t> FReleased[2] = {0, 0};
    TGate FCleared;
    std::atomic<int64_t> FLimit;
    std::atomic<bool> FStopping = false;
    std::exception_ptr FRemovedError;
    std::vector<std::jthread> FThreads; // the workers, then the removed writer
};

bool CancelAt(IProgress& progress, int64_t position) {
    progress.SetPosition(position);
    return progress.Cancelled();
}

} // namespace

TFilterRun::TFilterRun(TFilterFactoryBase& registry) : FRegistry(registry) {}

std::filesystem::path TFilterRun::Work(const char* name) const {
    return (WorkDir.empty() ? FRegistry.Session().Home().WorkDir : WorkDir) / name;
}

int TFilterRun::WorkerCount() const {
    if (Threads > 0)
        return Threads;
    // The cores this process may run on, not all of the machine's: more workers than cores
    // only take turns.
    const int cores = UsableCores();
    // From four cores on, half of them judge: that keeps well ahead of the two writers, which
    // set the pace, and leaves them cores of their own; a writer that has to wait for a core
    // holds up the whole run.
    return cores >= 4 ? cores / 2 : std::max(cores, 1);
}

std::string TFilterRun::RunFilter(bool listEmpty, const std::string& countBefore) {
    std::error_code ec;
    FOutcome = TFilterOutcome::NotRun;
    if (!std::filesystem::exists(Work(CurStoreName), ec) || listEmpty)
        return FilterText::NoStore;
    std::string message;
    if (FRegistry.Count() == 0) {
        message = FilterText::NoFilters;
    } else {
        message = FilterStore(countBefore);
        if (FOutcome != TFilterOutcome::Failed && ReloadList)
            ReloadList();
    }
    Progress().Close();
    return message;
}

namespace {

// Both outputs reach the disk at the same time and are put in place together only when
// both are complete: a failure leaves the store and the removed tickets of the previous run,
// and a crash after the commit record is completed at the next start.
void CommitOutputs(TStoreWriter& kept, TStoreWriter& removed, TReleaseLater* replaced) {
    std::filesystem::path removedTemp;
    std::thread flushRemoved([&] { removedTemp = removed.Release(); });
    std::filesystem::path keptTemp = kept.Release();
    flushRemoved.join();
    TMultiFileCommit commit(kept.Target().parent_path());
    if (!removedTemp.empty())
        commit.Add(removedTemp, removed.Target());
    if (!keptTemp.empty())
        commit.Add(keptTemp, kept.Target());
    if (removedTemp.empty())
        throw TToldFailure(WriteFailureText(removed.LastErrno()));
    if (keptTemp.empty())
        throw TToldFailure(WriteFailureText(kept.LastErrno()));
    if (!commit.Commit(replaced))
        throw TToldFailure(WriteFailureText(commit.LastErrno()));
}

} // namespace

std::string TFilterRun::FilterStore(const std::string& countBefore) {
    FOutcome = TFilterOutcome::NotRun;
    FKept = FRemoved = FProcessed = 0;
    const std::filesystem::path store = Work(CurStoreName);
    std::error_code ec;
    if (!std::filesystem::exists(store, ec))
        return FilterText::StoreVanished;
    try {
        if (!FRegistry.PrepareAll())
            return FilterText::BadCondition;
        if (FRegistry.Session().Settings().ReadBool(SysSection, "UncombineBeforeFlt", false)) {
            int errorNumber = 0;
            const auto split = TLtcResult::SplitStore(FRegistry.Session(), store, &errorNumber);
            if (split == TLtcResult::TSplitOutcome::Declined) {
                FOutcome = TFilterOutcome::Cancelled;
                return FilterText::Cancelled;
            }
            if (split != TLtcResult::TSplitOutcome::Done)
                throw TToldFailure(TLtcResult::SplitMessage(split, errorNumber));
        }
        TStoreReader reader;
        if (reader.Open(store) != TStoreState::Ok)
            throw std::runtime_error("the ticket store is damaged");
        FCheck.reset();
        if (Game)
            FCheck.emplace(*Game);
        TStoreWriter kept(store, reader.RecordLength());
        TStoreWriter removed(Work(FltStoreName), reader.RecordLength());
        for (TStoreWriter* writer : {&kept, &removed}) {
            if (!writer->Open())
                throw TToldFailure(WriteFailureText(writer->LastErrno()));
            writer->Header() = reader.Header();
        }
        Progress().SetMax(reader.RecordCount());
        Progress().SetMessage(ProgressMessage);
        Progress().SetCancelled(false);
        Progress().SetPosition(0);
        const int workers = FRegistry.ConcurrentSafe() ? WorkerCount() : 1;
        if (workers > 1)
            StreamParallel(reader, kept, removed, workers);
        else
            Stream(reader, kept, removed);
        if (FOutcome == TFilterOutcome::Cancelled && !CommitCancelled)
            return FilterText::Cancelled; // the writers drop their temporary files
        CommitOutputs(kept, removed, Replaced);
        FKept = kept.RecordCount();
        FRemoved = removed.RecordCount();
    } catch (const TToldFailure& e) {
        FOutcome = TFilterOutcome::Failed;
        Progress().Close();
        FRegistry.Session().Prompt().ShowWarning(e.what());
        return {};
    } catch (const std::exception&) {
        FOutcome = TFilterOutcome::Failed;
        Progress().Close();
        FRegistry.Session().Prompt().ShowWarning(FilterText::RunFailed);
        return {};
    }
    if (FOutcome == TFilterOutcome::Cancelled)
        return FilterText::Cancelled;
    FOutcome = TFilterOutcome::Done;
    std::string message = "过滤前为：" + countBefore + " 注。\r\n过滤后为：" +
                          std::to_string(FKept) + " 注。\r\n\r\n";
    message += FKept < 1 ? FilterText::NoneKept : FilterText::SomeKept;
    return message;
}

// Tickets are judged in runs that end before each multiple of the progress step, where a
// cancel is noticed; the sorted records go to the outputs once about StreamFlushBytes of
// them have gathered, and before the stream stops.
void TFilterRun::Stream(TStoreReader& reader, TStoreWriter& kept, TStoreWriter& removed) {
    const int64_t count = reader.RecordCount();
    const auto length = static_cast<size_t>(reader.RecordLength());
    TSorted sorted;
    // Room for all a flush gathers, once: the buffers never grow (and copy) on the way.
    for (TRecordRun* run : {&sorted.Kept, &sorted.Removed})
        run->Reserve(StreamFlushBytes + FilterProgressStep * length);
    TTicketBlock block;
    block.CheckAgainst(FCheck ? &*FCheck : nullptr);
    const auto put = [&] {
        Put(kept, sorted.Kept);
        Put(removed, sorted.Removed);
        sorted.Clear();
    };
    for (int64_t next = 1; next <= count;) {
        if (next % FilterProgressStep == 0 && CancelAt(Progress(), next)) {
            FOutcome = TFilterOutcome::Cancelled;
            break;
        }
        const int64_t runEnd =
            std::min(count, (next / FilterProgressStep + 1) * FilterProgressStep - 1);
        const std::string_view records = ReadRecords(reader, runEnd - next + 1);
        if (records.empty())
            break;
        SortRecords(FRegistry, records, length, block, sorted);
        if (sorted.Kept.Records().size() + sorted.Removed.Records().size() >= StreamFlushBytes)
            put();
        const auto judged = static_cast<int64_t>(records.size() / length);
        FProcessed += judged;
        next += judged;
    }
    put();
}

// Pieces of the store are judged ahead by a pool of workers and written in store order, so
// the files equal those of the single-thread stream; a cancel is noticed at the same chunk
// boundaries.
void TFilterRun::StreamParallel(TStoreReader& reader, TStoreWriter& kept, TStoreWriter& removed,
                                int workers) {
    // The removed tickets' writer, busy for most of the run, has a core of its own; the kept
    // ones are few, and writing them leaves the calling thread waiting most of the time.
    TJudgeStream stream(FRegistry, reader, FCheck ? &*FCheck : nullptr, std::max(1, workers - 1),
                        removed);
    const TPieceCut& cut = stream.Cut();
    for (int64_t p = 0; p < cut.Pieces(); ++p) {
        if (cut.StartsChunk(p) && CancelAt(Progress(), cut.First(p) + 1)) {
            FOutcome = TFilterOutcome::Cancelled;
            stream.EndBefore(p);
            break;
        }
        // The removed tickets are written up to the next cancel point without waiting here.
        if (p == 0 || cut.StartsChunk(p))
            stream.Clear(cut.NextChunk(p));
        const TJudgeStream::TPiece* piece = stream.Await(p);
        if (!piece)
            break; // the removed writer failed: Finish tells why
        try {
            Put(kept, piece->Sorted.Kept);
        } catch (...) {
            stream.Stop();
            throw;
        }
        stream.Release(TJudgeStream::KeptWriter, p);
        FProcessed = cut.First(p + 1);
    }
    stream.Finish();
}

} // namespace jdx
