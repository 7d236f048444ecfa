#pragma once
// The operations behind the draw data dialog: issues and draws of a lottery, the draw-record
// import and export, and the media recommendations per issue. Views call these and show the
// messages of LotteryMessages.h; none of them needs SQL.
#include "core/lottery/DrawRecordFile.h"
#include "core/lottery/dmLottery.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace jdx {

struct TMediaCommend {
    std::string MediaName;
    std::string Commend;
    int64_t FsCount = 0;
    int MatchNum = 0;
};

class TLotteryData {
public:
    explicit TLotteryData(TdmLottery& db) : FDb(db) {}

    // "2004" + "001"; seq below 10 gets "00", below 100 "0" in front.
    static std::string MakeIssue(int year, int seq);

    // Inserts Issue, EndTime, ResultA1, ResultA2 and Sale (the counts and bonuses too).
    // False when the issue exists or the statement fails (stored row unchanged).
    bool AddIssue(int lotteryId, const TLotIssueInfo& row);
    // Updates EndTime, ResultA1, ResultA2 and Sale of the row; false when none was changed.
    bool SaveIssue(int lotteryId, const TLotIssueInfo& row);
    // Removes the issue with its draw; false when the lottery has no such issue or the
    // statement failed.
    bool DeleteIssue(int lotteryId, const std::string& issue);
    bool ClearIssues(int lotteryId);

    // Writes every issue of the lottery, ascending; answers the count, -1 when the file
    // could not be written (the previous file is then left as it was).
    // -1 when the file could not be written (its errno in errorNumber).
    int ExportDraws(int lotteryId, const std::filesystem::path& file, TDrawExportKind kind,
                    int* errorNumber = nullptr);

    struct TImportResult {
        bool Read = false; // false: the file could not be read
        int Imported = 0;  // rows inserted
        int Skipped = 0;   // lines not stored (no draw of the game, issue exists, no lottery)
        int FirstSkippedLine = 0; // 1-based line number of the first skipped line
        std::string FirstSkippedReason;
        std::string Failure; // set when the import failed whole: nothing was stored
    };
    // Imports a draw-record file in one transaction: all rows or none. Lines before any
    // header go to defaultLotteryId; lines under a header whose name no lottery has are
    // skipped. Each line is checked against its lottery's game (TDrawCheck) and skipped when
    // it is no draw of it; a line whose issue exists fails alone. Any other failure (a full
    // disk, a busy database) stores nothing. withSpecial false leaves ResultA2 empty.
    TImportResult ImportDraws(const std::filesystem::path& file, bool withSpecial,
                              int defaultLotteryId);
    TImportResult ImportDrawText(const std::string& text, bool withSpecial, int defaultLotteryId);
    // The closing message of an import: the counts and the first skipped line with its
    // reason ("第 N 行：…"), or what failed.
    static std::string ImportMessage(const TImportResult& result);

    // Why row (Issue, ResultA1 and ResultA2 as typed or downloaded) is no draw of the
    // lottery; empty when it is one.
    std::string CheckDraw(int lotteryId, const TLotIssueInfo& row);
    // Checks row, writes its numbers ascending in two-digit form and inserts it: the one way
    // for a downloaded draw into the history. False with the reason when refused or failed.
    bool AddCheckedDraw(int lotteryId, TLotIssueInfo row, std::string* reason = nullptr);

    // Media recommendations of one issue, ordered by MediaName.
    std::vector<TMediaCommend> ListMedia(int lotteryId, const std::string& issue);
    // Inserts a row (MatchNum 0); with appendCount the name gets "_" + fsCount. False when
    // the issue already has a medium of that name.
    bool AddMedia(int lotteryId, const std::string& issue, std::string mediaName,
                  const std::string& commend, int64_t fsCount, bool appendCount);
    // New numbers for an existing row; MatchNum goes back to 0 so it is scored again.
    bool UpdateMedia(int lotteryId, const std::string& issue, const std::string& mediaName,
                     const std::string& commend, int64_t fsCount);
    bool DeleteMedia(int lotteryId, const std::string& issue, const std::string& mediaName);
    bool ClearMedia(int lotteryId, const std::string& issue);

private:
    TdmLottery& FDb;
};

} // namespace jdx
