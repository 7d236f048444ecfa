#include "core/lottery/dmLottery.h"

#include "core/lottery/DrawDate.h"
#include "core/shell/TextUtil.h"

namespace jdx {
namespace {

// Columns are read by position, so this order and that of IssueColumns must change together. NULL
// numbers read as 0 and NULL texts as empty.
TLotIssueInfo ReadIssueRow(const TSqlStmt& s) {
    TLotIssueInfo row;
    row.Issue = s.Text(0);
    if (!s.IsNull(1))
        ParseDateTime(s.Text(1), row.EndTime);
    row.ResultA1 = s.Text(2);
    row.ResultA2 = s.Text(3);
    row.Sale = s.Int(4);
    row.Count1 = s.Int(5);
    row.Bonus1 = s.Int(6);
    row.Count2 = s.Int(7);
    row.Bonus2 = s.Int(8);
    row.Count3 = s.Int(9);
    row.Bonus3 = s.Int(10);
    return row;
}

// Ends in a blank so that a WHERE clause can be appended directly.
constexpr const char* IssueColumns = "SELECT Issue, EndTime, ResultA1, ResultA2, Sale, Count1, "
                                     "Bonus1, Count2, Bonus2, Count3, Bonus3 FROM LotteryIssue ";

} // namespace

void TdmLottery::Open(const std::filesystem::path& file) {
    // Without the create flag a wrong path is an error instead of a new, empty database.
    FDb.Open(file, false);
}

int TdmLottery::GetLotteryID(const std::string& name) {
    return QueryInt("SELECT LotteryID FROM LotteryInfo WHERE LotteryName = ?", 0, {name});
}

std::time_t TdmLottery::GetIssueEndTime(int lotteryId, const std::string& issue) {
    // A missing row, a NULL and a failed query all arrive here as an empty text; the answer is 0
    // for whatever text ParseDateTime does not accept.
    std::string text = QueryText("SELECT EndTime FROM LotteryIssue WHERE LotteryID = ? AND "
                                 "Issue = ?",
                                 "", {int64_t{lotteryId}, issue});
    std::time_t t = 0;
    return ParseDateTime(text, t) ? t : 0;
}

// Fields are filled as rows are found, and the early returns leave the rest as the caller passed
// them, so info should come in fresh.
void TdmLottery::GetLotteryInfo(int lotteryId, TLotteryInfo& info) {
    info.LotteryID = lotteryId;
    if (lotteryId <= 0)
        return;
    {
        // The inner block finalizes this statement before LoadRule prepares its own.
        TSqlStmt s(FDb, "SELECT LotteryName, TypeID FROM LotteryInfo WHERE LotteryID = ?");
        s.Bind(1, int64_t{lotteryId});
        if (!s.Step())
            return;
        info.LotteryName = s.Text(0);
        info.TypeID = static_cast<int>(s.Int(1));
    }
    LoadRule(info.RuleA, lotteryId, 'A');
    info.CodeCountA = info.RuleA.CodeCount;
    LoadRule(info.RuleB, lotteryId, 'B');
    info.CodeCountB = info.RuleB.CodeCount;
    // LoadRule zeroes RuleID before it searches, so a positive value means a rule row was really
    // found for zone B.
    info.HasRuleB = info.RuleB.RuleID > 0;
}

bool TdmLottery::LoadRule(TLotBaseRule& rule, int lotteryId, char zone) {
    // Only these four fields are cleared; when no rule is found the others keep the caller's
    // values, so test RuleID or the returned flag before using them.
    rule.RuleID = rule.CodeMin = rule.CodeMax = rule.CodeCount = 0;
    // The zone picks one of two fixed column names; it is never outside text.
    const char* column = zone == 'B' || zone == 'b' ? "b.RuleIDB" : "b.RuleIDA";
    // The lottery's row names the wanted rule, and the WHERE clause pairs the two tables. A NULL
    // rule id, or one without a LotteryRule row, matches nothing and gives false.
    TSqlStmt s(FDb, std::string("SELECT a.RuleID, a.RuleName, a.CodeMin, a.CodeMax, a.CodeCount, "
                                "a.KjBaseCodeCount, a.KjSpecCodeCount, a.WantSeqShot "
                                "FROM LotteryRule AS a, LotteryInfo AS b WHERE a.RuleID = ") +
                        column + " AND b.LotteryID = ?");
    s.Bind(1, int64_t{lotteryId});
    if (!s.Step())
        return false;
    rule.RuleID = static_cast<int>(s.Int(0));
    rule.RuleName = s.Text(1);
    rule.CodeMin = static_cast<int>(s.Int(2));
    rule.CodeMax = static_cast<int>(s.Int(3));
    rule.CodeCount = static_cast<int>(s.Int(4));
    rule.KjBaseCodeCount = static_cast<int>(s.Int(5));
    rule.KjSpecCodeCount = static_cast<int>(s.Int(6));
    rule.WantSeqShot = s.Int(7) != 0;
    // Derived, not stored: one special number per draw sets it, none clears it.
    rule.HasSpecCode = rule.KjSpecCodeCount > 0;
    return true;
}

std::string TdmLottery::GetIssueList(int lotteryId) {
    return QueryList("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? ORDER BY Issue DESC",
                     "\r\n", false, {int64_t{lotteryId}});
}

std::string TdmLottery::GetCurrentIssue(int lotteryId, std::time_t day) {
    std::string from = FormatDate(StartOfDay(day));
    return QueryText("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? AND EndTime >= ? "
                     "ORDER BY EndTime, Issue LIMIT 1",
                     "", {int64_t{lotteryId}, from});
}

// The issue itself need not exist: with 2024001 and 2024003 stored, asking for 2024002 gives
// 2024001. Undrawn issues count as well, and the first issue gives an empty text.
std::string TdmLottery::GetPrevIssue(int lotteryId, const std::string& issue) {
    return QueryText("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? AND Issue < ? "
                     "ORDER BY Issue DESC LIMIT 1",
                     "", {int64_t{lotteryId}, issue});
}

std::string TdmLottery::GetNextIssue(int lotteryId, const std::string& issue) {
    return QueryText("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? AND Issue > ? "
                     "ORDER BY Issue LIMIT 1",
                     "", {int64_t{lotteryId}, issue});
}

std::string TdmLottery::GetResultBefore(int lotteryId, const std::string& issue, int offset,
                                        bool withSpecial) {
    // SQLite treats a negative OFFSET as 0, which would return the issue's own result.
    if (offset < 0)
        return {};
    // With issues 2024003, 2024004 and 2024005 stored, issue 2024005 and offset 2 give the result
    // of 2024003. Because of "<=", an issue that is not stored starts the count at the nearest
    // earlier one.
    TSqlStmt s(FDb, "SELECT ResultA1, ResultA2 FROM LotteryIssue WHERE LotteryID = ? AND "
                    "Issue <= ? ORDER BY Issue DESC LIMIT 1 OFFSET ?");
    s.BindAll({int64_t{lotteryId}, issue, int64_t{offset}});
    if (!s.Step())
        return {};
    std::string text = s.Text(0);
    if (withSpecial)
        text += " " + s.Text(1);
    // Removes the blank left at the end when ResultA2 is empty.
    return Trim(text);
}

std::string TdmLottery::ListResultsBefore(int lotteryId, const std::string& issue) {
    return QueryList("SELECT ResultA1 FROM LotteryIssue WHERE LotteryID = ? AND Issue < ? "
                     "ORDER BY Issue DESC",
                     "\r\n", false, {int64_t{lotteryId}, issue});
}

std::string TdmLottery::ListResultsInRange(int lotteryId, const std::string& issueMin,
                                           const std::string& issueMax) {
    return QueryList("SELECT ResultA1 FROM LotteryIssue WHERE LotteryID = ? AND Issue >= ? AND "
                     "Issue <= ? ORDER BY Issue DESC",
                     "\r\n", false, {int64_t{lotteryId}, issueMin, issueMax});
}

namespace {

// The array is as long as the query's row count: five rows, two of them without an issue, give
// three filled entries and then two default ones. Callers must therefore expect entries with an
// empty Issue.
TArrIssue ReadIssueRows(TSqlStmt& s) {
    TArrIssue rows;
    size_t slots = 0;
    while (s.Step()) {
        ++slots;
        if (!s.IsNull(0) && !s.Text(0).empty())
            rows.push_back(ReadIssueRow(s));
    }
    // Rows without an issue keep their slot, empty, at the end.
    rows.resize(slots);
    return rows;
}

} // namespace

TArrIssue TdmLottery::LoadIssues(int lotteryId, const std::string& issueMin,
                                 const std::string& issueMax) {
    TSqlStmt s(FDb, std::string(IssueColumns) +
                        "WHERE LotteryID = ? AND Issue >= ? AND Issue <= ? ORDER BY Issue DESC");
    s.BindAll({int64_t{lotteryId}, issueMin, issueMax});
    return ReadIssueRows(s);
}

TArrIssue TdmLottery::LoadAllIssues(int lotteryId) {
    TSqlStmt s(FDb, std::string(IssueColumns) + "WHERE LotteryID = ? ORDER BY Issue DESC");
    s.Bind(1, int64_t{lotteryId});
    return ReadIssueRows(s);
}

// MAX over an empty table still returns one row, holding NULL, which QueryInt turns into the
// default 0.
int TdmLottery::MaxRuleID() {
    return QueryInt("SELECT MAX(RuleID) FROM LotteryRule", 0);
}
int TdmLottery::MaxLotteryID() {
    return QueryInt("SELECT MAX(LotteryID) FROM LotteryInfo", 0);
}
int TdmLottery::MaxResultID() {
    return QueryInt("SELECT MAX(ResultID) FROM BonusGrade", 0);
}

int TdmLottery::GetResultID(int lotteryId) {
    // The default -1 covers a missing lottery, a NULL and a failed query; a stored 0 is mapped to
    // the same answer below.
    int id =
        QueryInt("SELECT ResultID FROM LotteryInfo WHERE LotteryID = ?", -1, {int64_t{lotteryId}});
    return id == 0 ? -1 : id;
}

int TdmLottery::GetRuleIDA(int lotteryId) {
    return QueryInt("SELECT RuleIDA FROM LotteryInfo WHERE LotteryID = ?", 0, {int64_t{lotteryId}});
}

} // namespace jdx
