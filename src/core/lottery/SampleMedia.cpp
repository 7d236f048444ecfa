#include "core/lottery/SampleMedia.h"

#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/SampleHistory.h"
#include "core/shell/ShareFunc.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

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

} // namespace

std::string SampleMediaName(int medium) {
    return std::string("随机样例媒体") + static_cast<char>('A' + medium);
}

int EnsureSampleMedia(TdmLottery& db, std::time_t today) {
    const int64_t id = SampleLotteryID;
    if (db.QueryInt("SELECT COUNT(*) FROM LotteryInfo WHERE LotteryID = ?", 0, {id}) == 0)
        return 0;
    today = today == 0 ? Today() : StartOfDay(today);
    const std::string seeded =
        db.QueryText("SELECT MAX(Issue) FROM FL_MediaCommend WHERE LotteryID = ?", "", {id});
    // LoadAllIssues answers newest first: the undrawn issues of the calendar come before the
    // drawn ones, so the open issues nearest to today are the last undrawn ones seen.
    std::vector<std::string> drawn;
    std::vector<std::string> open;
    for (const TLotIssueInfo& row : db.LoadAllIssues(SampleLotteryID)) {
        if (row.ResultA1.empty() && row.EndTime >= today)
            open.push_back(row.Issue);
        else if (!row.ResultA1.empty() && drawn.size() < DrawnIssues)
            drawn.push_back(row.Issue);
    }
    if (open.size() > OpenIssues)
        open.erase(open.begin(), open.end() - OpenIssues);
    std::vector<std::string> issues;
    for (const auto* list : {&drawn, &open})
        for (const std::string& issue : *list)
            if (issue > seeded)
                issues.push_back(issue);

    TSqlTransaction transaction(db.Connection());
    TLotteryData data(db);
    int written = 0;
    for (const std::string& issue : issues)
        for (int medium = 0; medium < SampleMediaCount; ++medium) {
            const int size = CompoundSize[static_cast<size_t>(medium)];
            if (!data.AddMedia(SampleLotteryID, issue, SampleMediaName(medium),
                               SampleCompound(issue, medium),
                               static_cast<int64_t>(TShareFunc::CombinationCount(size, 7)), false))
                throw TSqlError(db.LastError());
            ++written;
        }
    transaction.Commit();
    return written;
}

} // namespace jdx
