#include "core/tickets/ChipBase.h"

#include "core/shell/ExtIniFile.h"

namespace jdx {

TChipBase::TChipBase(TSession& session) : FSession(session) {
    Init();
}

// Compound, BetIssue, BetType and PositionText keep their values; only the fields assigned here
// are reset.
void TChipBase::Init() {
    KeepMask = DefaultKeepMask;
    BetError.clear();
    Setting.clear();
    Mode.clear();
    OutFile = CurStoreName;
}

std::filesystem::path TChipBase::OutPath() const {
    std::filesystem::path out(OutFile.empty() ? std::string(CurStoreName) : OutFile);
    return out.is_absolute() ? out : FSession.Home().WorkDir / out;
}

bool TChipBase::LoadSettings(const std::filesystem::path& fileName) {
    std::error_code ec;
    // A missing file leaves the current settings untouched, whereas a key missing from an existing
    // file resets its field to the default given below.
    if (!std::filesystem::is_regular_file(fileName, ec))
        return false;
    TExtIniFile ini(fileName);
    BetIssue = ini.ReadString(BetSection, "彩票期号", "");
    Compound = ini.ReadString(BetSection, "投注复式", "");
    Mode = ini.ReadString(BetSection, "投注方式", "");
    Setting = ini.ReadString(BetSection, "投注设置", "");
    KeepMask = ini.ReadString(BetSection, "复式保留", "");
    BetType = ini.ReadInteger(BetSection, "投注类型", 0);
    PositionText = ini.ReadString(BetSection, "位势号码", "");
    return true;
}

bool TChipBase::SaveSettings(const std::filesystem::path& fileName) const {
    TExtIniFile ini(fileName);
    ini.AutoSave = false; // one atomic write for the whole section
    ini.WriteString(BetSection, "彩票期号", BetIssue);
    ini.WriteString(BetSection, "投注复式", Compound);
    ini.WriteString(BetSection, "投注方式", Mode);
    ini.WriteString(BetSection, "投注设置", Setting);
    ini.WriteString(BetSection, "复式保留", KeepMask);
    ini.WriteInteger(BetSection, "投注类型", BetType);
    ini.WriteString(BetSection, "位势号码", PositionText);
    return ini.Save();
}

} // namespace jdx
