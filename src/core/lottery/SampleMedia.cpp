#include "core/lottery/SampleMedia.h"

#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/SampleHistory.h"
#include "core/shell/ShareFunc.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace jdx {
namespace {

constexpr size_t DrawnIssues = 120;
constexpr size_t OpenIssues = 3;
constexpr uint32_t Seed = 20040117;
// Compound sizes of media A .. F.
constexpr std::array<int, SampleMediaCount> CompoundSize = {8, 9, 10, 10, 11, 12};

std::string SampleCompound(const std::string& issue, int medium) {
    std::string key = issue + static_cast<char>('A' + medium);
    std::seed_seq seq(key.begin(), key.end());
    std::mt19937 random(seq);
    random.discard(Seed % 89);
    std::array<int, 30> pool{};
    std::iota(pool.begin(), pool.end(), 1);
    std::shuffle(pool.begin(), pool.end(), random);
    const int size = CompoundSize[static_cast<size_t>(medium)];
    std::sort(pool.begin(), pool.begin() + size);
    std::string text;
    for (int i = 0; i < size; ++i) {
        if (i)
            text += ' ';
        text += static_cast<char>('0' + pool[static_cast<size_t>(i)] / 10);
        text += static_cast<char>('0' + pool[static_cast<size_t>(i)] % 10);
    }
    return text;
}

// The newest drawn issues and the open issues nearest to today that are newer than the
// seeded ones, newest first. Two narrow queries rather than the whole calendar: this runs at
// every start and usually finds nothing.
std::vector<std::string> IssuesToSeed(const TSqlDb& db, const std::string& seeded,
                                      std::time_t today) {
    std::vector<std::string> issues;
    // The newest drawn issues above the seeded one are a prefix of the newest DrawnIssues.
    TSqlStmt drawn(db, "SELECT Issue FROM LotteryIssue WHERE LotteryID = ? AND Issue > ? AND "
                       "ResultA1 <> '' ORDER BY Issue DESC LIMIT ?");
    drawn.BindAll({int64_t{SampleLotteryID}, seeded, static_cast<int64_t>(DrawnIssues)});
    while (drawn.Step())
        issues.push_back(drawn.Text(0));
    // Undrawn rows are few (the calendar ahead); their closing time is compared as parsed.
    TSqlStmt undrawn(db, "SELECT Issue, EndTime FROM LotteryIssue WHERE LotteryID = ? AND "
                         "Issue <> '' AND (ResultA1 IS NULL OR ResultA1 = '') "
                         "ORDER BY Issue");
    undrawn.Bind(1, int64_t{SampleLotteryID});
    std::vector<std::string> open;
    while (open.size() < OpenIssues && undrawn.Step()) {
        std::time_t end = 0;
        if (!undrawn.IsNull(1))
            ParseDateTime(undrawn.Text(1), end);
        if (end >= today)
            open.push_back(undrawn.Text(0));
    }
    for (auto issue = open.rbegin(); issue != open.rend(); ++issue)
        if (*issue > seeded)
            issues.push_back(*issue);
    return issues;
}

} // namespace

std::string SampleMediaName(int medium) {
    return std::string("随机样例媒体") + static_cast<char>('A' + medium);
}

int EnsureSampleMedia(TdmLottery& db, std::time_t today) {
    const int64_t id = SampleLotteryID;
    if (db.QueryInt("SELECT COUNT(*) FROM LotteryInfo WHERE LotteryID = ?", 0, {id}) == 0)
        return 0;
    today = StartOfDay(today);
    const std::string seeded =
        db.QueryText("SELECT MAX(Issue) FROM FL_MediaCommend WHERE LotteryID = ?", "", {id});
    const std::vector<std::string> issues = IssuesToSeed(db.Connection(), seeded, today);
    if (issues.empty())
        return 0;

    TSqlTransaction transaction(db.Connection());
    TLotteryData data(db);
    int written = 0;
    for (const std::string& issue : issues)
        for (int medium = 0; medium < SampleMediaCount; ++medium) {
            const int size = CompoundSize[static_cast<size_t>(medium)];
            if (!data.AddMedia(SampleLotteryID, issue, SampleMediaName(medium),
                               SampleCompound(issue, medium),
                               static_cast<int64_t>(TShareFunc::CombinationCount(size, 7)), false))
                throw TSqlError(db.LastError(), db.LastErrorCode());
            ++written;
        }
    transaction.Commit();
    return written;
}

} // namespace jdx
