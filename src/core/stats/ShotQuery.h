#pragma once
// The prize check "中奖查询": every ticket of the store against one draw, the winners with
// their prize level in tmp_ShotQueryResult. The store is read once, front to back; each
// ticket's hit pattern ("6+1") is looked up in a table built from the levels once per
// check, and the winners' rows go into the table in one transaction.
#include "core/lottery/LotteryDef.h"
#include "core/lottery/Session.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

class TdmLottery;

namespace ShotQueryText {
inline constexpr const char* Caption = "中奖查询";
inline constexpr const char* NoTemplate = "对不起，兑奖模板错误或丢失，无法执行中奖查询！";
inline constexpr const char* NoStore = "对不起，请先进行投注操作！";
inline constexpr const char* Progress = "正在进行中奖查询，请稍等 ...";
inline constexpr const char* Found = "本次查询结果如下：\r\n\r\n";
inline constexpr const char* NoneFound = "本次查询没有找到符合您的查询条件的投注！";
inline constexpr const char* EmptyResult = "对不起，查询结果为空！";
inline constexpr const char* SaveFailed = "保存文件失败！";
inline constexpr const char* AllLevels = "所有奖项";
inline constexpr const char* SettingSection = "frmShotQuery";
inline constexpr const char* LastChipKey = "LastChip";
} // namespace ShotQueryText

// Progress and message processing happen every this many records.
inline constexpr int ShotQueryProgressStep = 200;

struct TWinMod {
    std::string GradeName;
    int GradeID = 0;
    std::string ShotTypeA;
    std::string GradeMemo;
    int64_t GradeBouns = 0; // 0: floating prize
    bool Enabled = true;
};
using TArrWinMod = std::vector<TWinMod>;

// The prize levels of the lottery's table by GradeID; false when it has no table.
bool LoadWinMods(TdmLottery& db, const TLotteryInfo& lottery, TArrWinMod& levels);
// All levels when name is empty or "所有奖项", else only those of that name.
void EnableLevels(TArrWinMod& levels, const std::string& name);
// A floating level (fixed prize 0) takes the amount the issue stores for its grade
// (Bonus1 to Bonus3); the other levels keep their fixed prize.
void UseIssueAmounts(TdmLottery& db, int lotteryId, const std::string& issue, TArrWinMod& levels);

// The hit pattern of tickets against one draw code ("01 05 ... 30 + 08", "**" for a number
// not given): basic hits, where each basic "**" matches one ticket number that neither a
// given basic number nor a given special number matches, then "+1"/"+0" when the draw has
// a special number. A special "**" adds "+1" only when the ticket has a number left beyond
// its basic hits (a special number is never a basic one, so a ticket matching all basic
// numbers is "7+0").
class TPrizeMatcher {
public:
    explicit TPrizeMatcher(std::string_view drawCode);

    int BasicHits(uint64_t ticket, int count) const;
    bool SpecialHit(uint64_t ticket, int count) const;
    bool HasSpecial() const { return FHasSpecial; }
    std::string Pattern(uint64_t ticket, int count) const;

private:
    uint64_t FBasic = 0;
    int FBasicWild = 0;
    bool FHasSpecial = false;
    uint64_t FSpecial = 0;
    bool FSpecialWild = false;
};

// The prize level of every hit pattern of one draw: a level wins when the pattern ("6+1",
// or "6" for a draw without a special number) occurs in its condition text, and the first
// enabled level in GradeID order takes the ticket.
class TPrizeLevels {
public:
    TPrizeLevels(const TArrWinMod& levels, bool special);

    // The index of the level into the levels given, -1 for none.
    int LevelOf(int hits, bool special) const {
        return FLevelOf[static_cast<size_t>(2 * std::clamp(hits, 0, MaxHits) + special)];
    }
    // The level of a ticket (its number set and count) against the matcher's draw.
    int LevelOf(const TPrizeMatcher& matcher, uint64_t ticket, int count) const {
        return LevelOf(matcher.BasicHits(ticket, count),
                       matcher.HasSpecial() && matcher.SpecialHit(ticket, count));
    }

private:
    static constexpr int MaxHits = 64;
    std::array<int, 2 * (MaxHits + 1)> FLevelOf;
};

struct TShotQueryRow {
    int64_t ChipID = 0;
    std::string ChipStr;
    std::string WinName;
    int WinGrade = 0;
    int64_t WinBonus = 0;
};

// The winners of one level in the result table.
struct TShotLevelSum {
    std::string WinName;
    int64_t Count = 0;
    int64_t Bonus = 0; // the sum of WinBonus
};

class TShotQuery {
public:
    // The session's lottery, database and progress display.
    TShotQuery(TSession& session, TArrWinMod levels)
        : FSession(session), FDb(session.Lottery()), FLevels(std::move(levels)) {}

    // Steps of "中奖查询" after the levels are enabled: empties the result table, splits
    // compound records, checks every ticket and answers the closing message.
    std::string Execute(const std::string& drawCode, const std::filesystem::path& store);

    bool Cancelled() const { return FCancelled; }
    // The store was damaged (its header, or a record with a number outside the game).
    bool Damaged() const { return FDamaged; }
    int64_t Checked() const { return FChecked; }
    int64_t Winners() const { return FWinners; }

    // The result rows in ChipID order.
    static std::vector<TShotQueryRow> Rows(TdmLottery& db);
    // The levels won, by GradeID.
    static std::vector<TShotLevelSum> LevelSums(TdmLottery& db);
    // The summary lines, one per level of LevelSums: name, count and amount.
    static std::string Summary(TdmLottery& db);
    // "保存结果": ChipID, ChipStr, WinName, WinBonus separated by byte 7, one row a line,
    // GBK, replaced atomically; false when writing fails.
    static bool SaveRows(const std::filesystem::path& file, const std::vector<TShotQueryRow>& rows);

private:
    // Compound: a compound record was met (the caller splits the store and starts again);
    // Damaged: a record holds a number outside the game. Both leave the table as it was.
    enum class TChecked { Done, Compound, Damaged };
    TChecked Check(const std::string& drawCode, const std::filesystem::path& store);
    // Summary of the rows the last check put into the table, from its own counts; empty when
    // no check was committed or two names tie on their average level (their order is the
    // query's).
    std::string CountedSummary() const;

    TSession& FSession;
    TdmLottery& FDb;
    TArrWinMod FLevels;
    std::vector<int64_t> FLevelWinners; // per level, of the last committed check
    bool FCommitted = false;
    bool FCancelled = false;
    bool FDamaged = false;
    int64_t FChecked = 0;
    int64_t FWinners = 0;
};

} // namespace jdx

namespace jdx {

// A draw text whose numbers are separated by blanks (" + " counts as one) as the draw
// frame holds it: the first basic numbers, then " + " and each special number; a number
// missing from the text is "**".
std::string FrameDrawCode(std::string_view numbers, int basic, int special);

} // namespace jdx
