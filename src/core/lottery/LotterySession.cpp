#include "core/lottery/LotterySession.h"

namespace jdx {

bool OpenLotterySession(std::string* error) {
    return ActiveSession().OpenDatabase(error);
}
bool CloseLotterySession() {
    return ActiveSession().CloseDatabase();
}
bool StoreLotteryChoice(int lotteryId) {
    return ActiveSession().StoreLotteryChoice(lotteryId);
}
TdmLottery& Lottery() {
    return ActiveSession().Lottery();
}
bool SwitchLottery(int lotteryId) {
    return ActiveSession().SwitchLottery(lotteryId);
}

} // namespace jdx
