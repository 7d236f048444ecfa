#include "core/filters/advanced/IssueDraws.h"

#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

std::vector<std::string> DrawLines(const std::string& list) {
    // Split takes a single separator character, so CR LF becomes LF first.
    return Split(ReplaceAll(list, "\r\n", "\n"), '\n');
}

TIssueDraws::TIssueDraws(TdmLottery& db, int lotteryId, std::string issue)
    : FDb(db), FLotteryID(lotteryId), FIssue(std::move(issue)) {}

TByteArrayChip TIssueDraws::DrawNumbersBefore(int issuesBack) const {
    return TLtcResult::TextToNumbers(FDb.GetResultBefore(FLotteryID, FIssue, issuesBack, false));
}

} // namespace jdx
