#pragma once
// Per-number history statistics of the database module: appearance counts, the cold / warm
// / hot bands, the golden-section pick, miss values, and the LotteryStat cache of miss values
// per drawn issue.
#include "core/lottery/Session.h"
#include "core/lottery/dmLottery.h"

#include <array>
#include <string>

namespace jdx {

// Entry n - 1 belongs to number n, for n = 1 ... 60.
using TNumberCounts = std::array<int, 60>;

inline constexpr const char* StatRebuildAskText =
    "系统将对历史数据进行重新统计分析，这可能需要几分钟。\r\n您确实需要继续执行该功能吗？";
inline constexpr const char* StatRebuildDoneText = "恭喜，本次历史数据统计完毕！";

class TdmLotteryStat {
public:
    // The statistics of the session's database; "the current lottery" below is the
    // session's, and a damaged draw is shown through its prompt.
    explicit TdmLotteryStat(TSession& session) : FSession(session), FDb(session.Lottery()) {}

    // Counts over the drawCount newest drawn issues below issue; kind 1 = basic numbers,
    // 2 = special numbers, 3 = both. Database failures throw.
    void CountAppearances(int lotteryId, const std::string& issue, int kind, int drawCount,
                          TNumberCounts& counts);
    // Numbers whose frequency lies in [lowTenths, highTenths) tenths of the average.
    std::string ClassifyByFrequency(int lotteryId, const std::string& issue, int drawCount,
                                    int lowTenths, int highTenths);
    std::string GoldenSectionPick(const std::string& issue, int rangeSize, int pickCount,
                                  const std::string& windowList, int drawCount);
    // Miss of every number over the drawn issues in [issueMin, issueMax] (all when issueMax
    // is empty). Database failures throw.
    void ComputeMiss(int lotteryId, const std::string& issueMin, const std::string& issueMax,
                     TNumberCounts& miss);
    // Adds a LotteryStat row for every drawn issue that has none (all rows anew when
    // clearFirst). Answers false when a damaged draw stopped the run (rows before it stay).
    bool RebuildStat(int lotteryId, bool clearFirst);
    // The stored miss of the current lottery's issue; zeros when it has no row.
    void ReadStatMiss(const std::string& issue, TNumberCounts& miss);
    // The miss going into issue: the row of the issue before it, after bringing the cache up
    // to date.
    void GetMissBefore(const std::string& issue, TNumberCounts& miss);

private:
    TSession& FSession;
    TdmLottery& FDb;
};

// The numbers whose two-digit form occurs in a draw text, as bits 1 ... 60.
uint64_t DrawTextNumbers(const std::string& drawText);

} // namespace jdx
