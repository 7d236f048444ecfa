#pragma once
// The draw-record text files: a "[name]" header per lottery, then one line per issue with
// eleven fields separated by two blanks (Issue, date, ResultA1, ResultA2, Sale, Count1,
// Bonus1, Count2, Bonus2, Count3, Bonus3); the tail form writes the last digits of the basic
// numbers instead of the two result fields. Files are GBK; UTF-8 is read too.
#include "core/lottery/LotteryDef.h"

#include <string>
#include <string_view>
#include <vector>

namespace jdx {

enum class TDrawExportKind { Results, Tails };

class TDrawRecordFile {
public:
    static constexpr int FieldCount = 11;

    static std::string Header(const std::string& lotteryName); // "[name]"
    static std::string FormatLine(const TLotIssueInfo& row, TDrawExportKind kind);
    // Whole file text (UTF-8, lines joined by CR LF, issues ascending).
    static std::string FormatFile(const std::string& lotteryName, const TArrIssue& ascending,
                                  TDrawExportKind kind);

    // Splits at every double blank; empty and missing fields become "0", each trimmed.
    static std::vector<std::string> SplitFields(std::string_view line);
    // Text of a "[name]" line, or false when the line is no header.
    static bool ParseHeader(std::string_view line, std::string& name);
    // A data line into a row: fields in file order; ResultA1 and ResultA2 normalised to
    // ascending two-digit text ("0" and other non-numbers give ""), an unreadable date gives 0.
    static TLotIssueInfo ParseLine(std::string_view line, bool withSpecial);

    // Numbers 1..60 of a draw text in any order or spacing, written back ascending as
    // "01 05 30"; duplicates and numbers outside 1..60 are dropped.
    static std::string NormalizeNumbers(std::string_view text);
    // "01 05 12" gives "152".
    static std::string TailDigits(std::string_view drawText);
};

} // namespace jdx
