#pragma once
// The draw history the advanced filters read in Prepare, always through the database
// module and relative to one reference issue.
#include "core/lottery/dmLottery.h"
#include "core/tickets/LtcFunc.h"

#include <string>
#include <vector>

namespace jdx {

// The draws of a history list (one per CR LF, an undrawn issue an empty one), in order.
std::vector<std::string> DrawLines(const std::string& list);

// Basic numbers of the draws of a lottery before a reference issue.
class TIssueDraws : public IDrawLookup {
public:
    TIssueDraws(TdmLottery& db, int lotteryId, std::string issue);
    TByteArrayChip DrawNumbersBefore(int issuesBack) const override;

private:
    TdmLottery& FDb;
    int FLotteryID;
    std::string FIssue;
};

} // namespace jdx
