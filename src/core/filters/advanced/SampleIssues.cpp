#include "core/filters/advanced/SampleIssues.h"

#include "core/filters/advanced/IssueDraws.h"
#include "core/lottery/dmLottery.h"

namespace jdx {

TSampleIssues::TSampleIssues(TdmLottery& db, int lotteryId, const TBatFltSet& set,
                             std::string start, bool upward)
    : FDb(db), FLotteryId(lotteryId), FWalk{std::move(start)}, FUpward(upward) {
    if (!set.SampleIssues.empty() && set.SampleIssues.size() == set.Samples.size())
        FKnown = &set.SampleIssues;
}

std::string TSampleIssues::Issue(size_t j) {
    if (FKnown)
        return j < FKnown->size() ? (*FKnown)[j] : std::string();
    while (FWalk.size() <= j && !FWalk.back().empty())
        FWalk.push_back(FUpward ? FDb.GetNextIssue(FLotteryId, FWalk.back())
                                : FDb.GetPrevIssue(FLotteryId, FWalk.back()));
    return j < FWalk.size() ? FWalk[j] : std::string();
}

} // namespace jdx
