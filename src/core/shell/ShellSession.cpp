#include "core/shell/ShellSession.h"

#include "core/shell/ShareFunc.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace jdx {
namespace {

// Starts a program without a shell, so an address can never become a command.
bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    // xdg-open hands over to the desktop and returns at once.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool OpenWithDesktop(const std::string& address) {
    return SpawnDetached({"xdg-open", address});
}

TShellSession::TShellSession(TDataHome home)
    : FHome(std::move(home)), FUrlOpener(OpenWithDesktop) {}

TShellSession::~TShellSession() = default;

std::filesystem::path TShellSession::AppPath(const std::string& name) const {
    std::string relative = TShareFunc::ReplaceChar(name, '\\', '/');
    while (!relative.empty() && relative.front() == '/')
        relative.erase(relative.begin());
    return FHome.Home / relative;
}

std::filesystem::path TShellSession::CommonDataFolder() const {
    const std::filesystem::path& work = FHome.WorkDir;
    return work.empty() ? work : work.parent_path().parent_path();
}

bool TShellSession::OpenSettings() {
    const auto path = AppPath(IniFileName);
    std::error_code ec;
    bool ok = true;
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::add, ec);
        ok = !ec;
    }
    FSettings = std::make_unique<TExtIniFile>(path);
    LoadOptions();
    return ok;
}

void TShellSession::CloseSettings() {
    FSettings.reset();
}

TExtIniFile& TShellSession::Settings() {
    if (!FSettings)
        FSettings = std::make_unique<TExtIniFile>(AppPath(IniFileName));
    return *FSettings;
}

void TShellSession::LoadOptions() {
    FOptions.Read(Settings(), AppPath("User/").string());
}

bool TShellSession::OpenUrl(const std::string& address) const {
    return FUrlOpener && FUrlOpener(address);
}

bool TShellSession::OpenHelp(int topic) const {
    return OpenUrl("file://" + TShareFunc::HelpPage(AppPath("help"), topic).string());
}

} // namespace jdx
