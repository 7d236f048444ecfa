/*
 * Ties draw lookups to the current lottery and one fixed reference issue, and cuts history lists
 * into lines.
 */
#include "core/filters/advanced/IssueDraws.h"

#include "core/lottery/CurLottery.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

int CurLotteryID() {
    return CurrentLottery().LotteryID;
}

std::vector<std::string> DrawLines(const std::string& list) {
    // Split takes a single separator character, so CR LF becomes LF first.
    return Split(ReplaceAll(list, "\r\n", "\n"), '\n');
}

TIssueDraws::TIssueDraws(TdmLottery& db, std::string issue) : FDb(db), FIssue(std::move(issue)) {}

TByteArrayChip TIssueDraws::DrawNumbersBefore(int issuesBack) const {
    return TLtcResult::TextToNumbers(
        FDb.GetResultBefore(CurLotteryID(), FIssue, issuesBack, false));
}

} // namespace jdx
