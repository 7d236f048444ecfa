#pragma once
// The lottery in use and the current issue of the active workspace. CurrentLottery() and
// CurrentIssue() are forwarders that deep core code (filters, statistics) keeps calling;
// the record is replaced only as a whole.
#include "core/lottery/LotteryDef.h"

#include <string>

namespace jdx {

const TLotteryInfo& CurrentLottery();
// Installs a freshly loaded record and recomputes BigSmallPivot.
void SetCurrentLottery(const TLotteryInfo& info);

// (CodeMin + CodeMax + 1) / 2 (integer division) of the current basic rule: numbers at or above it
// are big.
int BigSmallPivot();

// The issue selected on the main window (or with the CLI's "issue").
const std::string& CurrentIssue();
void SetCurrentIssue(const std::string& issue);

} // namespace jdx
