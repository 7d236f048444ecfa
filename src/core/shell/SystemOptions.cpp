#include "core/shell/SystemOptions.h"

#include "core/shell/ShareFunc.h"

#include <filesystem>

namespace jdx {
namespace {

std::unique_ptr<TExtIniFile> Shared;
TSystemOptions Options;

} // namespace

bool OpenSettings() {
    const auto path = TShareFunc::AppPath(IniFileName);
    std::error_code ec;
    bool ok = true;
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::permissions(
            path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::add, ec);
        ok = !ec;
    }
    Shared = std::make_unique<TExtIniFile>(path);
    LoadSystemOptions();
    return ok;
}

TExtIniFile& Settings() {
    if (!Shared)
        Shared = std::make_unique<TExtIniFile>(TShareFunc::AppPath(IniFileName));
    return *Shared;
}

void CloseSettings() {
    Shared.reset();
}

TSystemOptions& SystemOptions() {
    return Options;
}

void LoadSystemOptions() {
    TExtIniFile& ini = Settings();
    Options.DefaultIssues = ini.ReadInteger(SysSection, "DefaultIssues", 30);
    Options.ShowChartBackImage = ini.ReadBool(SysSection, "ShowChartBackImage", true);
    Options.ColorChart = ini.ReadBool(SysSection, "ColorChart", true);
    Options.DefaultChipDir =
        ini.ReadString(SysSection, "DefaultChipDir", TShareFunc::AppPath("User/").string());
    Options.ShowChipInfo = ini.ReadBool(SysSection, "ShowChipInfo", true);
    Options.ShowFltInfo = ini.ReadBool(SysSection, "ShowFltInfo", true);
}

} // namespace jdx
