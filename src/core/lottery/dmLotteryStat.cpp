#include "core/lottery/dmLotteryStat.h"

#include "core/lottery/Session.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace jdx {
namespace {

// Starts with AND, so it can only follow an existing WHERE condition.
constexpr const char* DrawnCondition = " AND ResultA1 IS NOT NULL AND ResultA1 <> ''";

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double x) {
    return static_cast<int>(std::nearbyint(x));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number at 0-based place j of a draw text; -1 when those characters are no number.
int NumberAtPlace(const std::string& text, int j) {
    // Each place takes two digits and a separator, so in "03 11 27" place 2 starts at character 6
    // and gives 27.
    const size_t at = static_cast<size_t>(j) * 3;
    if (at + 1 >= text.size())
        return -1;
    if (!IsDigit(text[at]) || !IsDigit(text[at + 1]))
        return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

void CountTextNumbers(const std::string& raw, TNumberCounts& counts) {
    const std::string text = Trim(raw);
    // The last number has no separator, which the + 1 makes up for: "03 11 27" has 8 characters
    // and (8 + 1) / 3 = 3 places.
    const int n = (static_cast<int>(text.size()) + 1) / 3;
    for (int j = 0; j < n; ++j) {
        int v = NumberAtPlace(text, j);
        if (v >= 1 && v <= 60)
            ++counts[static_cast<size_t>(v - 1)];
    }
}

// The draw text the miss statistics look at: the special numbers join the basic ones when
// a ticket holds more numbers than a draw's basic part.
std::string MissDrawText(const TLotBaseRule& rule, const std::string& resultA1,
                         const std::string& resultA2) {
    std::string text = Trim(resultA1);
    if (rule.KjBaseCodeCount < rule.CodeCount)
        text = Trim(text + " " + Trim(resultA2));
    return text;
}

// Writes exactly two digits per number, 7 as "07", so values must lie in 0 to 99.
std::string NumbersText(const std::vector<int>& numbers) {
    std::string out;
    for (int n : numbers) {
        if (!out.empty())
            out += ' ';
        out += static_cast<char>('0' + n / 10);
        out += static_cast<char>('0' + n % 10);
    }
    return out;
}

// One more draw: its numbers go to miss 0, every other number's miss grows by one.
void AdvanceMiss(TNumberCounts& running, uint64_t drawn) {
    for (int n = 1; n <= 60; ++n) {
        int& m = running[static_cast<size_t>(n - 1)];
        m = (drawn & (uint64_t{1} << n)) ? 0 : m + 1;
    }
}

// The leading comma lets the list follow another column: 1 to 3 gives ", Miss1, Miss2, Miss3". An
// empty range gives an empty text.
std::string MissColumnList(int codeMin, int codeMax) {
    std::string cols;
    for (int n = codeMin; n <= codeMax; ++n)
        cols += ", Miss" + std::to_string(n);
    return cols;
}

} // namespace

// Tests every pair of neighbouring digits and does not depend on fixed places, so numbers need a
// separator: "01 12" sets bits 1 and 12, but "0112" would also set bit 11.
uint64_t DrawTextNumbers(const std::string& text) {
    uint64_t set = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (IsDigit(text[i]) && IsDigit(text[i + 1])) {
            int v = (text[i] - '0') * 10 + (text[i + 1] - '0');
            if (v >= 1 && v <= 60)
                set |= uint64_t{1} << v;
        }
    }
    return set;
}

void TdmLotteryStat::CountAppearances(int lotteryId, const std::string& issue, int kind,
                                      int drawCount, TNumberCounts& counts) {
    counts.fill(0);
    // SQLite reads a negative LIMIT as no limit, so such a count must not reach the query.
    if (drawCount <= 0)
        return;
    TSqlStmt s(FDb.Connection(),
               std::string("SELECT ResultA1, ResultA2 FROM LotteryIssue WHERE LotteryID = ? AND "
                           "Issue < ?") +
                   DrawnCondition + " ORDER BY Issue DESC LIMIT ?");
    s.BindAll({int64_t{lotteryId}, issue, int64_t{drawCount}});
    while (s.Step()) {
        // Kind 1 counts the basic numbers, 2 the special ones and 3 both. The issue itself is
        // excluded by the query.
        if (kind == 1 || kind == 3)
            CountTextNumbers(s.Text(0), counts);
        if (kind == 2 || kind == 3)
            CountTextNumbers(s.Text(1), counts);
    }
}

std::string TdmLotteryStat::ClassifyByFrequency(int lotteryId, const std::string& issue,
                                                int drawCount, int lowTenths, int highTenths) {
    TLotteryInfo info;
    FDb.GetLotteryInfo(lotteryId, info);
    const int v = std::min(info.RuleA.CodeMax, 60);
    if (v <= 0)
        return "";
    TNumberCounts counts;
    CountAppearances(lotteryId, issue, 1, drawCount, counts);
    int64_t sum = 0;
    for (int n = 1; n <= v; ++n)
        sum += counts[static_cast<size_t>(n - 1)];
    // The average is kept as an integer scaled by 10000. With 33 numbers and 120 appearances avg
    // is 36364; tenths 8 and 12 give the bounds 29091 and 43637, so numbers drawn 3 or 4 times
    // (30000, 40000) are picked.
    const int avg = RoundHalfEven(static_cast<double>(sum) / v * 10000);
    const int64_t low = RoundHalfEven(lowTenths / 10.0 * avg);
    const int64_t high = RoundHalfEven(highTenths / 10.0 * avg);
    std::vector<int> picked;
    for (int n = 1; n <= v; ++n) {
        const int64_t scaled = int64_t{counts[static_cast<size_t>(n - 1)]} * 10000;
        // The upper bound is excluded, so two adjoining bands never share a number.
        if (low <= scaled && scaled < high)
            picked.push_back(n);
    }
    return NumbersText(picked);
}

std::string TdmLotteryStat::GoldenSectionPick(const std::string& issue, int rangeSize,
                                              int pickCount, const std::string& windowList,
                                              int drawCount) {
    const int v = std::clamp(rangeSize, 0, 60);
    if (v == 0)
        return "";
    TNumberCounts counts;
    CountAppearances(FSession.CurrentLottery().LotteryID, issue, 1, drawCount, counts);
    const int start = static_cast<int>(v * 0.618) - pickCount / 2 + 1;
    auto countOf = [&](int u) { // circular over 1 ... v
        u = ((u - 1) % v + v) % v + 1;
        return counts[static_cast<size_t>(u - 1)];
    };
    uint64_t marked = 0;
    for (const std::string& entry : Split(windowList, ',')) {
        int w = 0;
        if (!ParseInt(Trim(entry), w))
            continue;
        const int half = w / 2;
        std::vector<int> smoothed(static_cast<size_t>(v) + 1);
        for (int u = 1; u <= v; ++u) {
            int s = countOf(u);
            for (int d = 1; d <= half; ++d)
                s += countOf(u + d) + countOf(u - d);
            smoothed[static_cast<size_t>(u)] = s;
        }
        for (int rank = 1; rank <= v; ++rank) {
            int coldest = 1;
            for (int u = 2; u <= v; ++u)
                if (smoothed[static_cast<size_t>(u)] < smoothed[static_cast<size_t>(coldest)])
                    coldest = u;
            smoothed[static_cast<size_t>(coldest)] = 999999;
            if (rank >= start && rank < start + pickCount)
                marked |= uint64_t{1} << coldest;
        }
    }
    std::vector<int> picked;
    for (int n = 1; n <= v; ++n)
        if (marked & (uint64_t{1} << n))
            picked.push_back(n);
    return NumbersText(picked);
}

void TdmLotteryStat::ComputeMiss(int lotteryId, const std::string& issueMin,
                                 const std::string& issueMax, TNumberCounts& miss) {
    miss.fill(0);
    std::string sql = std::string("SELECT ResultA1, ResultA2 FROM LotteryIssue WHERE "
                                  "LotteryID = ?") +
                      DrawnCondition;
    TSqlParams params{int64_t{lotteryId}};
    if (!issueMax.empty()) {
        sql += " AND Issue >= ? AND Issue <= ?";
        params.push_back(issueMin);
        params.push_back(issueMax);
    }
    TSqlStmt s(FDb.Connection(), sql + " ORDER BY Issue DESC");
    s.BindAll(params);
    uint64_t seen = 0;
    const uint64_t all = ((uint64_t{1} << 61) - 1) & ~uint64_t{1}; // numbers 1 ... 60
    while (seen != all && s.Step()) {
        seen |=
            DrawTextNumbers(MissDrawText(FSession.CurrentLottery().RuleA, s.Text(0), s.Text(1)));
        for (int n = 1; n <= 60; ++n)
            if (!(seen & (uint64_t{1} << n)))
                ++miss[static_cast<size_t>(n - 1)];
    }
}

bool TdmLotteryStat::RebuildStat(int lotteryId, bool clearFirst) {
    TSqlDb& db = FDb.Connection();
    TSqlTransaction transaction(db);
    if (clearFirst) {
        TSqlStmt del(db, "DELETE FROM LotteryStat WHERE LotteryID = ?");
        del.Bind(1, int64_t{lotteryId});
        del.Exec();
    }
    TLotteryInfo info;
    FDb.GetLotteryInfo(lotteryId, info);
    const int codeMin = std::max(info.RuleA.CodeMin, 0);
    const int codeMax = std::min(info.RuleA.CodeMax, 60);

    // One pass over the whole drawn history in issue order keeps the running miss array
    // exactly what a fresh miss count up to each issue gives, so rows are only written for
    // the issues that lack one, yet every row matches a full rebuild.
    TSqlStmt rows(db, std::string("SELECT i.Issue, i.ResultA1, i.ResultA2, "
                                  "EXISTS (SELECT 1 FROM LotteryStat AS s WHERE "
                                  "s.LotteryID = i.LotteryID AND s.ZoneID = 1 AND "
                                  "s.Issue = i.Issue) FROM LotteryIssue AS i WHERE "
                                  "i.LotteryID = ? AND i.ResultA1 IS NOT NULL AND "
                                  "i.ResultA1 <> '' ORDER BY i.Issue"));
    rows.Bind(1, int64_t{lotteryId});

    std::string insertSql = "INSERT INTO LotteryStat (LotteryID, Issue, ZoneID, MissSumA, "
                            "InheritNumA" +
                            MissColumnList(codeMin, codeMax) + ") VALUES (?, ?, 1, ?, ?";
    for (int n = codeMin; n <= codeMax; ++n)
        insertSql += ", ?";
    insertSql += ")";
    TSqlStmt insert(db, insertSql);

    TNumberCounts running{};
    std::string previous;
    bool complete = true;
    while (rows.Step()) {
        const std::string issue = rows.Text(0);
        const std::string draw =
            MissDrawText(FSession.CurrentLottery().RuleA, rows.Text(1), rows.Text(2));
        const bool stored = rows.Int(3) != 0;
        if (!stored) {
            int missSum = 0;
            int inherit = 0;
            bool damaged = false;
            for (int j = 0; j < info.RuleA.CodeCount; ++j) {
                const int v = NumberAtPlace(draw, j);
                if (v < 0) {
                    damaged = true;
                    break;
                }
                if (v >= 1 && v <= 60)
                    missSum += running[static_cast<size_t>(v - 1)];
                const size_t at = static_cast<size_t>(j) * 3;
                const std::string prev =
                    at < previous.size() ? Trim(previous.substr(at, 2)) : std::string();
                if (!prev.empty() && draw.find(prev) != std::string::npos)
                    ++inherit;
            }
            if (damaged) {
                complete = false;
                FSession.Prompt().ShowWarning("对不起，" + issue + "期开奖结果错误，请检查：\r\n" +
                                              draw);
                break;
            }
            AdvanceMiss(running, DrawTextNumbers(draw));
            insert.Reset();
            insert.Bind(1, int64_t{lotteryId}).Bind(2, issue);
            insert.Bind(3, int64_t{missSum}).Bind(4, int64_t{inherit});
            int p = 5;
            for (int n = codeMin; n <= codeMax; ++n)
                insert.Bind(p++, int64_t{n >= 1 ? running[static_cast<size_t>(n - 1)] : 0});
            insert.Exec();
        } else {
            AdvanceMiss(running, DrawTextNumbers(draw));
        }
        previous = draw;
    }
    transaction.Commit();
    return complete;
}

void TdmLotteryStat::ReadStatMiss(const std::string& issue, TNumberCounts& miss) {
    miss.fill(0);
    const TLotBaseRule& rule = FSession.CurrentLottery().RuleA;
    const int codeMin = std::max(rule.CodeMin, 1);
    const int codeMax = std::min(rule.CodeMax, 60);
    if (codeMin > codeMax)
        return;
    TSqlStmt s(FDb.Connection(), "SELECT ZoneID" + MissColumnList(codeMin, codeMax) +
                                     " FROM LotteryStat WHERE LotteryID = ? AND Issue = ? "
                                     "ORDER BY ZoneID LIMIT 1");
    s.BindAll({int64_t{FSession.CurrentLottery().LotteryID}, issue});
    if (!s.Step())
        return;
    for (int n = codeMin; n <= codeMax; ++n)
        miss[static_cast<size_t>(n - 1)] = static_cast<int>(s.Int(n - codeMin + 1));
}

void TdmLotteryStat::GetMissBefore(const std::string& issue, TNumberCounts& miss) {
    const int lotteryId = FSession.CurrentLottery().LotteryID;
    std::string prev = FDb.GetPrevIssue(lotteryId, issue);
    if (prev.empty())
        prev = issue;
    RebuildStat(lotteryId, false);
    ReadStatMiss(prev, miss);
}

} // namespace jdx
