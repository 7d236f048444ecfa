#pragma once
// (transitional) forwarders to the active session.
#include "core/lottery/Session.h"

namespace jdx {

const TLotteryInfo& CurrentLottery();
void SetCurrentLottery(const TLotteryInfo& info);
int BigSmallPivot();
const std::string& CurrentIssue();
void SetCurrentIssue(const std::string& issue);

} // namespace jdx
