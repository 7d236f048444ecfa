#pragma once
// The issue each sample of the batch filter aide belongs to, for the aides whose values
// depend on the history before a draw (its parents, its miss values, its previous draw).
#include "core/filters/BatFltSet.h"

#include <string>
#include <vector>

namespace jdx {

class TdmLottery;

// A draw of the history belongs to the issue it was drawn in, whatever order the samples
// come in. Typed samples have no issue: sample j takes the j-th issue of the lottery's
// walk from a start issue (the start itself first), upward or downward.
class TSampleIssues {
public:
    TSampleIssues(TdmLottery& db, int lotteryId, const TBatFltSet& set, std::string start,
                  bool upward);

    bool Drawn() const { return FKnown != nullptr; }
    // "" when the walk has run out of issues.
    std::string Issue(size_t j);

private:
    TdmLottery& FDb;
    int FLotteryId;
    const std::vector<std::string>* FKnown = nullptr;
    std::vector<std::string> FWalk;
    bool FUpward;
};

} // namespace jdx
