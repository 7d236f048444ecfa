#include "core/lottery/CurLottery.h"

namespace jdx {

const TLotteryInfo& CurrentLottery() {
    return ActiveSession().CurrentLottery();
}
void SetCurrentLottery(const TLotteryInfo& info) {
    ActiveSession().SetCurrentLottery(info);
}
int BigSmallPivot() {
    return ActiveSession().BigSmallPivot();
}
const std::string& CurrentIssue() {
    return ActiveSession().CurrentIssue();
}
void SetCurrentIssue(const std::string& issue) {
    ActiveSession().SetCurrentIssue(issue);
}

} // namespace jdx
