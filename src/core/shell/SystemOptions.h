#pragma once
// The settings file "jdx.ini" of a data home and the SYSTEM keys read from it at start.
#include "core/shell/ExtIniFile.h"

#include <string>

namespace jdx {

inline constexpr const char* IniFileName = "jdx.ini";
inline constexpr const char* SysSection = "SYSTEM";
inline constexpr const char* IniOpenFailedText = "INI创建出现异常!代码位置usv2119!";

struct TSystemOptions {
    int DefaultIssues = 30;
    bool ShowChartBackImage = true;
    bool ColorChart = true;
    std::string DefaultChipDir;
    bool ShowChipInfo = true;
    bool ShowFltInfo = true;

    // The keys of section SYSTEM; DefaultChipDir falls back to userFolder.
    void Read(const TExtIniFile& ini, const std::string& userFolder);
};

} // namespace jdx
