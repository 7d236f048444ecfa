#include "core/stats/MediaStat.h"

#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>

namespace jdx {
namespace {

// ORDER BY clauses come from these tables only, never from outside text.
const char* IssueOrder(TMediaIssueSort sort) {
    switch (sort) {
    case TMediaIssueSort::MatchNum:
        return "MatchNum";
    case TMediaIssueSort::FsCount:
        return "FsCount";
    default:
        return "MediaName";
    }
}

// The query joins two tables that both have an Issue column, so the names carry the table aliases
// m and i used in HistoryRows.
const char* HistoryOrder(TMediaHistorySort sort) {
    switch (sort) {
    case TMediaHistorySort::MatchNum:
        return "m.MatchNum";
    case TMediaHistorySort::FsCount:
        return "m.FsCount";
    case TMediaHistorySort::Bonus2:
        return "i.Bonus2";
    default:
        return "m.Issue";
    }
}

// These names are column aliases defined in the SELECT of Aggregate and have to change together
// with it.
const char* AggregateOrder(TMediaAggregateSort sort) {
    switch (sort) {
    case TMediaAggregateSort::MtTimes:
        return "MtTimes";
    case TMediaAggregateSort::CountAvg:
        return "CountAvg";
    case TMediaAggregateSort::ShotMin:
        return "ShotMin";
    case TMediaAggregateSort::ShotMax:
        return "ShotMax";
    default:
        return "MediaName";
    }
}

// An empty direction leaves SQL's default, ascending.
std::string Direction(bool descending) {
    return descending ? " DESC" : "";
}

} // namespace

std::string TMediaStat::ListMediaNames() {
    TSqlStmt s(FDb.Connection(), "SELECT DISTINCT MediaName FROM FL_MediaCommend WHERE "
                                 "LotteryID = ? ORDER BY MediaName");
    s.BindAll({int64_t{FLotteryId}});
    std::string names;
    while (s.Step())
        names += s.Text(0) + "\r\n";
    return names;
}

// Collects the unscored rows first, then updates them inside one transaction. A row sharing no
// number with its draw is stored as 0, so it counts in the returned total yet is selected again by
// the next call.
int TMediaStat::ScoreMediaRows(IProgress& progress) {
    struct TRow {
        std::string Issue, MediaName, Commend;
    };
    std::vector<TRow> rows;
    {
        // The block ends the reading statement before the updates of the same table begin; the
        // rows are kept in memory meanwhile.
        TSqlStmt s(FDb.Connection(),
                   "SELECT Issue, MediaName, Commend FROM FL_MediaCommend WHERE LotteryID = ? "
                   "AND (MatchNum IS NULL OR MatchNum = 0) ORDER BY Issue");
        s.BindAll({int64_t{FLotteryId}});
        while (s.Step())
            rows.push_back({s.Text(0), s.Text(1), s.Text(2)});
    }
    progress.SetMessage(MediaScoringText);
    progress.SetMax(static_cast<int64_t>(rows.size()));
    progress.SetPosition(0);
    TSqlTransaction transaction(FDb.Connection());
    // The key of an update is lottery, issue and media name, so rows equal in all three would
    // receive the same score.
    TSqlStmt update(FDb.Connection(), "UPDATE FL_MediaCommend SET MatchNum = ? WHERE "
                                      "LotteryID = ? AND Issue = ? AND MediaName = ?");
    std::string issue;
    std::string draw;
    int scored = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TRow& row = rows[i];
        // The rows come ordered by issue, so the draw is looked up once per run of equal issues.
        // The test for i == 0 forces the first lookup even if the first issue is an empty string.
        if (i == 0 || row.Issue != issue) {
            issue = row.Issue;
            draw = Trim(FDb.GetResultBefore(FLotteryId, issue, 0, false));
        }
        // With no draw found the row keeps its unscored mark and is tried again by a later call;
        // progress still advances.
        if (!draw.empty()) {
            update.Reset();
            update.BindAll({int64_t{TLtcResult::CommonCount(draw, row.Commend)},
                            int64_t{FLotteryId}, row.Issue, row.MediaName});
            update.Exec();
            ++scored;
        }
        progress.SetPosition(static_cast<int64_t>(i + 1));
    }
    transaction.Commit();
    progress.Close();
    return scored;
}

int TMediaStat::RescoreAllMedia(IProgress& progress) {
    // The column is NOT NULL: 0 is the "not scored" mark.
    if (!FDb.ExecSQL("UPDATE FL_MediaCommend SET MatchNum = 0 WHERE LotteryID = ?",
                     {int64_t{FLotteryId}}))
        throw TSqlError(FDb.LastError(), FDb.LastErrorCode());
    return ScoreMediaRows(progress);
}

// MediaName as the last sort key gives a stable order among rows with equal counts or scores.
std::vector<TMediaCommend> TMediaStat::IssueRows(const std::string& issue, TMediaIssueSort sort,
                                                 bool descending) {
    TSqlStmt s(FDb.Connection(), std::string("SELECT MediaName, Commend, FsCount, MatchNum FROM "
                                             "FL_MediaCommend WHERE LotteryID = ? AND Issue = ? "
                                             "ORDER BY ") +
                                     IssueOrder(sort) + Direction(descending) + ", MediaName");
    s.BindAll({int64_t{FLotteryId}, issue});
    std::vector<TMediaCommend> rows;
    while (s.Step())
        rows.push_back({s.Text(0), s.Text(1), s.Int(2), static_cast<int>(s.Int(3))});
    return rows;
}

std::vector<TMediaHistoryRow> TMediaStat::HistoryRows(const std::string& mediaName,
                                                      const std::string& issueMin,
                                                      const std::string& issueMax,
                                                      TMediaHistorySort sort, bool descending) {
    // The inner join leaves out recommendations whose issue has no LotteryIssue row. The selected
    // columns stand in the field order of TMediaHistoryRow, because the rows are filled by
    // position.
    TSqlStmt s(FDb.Connection(),
               std::string("SELECT m.Issue, i.ResultA1, i.Bonus1, i.Bonus2, m.Commend, "
                           "m.FsCount, m.MatchNum FROM FL_MediaCommend m JOIN LotteryIssue i "
                           "ON i.LotteryID = m.LotteryID AND i.Issue = m.Issue WHERE "
                           "m.LotteryID = ? AND m.MediaName = ? AND m.MatchNum > 0 AND "
                           "m.Issue >= ? AND m.Issue <= ? ORDER BY ") +
                   HistoryOrder(sort) + Direction(descending) + ", m.Issue");
    s.BindAll({int64_t{FLotteryId}, mediaName, issueMin, issueMax});
    std::vector<TMediaHistoryRow> rows;
    while (s.Step())
        rows.push_back({s.Text(0), s.Text(1), s.Int(2), s.Int(3), s.Text(4), s.Int(5),
                        static_cast<int>(s.Int(6))});
    return rows;
}

TMediaSummary TMediaStat::Summarize(const std::vector<TMediaHistoryRow>& rows) {
    TMediaSummary summary;
    for (size_t i = 0; i < rows.size(); ++i) {
        summary.BonusMin = std::min(summary.BonusMin, rows[i].Bonus2);
        summary.BonusMax = std::max(summary.BonusMax, rows[i].Bonus2);
        // The shot range starts from the first row, since the default 0 would otherwise hold the
        // minimum at 0. No rows leave the summary at its defaults.
        summary.ShotMin = i == 0 ? rows[i].MatchNum : std::min(summary.ShotMin, rows[i].MatchNum);
        summary.ShotMax = i == 0 ? rows[i].MatchNum : std::max(summary.ShotMax, rows[i].MatchNum);
    }
    return summary;
}

std::vector<TMediaAggregateRow> TMediaStat::Aggregate(const TMediaAggregateQuery& query) {
    // Multiplying by 1.0 makes the average a real division: counts of 3 and 4 give 3.5 where an
    // integer division could give 3.
    std::string sql = "SELECT m.MediaName, COUNT(*) AS MtTimes, SUM(m.FsCount) * 1.0 / COUNT(*) "
                      "AS CountAvg, MIN(m.MatchNum) AS ShotMin, MAX(m.MatchNum) AS ShotMax FROM "
                      "FL_MediaCommend m JOIN LotteryIssue i ON i.LotteryID = m.LotteryID AND "
                      "i.Issue = m.Issue WHERE m.LotteryID = ? AND m.MatchNum > 0";
    // Placeholders are matched by position, so values are appended in the same order as their
    // conditions: lottery, issue, bonus, then times and count. Moving a condition means moving its
    // parameters too.
    TSqlParams params{int64_t{FLotteryId}};
    if (query.IssueOn) {
        sql += " AND m.Issue >= ? AND m.Issue <= ?";
        params.insert(params.end(), {query.IssueMin, query.IssueMax});
    }
    if (query.BonusOn) {
        sql += " AND i.Bonus2 >= ? AND i.Bonus2 <= ?";
        params.insert(params.end(), {query.BonusMin, query.BonusMax});
    }
    sql += " GROUP BY m.MediaName";
    // These conditions test whole groups, so they belong after GROUP BY and are collected apart
    // from the row conditions above.
    std::vector<std::string> having;
    if (query.TimesOn) {
        having.push_back("COUNT(*) >= ? AND COUNT(*) <= ?");
        params.insert(params.end(), {int64_t{query.TimesMin}, int64_t{query.TimesMax}});
    }
    if (query.CountOn) {
        having.push_back("CountAvg >= ? AND CountAvg <= ?");
        params.insert(params.end(), {query.CountMin, query.CountMax});
    }
    // The first condition opens the HAVING clause and later ones join with AND; with neither
    // switched on no clause is written.
    for (size_t i = 0; i < having.size(); ++i)
        sql += (i == 0 ? " HAVING " : " AND ") + having[i];
    sql += std::string(" ORDER BY ") + AggregateOrder(query.Sort) + Direction(query.Descending) +
           ", m.MediaName";
    TSqlStmt s(FDb.Connection(), sql);
    s.BindAll(params);
    std::vector<TMediaAggregateRow> rows;
    while (s.Step())
        rows.push_back({s.Text(0), static_cast<int>(s.Int(1)), s.Float(2),
                        static_cast<int>(s.Int(3)), static_cast<int>(s.Int(4))});
    return rows;
}

} // namespace jdx
