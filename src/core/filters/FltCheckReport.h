#pragma once
// The HTML report of a filter validation ("~FltCheck.htm", GBK): a head line, the column
// header table, then one table line per ticket on which some filter comments, streamed to
// the file as the tickets come, so a report of millions of tickets needs no more memory than
// one ticket's rows. Every text from outside the writer (tickets, filter names, conditions,
// values, plug-in texts) is HTML-escaped; only the writer's own markup goes out as it is.
#include "core/filters/FilterFactoryBase.h"
#include "core/shell/AtomicFile.h"
#include "core/tickets/StoreFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace jdx {

class TTicketCheck;

namespace FltCheckText {
inline constexpr const char* Title = "博远网金鼎星过滤软件过滤校验结果";
inline constexpr const char* Progress = "正在进行过滤条件校验，请稍等 ...";
inline constexpr const char* WriteFailed = "校验报告文件写入失败！";
// A filter whose condition could not be prepared takes no part in the report.
inline std::string NotValidated(const std::string& filterName) {
    return filterName + " 过滤条件设置错误，未参加本次校验！";
}
} // namespace FltCheckText

// Progress and message processing happen every this many tickets.
inline constexpr int FltCheckProgressStep = 20;

// &, <, >, " and ' as entities; everything else unchanged.
std::string HtmlEscape(std::string_view text);
// The mark cell text of an item's Failed value.
std::string FailedMark(int32_t failed);
// The plain word of the mark ("对", "错", "超错").
const char* FailedWord(int32_t failed);

// The next ticket of a list; false when there is none left.
using TTicketSource = std::function<bool(std::string& ticket)>;

class TFltCheckReport {
public:
    explicit TFltCheckReport(TFilterFactoryBase& registry);
    ~TFltCheckReport();

    bool ShowAll = true;
    // Called for every filter result that makes rows, in report order (the command line's
    // tab-separated form).
    std::function<void(const std::string& ticket, const TDebugResult& result)> OnResult;

    // Writes the head and the column header; false when the file cannot be written.
    bool Open(const std::filesystem::path& file);
    // Asks every filter about the ticket and writes its rows; answers the rows written.
    int WriteTicket(const std::string& ticket);
    // Markup of the writer's own, written as it is (the caller escapes outside texts).
    void WriteHtml(std::string_view html);
    // Closes the body and puts the file in place; false (LastError) on a write failure.
    bool Finish();

    // The validation loop: prepares the filters, then every ticket of the source with
    // progress every FltCheckProgressStep tickets; a cancel ends the loop early (the rows
    // so far stay). A filter whose condition cannot be prepared is named in a line of the
    // report and asked about no ticket. Answers the tickets done.
    int64_t WriteTickets(const TTicketSource& next, int64_t count);
    // The same over every record of a store. When the filters allow it and no OnResult waits
    // for the rows one by one, the rows of pieces of the store are made on every core and
    // written in store order (a cancel keeps the pieces before it). A record with a number
    // outside the game ends the reading with damaged set: the store is damaged.
    int64_t WriteStore(TStoreReader& reader, const TTicketCheck& game, bool& damaged);
    // The indexes of the filters the last WriteTickets or WriteStore could not prepare.
    const std::vector<int>& Unprepared() const { return FUnprepared; }

    bool Cancelled() const { return FCancelled; }
    int64_t Tickets() const { return FTickets; }
    int64_t Rows() const { return FRows; }
    int64_t Bytes() const { return FBytes; }
    const std::string& LastError() const { return FError; }
    int LastErrno() const { return FErrno; }

    // The opening tag shared by the header table and every ticket's table.
    static const char* TableTag();

private:
    class TGbkTexts;
    struct TRowWriter;
    // The display of the registry's session, which shows the report's progress.
    IProgress& Progress() const { return FRegistry.Session().Progress(); }
    void Put(std::string_view utf8);
    bool Flush();
    // Prepares the filters, names those it cannot prepare, and shows the progress of count
    // tickets.
    void Start(int64_t count);
    // Appends the ticket's line (none when no filter comments on it) to out with the
    // writer's texts; answers its rows.
    size_t AppendTicket(const std::string& ticket, TRowWriter& writer, std::string& out) const;

    TFilterFactoryBase& FRegistry;
    std::unique_ptr<TRowWriter> FWriter;
    std::unique_ptr<TAtomicFile> FFile;
    std::string FBuffer; // GBK bytes waiting for the file
    std::vector<int> FUnprepared;
    std::vector<bool> FSkipped; // by filter index; empty: every filter is asked
    bool FFailed = false;
    bool FCancelled = false;
    int64_t FTickets = 0;
    int64_t FRows = 0;
    int64_t FBytes = 0;
    std::string FError;
    int FErrno = 0;
};

// Pages of a written report for a viewer: the head and the column header, then a run of
// whole lines (a ticket's table each), then the end of the body. One pass over the file
// notes where each page starts, so a report of any size opens at once and a page is read
// with one seek.
class TFltCheckPages {
public:
    explicit TFltCheckPages(int linesPerPage = 300) : FLinesPerPage(linesPerPage) {}

    // false when the file cannot be read.
    bool Open(const std::filesystem::path& file);
    int PageCount() const { return static_cast<int>(FPageStarts.size()); }
    // UTF-8 HTML of page index (0-based).
    std::string PageHtml(int index) const;

private:
    std::filesystem::path FFile;
    int FLinesPerPage;
    std::string FHead; // the first two lines
    std::vector<int64_t> FPageStarts;
    int64_t FBodyEnd = 0; // where the closing line starts
};

} // namespace jdx
