#include "core/filters/FltCheckReport.h"

#include "core/shell/Gbk.h"
#include "core/shell/Progress.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

#include <cstdio>
#include <fstream>

namespace jdx {
namespace {

constexpr size_t FlushBytes = 1 << 16;

constexpr const char* RowOpen = "<tr align=\"center\">";

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

uint32_t CodePoint(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead;
    uint32_t value = lead & (0x7F >> sequence.size());
    for (size_t i = 1; i < sequence.size(); ++i)
        value = value << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return value;
}

// GBK bytes of a report text; a character GBK lacks becomes a numeric character reference,
// which the browser shows as the character itself.
void AppendGbk(std::string_view utf8, std::string& out) {
    std::string gbk;
    if (Utf8ToGbk(utf8, gbk)) {
        out += gbk;
        return;
    }
    for (size_t i = 0; i < utf8.size();) {
        const size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view sequence = utf8.substr(i, length);
        gbk.clear();
        if (Utf8ToGbk(sequence, gbk))
            out += gbk;
        else
            out += "&#" + std::to_string(CodePoint(sequence)) + ";";
        i += length;
    }
}

std::string Span(size_t m) {
    return m == 1 ? std::string() : " rowspan=\"" + std::to_string(m) + "\" ";
}

// The writer's own "<br>" in the window text survives the escaping of everything else.
std::string RemarkHtml(const std::string& remark) {
    return ReplaceAll(HtmlEscape(remark), "&lt;br&gt;", "<br>");
}

std::string InfoHtml(const std::string& info) {
    return ReplaceAll(HtmlEscape(info), "\r\n", "<br>");
}

} // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

const char* FailedWord(int32_t failed) {
    return failed == 0 ? "对" : failed == 1 ? "错" : "超错";
}

std::string FailedMark(int32_t failed) {
    return std::string("<font color=\"") + (failed == 0 ? "blue" : "red") + "\">" +
           FailedWord(failed) + "</font>";
}

const char* TFltCheckReport::TableTag() {
    return "<table border=\"1\" width=\"700\" cellspacing=\"0\" cellpadding=\"0\" align=\"center\" "
           "style=\"BORDER-COLLAPSE: collapse\" bordercolor=#669999>";
}

void TFltCheckReport::Put(std::string_view utf8) {
    AppendGbk(utf8, FBuffer);
    if (FBuffer.size() >= FlushBytes)
        Flush();
}

bool TFltCheckReport::Flush() {
    if (!FFile || FBuffer.empty())
        return !FFailed;
    if (!FFailed && !FFile->Write(FBuffer)) {
        FFailed = true;
        FError = FFile->LastError();
        FErrno = FFile->LastErrno();
    }
    FBytes += static_cast<int64_t>(FBuffer.size());
    FBuffer.clear();
    return !FFailed;
}

bool TFltCheckReport::Open(const std::filesystem::path& file) {
    FFile = std::make_unique<TAtomicFile>(file);
    FFailed = FCancelled = false;
    FTickets = FRows = FBytes = 0;
    FBuffer.clear();
    FError.clear();
    FErrno = 0;
    if (!FFile->Open()) {
        FError = FFile->LastError();
        FErrno = FFile->LastErrno();
        FFile.reset();
        return false;
    }
    Put(std::string("<head><title>") + FltCheckText::Title +
        "</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
        "<style type=\"text/css\">body,td{font-size:12px;font-family:宋体;color:#666666}"
        "</style></head><body style=\"font-size:12px;font-family:宋体;color:#666666\">\r\n");
    Put(std::string(TableTag()) +
        "<tr align=\"center\" bgcolor=\"#C0C0C0\"><td width=\"130\" height=\"25\">被校验投注</td>"
        "<td width=\"80\">过滤名称</td><td width=\"180\">过滤条件</td><td "
        "width=\"60\">校验结果</td><td width=\"40\">判定</td><td width=\"60\">容错范围</td><td "
        "width=\"30\">本容</td><td width=\"30\">超容</td><td width=\"40\">总容错</td></tr>"
        "</table>\r\n");
    return true;
}

int TFltCheckReport::WriteTicket(const std::string& ticket) {
    CurTicket() = TLtcResult::TextToNumbers(ticket);
    FRowsText.clear();
    size_t n = 0;
    for (int f = 0; f < FRegistry.Count(); ++f) {
        if (static_cast<size_t>(f) < FSkipped.size() && FSkipped[static_cast<size_t>(f)])
            continue;
        TFilter* filter = FRegistry.Filters(f);
        filter->DebugTicket(ticket, ShowAll, FResult);
        const TDebugResult& r = FResult;
        const size_t m = r.Items.size();
        if (m >= 1) {
            if (n > 0)
                FRowsText += RowOpen;
            const std::string span = Span(m);
            FRowsText += "<td " + span + "width=\"80\">" + HtmlEscape(r.FilterName) + "</td>";
            for (size_t k = 0; k < m; ++k, ++n) {
                const TOneDebugResult& item = r.Items[k];
                if (k > 0)
                    FRowsText += RowOpen;
                FRowsText += "<td width=\"180\">" + HtmlEscape(item.Cond) +
                             "</td><td width=\"60\">" + HtmlEscape(item.Value) +
                             "</td><td width=\"40\">" + FailedMark(item.Failed) + "</td>";
                if (k == 0)
                    FRowsText += "<td " + span + "width=\"60\">" + RemarkHtml(r.Remark) +
                                 "</td><td " + span + "width=\"30\">" + std::to_string(r.ErrCount) +
                                 "</td><td " + span + "width=\"30\">" +
                                 std::to_string(r.SupErrCount) + "</td><td " + span +
                                 "width=\"40\">" + std::to_string(r.Killed) + "</td>";
                FRowsText += "</tr>";
            }
        } else if (!r.Info.empty()) {
            if (n > 0)
                FRowsText += RowOpen;
            FRowsText += "<td width=\"60\">" + HtmlEscape(r.FilterName) +
                         "</td><td colspan=\"7\" align=\"left\">" + InfoHtml(r.Info) + "</td></tr>";
            ++n;
        } else {
            continue;
        }
        if (OnResult)
            OnResult(ticket, r);
    }
    ++FTickets;
    if (n == 0)
        return 0;
    const std::string cell = HtmlEscape(ticket);
    std::string line = TableTag();
    if (n == 1)
        line += "<tr align=\"center\"><td nowrap width=\"130\">" + cell + "</td>";
    else
        line += "<tr align=\"center\"><td nowrap rowspan=\"" + std::to_string(n) +
                "\" width=\"130\">" + cell + "</td>";
    line += FRowsText;
    line += "</tr></table>\r\n";
    Put(line);
    FRows += static_cast<int64_t>(n);
    return static_cast<int>(n);
}

void TFltCheckReport::WriteHtml(std::string_view html) {
    Put(html);
}

bool TFltCheckReport::Finish() {
    if (!FFile)
        return false;
    Put("</body></html>");
    const bool ok = Flush() && FFile->Commit();
    if (!ok && FError.empty()) {
        FError = FFile->LastError();
        FErrno = FFile->LastErrno();
    }
    FFile.reset();
    return ok;
}

int64_t TFltCheckReport::WriteTickets(const TTicketSource& next, int64_t count) {
    // The report goes on without the filters that cannot be prepared; it names them.
    FUnprepared = FRegistry.PrepareEach();
    FSkipped.assign(static_cast<size_t>(FRegistry.Count()), false);
    for (const int f : FUnprepared) {
        FSkipped[static_cast<size_t>(f)] = true;
        Put(std::string(TableTag()) + "<tr><td align=\"left\"><font color=\"red\">" +
            HtmlEscape(FltCheckText::NotValidated(FRegistry.Filters(f)->FName)) +
            "</font></td></tr></table>\r\n");
    }
    IProgress& progress = FRegistry.Session().Progress();
    progress.SetCancelled(false);
    progress.SetMax(count);
    progress.SetMessage(FltCheckText::Progress);
    progress.SetPosition(0);
    std::string ticket;
    int64_t done = 0;
    for (int64_t i = 0;; ++i) {
        if (i % FltCheckProgressStep == 0) {
            if (i > 0)
                progress.SetPosition(i);
            if (progress.Cancelled()) {
                FCancelled = true;
                break;
            }
        }
        if (!next(ticket))
            break;
        WriteTicket(ticket);
        ++done;
        if (FFailed)
            break;
    }
    progress.Close();
    return done;
}

bool TFltCheckPages::Open(const std::filesystem::path& file) {
    FFile = file;
    FHead.clear();
    FPageStarts.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    int64_t offset = 0;
    int64_t lineNo = 0;
    int64_t lastStart = 0;
    while (std::getline(in, line)) {
        const int64_t start = offset;
        offset += static_cast<int64_t>(line.size()) + (in.eof() ? 0 : 1);
        if (lineNo < 2) {
            FHead += line + "\n";
        } else if ((lineNo - 2) % FLinesPerPage == 0) {
            FPageStarts.push_back(start);
        }
        lastStart = start;
        ++lineNo;
    }
    // The last line closes the body; a page that would hold only it is no page.
    FBodyEnd = lastStart;
    if (!FPageStarts.empty() && FPageStarts.back() >= FBodyEnd)
        FPageStarts.pop_back();
    return lineNo > 0;
}

std::string TFltCheckPages::PageHtml(int index) const {
    std::string html = FHead;
    if (index >= 0 && index < PageCount()) {
        const int64_t from = FPageStarts[static_cast<size_t>(index)];
        const int64_t to =
            index + 1 < PageCount() ? FPageStarts[static_cast<size_t>(index) + 1] : FBodyEnd;
        std::ifstream in(FFile, std::ios::binary);
        in.seekg(from);
        std::string body(static_cast<size_t>(to - from), '\0');
        in.read(body.data(), static_cast<std::streamsize>(body.size()));
        body.resize(static_cast<size_t>(in.gcount()));
        html += body;
    }
    return GbkToUtf8(html + "</body></html>");
}

} // namespace jdx
