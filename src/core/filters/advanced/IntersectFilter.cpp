#include "core/filters/advanced/IntersectFilter.h"

#include "core/tickets/Combination.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>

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

bool TIntersectDeleteFilter::Prepare() {
    FSingles.clear();
    FUnion = 0;
    if (!ParseHeader())
        return false;
    TNumberSetSink sink(FSingles);
    TLtcResult::SplitCompounds(FLines, sink, FSession.CurrentLottery().CodeCountA);
    std::sort(FSingles.begin(), FSingles.end());
    FSingles.erase(std::unique(FSingles.begin(), FSingles.end()), FSingles.end());
    for (uint64_t single : FSingles)
        FUnion |= single;
    return true;
}

bool TIntersectDeleteFilter::Found(uint64_t ticket) const {
    return (ticket & ~FUnion) == 0 && std::binary_search(FSingles.begin(), FSingles.end(), ticket);
}

int TIntersectDeleteFilter::ErrorCount(std::string_view) {
    return Found(CurTicket().Mask()) == FDeleteMode;
}

void TIntersectDeleteFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const bool found = Found(TLtcResult::TextToNumberSet(ticket));
    const bool fires = found == FDeleteMode;
    result.ErrCount += fires;
    if (fires || showAll)
        result.Items.push_back(
            {IntersectSkippedCond, found ? IntersectFoundText : IntersectNotFoundText, fires});
}

} // namespace jdx
