#pragma once
// The bet generator's contract: its settings (the "投注" section of plan and bet-setting
// files), the run that expands them into the ticket store, and the store operations the
// main window reaches through it. Game-specific generators implement the runs.
#include "core/lottery/Session.h"
#include "core/tickets/StoreFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* BetSection = "投注";
inline constexpr const char* DefaultKeepMask = "nnnnnnnnnnnnnn";

// The generator's messages.
namespace BetText {
inline constexpr const char* Failed = "执行投注操作时出错或投注结果为0注！";
inline constexpr const char* CompoundError = "对不起，投注复式错误！";
inline constexpr const char* BankerError =
    "对不起，投注条件设置错误！\r\n\r\n[原因分析]\r\n1、选择的胆必须被包含在原投注复式中。\r\n"
    "2、胆的个数太大。";
inline constexpr const char* OverlayError =
    "对不起，投注条件设置错误！\r\n\r\n[原因分析]\r\n1、叠加设置中的号码必须被包含在原投注复式中。"
    "\r\n2、叠加设置中的“猜中范围”可能设置错误。";
inline constexpr const char* InjectionError =
    "对不起，投注条件设置错误！\r\n\r\n[原因分析]\r\n1、选择的注水号码被包含在原投注复式中。\r\n"
    "2、注水范围设置错误。";
inline constexpr const char* LibraryMissing = "对不起，该组合无法进行缩水或缩水库文件丢失！";
inline constexpr const char* TooManyBankers = "对不起，[加胆缩水]最多支持两个胆！";
inline constexpr const char* BankerInCompound = "对不起，胆不能被包含在投注复式中！";
inline constexpr const char* SettingIncomplete = "对不起，过滤条件设置错误或不完整！";
inline constexpr const char* ColdInCompound =
    "对不起，所选冷号不能包含投注复式中的投注结果！\r\n\r\n投注复式: ";
inline constexpr const char* ColdCompoundLabel = "冷号复式: ";
inline constexpr const char* MultiShrinkError = "对不起，请正确设置复式缩水投注条件！";
} // namespace BetText

class TChipBase {
public:
    // The generator writes tickets of the session's lottery into its working folder.
    explicit TChipBase(TSession& session);
    virtual ~TChipBase() = default;

    // Default settings: KeepMask "n"*14, OutFile "~CurTZ.ltc", mode and setting empty.
    void Init();

    // Runs the settings into OutFile: the number of tickets the mode generated, -1 when the
    // compound is empty, 0 when nothing was generated; the store is replaced only when
    // tickets were generated, else it stays byte for byte as it was.
    // BetError holds the reason.
    virtual int64_t Execute() = 0;
    // The check the main window runs before Execute; false with BetError set.
    virtual bool CheckSettings() = 0;

    // The "投注" section of an INI file; false when the file cannot be read or written.
    bool LoadSettings(const std::filesystem::path& fileName);
    bool SaveSettings(const std::filesystem::path& fileName) const;

    // OutFile, a bare name meaning a file of the working folder.
    std::filesystem::path OutPath() const;

    std::string BetError;
    std::vector<std::string> ZoneANumbers;
    std::vector<std::string> ZoneBNumbers;
    int64_t FinalCount = 0;
    std::string BetIssue;
    std::string Compound;
    std::string Mode;
    std::string Setting;
    std::string KeepMask;
    int32_t BetType = 0; // 0 standard, 1 position selection
    std::string OutFile;
    std::string PositionText;

protected:
    TSession& FSession;
    // The store while a run writes it.
    std::unique_ptr<TStoreWriter> OutStream;
};

} // namespace jdx
