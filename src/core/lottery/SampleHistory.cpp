#include "core/lottery/SampleHistory.h"

#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryData.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace jdx {
namespace {

constexpr int DrawnIssues = 1500;
// The issue the examples end with: its draw and every draw before it are the same on any day.
constexpr int FixedYear = 2026;
constexpr int FixedSequence = 151;
constexpr int CalendarDays = 30;
constexpr uint32_t Seed = 20040101;

// Draws on Monday, Wednesday and Friday.
bool IsDrawDay(std::time_t day) {
    std::tm tm{};
    localtime_r(&day, &tm);
    return tm.tm_wday == 1 || tm.tm_wday == 3 || tm.tm_wday == 5;
}

int YearOf(std::time_t day) {
    std::tm tm{};
    localtime_r(&day, &tm);
    return tm.tm_year + 1900;
}

// The day of a sequence number: sequence numbers count the draw days from 1 January.
std::time_t DrawDayOf(int year, int sequence) {
    std::time_t day = MakeLocalDate(year, 1, 1);
    for (int seq = IsDrawDay(day) ? 1 : 0; seq < sequence; seq += IsDrawDay(day) ? 1 : 0)
        day = AddDays(day, 1);
    return day;
}

// The n-th draw day counting back from day (day itself first when it is one).
std::time_t NthDrawDayBack(std::time_t day, int n) {
    for (int found = 0;; day = AddDays(day, -1))
        if (IsDrawDay(day) && ++found == n)
            return day;
}

std::string NumbersText(const int* numbers, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += static_cast<char>('0' + numbers[i] / 10);
        text += static_cast<char>('0' + numbers[i] % 10);
    }
    return text;
}

// The draw of one issue comes from a generator seeded with the issue itself, so an issue
// gets the same numbers whenever it is drawn.
void DrawSample(TLotIssueInfo& row) {
    std::seed_seq seq(row.Issue.begin(), row.Issue.end());
    std::mt19937 random(seq);
    random.discard(Seed % 97);
    std::array<int, 30> pool{};
    std::iota(pool.begin(), pool.end(), 1);
    std::shuffle(pool.begin(), pool.end(), random);
    std::sort(pool.begin(), pool.begin() + 7);
    row.ResultA1 = NumbersText(pool.data(), 7);
    row.ResultA2 = NumbersText(&pool[7], 1);
    auto between = [&random](int64_t low, int64_t high) {
        return std::uniform_int_distribution<int64_t>(low, high)(random);
    };
    row.Sale = between(1500000, 6000000);
    row.Count1 = between(0, 3);
    row.Bonus1 = row.Count1 ? row.Sale / 4 / row.Count1 : 0;
    row.Count2 = between(1, 30);
    row.Bonus2 = row.Sale / 20 / row.Count2;
    row.Count3 = between(20, 300);
    row.Bonus3 = row.Sale / 25 / row.Count3;
}

} // namespace

int EnsureSampleHistory(TdmLottery& db, std::time_t today) {
    const int64_t id = SampleLotteryID;
    if (db.QueryInt("SELECT COUNT(*) FROM LotteryInfo WHERE LotteryID = ?", 0, {id}) == 0)
        return 0;
    today = StartOfDay(today);
    const std::time_t last = AddDays(today, CalendarDays);

    // New issues start the day after the newest stored one. An empty history starts so that
    // 2026151 is its 1,500th draw, whatever the day (the examples name issues up to it), or
    // earlier when today is before that: there are always 1,500 draws before today.
    std::time_t start = 0;
    std::time_t newest = 0;
    if (ParseDateTime(
            db.QueryText("SELECT MAX(EndTime) FROM LotteryIssue WHERE LotteryID = ?", "", {id}),
            newest)) {
        start = AddDays(StartOfDay(newest), 1);
    } else {
        start = std::min(NthDrawDayBack(DrawDayOf(FixedYear, FixedSequence), DrawnIssues),
                         NthDrawDayBack(AddDays(today, -1), DrawnIssues));
    }

    // Most starts find the history current: two small queries, no write transaction. The
    // calendar is current when no draw day lies between the newest issue and its end.
    const int undrawn = db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ? AND "
                                    "COALESCE(ResultA1, '') = '' AND EndTime < ?",
                                    0, {id, FormatDateTime(today)});
    std::time_t nextDrawDay = start;
    while (nextDrawDay <= last && !IsDrawDay(nextDrawDay))
        nextDrawDay = AddDays(nextDrawDay, 1);
    if (undrawn == 0 && nextDrawDay > last)
        return 0;

    TSqlTransaction transaction(db.Connection());
    TLotteryData data(db);
    int written = 0;
    // Issues that have closed since the last start get their draw.
    for (TLotIssueInfo row :
         undrawn > 0 ? db.LoadAllIssues(SampleLotteryID) : std::vector<TLotIssueInfo>()) {
        if (row.Issue.empty() || !row.ResultA1.empty() || row.EndTime == 0 || row.EndTime >= today)
            continue;
        DrawSample(row);
        if (!db.ExecSQL("UPDATE LotteryIssue SET ResultA1 = ?, ResultA2 = ?, Sale = ?, "
                        "Count1 = ?, Bonus1 = ?, Count2 = ?, Bonus2 = ?, Count3 = ?, Bonus3 = ? "
                        "WHERE LotteryID = ? AND Issue = ?",
                        {row.ResultA1, row.ResultA2, row.Sale, row.Count1, row.Bonus1, row.Count2,
                         row.Bonus2, row.Count3, row.Bonus3, id, row.Issue}))
            throw TSqlError(db.LastError(), db.LastErrorCode());
        ++written;
    }
    // Sequence numbers count the draw days from 1 January of each year.
    int year = 0;
    int seq = 0;
    for (std::time_t day = MakeLocalDate(YearOf(start), 1, 1); day <= last; day = AddDays(day, 1)) {
        if (!IsDrawDay(day))
            continue;
        if (YearOf(day) != year) {
            year = YearOf(day);
            seq = 0;
        }
        ++seq;
        if (day < start)
            continue;
        TLotIssueInfo row;
        row.Issue = TLotteryData::MakeIssue(year, seq);
        row.EndTime = day;
        if (day < today)
            DrawSample(row);
        if (!data.AddIssue(SampleLotteryID, row))
            throw TSqlError(db.LastError(), db.LastErrorCode());
        ++written;
    }
    transaction.Commit();
    return written;
}

} // namespace jdx
