#pragma once
// The settings file "jdx.ini" of the active session's data home, and the SYSTEM keys read
// from it at start. Settings() is one of the four forwarders to the active workspace that
// deep core code keeps calling (with CurrentLottery(), CurrentIssue() and Lottery()).
#include "core/shell/ExtIniFile.h"

#include <memory>
#include <string>

namespace jdx {

inline constexpr const char* IniFileName = "jdx.ini";
inline constexpr const char* SysSection = "SYSTEM";
inline constexpr const char* IniOpenFailedText = "INI创建出现异常!代码位置usv2119!";

// Opens "jdx.ini" in the program folder (making it writable first); answers false when
// that failed, in which case an empty in-memory settings object stands in.
bool OpenSettings();
TExtIniFile& Settings();
void CloseSettings();

struct TSystemOptions {
    int DefaultIssues = 30;
    bool ShowChartBackImage = true;
    bool ColorChart = true;
    std::string DefaultChipDir;
    bool ShowChipInfo = true;
    bool ShowFltInfo = true;
};

// Read at start and updated by the configuration dialog.
TSystemOptions& SystemOptions();
void LoadSystemOptions();

} // namespace jdx
