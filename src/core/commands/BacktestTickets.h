#pragma once
// The tickets a backtest plays: the bet or the store, sieved once by the filters whose
// verdicts do not depend on the issue, then for each issue judged by the other filters and
// checked against the issue's draw. The sieved tickets live in scratch stores, one for each
// sum of verdicts the issue-free filters gave them (the total error window adds the rest to
// it), and every pass reads them in pieces on all workers at once: no store is held in
// memory.
#include "core/stats/ShotQuery.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace jdx {

class TFilterFactoryBase;
class TStoreReader;

// What the kept tickets of one issue cost and won.
struct TIssuePlay {
    int64_t Tickets = 0;          // single tickets: a compound record counts every ticket it holds
    int64_t Won = 0;              // in 元
    std::vector<int64_t> Winners; // per prize level
};

class TBacktestTickets {
public:
    // folder: where the scratch stores go; workers: threads per pass (at least 1).
    TBacktestTickets(std::filesystem::path folder, int workers);
    ~TBacktestTickets();
    TBacktestTickets(const TBacktestTickets&) = delete;
    TBacktestTickets& operator=(const TBacktestTickets&) = delete;

    // Judges every record of source by the prepared issue-free filters and keeps the tickets
    // that the per-issue filters could still let pass: those whose sum of verdicts stays
    // within the total error window's maximum and that no filter outside the total error
    // removed. Throws std::runtime_error when a store cannot be read or written.
    void Sieve(const std::filesystem::path& source, TFilterFactoryBase& issueFree);
    // Records kept by the sieve.
    int64_t Sieved() const;

    // The prepared per-issue filters (with the plan's total error window) on the sieved
    // tickets, and the kept ones checked against the matcher's draw: the first enabled
    // level in GradeID order that the hit pattern meets pays its prize. ticketSize: the
    // numbers of a single ticket (a record with more is a compound of such tickets).
    TIssuePlay Play(TFilterFactoryBase& perIssue, const TPrizeMatcher& matcher,
                    const TArrWinMod& levels, int ticketSize) const;

private:
    struct TGroup {
        int64_t Sum = 0; // what the issue-free filters' verdicts added up to
        std::unique_ptr<TStoreReader> Reader;
    };

    int Workers(const TFilterFactoryBase& registry) const;

    std::filesystem::path FFolder;
    int FWorkers;
    std::vector<TGroup> FGroups;
};

} // namespace jdx
