#include "core/filters/advanced/FreeFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>

namespace jdx {

void DebugTextLine(const std::string& line, const std::string& value, bool fires, bool showAll,
                   TDebugResult& result) {
    if (fires)
        ++result.ErrCount;
    if (fires || showAll)
        result.AddItem(line, value, fires);
}

TFreeFilter::TFreeFilter(TSession& session) : TSupFilter(session) {
    FName = FreeFilterName;
}

bool TFreeFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TFreeFilter::PatternMatches(std::string_view pattern, std::string_view ticket) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '*')
            continue;
        if (i >= ticket.size())
            return false;
        if (pattern[i] != ticket[i] && ticket[i] != ',')
            return false;
    }
    return true;
}

// The pattern is read in steps of three characters: tens, units and separator. "0* 12" allows 0 to
// 9 at the first position and only 12 at the second, with Required and MinSize both 2. A missing
// units character counts as "*".
TFreePattern TFreeFilter::Compile(std::string_view pattern) {
    TFreePattern compiled;
    const auto fits = [](char p, int digit) { return p == '*' || p == '0' + digit; };
    for (size_t at = 0; at < pattern.size(); at += 3) {
        const char tens = pattern[at];
        const char units = at + 1 < pattern.size() ? pattern[at + 1] : '*';
        uint64_t allowed = 0;
        for (int n = 0; n < 64; ++n)
            if (n <= 99 && fits(tens, n / 10) && fits(units, n % 10))
                allowed |= uint64_t{1} << n;
        compiled.Allowed.push_back(allowed);
        const int position = static_cast<int>(compiled.Allowed.size());
        if (tens != '*' || units != '*')
            compiled.Required = compiled.MinSize = position;
        // The character after a position faces the blank before the next number.
        if (at + 2 < pattern.size() && pattern[at + 2] != '*') {
            // A separator other than "*" exists only if another number follows, so "12 " has
            // Required 1 but MinSize 2.
            compiled.MinSize = std::max(compiled.MinSize, position + 1);
            if (pattern[at + 2] != ' ')
                compiled.Never = true;
        }
    }
    return compiled;
}

// MinSize is never below Required, so the size check also keeps the loop inside the number array.
bool TFreeFilter::Matches(const TFreePattern& pattern, const TByteArrayChip& numbers) {
    if (pattern.Never || numbers.size() < pattern.MinSize)
        return false;
    for (int i = 0; i < pattern.Required; ++i)
        if (!(pattern.Allowed[static_cast<size_t>(i)] >> numbers[i] & 1))
            return false;
    return true;
}

bool TFreeFilter::Prepare() {
    FPatterns.clear();
    if (!ParseHeader())
        return false;
    for (const std::string& line : FLines) {
        // Compile has no failure result, so only the header can make Prepare fail. An empty
        // pattern matches every ticket.
        TFreePattern pattern = Compile(TSupLine::DropAction(line));
        pattern.Delete = TSupLine::IsDelete(line);
        FPatterns.push_back(std::move(pattern));
    }
    return true;
}

int TFreeFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    return CountFiring(FPatterns.size(), [&](size_t i) {
        return TSupLine::Fires(Matches(FPatterns[i], numbers), FPatterns[i].Delete);
    });
}

void TFreeFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FPatterns.size(); ++i) {
        const bool match = Matches(FPatterns[i], numbers);
        DebugTextLine(FLines[i], match ? MatchText : NoMatchText,
                      TSupLine::Fires(match, FPatterns[i].Delete), showAll, result);
    }
}

} // namespace jdx
