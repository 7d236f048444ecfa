#include "core/commands/BacktestTickets.h"

#include "core/filters/FilterFactoryBase.h"
#include "core/filters/TicketBlock.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace jdx {
namespace {

// Records a worker takes at a time.
constexpr int64_t PieceRecords = 8192;
constexpr auto BlockCapacity = static_cast<size_t>(TTicketBlock::Capacity);

// Runs work(worker, first, count) on every piece of the records [0, records), the pieces
// taken in turn by up to workers threads, the calling one among them. The first failure is
// rethrown once every thread has stopped.
template <class TWork> void ForEachPiece(int64_t records, int workers, TWork&& work) {
    std::atomic<int64_t> next = 0;
    std::atomic<bool> failed = false;
    std::exception_ptr error;
    std::mutex errorLock;
    const auto run = [&](int worker) {
        try {
            for (int64_t first = next.fetch_add(PieceRecords); !failed && first < records;
                 first = next.fetch_add(PieceRecords))
                work(worker, first, std::min(PieceRecords, records - first));
        } catch (...) {
            const std::lock_guard lock(errorLock);
            if (!error)
                error = std::current_exception();
            failed = true;
        }
    };
    const int64_t pieces = (records + PieceRecords - 1) / PieceRecords;
    {
        std::vector<std::jthread> threads;
        for (int w = 1; w < std::min<int64_t>(workers, pieces); ++w)
            threads.emplace_back(run, w);
        run(0);
    }
    if (error)
        std::rethrow_exception(error);
}

// Parses the records of a piece a block at a time and hands each block to visit, with the
// block's first record.
template <class TVisit>
void ForEachBlock(const TStoreReader& reader, int64_t first, int64_t count, std::string& buffer,
                  TTicketBlock& block, TVisit&& visit) {
    if (!reader.ReadRecordsAt(first, count, buffer))
        throw std::runtime_error("the ticket store cannot be read");
    const auto length = static_cast<size_t>(reader.RecordLength());
    for (size_t at = 0; at < static_cast<size_t>(count); at += BlockCapacity) {
        const char* records = buffer.data() + at * length;
        block.Parse(records, static_cast<int>(std::min(BlockCapacity, count - at)), length);
        visit(block, records);
    }
}

int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Sets a registry's total error window for a while and puts it back.
class TWindowScope {
public:
    TWindowScope(TFilterFactoryBase& registry, int64_t minimum, int64_t maximum)
        : FRegistry(registry) {
        registry.GetTotalErr(FOn, FMin, FMax);
        registry.SetTotalErr(FOn, ClampToInt32(minimum), ClampToInt32(maximum));
    }
    ~TWindowScope() { FRegistry.SetTotalErr(FOn, FMin, FMax); }
    TWindowScope(const TWindowScope&) = delete;
    TWindowScope& operator=(const TWindowScope&) = delete;

private:
    TFilterFactoryBase& FRegistry;
    bool FOn = false;
    int32_t FMin = 0, FMax = 0;
};

// The prize check of the kept tickets of one issue, on one worker.
class TPrizeTally {
public:
    TPrizeTally(const TPrizeMatcher& matcher, const TArrWinMod& levels, int ticketSize)
        : FMatcher(matcher), FLevels(levels), FTable(levels, matcher.HasSpecial()),
          FTicketSize(ticketSize) {
        Play.Winners.assign(levels.size(), 0);
    }

    // A record of count numbers (set): one ticket, or a compound of every ticketSize of them.
    void Add(uint64_t set, int count) {
        if (count <= FTicketSize || FTicketSize <= 0)
            return AddTicket(set, count);
        std::array<uint64_t, 64> bits{};
        int n = 0;
        for (uint64_t rest = set; rest != 0 && n < 64; rest &= rest - 1)
            bits[static_cast<size_t>(n++)] = rest & ~(rest - 1);
        // Every ticketSize-subset of the n numbers, in lexicographic order of their indexes.
        std::array<int, 64> pick{};
        for (int j = 0; j < FTicketSize; ++j)
            pick[static_cast<size_t>(j)] = j;
        for (;;) {
            uint64_t ticket = 0;
            for (int j = 0; j < FTicketSize; ++j)
                ticket |= bits[static_cast<size_t>(pick[static_cast<size_t>(j)])];
            AddTicket(ticket, FTicketSize);
            int j = FTicketSize - 1;
            while (j >= 0 && pick[static_cast<size_t>(j)] == n - FTicketSize + j)
                --j;
            if (j < 0)
                return;
            ++pick[static_cast<size_t>(j)];
            for (int i = j + 1; i < FTicketSize; ++i)
                pick[static_cast<size_t>(i)] = pick[static_cast<size_t>(i - 1)] + 1;
        }
    }

    TIssuePlay Play;

private:
    void AddTicket(uint64_t set, int count) {
        ++Play.Tickets;
        const int level = FTable.LevelOf(FMatcher, set, count);
        if (level < 0)
            return;
        ++Play.Winners[static_cast<size_t>(level)];
        Play.Won += FLevels[static_cast<size_t>(level)].GradeBouns;
    }

    const TPrizeMatcher& FMatcher;
    const TArrWinMod& FLevels;
    const TPrizeLevels FTable;
    const int FTicketSize;
};

// The zone-A numbers of ticket i of a block as a set, and their count.
uint64_t TicketNumbers(const TTicketBlock& block, int i, int& count) {
    const std::string_view text = block.Text(i);
    const size_t plus = text.find('+');
    if (plus == std::string_view::npos && block.Set(i) != 0) {
        count = block.Numbers(i).size();
        return block.Set(i);
    }
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(TrimRecord(text.substr(0, plus)));
    count = numbers.size();
    return numbers.Mask();
}

} // namespace

TBacktestTickets::TBacktestTickets(std::filesystem::path folder, int workers)
    : FFolder(std::move(folder)), FWorkers(std::max(workers, 1)) {}

TBacktestTickets::~TBacktestTickets() = default;

int TBacktestTickets::Workers(const TFilterFactoryBase& registry) const {
    return registry.ConcurrentSafe() ? FWorkers : 1;
}

int64_t TBacktestTickets::Sieved() const {
    int64_t records = 0;
    for (const TGroup& group : FGroups)
        records += group.Reader->RecordCount();
    return records;
}

void TBacktestTickets::Sieve(const std::filesystem::path& source, TFilterFactoryBase& issueFree) {
    FGroups.clear();
    TStoreReader reader;
    if (reader.Open(source) != TStoreState::Ok)
        throw std::runtime_error("the ticket store is damaged");
    const int32_t totalMax = issueFree.TotalErrMax();
    // No minimum here: the per-issue filters may still lift a ticket's sum into the window.
    const TWindowScope window(issueFree, std::numeric_limits<int32_t>::min(), totalMax);
    // With a maximum of 0 every ticket kept has the sum 0; otherwise the sums are counted.
    const bool sums = totalMax > 0;
    const auto length = static_cast<size_t>(reader.RecordLength());
    std::map<int64_t, std::unique_ptr<TStoreWriter>> writers;
    std::mutex writersLock;
    struct TWorker {
        std::string Buffer;
        TTicketBlock Block;
        std::map<int64_t, std::string> Kept; // records by sum
    };
    std::vector<TWorker> workers(static_cast<size_t>(Workers(issueFree)));
    ForEachPiece(reader.RecordCount(), static_cast<int>(workers.size()),
                 [&](int w, int64_t first, int64_t count) {
                     TWorker& worker = workers[static_cast<size_t>(w)];
                     ForEachBlock(reader, first, count, worker.Buffer, worker.Block,
                                  [&](const TTicketBlock& block, const char* records) {
                                      std::array<bool, BlockCapacity> killed;
                                      issueFree.Judge(block, killed.data());
                                      std::array<uint8_t, BlockCapacity> kept;
                                      size_t keptCount = 0;
                                      for (int i = 0; i < block.Count(); ++i)
                                          if (!killed[static_cast<size_t>(i)])
                                              kept[keptCount++] = static_cast<uint8_t>(i);
                                      std::array<int64_t, BlockCapacity> sum{};
                                      std::array<int, BlockCapacity> verdicts;
                                      for (int f = 0; sums && f < issueFree.Count(); ++f) {
                                          issueFree.Filters(f)->Verdicts(
                                              block, {kept.data(), keptCount}, verdicts.data());
                                          for (size_t k = 0; k < keptCount; ++k)
                                              sum[kept[k]] += verdicts[kept[k]];
                                      }
                                      for (size_t k = 0; k < keptCount; ++k)
                                          worker.Kept[sum[kept[k]]].append(
                                              records + kept[k] * length, length);
                                  });
                     const std::lock_guard lock(writersLock);
                     for (auto& [groupSum, records] : worker.Kept) {
                         std::unique_ptr<TStoreWriter>& writer = writers[groupSum];
                         if (!writer) {
                             writer = std::make_unique<TStoreWriter>(
                                 FFolder / ("sieved" + std::to_string(groupSum) + ".ltc"),
                                 reader.RecordLength());
                             if (!writer->Open())
                                 throw std::runtime_error(WriteFailureText(writer->LastErrno()));
                         }
                         if (!writer->WriteFixedRecords(records))
                             throw std::runtime_error(WriteFailureText(writer->LastErrno()));
                         records.clear();
                     }
                 });
    for (auto& [groupSum, writer] : writers) {
        if (!writer->Commit())
            throw std::runtime_error(WriteFailureText(writer->LastErrno()));
        TGroup& group = FGroups.emplace_back();
        group.Sum = groupSum;
        group.Reader = std::make_unique<TStoreReader>();
        if (group.Reader->Open(writer->Target()) != TStoreState::Ok)
            throw std::runtime_error("the ticket store cannot be read");
    }
}

TIssuePlay TBacktestTickets::Play(TFilterFactoryBase& perIssue, const TPrizeMatcher& matcher,
                                  const TArrWinMod& levels, int ticketSize) const {
    const int workerCount = Workers(perIssue);
    std::vector<TPrizeTally> tallies;
    tallies.reserve(static_cast<size_t>(workerCount));
    for (int w = 0; w < workerCount; ++w)
        tallies.emplace_back(matcher, levels, ticketSize);
    struct TWorker {
        std::string Buffer;
        TTicketBlock Block;
    };
    std::vector<TWorker> workers(static_cast<size_t>(workerCount));
    for (const TGroup& group : FGroups) {
        // The issue-free filters gave these tickets group.Sum: the window of the rest is the
        // plan's, less that sum.
        const TWindowScope window(perIssue, int64_t{perIssue.TotalErrMin()} - group.Sum,
                                  int64_t{perIssue.TotalErrMax()} - group.Sum);
        ForEachPiece(group.Reader->RecordCount(), workerCount,
                     [&](int w, int64_t first, int64_t count) {
                         TWorker& worker = workers[static_cast<size_t>(w)];
                         TPrizeTally& tally = tallies[static_cast<size_t>(w)];
                         ForEachBlock(*group.Reader, first, count, worker.Buffer, worker.Block,
                                      [&](const TTicketBlock& block, const char*) {
                                          std::array<bool, BlockCapacity> killed;
                                          perIssue.Judge(block, killed.data());
                                          for (int i = 0; i < block.Count(); ++i) {
                                              if (killed[static_cast<size_t>(i)])
                                                  continue;
                                              int count = 0;
                                              const uint64_t set = TicketNumbers(block, i, count);
                                              tally.Add(set, count);
                                          }
                                      });
                     });
    }
    TIssuePlay play;
    play.Winners.assign(levels.size(), 0);
    for (const TPrizeTally& tally : tallies) {
        play.Tickets += tally.Play.Tickets;
        play.Won += tally.Play.Won;
        for (size_t l = 0; l < levels.size(); ++l)
            play.Winners[l] += tally.Play.Winners[l];
    }
    return play;
}

} // namespace jdx
