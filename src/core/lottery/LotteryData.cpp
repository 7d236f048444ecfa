#include "core/lottery/LotteryData.h"

#include "core/lottery/DrawDate.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/Gbk.h"
#include "core/shell/TextUtil.h"
#include "core/shell/ShareFunc.h"

#include <algorithm>
#include <system_error>

namespace jdx {
namespace {

constexpr const char* InsertIssueSql =
    "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2, Sale, Count1, "
    "Bonus1, Count2, Bonus2, Count3, Bonus3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

TSqlValue DateValue(std::time_t t) {
    if (t == 0)
        return nullptr;
    return FormatDateTime(t);
}

TSqlParams IssueParams(int lotteryId, const TLotIssueInfo& row) {
    return {int64_t{lotteryId}, row.Issue,    DateValue(row.EndTime),
            row.ResultA1,       row.ResultA2, row.Sale,
            row.Count1,         row.Bonus1,   row.Count2,
            row.Bonus2,         row.Count3,   row.Bonus3};
}

} // namespace

std::string TLotteryData::MakeIssue(int year, int seq) {
    std::string s = std::to_string(seq);
    return std::to_string(year) + std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

bool TLotteryData::AddIssue(int lotteryId, const TLotIssueInfo& row) {
    return FDb.ExecSQL(InsertIssueSql, IssueParams(lotteryId, row));
}

bool TLotteryData::SaveIssue(int lotteryId, const TLotIssueInfo& row) {
    if (!FDb.ExecSQL("UPDATE LotteryIssue SET EndTime = ?, ResultA1 = ?, ResultA2 = ?, Sale = ? "
                     "WHERE LotteryID = ? AND Issue = ?",
                     {DateValue(row.EndTime), row.ResultA1, row.ResultA2, row.Sale,
                      int64_t{lotteryId}, row.Issue}))
        return false;
    return FDb.Connection().Changes() > 0;
}

bool TLotteryData::DeleteIssue(int lotteryId, const std::string& issue) {
    return FDb.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?",
                       {int64_t{lotteryId}, issue});
}

bool TLotteryData::ClearIssues(int lotteryId) {
    return FDb.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ?", {int64_t{lotteryId}});
}

int TLotteryData::ExportDraws(int lotteryId, const std::filesystem::path& file,
                              TDrawExportKind kind) {
    TLotteryInfo info;
    FDb.GetLotteryInfo(lotteryId, info);
    TArrIssue rows = FDb.LoadAllIssues(lotteryId);
    std::reverse(rows.begin(), rows.end());
    std::erase_if(rows, [](const TLotIssueInfo& r) { return r.Issue.empty(); });
    std::string text = TDrawRecordFile::FormatFile(info.LotteryName, rows, kind);
    if (!AtomicWriteFile(file, EncodeFileText(text)))
        return -1;
    return static_cast<int>(rows.size());
}

TLotteryData::TImportResult TLotteryData::ImportDraws(const std::filesystem::path& file,
                                                      bool withSpecial, int defaultLotteryId) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return {};
    return ImportDrawText(TShareFunc::ReadTextFile(file), withSpecial, defaultLotteryId);
}

TLotteryData::TImportResult TLotteryData::ImportDrawText(const std::string& text, bool withSpecial,
                                                         int defaultLotteryId) {
    TImportResult result;
    result.Read = true;
    TSqlDb& db = FDb.Connection();
    // One transaction for the whole file; a failing row (its issue exists) is undone alone
    // by SQLite's statement rollback and the rest go in.
    TSqlTransaction transaction(db);
    TSqlStmt insert(db, InsertIssueSql);
    int target = defaultLotteryId;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trim(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        if (line.empty())
            continue;
        std::string name;
        if (TDrawRecordFile::ParseHeader(line, name)) {
            target = FDb.GetLotteryID(name);
            continue;
        }
        TLotIssueInfo row = TDrawRecordFile::ParseLine(line, withSpecial);
        if (target <= 0 || row.Issue.empty()) {
            ++result.Skipped;
            continue;
        }
        insert.Reset();
        insert.BindAll(IssueParams(target, row));
        try {
            insert.Exec();
            ++result.Imported;
        } catch (const TSqlError&) {
            ++result.Skipped;
        }
    }
    transaction.Commit();
    return result;
}

std::vector<TMediaCommend> TLotteryData::ListMedia(int lotteryId, const std::string& issue) {
    TSqlStmt s(FDb.Connection(), "SELECT MediaName, Commend, FsCount, MatchNum FROM "
                                 "FL_MediaCommend WHERE LotteryID = ? AND Issue = ? "
                                 "ORDER BY MediaName");
    s.BindAll({int64_t{lotteryId}, issue});
    std::vector<TMediaCommend> rows;
    while (s.Step())
        rows.push_back({s.Text(0), s.Text(1), s.Int(2), static_cast<int>(s.Int(3))});
    return rows;
}

bool TLotteryData::AddMedia(int lotteryId, const std::string& issue, std::string mediaName,
                            const std::string& commend, int64_t fsCount, bool appendCount) {
    if (appendCount)
        mediaName += "_" + std::to_string(fsCount);
    return FDb.ExecSQL("INSERT INTO FL_MediaCommend (LotteryID, Issue, MediaName, Commend, "
                       "FsCount, MatchNum) VALUES (?, ?, ?, ?, ?, 0)",
                       {int64_t{lotteryId}, issue, mediaName, commend, fsCount});
}

bool TLotteryData::UpdateMedia(int lotteryId, const std::string& issue,
                               const std::string& mediaName, const std::string& commend,
                               int64_t fsCount) {
    return FDb.ExecSQL("UPDATE FL_MediaCommend SET Commend = ?, MatchNum = 0, FsCount = ? "
                       "WHERE LotteryID = ? AND Issue = ? AND MediaName = ?",
                       {commend, fsCount, int64_t{lotteryId}, issue, mediaName}) &&
           FDb.Connection().Changes() > 0;
}

bool TLotteryData::DeleteMedia(int lotteryId, const std::string& issue,
                               const std::string& mediaName) {
    return FDb.ExecSQL("DELETE FROM FL_MediaCommend WHERE LotteryID = ? AND Issue = ? AND "
                       "MediaName = ?",
                       {int64_t{lotteryId}, issue, mediaName});
}

bool TLotteryData::ClearMedia(int lotteryId, const std::string& issue) {
    return FDb.ExecSQL("DELETE FROM FL_MediaCommend WHERE LotteryID = ? AND Issue = ?",
                       {int64_t{lotteryId}, issue});
}

} // namespace jdx
