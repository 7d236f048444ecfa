#include "core/lottery/LotteryData.h"

#include "core/lottery/DrawCheck.h"
#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryMessages.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/Gbk.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"

#include <algorithm>
#include <map>
#include <system_error>

namespace jdx {
namespace {

// The column order must match IssueParams; AddIssue and the import both bind that list to this
// statement.
constexpr const char* InsertIssueSql =
    "INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, ResultA2, Sale, Count1, "
    "Bonus1, Count2, Bonus2, Count3, Bonus3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// No date is stored as a null, not as the empty text FormatDateTime gives for 0.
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
    // Pads to three digits and never cuts: 2004 and 7 give "2004007", 2004 and 1000 give
    // "20041000".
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
    // An UPDATE that matches no row still succeeds, so the change count tells whether the issue
    // exists.
    return FDb.Connection().Changes() > 0;
}

bool TLotteryData::DeleteIssue(int lotteryId, const std::string& issue) {
    return FDb.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ? AND Issue = ?",
                       {int64_t{lotteryId}, issue}) &&
           FDb.Connection().Changes() > 0;
}

bool TLotteryData::ClearIssues(int lotteryId) {
    return FDb.ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = ?", {int64_t{lotteryId}});
}

int TLotteryData::ExportDraws(int lotteryId, const std::filesystem::path& file,
                              TDrawExportKind kind, int* errorNumber) {
    TLotteryInfo info;
    FDb.GetLotteryInfo(lotteryId, info);
    TArrIssue rows = FDb.LoadAllIssues(lotteryId);
    std::reverse(rows.begin(), rows.end());
    std::erase_if(rows, [](const TLotIssueInfo& r) { return r.Issue.empty(); });
    std::string text = TDrawRecordFile::FormatFile(info.LotteryName, rows, kind);
    if (!AtomicWriteFile(file, EncodeFileText(text), nullptr, errorNumber))
        return -1;
    return static_cast<int>(rows.size());
}

TLotteryData::TImportResult TLotteryData::ImportDraws(const std::filesystem::path& file,
                                                      bool withSpecial, int defaultLotteryId) {
    std::error_code ec;
    // Read stays false in this empty result, which ImportMessage turns into the unreadable-file
    // message.
    if (!std::filesystem::is_regular_file(file, ec))
        return {};
    return ImportDrawText(TShareFunc::ReadTextFile(file), withSpecial, defaultLotteryId);
}

TLotteryData::TImportResult TLotteryData::ImportDrawText(const std::string& text, bool withSpecial,
                                                         int defaultLotteryId) {
    TImportResult result;
    result.Read = true;
    TSqlDb& db = FDb.Connection();
    // Each lottery's rules are loaded once per import, at its first data line. References into a
    // std::map survive later insertions, so the one checkOf returns stays usable.
    std::map<int, TDrawCheck> games;
    const auto checkOf = [&](int lotteryId) -> const TDrawCheck& {
        auto found = games.find(lotteryId);
        if (found == games.end()) {
            TLotteryInfo info;
            FDb.GetLotteryInfo(lotteryId, info);
            found = games.emplace(lotteryId, TDrawCheck(info)).first;
        }
        return found->second;
    };
    const auto skip = [&result](int lineNumber, std::string reason) {
        // Each skipped line is counted, but the number and reason are kept for the first one
        // alone.
        if (result.Skipped++ == 0) {
            result.FirstSkippedLine = lineNumber;
            result.FirstSkippedReason = std::move(reason);
        }
    };
    try {
        // One transaction for the whole file: a row whose issue exists fails alone (its
        // statement is undone) and the rest go in; any other failure stores nothing.
        TSqlTransaction transaction(db);
        TSqlStmt insert(db, InsertIssueSql);
        int target = defaultLotteryId;
        size_t pos = 0;
        std::string_view raw;
        for (int lineNumber = 1; NextLine(text, pos, raw); ++lineNumber) {
            const std::string line = Trim(raw);
            if (line.empty())
                continue;
            std::string name;
            if (TDrawRecordFile::ParseHeader(line, name)) {
                // The target holds until the next header. When the name belongs to no lottery, the
                // lines below fail the target test and are skipped one by one.
                target = FDb.GetLotteryID(name);
                continue;
            }
            if (target <= 0) {
                skip(lineNumber, "没有该彩票玩法");
                continue;
            }
            const std::vector<std::string> fields = TDrawRecordFile::SplitFields(line);
            const TDrawCheck& game = checkOf(target);
            // The raw fields are checked before ParseLine sees them, because ParseLine silently
            // drops duplicate and out-of-range numbers and turns a bad date into 0. Checking the
            // parsed row would hide those errors.
            std::string reason = TDrawCheck::CheckIssue(fields[0]);
            if (reason.empty())
                reason = TDrawCheck::CheckDate(fields[1]);
            // Without special numbers the fourth field is neither checked nor stored, so its
            // content cannot cause a refusal.
            if (reason.empty())
                reason = game.CheckNumbers(fields[2], withSpecial ? fields[3] : "");
            if (!reason.empty()) {
                skip(lineNumber, reason);
                continue;
            }
            // The statement is reused for each line, and SQLite takes no new bindings on a
            // statement that has run until it is reset. This also clears the state left by a
            // failed insert.
            insert.Reset();
            insert.BindAll(IssueParams(target, TDrawRecordFile::ParseLine(line, withSpecial)));
            try {
                insert.Exec();
                ++result.Imported;
            } catch (const TSqlError& e) {
                // A constraint error concerns this row alone. Any other error goes to the outer
                // handler, which leaves the transaction uncommitted.
                if (!e.IsConstraint())
                    throw;
                skip(lineNumber, "该期号已存在");
            }
        }
        transaction.Commit();
    } catch (const TSqlError& e) {
        // Rolled back whole (by SQLite or by the transaction's end): nothing was stored.
        result.Imported = 0;
        // The skip counts may still be set here; ImportMessage looks at Failure first and does not
        // show them.
        result.Failure = e.UserText();
    }
    return result;
}

std::string TLotteryData::ImportMessage(const TImportResult& result) {
    if (!result.Read)
        return msg::DrawFileUnreadable;
    if (!result.Failure.empty())
        return result.Failure + "\r\n" + msg::ImportNothingStored;
    std::string text = msg::ImportDone(result.Imported);
    if (result.Skipped > 0)
        text += "\r\n" + msg::ImportSkipped(result.Skipped, result.FirstSkippedLine,
                                            result.FirstSkippedReason);
    return text;
}

std::string TLotteryData::CheckDraw(int lotteryId, const TLotIssueInfo& row) {
    TLotteryInfo info;
    FDb.GetLotteryInfo(lotteryId, info);
    // The info starts out blank, so a name that is still empty after loading means there is no
    // such lottery.
    if (info.LotteryName.empty())
        return "没有该彩票玩法";
    if (std::string error = TDrawCheck::CheckIssue(row.Issue); !error.empty())
        return error;
    // EndTime is not looked at, since the row already holds it as a time_t and not as text.
    return TDrawCheck(info).CheckNumbers(row.ResultA1, row.ResultA2);
}

bool TLotteryData::AddCheckedDraw(int lotteryId, TLotIssueInfo row, std::string* reason) {
    std::string error = CheckDraw(lotteryId, row);
    if (error.empty()) {
        // The check has already refused repeated and out-of-range numbers, so this only reorders
        // and reformats: "5,1" becomes "01 05". The insert works on the by-value copy, and the
        // caller's row keeps its text.
        row.ResultA1 = TDrawRecordFile::NormalizeNumbers(row.ResultA1);
        row.ResultA2 = TDrawRecordFile::NormalizeNumbers(row.ResultA2);
        if (!AddIssue(lotteryId, row))
            error = msg::AddIssueFailed;
    }
    // Also written on success, which clears a reason left from an earlier call.
    if (reason)
        *reason = error;
    return error.empty();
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
    // The suffix becomes part of the stored name: "A" with 120 is kept as "A_120". UpdateMedia and
    // DeleteMedia then need that full name.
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

// Unlike UpdateMedia, this answers true when no row matched; false means the statement failed.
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
