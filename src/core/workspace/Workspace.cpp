#include "core/workspace/Workspace.h"

namespace jdx {
namespace {

TWorkspace* ActiveWorkspace = nullptr;

} // namespace

TWorkspace::TWorkspace(const TDataHome& home)
    : TSession(home), FLock(std::make_unique<THomeLock>(home.Home)) {
    FPreviousShell = InstallShellSession(this);
    FPreviousSession = InstallSession(this);
    FPreviousActive = ActiveWorkspace;
    ActiveWorkspace = this;
}

TWorkspace::~TWorkspace() {
    Close();
    ActiveWorkspace = FPreviousActive;
    InstallSession(FPreviousSession);
    InstallShellSession(FPreviousShell);
}

TWorkspace* TWorkspace::Active() {
    return ActiveWorkspace;
}

TWorkspace& TWorkspace::Current() {
    if (ActiveWorkspace)
        return *ActiveWorkspace;
    static TWorkspace onDefault{TDataHome{}};
    return onDefault;
}

bool TWorkspace::PrepareHome(std::string* error) {
    return Home().Prepare(error);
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

TWorkspace::TUseResult TWorkspace::UseLottery(int lotteryId) {
    if (!SwitchLottery(lotteryId))
        return TUseResult::Unknown;
    return StoreLotteryChoice(lotteryId) ? TUseResult::Done : TUseResult::NotStored;
}

} // namespace jdx
