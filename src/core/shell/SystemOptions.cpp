#include "core/shell/SystemOptions.h"

namespace jdx {

void TSystemOptions::Read(const TExtIniFile& ini, const std::string& userFolder) {
    DefaultIssues = ini.ReadInteger(SysSection, "DefaultIssues", 30);
    ShowChartBackImage = ini.ReadBool(SysSection, "ShowChartBackImage", true);
    ColorChart = ini.ReadBool(SysSection, "ColorChart", true);
    DefaultChipDir = ini.ReadString(SysSection, "DefaultChipDir", userFolder);
    ShowChipInfo = ini.ReadBool(SysSection, "ShowChipInfo", true);
    ShowFltInfo = ini.ReadBool(SysSection, "ShowFltInfo", true);
}

} // namespace jdx
