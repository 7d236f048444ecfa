#include "core/workspace/Workspace.h"

namespace jdx {
TWorkspace::TWorkspace(const TDataHome& home)
    : TSession(home), FLock(std::make_unique<THomeLock>(home.Home)) {}

TWorkspace::~TWorkspace() {
    Close();
}

bool TWorkspace::PrepareHome(std::string* error) {
    return Home().CheckDefaults(error) && Home().Prepare(error);
}

bool TWorkspace::Close() {
    const bool stored = CloseDatabase();
    CloseSettings();
    return stored;
}

std::filesystem::path TWorkspace::StorePath() const {
    return Work(CurStoreName);
}

std::filesystem::path TWorkspace::RemovedStorePath() const {
    return Work(FltStoreName);
}

TWorkspace::TUseResult TWorkspace::UseLottery(int lotteryId, int* errorNumber) {
    if (!SwitchLottery(lotteryId))
        return TUseResult::Unknown;
    return StoreLotteryChoice(lotteryId, errorNumber) ? TUseResult::Done : TUseResult::NotStored;
}

} // namespace jdx
