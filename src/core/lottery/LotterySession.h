#pragma once
// (transitional) forwarders to the active session.
#include "core/lottery/Session.h"

namespace jdx {

bool OpenLotterySession(std::string* error = nullptr);
bool CloseLotterySession();
bool StoreLotteryChoice(int lotteryId);
TdmLottery& Lottery();
bool SwitchLottery(int lotteryId);

} // namespace jdx
