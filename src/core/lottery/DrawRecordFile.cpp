/*
 * Turns issue rows into draw-record text and back. FormatFile writes a header and then one
 * FormatLine per row; for reading, the caller tries ParseHeader on a line first and gives the
 * others to ParseLine. ParseLine reports no errors, since unreadable fields become 0 or empty
 * text, so a caller that must refuse bad lines has to check the SplitFields output itself. The
 * field order in FormatLine and the indexes in ParseLine have to change together.
 */
#include "core/lottery/DrawRecordFile.h"

#include "core/lottery/DrawDate.h"
#include "core/shell/TextUtil.h"

#include <cstdint>

namespace jdx {
namespace {

constexpr std::string_view FieldSeparator = "  ";

int64_t FieldNumber(const std::string& field) {
    int64_t value = 0;
    return ParseInt64(field, value) ? value : 0;
}

} // namespace

std::string TDrawRecordFile::Header(const std::string& lotteryName) {
    return "[" + lotteryName + "]";
}

std::string TDrawRecordFile::FormatLine(const TLotIssueInfo& row, TDrawExportKind kind) {
    std::vector<std::string> fields{row.Issue, FormatDate(row.EndTime)};
    if (kind == TDrawExportKind::Results) {
        fields.push_back(row.ResultA1);
        fields.push_back(row.ResultA2);
    } else {
        // One field stands in for two here, so a tail line has ten fields and does not fit the
        // indexes of ParseLine.
        fields.push_back(TailDigits(row.ResultA1));
    }
    for (int64_t n :
         {row.Sale, row.Count1, row.Bonus1, row.Count2, row.Bonus2, row.Count3, row.Bonus3})
        fields.push_back(std::to_string(n));
    return Join(fields, FieldSeparator);
}

std::string TDrawRecordFile::FormatFile(const std::string& lotteryName, const TArrIssue& ascending,
                                        TDrawExportKind kind) {
    std::string text = Header(lotteryName) + "\r\n";
    for (const TLotIssueInfo& row : ascending)
        text += FormatLine(row, kind) + "\r\n";
    return text;
}

std::vector<std::string> TDrawRecordFile::SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t pos = 0;
    while (true) {
        size_t next = line.find(FieldSeparator, pos);
        std::string field = Trim(
            line.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos));
        // Four blanks in a row enclose an empty field: "a", four blanks and "b" give "a", "0",
        // "b". An empty ResultA2 therefore keeps its place when a line is read back.
        fields.push_back(field.empty() ? "0" : field);
        if (next == std::string_view::npos)
            break;
        pos = next + FieldSeparator.size();
    }
    // The padding lets ParseLine index up to f[10] without checking the size.
    while (fields.size() < static_cast<size_t>(FieldCount))
        fields.push_back("0");
    return fields;
}

bool TDrawRecordFile::ParseHeader(std::string_view line, std::string& name) {
    std::string text = Trim(line);
    if (!StartsWith(text, "["))
        return false;
    // The last bracket closes the name, so a name may itself contain brackets; with none, the rest
    // of the line is the name.
    size_t close = text.rfind(']');
    name = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    return true;
}

TLotIssueInfo TDrawRecordFile::ParseLine(std::string_view line, bool withSpecial) {
    std::vector<std::string> f = SplitFields(line);
    TLotIssueInfo row;
    row.Issue = f[0];
    if (!ParseDateTime(f[1], row.EndTime))
        row.EndTime = 0;
    row.ResultA1 = NormalizeNumbers(f[2]);
    if (withSpecial)
        row.ResultA2 = NormalizeNumbers(f[3]);
    row.Sale = FieldNumber(f[4]);
    row.Count1 = FieldNumber(f[5]);
    row.Bonus1 = FieldNumber(f[6]);
    row.Count2 = FieldNumber(f[7]);
    row.Bonus2 = FieldNumber(f[8]);
    row.Count3 = FieldNumber(f[9]);
    row.Bonus3 = FieldNumber(f[10]);
    return row;
}

std::string TDrawRecordFile::NormalizeNumbers(std::string_view text) {
    // Bit n stands for number n, which sorts the numbers and removes duplicates without further
    // work: "5,01,05" comes out as "01 05".
    uint64_t flags = 0;
    auto take = [&flags](int n) {
        if (n >= 1 && n <= 60)
            flags |= uint64_t{1} << n;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        // A longer run of odd length loses its last digit: "01051" gives 01 and 05.
        std::string_view run = text.substr(start, i - start);
        // Numbers written without separators ("010512") come in pairs of digits.
        if (run.size() <= 2)
            take(std::stoi(std::string(run)));
        else
            for (size_t k = 0; k + 1 < run.size(); k += 2)
                take((run[k] - '0') * 10 + (run[k + 1] - '0'));
    }
    std::string out;
    for (int n = 1; n <= 60; ++n) {
        if (!(flags & (uint64_t{1} << n)))
            continue;
        if (!out.empty())
            out += ' ';
        out += static_cast<char>('0' + n / 10);
        out += static_cast<char>('0' + n % 10);
    }
    return out;
}

// Expects the layout NormalizeNumbers writes, two digits and one blank per number.
std::string TDrawRecordFile::TailDigits(std::string_view drawText) {
    std::string out;
    // Number k takes characters 3k and 3k+1; its last digit is the second.
    for (size_t pos = 1; pos < drawText.size(); pos += 3)
        out += drawText[pos];
    return out;
}

} // namespace jdx
