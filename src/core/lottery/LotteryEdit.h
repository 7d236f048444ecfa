#pragma once
// The operations behind the lottery selection and lottery edit dialogs: the area tree,
// user lotteries (IDs from 100001, rules and prize tables from 1001) and prize levels.
#include "core/lottery/dmLottery.h"

#include <string>
#include <vector>

namespace jdx {

inline constexpr int FirstUserLotteryID = 100001;
inline constexpr int FirstUserRuleID = 1001;
inline constexpr int FirstUserResultID = 1001;
inline constexpr int UserLotteryAreaID = 36;

// System lotteries (below 100000) can be neither edited nor deleted; 99999 is the last one
// that may not be edited.
inline bool CanEditLottery(int lotteryId) {
    return lotteryId > 99999;
}
inline bool CanDeleteLottery(int lotteryId) {
    return lotteryId >= 100000;
}

// One row of the selection tree: active lotteries by area, then name.
struct TLotteryTreeRow {
    int LotteryID = 0;
    int AreaID = 0;
    std::string LotteryName;
    std::string AreaName;
};

// The values of the edit dialog's rule page.
struct TLotteryEditData {
    int LotteryID = -1; // -1 for a new lottery
    std::string LotteryName;
    int TypeID = 1; // 1 福彩, 0 体彩
    int CodeMin = 1;
    int CodeMax = 30;
    int CodeCount = 7;
    bool HasSpecCode = false; // the draw has one special number
    bool Active = true;
    int RuleIDA = 0;
    int ResultID = -1; // prize table; -1 while it has no level
};

// A winning condition: basic numbers matched, special matched, optionally "or" a second pair.
struct TGradeCondition {
    int Basic1 = 0;
    bool Special1 = false;
    bool HasOr = false;
    int Basic2 = 0;
    bool Special2 = false;
};

struct TBonusGrade {
    int ID = 0; // row key
    int ResultID = 0;
    int GradeID = 0;
    std::string GradeName;
    std::string GradeMemo;
    std::string ShotTypeA;
    std::string GradeBounsMemo;
    int64_t GradeBouns = 0; // 0 = floating prize
};

class TLotteryEdit {
public:
    explicit TLotteryEdit(TdmLottery& db) : FDb(db) {}

    std::vector<TLotteryTreeRow> ListLotteryTree();
    // Every lottery, by ID (the CLI's list).
    std::vector<TLotteryInfo> ListLotteries();

    // Reads the rule and lottery rows of an existing lottery; false when there is none.
    bool LoadLottery(int lotteryId, TLotteryEditData& data);

    enum class TSaveResult { Saved, RuleFailed, LotteryFailed };
    // New lottery (LotteryID -1): inserts the rule (RuleID max + 1, at least 1001), the
    // lottery (max + 1, at least 100001) and its area-36 row, then sets LotteryID and RuleIDA.
    // Existing one: updates its rule and its lottery row.
    TSaveResult SaveLottery(TLotteryEditData& data);
    static const char* SaveResultText(TSaveResult result, bool isNew);

    enum class TDeleteResult { Deleted, Refused, Failed };
    // Removes the area, lottery, rule and prize-table rows (all or none); draws stay.
    TDeleteResult DeleteLottery(int lotteryId);

    // Prize levels of a table by GradeID.
    std::vector<TBonusGrade> ListGrades(int resultId);
    // GradeID, GradeName, GradeMemo, GradeBounsMemo of a lottery's table.
    std::vector<TBonusGrade> ListLotteryGrades(int lotteryId);
    // Inserts a level; when resultId is 0 or below a new table ID (max + 1, at least 1001)
    // is taken and written back. The texts are built from condition and amount.
    bool InsertGrade(int& resultId, int gradeId, const std::string& gradeName,
                     const TGradeCondition& condition, bool hasSpecial, int64_t bonus);
    bool UpdateGrade(int id, int gradeId, const std::string& gradeName,
                     const TGradeCondition& condition, bool hasSpecial, int64_t bonus);
    bool DeleteGrade(int id);

    static std::string ShotTypeText(const TGradeCondition& c, bool hasSpecial);
    static std::string GradeMemoText(const TGradeCondition& c, bool hasSpecial);
    static std::string BonusMemoText(int64_t bonus);
    static TGradeCondition ParseShotType(const std::string& shotType);

    static int NextID(int maxId, int floor) { return maxId + 1 < floor ? floor : maxId + 1; }

private:
    TdmLottery& FDb;
};

} // namespace jdx
