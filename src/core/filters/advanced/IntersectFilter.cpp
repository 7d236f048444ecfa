#include "core/filters/advanced/IntersectFilter.h"

#include "core/tickets/Combination.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <bit>

namespace jdx {
namespace {

// Collects the number set of each single the expansion writes.
class TNumberSetSink : public IRecordSink {
public:
    explicit TNumberSetSink(std::vector<uint64_t>& sets) : FSets(sets) {}
    bool WriteRecord(std::string_view text) override {
        FSets.push_back(TLtcResult::TextToNumberSet(text));
        return true;
    }

private:
    std::vector<uint64_t>& FSets;
};

} // namespace

TIntersectDeleteFilter::TIntersectDeleteFilter(TSession& session) : TSupFilter(session) {
    FName = IntersectDeleteFilterName;
}

TIntersectKeepFilter::TIntersectKeepFilter(TSession& session) : TIntersectDeleteFilter(session) {
    FName = IntersectKeepFilterName;
    FDeleteMode = false;
}

bool TIntersectDeleteFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

namespace {

// Compounds with fewer singles are expanded: a bisection among few more singles costs less
// than one more subset test for every ticket.
constexpr uint64_t ExpandedSingles = 64;
// At most this many compounds are tested one by one; the lines beyond are expanded.
constexpr size_t TestedCompounds = 64;

// The number set of a compound's zone-A numbers when each is two digits below 64 and none
// repeats (its singles are then exactly its subsets of pick numbers), else 0.
uint64_t CompoundSet(const std::string& line, int pick) {
    std::string zoneA, zoneB;
    TLtcResult::SplitZones(line, zoneA, zoneB);
    const int count = TLtcResult::NumberCount(zoneA);
    if (count <= pick || zoneA.size() != static_cast<size_t>(3 * count - 1))
        return 0;
    uint64_t set = 0;
    for (int i = 0; i < count; ++i) {
        const char tens = zoneA[static_cast<size_t>(3 * i)];
        const char units = zoneA[static_cast<size_t>(3 * i + 1)];
        if (tens < '0' || tens > '9' || units < '0' || units > '9' ||
            (i + 1 < count && zoneA[static_cast<size_t>(3 * i + 2)] != ' '))
            return 0;
        const int number = (tens - '0') * 10 + (units - '0');
        if (number > 63 || (set >> number & 1))
            return 0;
        set |= uint64_t{1} << number;
    }
    return set;
}

uint64_t Choose(int n, int k) {
    uint64_t value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return value;
}

} // namespace

bool TIntersectDeleteFilter::Prepare() {
    FSingles.clear();
    FCompounds.clear();
    FUnion = 0;
    FPick = FSession.CurrentLottery().CodeCountA;
    if (!ParseHeader())
        return false;
    std::vector<std::string> expanded;
    for (const std::string& line : FLines) {
        // A line of exactly one ticket's count of numbers is that ticket, as it stands.
        const uint64_t compound =
            TLtcResult::NumberCount(line) == FPick ? 0 : CompoundSet(line, FPick);
        if (compound != 0 && FCompounds.size() < TestedCompounds &&
            Choose(std::popcount(compound), FPick) > ExpandedSingles) {
            FCompounds.push_back(compound);
            FUnion |= compound;
        } else {
            expanded.push_back(line);
        }
    }
    TNumberSetSink sink(FSingles);
    TLtcResult::SplitCompounds(expanded, sink, FPick);
    std::sort(FSingles.begin(), FSingles.end());
    FSingles.erase(std::unique(FSingles.begin(), FSingles.end()), FSingles.end());
    for (uint64_t single : FSingles)
        FUnion |= single;
    return true;
}

bool TIntersectDeleteFilter::Found(uint64_t ticket) const {
    if ((ticket & ~FUnion) != 0)
        return false;
    if (std::popcount(ticket) == FPick)
        for (const uint64_t compound : FCompounds)
            if ((ticket & ~compound) == 0)
                return true;
    return std::binary_search(FSingles.begin(), FSingles.end(), ticket);
}

int TIntersectDeleteFilter::ErrorCount(std::string_view) {
    // Deleting fires on a found ticket, keeping on one not found; with no singles at all, the keep
    // filter fires for every ticket.
    return Found(CurTicket().Mask()) == FDeleteMode;
}

void TIntersectDeleteFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const bool found = Found(TLtcResult::TextToNumberSet(ticket));
    const bool fires = found == FDeleteMode;
    result.ErrCount += fires;
    if (fires || showAll)
        result.AddItem(IntersectSkippedCond, found ? IntersectFoundText : IntersectNotFoundText,
                       fires);
}

} // namespace jdx
