#include "core/filters/advanced/InheritCodeFilter.h"

#include "core/filters/advanced/IssueDraws.h"
#include "core/filters/advanced/SampleIssues.h"
#include "core/filters/advanced/SupLine.h"
#include "core/tickets/LtcResult.h"

#include <bit>
#include <map>

namespace jdx {
namespace {

TPositionMask Selected(const TCodeShotSet& set) {
    return set.Name.empty() ? AllPositions : TSupLine::Mask(set.Name);
}

// Both ends count: with 1-3 the values 1, 2 and 3 hold, 0 and 4 do not.
bool Holds(const TCodeShotSet& set, int value) {
    return value >= set.Min && value <= set.Max;
}

} // namespace

TInheritCodeFilter::TInheritCodeFilter(TSession& session) : TSupFilter(session) {
    FName = InheritCodeFilterName;
}

bool TInheritCodeFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

int TInheritCodeFilter::Value(const TCodeShotSet& set, const TByteArrayChip& ticket) {
    switch (set.Kind) {
    case 0:
        return TLtcFunc::SortedHits(set.DrawNumbers, set.Name, ticket);
    case 1:
        return TLtcFunc::SameParityCount(set.DrawNumbers, ticket, set.Name);
    default:
        return TLtcFunc::SamePrimeCount(set.DrawNumbers, ticket, set.Name);
    }
}

bool TInheritCodeFilter::Prepare() {
    FSets.clear();
    FWork.clear();
    if (!ParseHeader())
        return false;
    FPrimes = 0;
    for (int n = 0; n < 64; ++n)
        if (TLtcFunc::IsPrime(n))
            FPrimes |= uint64_t{1} << n;
    const TIssueDraws draws(FSession.Lottery(), FSession.CurrentLottery().LotteryID,
                            FSession.CurrentIssue());
    try {
        for (const std::string& line : FLines) {
            TCodeShotSet set;
            if (!TLtcFunc::ParseCodeShot(line, draws, set)) {
                FSets.clear();
                FWork.clear();
                return false;
            }
            TWork work;
            const TPositionMask selected = Selected(set);
            const TByteArrayChip& parent = set.DrawNumbers;
            for (int i = 0; i < parent.size(); ++i) {
                if (!(selected >> i & 1))
                    continue;
                work.Positions |= TPositionMask{1} << i;
                if (parent[i] < 64)
                    work.ParentNumbers |= uint64_t{1} << parent[i];
                work.ParentClass |= uint64_t{InClass(set.Kind, parent[i])} << i;
            }
            FSets.push_back(std::move(set));
            FWork.push_back(work);
        }
    } catch (const std::exception&) {
        FSets.clear();
        FWork.clear();
        return false;
    }
    return true;
}

bool TInheritCodeFilter::InClass(int kind, int n) const {
    if (kind == 1)
        return n % 2 != 0;
    return n < 64 ? (FPrimes >> n & 1) != 0 : TLtcFunc::IsPrime(n);
}

int TInheritCodeFilter::LineValue(size_t i, const TByteArrayChip& ticket) const {
    const TWork& work = FWork[i];
    // Inherited numbers: the parent's selected numbers that the ticket holds.
    if (FSets[i].Kind == 0)
        return std::popcount(work.ParentNumbers & ticket.Mask());
    // Same class position by position, over the positions both have.
    uint64_t ticketClass = 0;
    for (int p = 0; p < ticket.size(); ++p)
        ticketClass |= uint64_t{InClass(FSets[i].Kind, ticket[p])} << p;
    // Positions beyond the ticket's end must not count as equal. A ticket of 5 numbers gives the
    // mask 31, bits 0 to 4; at 64 positions the shift would be undefined, so the mask is skipped.
    const TPositionMask compared = ticket.size() >= 64
                                       ? work.Positions
                                       : work.Positions & ((TPositionMask{1} << ticket.size()) - 1);
    // XOR marks the positions whose class differs, and the complement marks the equal ones. Ticket
    // class 101 against parent class 100 over three compared positions gives 110, a value of 2.
    return std::popcount(~(ticketClass ^ work.ParentClass) & compared);
}

int TInheritCodeFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& ticket = CurTicket();
    return CountFiring(FSets.size(), [&](size_t i) {
        return TSupLine::Fires(Holds(FSets[i], LineValue(i, ticket)), FSets[i].IsD);
    });
}

void TInheritCodeFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value = LineValue(i, numbers);
        DebugLine(i, value, TSupLine::Fires(Holds(FSets[i], value), FSets[i].IsD), showAll, result);
    }
}

int TInheritCodeFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    TdmLottery& db = FSession.Lottery();
    const int lotteryId = FSession.CurrentLottery().LotteryID;
    // The parent of sample j lies IssueBack issues before the sample's issue (typed samples:
    // the j-th issue from IssueFrom upward).
    TSampleIssues issues(db, lotteryId, set, set.IssueFrom, true);
    std::map<int, std::vector<TByteArrayChip>> parents;
    const auto value = [&](size_t i, size_t j, const TByteArrayChip& sample) -> std::optional<int> {
        const TCodeShotSet& line = FSets[i];
        std::vector<TByteArrayChip>& known = parents[line.IssueBack];
        while (known.size() <= j) {
            const std::string issue = issues.Issue(known.size());
            if (issue.empty())
                return std::nullopt;
            known.push_back(TIssueDraws(db, lotteryId, issue).DrawNumbersBefore(line.IssueBack));
        }
        const TByteArrayChip& parent = known[j];
        if (line.Kind == 0)
            return TLtcFunc::SortedHits(sample, line.Name, parent);
        return Value(TCodeShotSet{line.IsD, parent, line.Name, line.IssueBack, line.Kind, 0, 0},
                     sample);
    };
    try {
        return AideLines(lines, set, value);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace jdx
