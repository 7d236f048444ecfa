#pragma once
// The report tables of the statistics window: one row per draw of the range with counts,
// sums and other attributes, number distributions, remainders and pair counts, as HTML rows
// for the report template.
#include "core/stats/StatChart.h"

#include <functional>
#include <string>
#include <utility>

namespace jdx {

// The stored per-issue statistics the miss tables read (never refreshed by them).
class IReportHistory {
public:
    virtual ~IReportHistory() = default;
    virtual void StoredMiss(const std::string& issue, TNumberCounts& miss) = 0;
    // MissSumA and InheritNumA of the issue's row; zeros when it has none.
    virtual std::pair<int, int> StoredSums(const std::string& issue) = 0;
};

class TDbReportHistory : public IReportHistory {
public:
    explicit TDbReportHistory(TSession& session) : FSession(session), FDb(session.Lottery()) {}
    void StoredMiss(const std::string& issue, TNumberCounts& miss) override;
    std::pair<int, int> StoredSums(const std::string& issue) override;

private:
    TSession& FSession;
    TdmLottery& FDb;
};

// The caption of a report tag; empty for a tag without a report.
std::string ReportCaption(int tag);
// The rows of the report; empty for a tag without a report (or without the history that
// tags 6, 10 and 11 need).
std::string ReportRows(int tag, const TArrStatDraw& draws, const TByteArrayChip& drawBefore,
                       const TLotteryInfo& lottery, IReportHistory* history = nullptr);

// The match assistant's table: whether each draw follows the caller's selected line, and the
// text that describes the draw for that line.
inline constexpr int MatchTableTag = 30;
using TMatchLineOf = std::function<bool(const TByteArrayChip& draw, std::string& text)>;
// One row per draw (issue, draw, its text, "匹配" or "不匹配") and the closing count line.
std::string MatchTableRows(const TArrStatDraw& draws, const TMatchLineOf& matchLine);

} // namespace jdx
