#include "core/workspace/Workspace.h"

#include "core/lottery/CurLottery.h"
#include "core/lottery/LotterySession.h"
#include "core/shell/ShareFunc.h"

namespace jdx {
namespace {

TWorkspace* ActiveWorkspace = nullptr;

} // namespace

TWorkspace::TWorkspace(const TDataHome& home)
    : FOwnShell(std::make_unique<TShellSession>()), FOwnLottery(std::make_unique<TLotteryState>()),
      FShell(*FOwnShell), FLottery(*FOwnLottery), FLock(std::make_unique<THomeLock>(home.Home)) {
    FShell.Home = home;
    FPreviousShell = InstallShellSession(&FShell);
    FPreviousLottery = InstallLotteryState(&FLottery);
    FPreviousActive = ActiveWorkspace;
    ActiveWorkspace = this;
}

TWorkspace::TWorkspace(TOnDefaultSession)
    : FShell(ShellSession()), FLottery(LotteryState()),
      FLock(std::make_unique<THomeLock>(FShell.Home.Home)) {}

TWorkspace::~TWorkspace() {
    if (!FOwnShell)
        return;
    Close();
    ActiveWorkspace = FPreviousActive;
    InstallLotteryState(FPreviousLottery);
    InstallShellSession(FPreviousShell);
}

TWorkspace* TWorkspace::Active() {
    return ActiveWorkspace;
}

TWorkspace& TWorkspace::Current() {
    if (ActiveWorkspace)
        return *ActiveWorkspace;
    // The default session's home changes from test to test: its lock follows it.
    static TWorkspace onDefault{TOnDefaultSession{}};
    if (onDefault.FLock->Held() == false)
        onDefault.FLock = std::make_unique<THomeLock>(onDefault.FShell.Home.Home);
    return onDefault;
}

bool TWorkspace::PrepareHome(std::string* error) {
    const TDataHome home = FShell.Home;
    return home.CheckDefaults(error) && home.Prepare(error);
}

bool TWorkspace::OpenSettings() {
    return jdx::OpenSettings();
}

bool TWorkspace::OpenDatabase(std::string* error) {
    return OpenLotterySession(error);
}

bool TWorkspace::Close() {
    const bool stored = CloseLotterySession();
    CloseSettings();
    return stored;
}

std::filesystem::path TWorkspace::StorePath() const {
    return Work(CurStoreName);
}

std::filesystem::path TWorkspace::RemovedStorePath() const {
    return Work(FltStoreName);
}

TExtIniFile& TWorkspace::Settings() {
    return jdx::Settings();
}

bool TWorkspace::SwitchLottery(int lotteryId) {
    return jdx::SwitchLottery(lotteryId);
}

TWorkspace::TUseResult TWorkspace::UseLottery(int lotteryId) {
    if (!SwitchLottery(lotteryId))
        return TUseResult::Unknown;
    return StoreLotteryChoice(lotteryId) ? TUseResult::Done : TUseResult::NotStored;
}

IUserPrompt& TWorkspace::Prompt() {
    return TShareFunc::Prompt();
}

IProgress& TWorkspace::Progress() {
    return jdx::Progress();
}

} // namespace jdx
