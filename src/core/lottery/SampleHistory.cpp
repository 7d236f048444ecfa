#include "core/lottery/SampleHistory.h"

#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/unt_DrawRecordFile.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace jdx {
namespace {

constexpr int DrawnIssues = 1500;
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

std::string NumbersText(const int* numbers, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " " : "") + std::string(1, static_cast<char>('0' + numbers[i] / 10)) +
                static_cast<char>('0' + numbers[i] % 10);
    return text;
}

} // namespace

int EnsureSampleHistory(TdmLottery& db, std::time_t today) {
    if (db.QueryInt("SELECT COUNT(*) FROM LotteryIssue WHERE LotteryID = ?", 0,
                    {int64_t{SampleLotteryID}}) > 0 ||
        db.QueryInt("SELECT COUNT(*) FROM LotteryInfo WHERE LotteryID = ?", 0,
                    {int64_t{SampleLotteryID}}) == 0)
        return 0;
    today = today == 0 ? Today() : StartOfDay(today);

    // The first drawn day, counted back from yesterday; numbering starts at its 1 January so
    // each sequence number is the issue's place in its year.
    std::time_t first = AddDays(today, -1);
    for (int found = 0;; first = AddDays(first, -1))
        if (IsDrawDay(first) && ++found == DrawnIssues)
            break;
    const std::time_t last = AddDays(today, CalendarDays);

    std::mt19937 random(Seed);
    std::array<int, 30> pool{};
    std::iota(pool.begin(), pool.end(), 1);

    TSqlTransaction transaction(db.Connection());
    TLotteryData data(db);
    int written = 0;
    int year = 0;
    int seq = 0;
    for (std::time_t day = MakeLocalDate(YearOf(first), 1, 1); day <= last; day = AddDays(day, 1)) {
        if (!IsDrawDay(day))
            continue;
        if (YearOf(day) != year) {
            year = YearOf(day);
            seq = 0;
        }
        ++seq;
        if (day < first)
            continue;
        TLotIssueInfo row;
        row.Issue = TLotteryData::MakeIssue(year, seq);
        row.EndTime = day;
        if (day < today) {
            // Seven basic numbers and one special, drawn from one shuffled pool.
            std::shuffle(pool.begin(), pool.end(), random);
            std::array<int, 7> basic{};
            std::copy_n(pool.begin(), 7, basic.begin());
            std::sort(basic.begin(), basic.end());
            row.ResultA1 = NumbersText(basic.data(), 7);
            row.ResultA2 = NumbersText(&pool[7], 1);
            row.Sale = std::uniform_int_distribution<int64_t>(1500000, 6000000)(random);
            row.Count1 = std::uniform_int_distribution<int64_t>(0, 3)(random);
            row.Bonus1 = row.Count1 ? row.Sale / 4 / row.Count1 : 0;
            row.Count2 = std::uniform_int_distribution<int64_t>(1, 30)(random);
            row.Bonus2 = row.Sale / 20 / row.Count2;
            row.Count3 = std::uniform_int_distribution<int64_t>(20, 300)(random);
            row.Bonus3 = row.Sale / 25 / row.Count3;
        }
        if (!data.AddIssue(SampleLotteryID, row))
            throw TSqlError(db.LastError());
        ++written;
    }
    transaction.Commit();
    return written;
}

} // namespace jdx
