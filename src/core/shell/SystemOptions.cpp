#include "core/shell/SystemOptions.h"

#include "core/shell/ShellSession.h"

namespace jdx {

void TSystemOptions::Read(const TExtIniFile& ini, const std::string& userFolder) {
    DefaultIssues = ini.ReadInteger(SysSection, "DefaultIssues", 30);
    ShowChartBackImage = ini.ReadBool(SysSection, "ShowChartBackImage", true);
    ColorChart = ini.ReadBool(SysSection, "ColorChart", true);
    DefaultChipDir = ini.ReadString(SysSection, "DefaultChipDir", userFolder);
    ShowChipInfo = ini.ReadBool(SysSection, "ShowChipInfo", true);
    ShowFltInfo = ini.ReadBool(SysSection, "ShowFltInfo", true);
}

TExtIniFile& Settings() {
    return ShellSession().Settings();
}

TSystemOptions& SystemOptions() {
    return ShellSession().Options();
}

} // namespace jdx
