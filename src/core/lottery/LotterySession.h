#pragma once
// Start and end of the lottery database for a front end: opens Data/jdx.db in the data home
// (building it from the shipped schema and seed scripts when it is missing), fills the
// sample lottery's history when absent, loads SYSTEM/"CurLotteryID" into CurrentLottery and
// sets CurrentIssue to the issue on sale (a new home starts on the sample lottery). The close
// stores "CurLotteryID" only when the session chose another lottery since.
#include "core/lottery/dmLottery.h"

#include <filesystem>
#include <string>

namespace jdx {

// Settings() must be open. False with the reason in error when the database could not be
// opened; the module is then closed and every operation on it fails.
bool OpenLotterySession(std::string* error = nullptr);
// False when the lottery chosen in the session could not be stored.
bool CloseLotterySession();
// Writes SYSTEM/"CurLotteryID" now; false when the settings file could not be written (its
// errno in errorNumber).
bool StoreLotteryChoice(int lotteryId, int* errorNumber = nullptr);

// The database module of the active workspace (a forwarder deep core code keeps calling).
TdmLottery& Lottery();

// Loads the lottery, installs it as CurrentLottery and makes its issue on sale current.
// False when it has no LotteryInfo row (nothing is changed then).
bool SwitchLottery(int lotteryId);

// Builds a fresh database file from the schema and seed scripts (atomically: the file
// appears complete or not at all).
void CreateLotteryDatabase(const std::filesystem::path& file,
                           const std::filesystem::path& scriptFolder);

} // namespace jdx
