/*
 * Maintains the lotteries, their number rules and their prize grades. A lottery row points to a
 * rule by RuleIDA and to a grade table by ResultID; a grade table is nothing but the BonusGrade
 * rows that share that number. SaveLottery writes the rule before the lottery that refers to it,
 * and DeleteLottery removes both together with the grades. The condition of a grade is stored as a
 * compact code, which ParseShotType reads back, next to a readable sentence built from the same
 * condition.
 */
#include "core/lottery/LotteryEdit.h"

#include "core/lottery/LotteryMessages.h"

namespace jdx {

// The joins are inner joins: a lottery linked to two areas appears twice, and one without an area
// does not appear. Inactive lotteries are left out too.
std::vector<TLotteryTreeRow> TLotteryEdit::ListLotteryTree() {
    TSqlStmt s(FDb.Connection(),
               "SELECT LotteryInfo.LotteryID, ChinaCanton.AreaID, LotteryName, AreaName "
               "FROM LotteryInfo, ChinaCanton, LotteryArea "
               "WHERE LotteryInfo.LotteryID = LotteryArea.LotteryID AND "
               "LotteryArea.AreaID = ChinaCanton.AreaID AND LotteryInfo.Active <> 0 "
               "ORDER BY ChinaCanton.AreaID, LotteryName");
    std::vector<TLotteryTreeRow> rows;
    while (s.Step())
        rows.push_back(
            {static_cast<int>(s.Int(0)), static_cast<int>(s.Int(1)), s.Text(2), s.Text(3)});
    return rows;
}

std::vector<TLotteryInfo> TLotteryEdit::ListLotteries() {
    // The IDs are collected first and the block ends the statement, so no cursor is open on the
    // table while GetLotteryInfo runs for each ID.
    std::vector<int> ids;
    {
        TSqlStmt s(FDb.Connection(), "SELECT LotteryID FROM LotteryInfo ORDER BY LotteryID");
        while (s.Step())
            ids.push_back(static_cast<int>(s.Int(0)));
    }
    std::vector<TLotteryInfo> lotteries(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        FDb.GetLotteryInfo(ids[i], lotteries[i]);
    return lotteries;
}

bool TLotteryEdit::LoadLottery(int lotteryId, TLotteryEditData& data) {
    // The left join keeps a lottery whose rule row is missing, so loading it still succeeds.
    TSqlStmt s(FDb.Connection(),
               "SELECT i.LotteryName, i.TypeID, i.Active, i.RuleIDA, i.ResultID, r.CodeMin, "
               "r.CodeMax, r.CodeCount, r.KjSpecCodeCount FROM LotteryInfo AS i "
               "LEFT JOIN LotteryRule AS r ON r.RuleID = i.RuleIDA WHERE i.LotteryID = ?");
    s.Bind(1, int64_t{lotteryId});
    if (!s.Step())
        return false;
    data.LotteryID = lotteryId;
    data.LotteryName = s.Text(0);
    data.TypeID = static_cast<int>(s.Int(1));
    data.Active = s.Int(2) != 0;
    data.RuleIDA = static_cast<int>(s.Int(3));
    // A stored 0 is turned into -1, giving the caller one value for a lottery without a grade
    // table.
    data.ResultID = s.Int(4) == 0 ? -1 : static_cast<int>(s.Int(4));
    data.CodeMin = static_cast<int>(s.Int(5));
    data.CodeMax = static_cast<int>(s.Int(6));
    data.CodeCount = static_cast<int>(s.Int(7));
    data.HasSpecCode = s.Int(8) == 1;
    return true;
}

TLotteryEdit::TSaveResult TLotteryEdit::SaveLottery(TLotteryEditData& data) {
    const int64_t spec = data.HasSpecCode ? 1 : 0;
    const int64_t active = data.Active ? 1 : 0;
    // An ID of 0 or less marks a new lottery. Its rule goes in first because the lottery row
    // stores the rule's ID.
    if (data.LotteryID <= 0) {
        // The new ID is worked out from the highest one stored and the first number set aside for
        // user rules. CodeCount then fills both CodeCount and KjBaseCodeCount, so a draw has as
        // many basic numbers as a ticket.
        int ruleId = NextID(FDb.MaxRuleID(), FirstUserRuleID);
        if (!FDb.ExecSQL(
                "INSERT INTO LotteryRule (RuleID, RuleName, CodeMin, CodeMax, "
                "CodeCount, KjBaseCodeCount, KjSpecCodeCount) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {int64_t{ruleId}, data.LotteryName, int64_t{data.CodeMin}, int64_t{data.CodeMax},
                 int64_t{data.CodeCount}, int64_t{data.CodeCount}, spec}))
            return TSaveResult::RuleFailed;
        int lotteryId = NextID(FDb.MaxLotteryID(), FirstUserLotteryID);
        if (!FDb.ExecSQL("INSERT INTO LotteryInfo (LotteryID, LotteryName, TypeID, RuleIDA, "
                         "ResultID, Active) VALUES (?, ?, ?, ?, ?, ?)",
                         {int64_t{lotteryId}, data.LotteryName, int64_t{data.TypeID},
                          int64_t{ruleId}, int64_t{data.ResultID > 0 ? data.ResultID : -1},
                          active}) ||
            !FDb.ExecSQL("INSERT INTO LotteryArea (AreaID, LotteryID) VALUES (?, ?)",
                         {int64_t{UserLotteryAreaID}, int64_t{lotteryId}}))
            return TSaveResult::LotteryFailed;
        // The IDs are handed back after all three inserts have passed. The next save with the same
        // data then takes the update path and does not insert a second lottery.
        data.LotteryID = lotteryId;
        data.RuleIDA = ruleId;
        return TSaveResult::Saved;
    }
    // The rule is found by RuleIDA, so data must come from LoadLottery or from an earlier
    // successful save.
    if (!FDb.ExecSQL("UPDATE LotteryRule SET RuleName = ?, CodeMin = ?, CodeMax = ?, "
                     "CodeCount = ?, KjBaseCodeCount = ?, KjSpecCodeCount = ? WHERE RuleID = ?",
                     {data.LotteryName, int64_t{data.CodeMin}, int64_t{data.CodeMax},
                      int64_t{data.CodeCount}, int64_t{data.CodeCount}, spec,
                      int64_t{data.RuleIDA}}))
        return TSaveResult::RuleFailed;
    if (!FDb.ExecSQL("UPDATE LotteryInfo SET LotteryName = ?, TypeID = ?, RuleIDA = ?, "
                     "ResultID = ?, Active = ? WHERE LotteryID = ?",
                     {data.LotteryName, int64_t{data.TypeID}, int64_t{data.RuleIDA},
                      int64_t{data.ResultID}, active, int64_t{data.LotteryID}}))
        return TSaveResult::LotteryFailed;
    return TSaveResult::Saved;
}

const char* TLotteryEdit::SaveResultText(TSaveResult result, bool isNew) {
    switch (result) {
    case TSaveResult::Saved:
        return msg::SaveDone;
    case TSaveResult::RuleFailed:
        return isNew ? msg::InsertRuleFailed : msg::UpdateRuleFailed;
    case TSaveResult::LotteryFailed:
        // Leaves the switch for the general message, which is the same for new and existing
        // lotteries.
        break;
    }
    return msg::SaveFailed;
}

TLotteryEdit::TDeleteResult TLotteryEdit::DeleteLottery(int lotteryId) {
    // Refused means that nothing was touched, unlike Failed, where deleting was begun and undone.
    if (!CanDeleteLottery(lotteryId))
        return TDeleteResult::Refused;
    // Read before the lottery row goes.
    const int64_t ruleId = FDb.GetRuleIDA(lotteryId);
    const int64_t resultId = FDb.GetResultID(lotteryId);
    const int64_t id = lotteryId;
    try {
        // All four rows go together or none does, so a failure leaves no half-deleted lottery.
        TSqlTransaction transaction(FDb.Connection());
        // The chain stops at the first statement that fails. Returning without Commit lets the end
        // of the transaction undo the deletes already made.
        bool done = FDb.ExecSQL("DELETE FROM LotteryArea WHERE LotteryID = ?", {id}) &&
                    FDb.ExecSQL("DELETE FROM LotteryInfo WHERE LotteryID = ?", {id}) &&
                    FDb.ExecSQL("DELETE FROM LotteryRule WHERE RuleID = ?", {ruleId}) &&
                    FDb.ExecSQL("DELETE FROM BonusGrade WHERE ResultID = ?", {resultId});
        if (!done)
            return TDeleteResult::Failed;
        transaction.Commit();
    } catch (const TSqlError&) {
        return TDeleteResult::Failed;
    }
    return TDeleteResult::Deleted;
}

namespace {

// Reads columns by position, so the indexes 0 to 7 must follow the order in GradeColumns.
std::vector<TBonusGrade> ReadGrades(TSqlStmt& s) {
    std::vector<TBonusGrade> rows;
    while (s.Step()) {
        TBonusGrade g;
        g.ID = static_cast<int>(s.Int(0));
        g.ResultID = static_cast<int>(s.Int(1));
        g.GradeID = static_cast<int>(s.Int(2));
        g.GradeName = s.Text(3);
        g.GradeMemo = s.Text(4);
        g.ShotTypeA = s.Text(5);
        g.GradeBounsMemo = s.Text(6);
        g.GradeBouns = s.Int(7);
        rows.push_back(std::move(g));
    }
    return rows;
}

// The text ends in a blank because the FROM clause is appended directly, and both queries must
// name BonusGrade g.
constexpr const char* GradeColumns = "SELECT g.ID, g.ResultID, g.GradeID, g.GradeName, "
                                     "g.GradeMemo, g.ShotTypeA, g.GradeBounsMemo, g.GradeBouns ";

} // namespace

// ID as second sort key keeps several rows of one grade in a fixed order.
std::vector<TBonusGrade> TLotteryEdit::ListGrades(int resultId) {
    TSqlStmt s(FDb.Connection(), std::string(GradeColumns) +
                                     "FROM BonusGrade AS g WHERE g.ResultID = ? ORDER BY "
                                     "g.GradeID, g.ID");
    s.Bind(1, int64_t{resultId});
    return ReadGrades(s);
}

// Gets the same rows as ListGrades, but finds the grade table through the lottery's ResultID. An
// unknown lottery gives an empty list.
std::vector<TBonusGrade> TLotteryEdit::ListLotteryGrades(int lotteryId) {
    TSqlStmt s(FDb.Connection(), std::string(GradeColumns) +
                                     "FROM BonusGrade AS g, LotteryInfo AS i WHERE g.ResultID = "
                                     "i.ResultID AND i.LotteryID = ? ORDER BY g.GradeID, g.ID");
    s.Bind(1, int64_t{lotteryId});
    return ReadGrades(s);
}

bool TLotteryEdit::InsertGrade(int& resultId, int gradeId, const std::string& gradeName,
                               const TGradeCondition& condition, bool hasSpecial, int64_t bonus) {
    // With no table yet, a fresh number is taken, and the inserted row brings the table into
    // being. LotteryInfo is not changed here; SaveLottery stores the ResultID of the lottery.
    int table = resultId > 0 ? resultId : NextID(FDb.MaxResultID(), FirstUserResultID);
    if (!FDb.ExecSQL("INSERT INTO BonusGrade (ResultID, GradeID, GradeName, GradeMemo, "
                     "ShotTypeA, GradeBounsMemo, GradeBouns) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {int64_t{table}, int64_t{gradeId}, gradeName,
                      GradeMemoText(condition, hasSpecial), ShotTypeText(condition, hasSpecial),
                      BonusMemoText(bonus), bonus}))
        return false;
    // Set after the insert has passed, so a failed first grade leaves the caller without a table
    // number.
    resultId = table;
    return true;
}

bool TLotteryEdit::UpdateGrade(int id, int gradeId, const std::string& gradeName,
                               const TGradeCondition& condition, bool hasSpecial, int64_t bonus) {
    // Memo, code and bonus text are all rebuilt from the arguments, which keeps the three derived
    // columns in step with the condition and the bonus.
    return FDb.ExecSQL("UPDATE BonusGrade SET GradeID = ?, GradeName = ?, GradeMemo = ?, "
                       "ShotTypeA = ?, GradeBounsMemo = ?, GradeBouns = ? WHERE ID = ?",
                       {int64_t{gradeId}, gradeName, GradeMemoText(condition, hasSpecial),
                        ShotTypeText(condition, hasSpecial), BonusMemoText(bonus), bonus,
                        int64_t{id}}) &&
           FDb.Connection().Changes() > 0;
}

bool TLotteryEdit::DeleteGrade(int id) {
    return FDb.ExecSQL("DELETE FROM BonusGrade WHERE ID = ?", {int64_t{id}});
}

// Without a special number the code is the bare count, such as "5", and an alternative is not
// written. With one, 3 basic plus the special or 4 basic alone gives "3+1|4+0". ParseShotType
// reads fixed positions, so both counts must be single digits.
std::string TLotteryEdit::ShotTypeText(const TGradeCondition& c, bool hasSpecial) {
    if (!hasSpecial)
        return std::to_string(c.Basic1);
    std::string text = std::to_string(c.Basic1) + (c.Special1 ? "+1" : "+0");
    if (c.HasOr)
        text += "|" + std::to_string(c.Basic2) + (c.Special2 ? "+1" : "+0");
    return text;
}

// The readable twin of ShotTypeText, which must branch on the same flags. The condition "3+1|4+0"
// reads 选中3个基本号码及特别号码或选中4个基本号码.
std::string TLotteryEdit::GradeMemoText(const TGradeCondition& c, bool hasSpecial) {
    std::string text = "选中" + std::to_string(c.Basic1) + "个基本号码";
    if (hasSpecial && c.Special1)
        text += "及特别号码";
    if (hasSpecial && c.HasOr) {
        text += "或选中" + std::to_string(c.Basic2) + "个基本号码";
        if (c.Special2)
            text += "及特别号码";
    }
    return text;
}

// A bonus of 0 means a floating prize; 3000 gives 固定奖金3000元.
std::string TLotteryEdit::BonusMemoText(int64_t bonus) {
    return bonus != 0 ? "固定奖金" + std::to_string(bonus) + "元" : "浮动奖金";
}

// Reads by character position: in "3+1|4+0" the counts stand at 0 and 4 and the special flags at 2
// and 6.
TGradeCondition TLotteryEdit::ParseShotType(const std::string& s) {
    auto digit = [&s](size_t pos) {
        // A position past the end or holding no digit counts as 0, so an empty or short code gives
        // zeros and no error.
        return pos < s.size() && s[pos] >= '0' && s[pos] <= '9' ? s[pos] - '0' : 0;
    };
    TGradeCondition c;
    c.Basic1 = digit(0);
    // A single character is the form without a special number; the flags and the alternative then
    // keep their defaults.
    if (s.size() > 1) {
        c.Special1 = s.size() > 2 && s[2] == '1';
        c.HasOr = s.find('|') != std::string::npos;
        c.Basic2 = digit(4);
        c.Special2 = s.size() > 6 && s[6] == '1';
    }
    return c;
}

} // namespace jdx
