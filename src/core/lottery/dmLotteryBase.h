#pragma once
// The lottery operations that filters, statistics and views call through the module.
#include "core/lottery/LotteryDef.h"
#include "core/lottery/dmAdoBase.h"

#include <ctime>
#include <string>

namespace jdx {

class TdmLotteryBase : public TdmAdoBase {
public:
    // 0 when no lottery has that name.
    virtual int GetLotteryID(const std::string& name) = 0;
    // 0 when the issue does not exist or has no closing date.
    virtual std::time_t GetIssueEndTime(int lotteryId, const std::string& issue) = 0;
    // Fills info; a missing row leaves only LotteryID set. Database failures throw.
    virtual void GetLotteryInfo(int lotteryId, TLotteryInfo& info) = 0;
    // Every issue, drawn or not, newest first, joined by CR LF.
    virtual std::string GetIssueList(int lotteryId) = 0;
    // The issue on sale on day: the earliest closing on or after it; "" when none.
    virtual std::string GetCurrentIssue(int lotteryId, std::time_t day) = 0;
    virtual std::string GetPrevIssue(int lotteryId, const std::string& issue) = 0;
    virtual std::string GetNextIssue(int lotteryId, const std::string& issue) = 0;
    // ResultA1 (+ " " + ResultA2) of the issue offset places before issue (0 = itself),
    // counting undrawn issues too; "" when there are not that many. Failures throw.
    virtual std::string GetResultBefore(int lotteryId, const std::string& issue, int offset,
                                        bool withSpecial) = 0;
};

} // namespace jdx
