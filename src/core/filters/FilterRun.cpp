#include "core/filters/FilterRun.h"

#include "core/shell/DataHome.h"
#include "core/shell/Progress.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

namespace jdx {
namespace {

// Tickets per parallel chunk: a multiple of the progress step, so that a cancel is noticed
// at the same kind of boundary as in the single-thread stream.
constexpr int64_t ChunkTickets = FilterProgressStep * 512;

std::string_view TrimRecord(std::string_view record) {
    while (!record.empty() && static_cast<unsigned char>(record.front()) <= ' ')
        record.remove_prefix(1);
    while (!record.empty() && static_cast<unsigned char>(record.back()) <= ' ')
        record.remove_suffix(1);
    return record;
}

// A number is two digits and, but for the last, a blank. A digit byte has high nibble 3 and
// a low nibble that adding 6 does not carry out of; the masks below pick the bytes checked
// (little-endian: byte k is bits 8k..8k+7).
struct TPieceLayout {
    uint64_t Checked;  // digits' high nibbles and whole blanks
    uint64_t Expected; // what those bits must be
    uint64_t Sixes;    // 6 on every digit byte
};
constexpr TPieceLayout LastNumber = {0xF0F0, 0x3030, 0x0606};
constexpr TPieceLayout OneNumber = {0xFFF0F0, 0x203030, 0x0606};
constexpr TPieceLayout TwoNumbers = {0xFFF0F0FFF0F0, 0x203030203030, 0x0606000606};

uint64_t PieceError(uint64_t piece, const TPieceLayout& layout) {
    const uint64_t highNibbles = layout.Sixes / 6 * 0xF0;
    return ((piece & layout.Checked) ^ layout.Expected) |
           (((piece + layout.Sixes) & highNibbles) ^ (layout.Expected & highNibbles));
}

// Tens times ten plus units, for every number of the piece at once: the sum lands on the
// units' byte (bytes 1 and 4); no byte of the product carries.
uint64_t Numbers(uint64_t piece) {
    return (piece & 0x0F0F000F0F) * 0x0A01;
}

// The store's records are single tickets as the generator writes them ("01 02 ... 07"):
// those are read straight into the array, two numbers with their blanks at a time; anything
// else goes through the ticket parser.
void ParseTicket(std::string_view ticket, TByteArrayChip& numbers) {
    const size_t count = (ticket.size() + 1) / 3;
    if (ticket.size() % 3 == 2 && count <= static_cast<size_t>(TByteArrayChip::Capacity)) {
        numbers.resize(static_cast<int>(count));
        const char* text = ticket.data();
        uint8_t* out = numbers.begin();
        uint64_t bad = 0;
        size_t i = 0;
        // Every load stays inside the text: eight bytes while three numbers are left, four
        // while two are, two for the last.
        for (uint64_t piece = 0; i + 3 <= count; i += 2, text += 6) {
            std::memcpy(&piece, text, 8);
            bad |= PieceError(piece, TwoNumbers);
            const uint64_t both = Numbers(piece);
            out[i] = static_cast<uint8_t>(both >> 8);
            out[i + 1] = static_cast<uint8_t>(both >> 32);
        }
        for (uint32_t piece = 0; i + 1 < count; ++i, text += 3) {
            std::memcpy(&piece, text, 4);
            bad |= PieceError(piece, OneNumber);
            out[i] = static_cast<uint8_t>(Numbers(piece) >> 8);
        }
        uint16_t last = 0;
        std::memcpy(&last, text, 2);
        bad |= PieceError(last, LastNumber);
        out[count - 1] = static_cast<uint8_t>(Numbers(last) >> 8);
        if (bad == 0)
            return;
    }
    numbers = TLtcResult::TextToNumbers(ticket);
}

// Parses the ticket into this thread's current-ticket array and asks the registry.
bool Judge(const TFilterFactoryBase& registry, std::string_view record) {
    const std::string_view ticket = TrimRecord(record);
    ParseTicket(ticket, CurTicket());
    return registry.IsKilled(ticket);
}

void Put(TStoreWriter& writer, std::string_view record) {
    if (!writer.WriteFixed(record))
        throw std::runtime_error(writer.LastError());
}

bool ReadNext(TStoreReader& reader, std::string_view& record) {
    if (reader.Next(record))
        return true;
    if (reader.Failed())
        throw std::runtime_error("the ticket store cannot be read");
    return false;
}

bool CancelAt(int64_t position) {
    Progress().SetPosition(position);
    return ProgressCancelled.load();
}

} // namespace

TFilterRun::TFilterRun(TFilterFactoryBase& registry) : FRegistry(registry) {}

std::filesystem::path TFilterRun::Work(const char* name) const {
    return (WorkDir.empty() ? DataHome().WorkDir : WorkDir) / name;
}

int TFilterRun::WorkerCount() const {
    if (Threads > 0)
        return Threads;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? static_cast<int>(cores) : 1;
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
        if (TakeSnapshot)
            TakeSnapshot();
        message = FilterStore(countBefore);
        if (FOutcome != TFilterOutcome::Failed && ReloadList)
            ReloadList();
    }
    Progress().Close();
    return message;
}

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
        if (Settings().ReadBool(SysSection, "UncombineBeforeFlt", false) &&
            !TLtcResult::SplitStoreCompounds(store))
            throw std::runtime_error("compound records cannot be split");
        TStoreReader reader;
        if (reader.Open(store) != TStoreState::Ok)
            throw std::runtime_error("the ticket store is damaged");
        TStoreWriter kept(store, reader.RecordLength());
        TStoreWriter removed(Work(FltStoreName), reader.RecordLength());
        for (TStoreWriter* writer : {&kept, &removed}) {
            if (!writer->Open())
                throw std::runtime_error(writer->LastError());
            writer->Header() = reader.Header();
        }
        Progress().SetMax(reader.RecordCount());
        Progress().SetMessage(ProgressMessage);
        ProgressCancelled = false;
        Progress().SetPosition(0);
        const int workers = FRegistry.ConcurrentSafe() ? WorkerCount() : 1;
        if (workers > 1)
            StreamParallel(reader, kept, removed, workers);
        else
            Stream(reader, kept, removed);
        if (FOutcome == TFilterOutcome::Cancelled && !CommitCancelled)
            return FilterText::Cancelled; // the writers drop their temporary files
        // Both files reach the disk at the same time; then the removed tickets are put in
        // place first: should the program die between the two renames, the store itself is
        // still the previous one.
        bool removedFinished = false;
        std::thread flushRemoved([&] { removedFinished = removed.Finish(); });
        const bool keptFinished = kept.Finish();
        flushRemoved.join();
        if (!removedFinished || !removed.Commit())
            throw std::runtime_error(removed.LastError());
        if (!keptFinished || !kept.Commit())
            throw std::runtime_error(kept.LastError());
        FKept = kept.RecordCount();
        FRemoved = removed.RecordCount();
    } catch (const std::exception&) {
        FOutcome = TFilterOutcome::Failed;
        Progress().Close();
        TShareFunc::ShowWarning(FilterText::RunFailed);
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

void TFilterRun::Stream(TStoreReader& reader, TStoreWriter& kept, TStoreWriter& removed) {
    const int64_t count = reader.RecordCount();
    std::string_view record;
    for (int64_t i = 1; i <= count; ++i) {
        if (i % FilterProgressStep == 0 && CancelAt(i)) {
            FOutcome = TFilterOutcome::Cancelled;
            return;
        }
        if (!ReadNext(reader, record))
            break;
        Put(Judge(FRegistry, record) ? removed : kept, record);
        ++FProcessed;
    }
}

// Chunks of the store are judged by several workers (each with its own current-ticket
// array) and written in store order, so the files equal those of the single-thread stream.
// While one chunk is written the next one is read and judged.
void TFilterRun::StreamParallel(TStoreReader& reader, TStoreWriter& kept, TStoreWriter& removed,
                                int workers) {
    const int64_t count = reader.RecordCount();
    const auto length = static_cast<size_t>(reader.RecordLength());
    struct TChunk {
        std::string Records;
        std::vector<char> Killed;
        size_t Count = 0;
    };
    const auto recordOf = [length](const TChunk& chunk, size_t j) {
        return std::string_view(chunk.Records).substr(j * length, length);
    };
    const auto read = [&](TChunk& chunk, int64_t tickets) {
        chunk.Records.resize(static_cast<size_t>(tickets) * length);
        chunk.Count = 0;
        std::string_view record;
        while (chunk.Count < static_cast<size_t>(tickets) && ReadNext(reader, record)) {
            std::copy(record.begin(), record.end(),
                      chunk.Records.begin() + static_cast<ptrdiff_t>(chunk.Count * length));
            ++chunk.Count;
        }
        return chunk.Count == static_cast<size_t>(tickets);
    };
    const auto judge = [&](TChunk& chunk) {
        chunk.Killed.assign(chunk.Count, 0);
        std::vector<std::exception_ptr> errors(static_cast<size_t>(workers));
        {
            std::vector<std::jthread> pool;
            const size_t share =
                (chunk.Count + static_cast<size_t>(workers) - 1) / static_cast<size_t>(workers);
            for (int w = 0; w < workers; ++w) {
                const size_t from = static_cast<size_t>(w) * share;
                const size_t to = std::min(chunk.Count, from + share);
                if (from >= to)
                    break;
                pool.emplace_back([&, w, from, to] {
                    try {
                        for (size_t j = from; j < to; ++j)
                            chunk.Killed[j] = Judge(FRegistry, recordOf(chunk, j));
                    } catch (...) {
                        errors[static_cast<size_t>(w)] = std::current_exception();
                    }
                });
            }
        }
        for (const std::exception_ptr& error : errors)
            if (error)
                std::rethrow_exception(error);
    };
    const auto writeKilled = [&](const TChunk& chunk, TStoreWriter& writer, char killed) {
        for (size_t j = 0; j < chunk.Count; ++j)
            if (chunk.Killed[j] == killed)
                Put(writer, recordOf(chunk, j));
    };
    // Chunk k ends before 1-based ticket (k + 1) * ChunkTickets, where the stream would
    // check for a cancel; the first chunk is one ticket shorter.
    const auto chunkEnd = [count](int64_t from) {
        return std::min(count, (from + 1) / ChunkTickets * ChunkTickets + ChunkTickets - 1);
    };
    TChunk chunks[2];
    int current = 0;
    bool complete = read(chunks[0], chunkEnd(0));
    int64_t next = static_cast<int64_t>(chunks[0].Count);
    judge(chunks[0]);
    for (;;) {
        TChunk& done = chunks[current];
        TChunk& following = chunks[1 - current];
        bool more = complete && next < count;
        if (more && CancelAt(next + 1)) {
            FOutcome = TFilterOutcome::Cancelled;
            more = false;
        }
        std::exception_ptr aheadError;
        std::jthread ahead;
        if (more) {
            // The next chunk is read and judged while this one is written.
            ahead = std::jthread([&] {
                try {
                    complete = read(following, chunkEnd(next) - next);
                    next += static_cast<int64_t>(following.Count);
                    judge(following);
                } catch (...) {
                    aheadError = std::current_exception();
                }
            });
        }
        // The two files are written side by side.
        std::exception_ptr removedError;
        {
            const std::jthread removing([&] {
                try {
                    writeKilled(done, removed, 1);
                } catch (...) {
                    removedError = std::current_exception();
                }
            });
            writeKilled(done, kept, 0);
        }
        if (removedError)
            std::rethrow_exception(removedError);
        FProcessed += static_cast<int64_t>(done.Count);
        if (ahead.joinable())
            ahead.join();
        if (aheadError)
            std::rethrow_exception(aheadError);
        if (!more)
            return;
        current = 1 - current;
    }
}

std::string TFilterCommand::Execute(TFilterRun& run) const {
    if (Regenerate && !Regenerate())
        return {};
    std::string message;
    bool failed = false;
    if (!Collect || !Collect()) {
        message = FilterText::CollectFailed;
    } else {
        message = run.RunFilter(ListEmpty && ListEmpty(), CountBefore ? CountBefore() : "0");
        failed = run.Outcome() == TFilterOutcome::Failed;
        // A run that failed inside is abandoned without a word; the store is as it was.
        if (UndoAvailable && !failed)
            UndoAvailable();
    }
    if (ShowMessage && !failed && Settings().ReadBool(SysSection, "ShowFltInfo", true))
        TShareFunc::ShowInfo(message);
    return message;
}

} // namespace jdx
