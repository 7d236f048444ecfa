/*
 * Keeps the settings object and the options cached from it inside the installed shell session, so
 * installing another session switches both together. OpenSettings replaces the object and then
 * refills the options from it. Settings() builds an object on demand, which lets LoadSystemOptions
 * run without a prior open.
 */
#include "core/shell/SystemOptions.h"

#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"

#include <filesystem>

namespace jdx {
bool OpenSettings() {
    const auto path = TShareFunc::AppPath(IniFileName);
    std::error_code ec;
    bool ok = true;
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::add, ec);
        // A file that does not exist yet leaves ok true; only a failed permission change turns it
        // false, and the settings object is built either way.
        ok = !ec;
    }
    ShellSession().Settings = std::make_unique<TExtIniFile>(path);
    LoadSystemOptions();
    return ok;
}

TExtIniFile& Settings() {
    std::unique_ptr<TExtIniFile>& settings = ShellSession().Settings;
    if (!settings)
        settings = std::make_unique<TExtIniFile>(TShareFunc::AppPath(IniFileName));
    return *settings;
}

// The cached options keep their values; the next Settings() call builds a new object.
void CloseSettings() {
    ShellSession().Settings.reset();
}

TSystemOptions& SystemOptions() {
    return ShellSession().Options;
}

void LoadSystemOptions() {
    TExtIniFile& ini = Settings();
    TSystemOptions& options = ShellSession().Options;
    options.DefaultIssues = ini.ReadInteger(SysSection, "DefaultIssues", 30);
    options.ShowChartBackImage = ini.ReadBool(SysSection, "ShowChartBackImage", true);
    options.ColorChart = ini.ReadBool(SysSection, "ColorChart", true);
    options.DefaultChipDir =
        ini.ReadString(SysSection, "DefaultChipDir", TShareFunc::AppPath("User/").string());
    options.ShowChipInfo = ini.ReadBool(SysSection, "ShowChipInfo", true);
    options.ShowFltInfo = ini.ReadBool(SysSection, "ShowFltInfo", true);
}

} // namespace jdx
