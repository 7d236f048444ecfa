#pragma once
// Scores of the stored media recommendations (FL_MediaCommend) against the draws of their
// issues, and the three views of the media statistics window: one issue, one medium over a
// span of issues, and every medium aggregated. MatchNum caches the score; 0 means "not
// scored yet" and such rows are scored again whenever the window opens.
#include "core/lottery/LotteryData.h"
#include "core/lottery/dmLottery.h"
#include "core/shell/Progress.h"

#include <string>
#include <vector>

namespace jdx {

inline constexpr const char* MediaStatCaption = "媒体数据统计分析";
inline constexpr const char* MediaScoringText = "正在进行历史媒体数据统计，请稍等 ...";
inline constexpr const char* MediaSummaryFailedText = "统计汇总是出错，可能数据为空！";

enum class TMediaIssueSort { MediaName, MatchNum, FsCount };
enum class TMediaHistorySort { Issue, MatchNum, FsCount, Bonus2 };
enum class TMediaAggregateSort { MediaName, MtTimes, CountAvg, ShotMin, ShotMax };

// One scored recommendation of a medium with the draw of its issue.
struct TMediaHistoryRow {
    std::string Issue;
    std::string Result;
    int64_t Bonus1 = 0;
    int64_t Bonus2 = 0;
    std::string Commend;
    int64_t FsCount = 0;
    int MatchNum = 0;
};

// "统计汇总" of one medium: the bonus range of its issues and the range of its scores.
struct TMediaSummary {
    int64_t BonusMin = 5000000;
    int64_t BonusMax = 0;
    int ShotMin = 0;
    int ShotMax = 0;
};

struct TMediaAggregateRow {
    std::string MediaName;
    int MtTimes = 0;
    double CountAvg = 0;
    int ShotMin = 0;
    int ShotMax = 0;
};

// The row and group filters of the aggregate view; each applies only when switched on.
struct TMediaAggregateQuery {
    bool IssueOn = false;
    std::string IssueMin, IssueMax;
    bool BonusOn = false;
    int64_t BonusMin = 100000, BonusMax = 5000000;
    bool TimesOn = false;
    int TimesMin = 1, TimesMax = 100;
    bool CountOn = false;
    double CountMin = 1, CountMax = 9999;
    TMediaAggregateSort Sort = TMediaAggregateSort::MediaName;
    bool Descending = false;
};

class TMediaStat {
public:
    TMediaStat(TdmLottery& db, int lotteryId) : FDb(db), FLotteryId(lotteryId) {}

    // The distinct media names, ascending, each followed by CR LF.
    std::string ListMediaNames();
    // Scores every unscored row whose issue is drawn; answers the count scored.
    int ScoreMediaRows(IProgress& progress);
    // Forgets every score of the lottery, then scores again.
    int RescoreAllMedia(IProgress& progress);

    std::vector<TMediaCommend> IssueRows(const std::string& issue, TMediaIssueSort sort,
                                         bool descending);
    // The scored rows of one medium with issueMin <= Issue <= issueMax.
    std::vector<TMediaHistoryRow> HistoryRows(const std::string& mediaName,
                                              const std::string& issueMin,
                                              const std::string& issueMax, TMediaHistorySort sort,
                                              bool descending);
    static TMediaSummary Summarize(const std::vector<TMediaHistoryRow>& rows);
    std::vector<TMediaAggregateRow> Aggregate(const TMediaAggregateQuery& query);

private:
    TdmLottery& FDb;
    int FLotteryId;
};

} // namespace jdx
