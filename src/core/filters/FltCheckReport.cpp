#include "core/filters/FltCheckReport.h"

#include "core/tickets/TicketCheck.h"

#include "core/shell/Gbk.h"
#include "core/shell/Progress.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreScan.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unordered_map>

namespace jdx {
namespace {

constexpr size_t FlushBytes = 1 << 20;
// Tickets a worker makes the rows of at a time when a store is validated on every core.
constexpr int64_t ReportPieceTickets = 128;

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
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. F0
    // 9F 98 80 gives 0, then 31, then 31 * 64 + 24 = 2008, then 2008 * 64 + 0 = 128512, which is
    // U+1F600.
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
    // The text could not be converted as a whole, so it is taken character by character and only
    // those that fail become references.
    for (size_t i = 0; i < utf8.size();) {
        // A sequence cut off at the end of the text is shortened to the bytes that are left.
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

bool IsAscii(std::string_view text) {
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        high |= word;
    }
    for (; i < text.size(); ++i)
        high |= static_cast<unsigned char>(text[i]);
    return (high & 0x8080808080808080ull) == 0;
}

// How a text from outside the writer becomes markup: escaped, and for the window text and
// the plug-in text the line breaks of its own kind kept as "<br>".
enum class TEscape { Plain, Remark, Info };

// Whether the character is escaped or, for the plug-in text, a line break.
constexpr bool Special(char c) {
    return c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || c == '\r';
}

void AppendEscaped(std::string_view text, TEscape kind, std::string& out) {
    size_t run = 0; // start of the characters not yet appended, none of them special
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!Special(c))
            continue;
        out.append(text.data() + run, i - run);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            if (kind == TEscape::Remark && text.substr(i, 4) == "<br>") {
                out += "<br>";
                i += 3;
            } else {
                out += "&lt;";
            }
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
        default: // CR
            if (kind == TEscape::Info && text.substr(i, 2) == "\r\n") {
                out += "<br>";
                ++i;
            } else {
                out += c;
            }
        }
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

void AppendNumber(int64_t value, std::string& out) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

} // namespace

// The rows of a ticket are written straight as GBK bytes. ASCII texts (tickets, values, the
// writer's own markup) need no conversion; every other text is kept converted by its place
// among the ticket's texts, where the next ticket mostly brings the same text again (the
// same filter's name, condition and window), and by its content.
class TFltCheckReport::TGbkTexts {
public:
    TGbkTexts() {
        for (int32_t failed = 0; failed < 3; ++failed)
            AppendGbk(FailedMark(failed), FMarks[static_cast<size_t>(failed)]);
    }
    void NextTicket() { FPlace = 0; }
    const std::string& Mark(int32_t failed) const {
        return FMarks[failed == 0 ? 0 : failed == 1 ? 1 : 2];
    }
    void Append(std::string_view utf8, TEscape kind, std::string& out) {
        if (IsAscii(utf8)) {
            AppendEscaped(utf8, kind, out);
            return;
        }
        if (FPlace == FKept.size())
            FKept.emplace_back();
        TKept& kept = FKept[FPlace++];
        if (kept.Kind != kind || kept.Utf8 != utf8) {
            kept.Kind = kind;
            kept.Utf8.assign(utf8);
            kept.Gbk = Converted(utf8, kind);
        }
        out += kept.Gbk;
    }

private:
    // Texts met before at other places (the conditions a ticket breaks differ from ticket
    // to ticket) are converted once too, up to a few thousand of them.
    static constexpr size_t CachedTexts = 4096;
    const std::string& Converted(std::string_view utf8, TEscape kind) {
        FKey.assign(1, static_cast<char>(kind));
        FKey += utf8;
        if (const auto known = FCache.find(FKey); known != FCache.end())
            return known->second;
        if (FCache.size() >= CachedTexts)
            FCache.clear();
        FEscaped.clear();
        AppendEscaped(utf8, kind, FEscaped);
        std::string gbk;
        AppendGbk(FEscaped, gbk);
        return FCache.emplace(FKey, std::move(gbk)).first->second;
    }

    struct TKept {
        TEscape Kind = TEscape::Plain;
        std::string Utf8;
        std::string Gbk;
    };
    std::array<std::string, 3> FMarks;
    std::vector<TKept> FKept;
    size_t FPlace = 0;
    std::unordered_map<std::string, std::string> FCache; // kind and text: GBK markup
    std::string FKey;
    std::string FEscaped;
};

// What making a ticket's rows takes, one per thread: the texts, the filters' result and the
// rows before their ticket's cell.
struct TFltCheckReport::TRowWriter {
    TGbkTexts Texts;
    TDebugResult Result;
    std::string Rows;
};

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(text, TEscape::Plain, out);
    return out;
}

const char* FailedWord(int32_t failed) {
    // Every value other than 0 and 1, negative ones included, gets the third word.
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

TFltCheckReport::TFltCheckReport(TFilterFactoryBase& registry)
    : FRegistry(registry), FWriter(std::make_unique<TRowWriter>()) {}

TFltCheckReport::~TFltCheckReport() = default;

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

size_t TFltCheckReport::AppendTicket(const std::string& ticket, TRowWriter& writer,
                                     std::string& out) const {
    CurTicket() = TLtcResult::TextToNumbers(ticket);
    TGbkTexts& texts = writer.Texts;
    texts.NextTicket();
    std::string& rows = writer.Rows;
    rows.clear();
    const auto text = [&](std::string_view utf8, TEscape kind = TEscape::Plain) {
        texts.Append(utf8, kind, rows);
    };
    // " rowspan=\"m\" " after "<td " for a cell over m > 1 rows.
    const auto cell = [&](size_t m, const char* width) {
        rows += "<td ";
        if (m > 1) {
            rows += " rowspan=\"";
            AppendNumber(static_cast<int64_t>(m), rows);
            rows += "\" ";
        }
        rows += width;
    };
    size_t n = 0;
    for (int f = 0; f < FRegistry.Count(); ++f) {
        if (static_cast<size_t>(f) < FSkipped.size() && FSkipped[static_cast<size_t>(f)])
            continue;
        TFilter* filter = FRegistry.Filters(f);
        filter->DebugTicket(ticket, ShowAll, writer.Result);
        const TDebugResult& r = writer.Result;
        const size_t m = r.Items.size();
        if (m >= 1) {
            if (n > 0)
                rows += RowOpen;
            cell(m, "width=\"80\">");
            text(r.FilterName);
            rows += "</td>";
            for (size_t k = 0; k < m; ++k, ++n) {
                const TOneDebugResult& item = r.Items[k];
                if (k > 0)
                    rows += RowOpen;
                rows += "<td width=\"180\">";
                text(item.Cond);
                rows += "</td><td width=\"60\">";
                text(item.Value);
                rows += "</td><td width=\"40\">";
                rows += texts.Mark(item.Failed);
                rows += "</td>";
                if (k == 0) {
                    cell(m, "width=\"60\">");
                    text(r.Remark, TEscape::Remark);
                    rows += "</td>";
                    cell(m, "width=\"30\">");
                    AppendNumber(r.ErrCount, rows);
                    rows += "</td>";
                    cell(m, "width=\"30\">");
                    AppendNumber(r.SupErrCount, rows);
                    rows += "</td>";
                    cell(m, "width=\"40\">");
                    AppendNumber(r.Killed, rows);
                    rows += "</td>";
                }
                rows += "</tr>";
            }
        } else if (!r.Info.empty()) {
            if (n > 0)
                rows += RowOpen;
            rows += "<td width=\"60\">";
            text(r.FilterName);
            rows += "</td><td colspan=\"7\" align=\"left\">";
            text(r.Info, TEscape::Info);
            rows += "</td></tr>";
            ++n;
        } else {
            continue;
        }
        if (OnResult)
            OnResult(ticket, r);
    }
    if (n == 0)
        return 0;
    out += TableTag();
    if (n == 1) {
        out += "<tr align=\"center\"><td nowrap width=\"130\">";
    } else {
        out += "<tr align=\"center\"><td nowrap rowspan=\"";
        AppendNumber(static_cast<int64_t>(n), out);
        out += "\" width=\"130\">";
    }
    texts.Append(ticket, TEscape::Plain, out);
    out += "</td>";
    out += rows;
    out += "</tr></table>\r\n";
    return n;
}

int TFltCheckReport::WriteTicket(const std::string& ticket) {
    const size_t n = AppendTicket(ticket, *FWriter, FBuffer);
    ++FTickets;
    if (FBuffer.size() >= FlushBytes)
        Flush();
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

void TFltCheckReport::Start(int64_t count) {
    // The report goes on without the filters that cannot be prepared; it names them.
    FUnprepared = FRegistry.PrepareEach();
    FSkipped.assign(static_cast<size_t>(FRegistry.Count()), false);
    for (const int f : FUnprepared) {
        FSkipped[static_cast<size_t>(f)] = true;
        Put(std::string(TableTag()) + "<tr><td align=\"left\"><font color=\"red\">" +
            HtmlEscape(FltCheckText::NotValidated(FRegistry.Filters(f)->FName)) +
            "</font></td></tr></table>\r\n");
    }
    Progress().SetCancelled(false);
    Progress().SetMax(count);
    Progress().SetMessage(FltCheckText::Progress);
    Progress().SetPosition(0);
}

int64_t TFltCheckReport::WriteTickets(const TTicketSource& next, int64_t count) {
    Start(count);
    std::string ticket;
    int64_t done = 0;
    for (int64_t i = 0;; ++i) {
        if (i % FltCheckProgressStep == 0) {
            if (i > 0)
                Progress().SetPosition(i);
            if (Progress().Cancelled()) {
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
    Progress().Close();
    return done;
}

int64_t TFltCheckReport::WriteStore(TStoreReader& reader, const TTicketCheck& game, bool& damaged) {
    damaged = false;
    if (OnResult || !FRegistry.ConcurrentSafe()) {
        std::string_view record;
        return WriteTickets(
            [&](std::string& ticket) {
                if (!reader.Next(record))
                    return false;
                ticket.assign(TrimRecord(record));
                damaged = !game.NumbersInGame(ticket);
                return !damaged;
            },
            reader.RecordCount());
    }
    Start(reader.RecordCount());
    // Pieces of a few hundred tickets: the rows of all the pieces on their way stay a few
    // megabytes.
    struct TPiece {
        std::string Text;
        int64_t Tickets = 0;
        int64_t Rows = 0;
        bool Damaged = false;
    };
    TStoreScan scan;
    scan.PieceRecords = ReportPieceTickets;
    // Half the cores make rows far faster than the file takes them, and leave the writer a
    // core of its own.
    scan.Threads = std::max(1, UsableCores() / 2);
    scan.Progress = [this](int64_t done) {
        if (done > 0)
            Progress().SetPosition(done);
        FCancelled = Progress().Cancelled();
        return !FCancelled;
    };
    std::vector<std::unique_ptr<TRowWriter>> writers;
    for (int w = 0; w < scan.Workers(reader.RecordCount()); ++w)
        writers.push_back(std::make_unique<TRowWriter>());
    const auto length = static_cast<size_t>(reader.RecordLength());
    int64_t done = 0;
    scan.RunOrdered<TPiece>(
        reader,
        [&](int worker, int64_t, std::string_view records, TPiece& piece) {
            TRowWriter& writer = *writers[static_cast<size_t>(worker)];
            piece.Text.clear();
            piece.Rows = 0;
            piece.Tickets = static_cast<int64_t>(records.size() / length);
            piece.Damaged = false;
            std::string ticket;
            for (size_t at = 0; at + length <= records.size() && !piece.Damaged; at += length) {
                ticket.assign(TrimRecord(records.substr(at, length)));
                piece.Damaged = !game.NumbersInGame(ticket);
                if (!piece.Damaged)
                    piece.Rows += static_cast<int64_t>(AppendTicket(ticket, writer, piece.Text));
            }
        },
        [&](int64_t, std::string_view, const TPiece& piece) {
            if (piece.Damaged) {
                damaged = true;
                return false;
            }
            FBuffer += piece.Text;
            FTickets += piece.Tickets;
            FRows += piece.Rows;
            done += piece.Tickets;
            return FBuffer.size() < FlushBytes || Flush();
        });
    Progress().Close();
    return done;
}

bool TFltCheckPages::Open(const std::filesystem::path& file) {
    FFile = file;
    FHead.clear();
    FPageStarts.clear();
    // Binary mode keeps the carriage returns, so the summed line lengths are true byte offsets for
    // the seek in PageHtml.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    int64_t offset = 0;
    int64_t lineNo = 0;
    int64_t lastStart = 0;
    while (std::getline(in, line)) {
        const int64_t start = offset;
        // The line feed that getline drops counts 1; a last line without one leaves eof set and
        // adds 0.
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
        // If the file has become shorter or cannot be opened, fewer bytes arrive and the unfilled
        // rest is cut off.
        body.resize(static_cast<size_t>(in.gcount()));
        html += body;
    }
    return GbkToUtf8(html + "</body></html>");
}

} // namespace jdx
