// The text side of the attribute library: masks, value lists, the condition records the
// filters read, and the range helpers that answer texts.
#include "core/tickets/LtcFunc.h"

#include "core/shell/TextUtil.h"

#include <cstdio>

namespace jdx {
namespace {

// Numbers of a ticket text, by meaning: blank-separated decimal numbers; others are skipped.
uint64_t NumberSetOf(std::string_view text) {
    uint64_t set = 0;
    for (const std::string& part : Split(text, ' ')) {
        int n = 0;
        // The range test comes before the shift because shifting a 64-bit value by 64 or more, or
        // by a negative count, is undefined.
        if (!part.empty() && ParseInt(part, n) && n >= 0 && n < 64)
            set |= uint64_t{1} << n;
    }
    return set;
}

} // namespace

TPositionMask TCPBaseFunc::PositionMask(std::string_view mask) {
    TPositionMask selected = 0;
    // Characters past the 64th are dropped, as the mask has no bit for them. "YNY" gives bits 0
    // and 2, so 5; an empty text selects no position.
    const size_t n = std::min<size_t>(mask.size(), 64);
    for (size_t i = 0; i < n; ++i)
        if (mask[i] == 'Y')
            selected |= TPositionMask{1} << i;
    return selected;
}

uint64_t TCPBaseFunc::ValueSet(std::string_view list) {
    uint64_t set = 0;
    for (const std::string& part : Split(list, ',')) {
        int value = 0;
        if (ParseInt(Trim(part), value) && value >= 0 && value < 64)
            set |= uint64_t{1} << value;
    }
    return set;
}

std::string TCPBaseFunc::MissingDigits(std::string_view digits) {
    std::string missing;
    for (char d = '0'; d <= '9'; ++d)
        if (digits.find(d) == std::string_view::npos)
            missing += d;
    return missing;
}

// Trims the positive range from both ends while the remaining weight stays at or above the target
// share. Weights 0,1,5,3,1 with target 8000: the range starts as 1-4 with weight 10, drops index 1
// (9 left), then index 4 (8 left), and stops at exactly 80 percent with "2-3". Without a positive
// weight the result is empty.
std::string TCPBaseFunc::CoreRange(std::span<const int> weights, int mode, int64_t target) {
    const int count = static_cast<int>(weights.size());
    int lo = 0;
    while (lo < count && weights[static_cast<size_t>(lo)] <= 0)
        ++lo;
    if (lo == count)
        return {};
    int hi = count - 1;
    // Needs no lower bound: index lo holds a positive weight, so the scan stops there at the
    // latest.
    while (weights[static_cast<size_t>(hi)] <= 0)
        --hi;
    int64_t total = 0;
    for (int w : weights)
        total += w;
    int64_t inside = 0;
    for (int i = lo; i <= hi; ++i)
        inside += weights[static_cast<size_t>(i)];
    // Compare in hundredths of a percent without rounding: part / total against target / 10000.
    const auto keeps = [&](int64_t part) { return part * 10000 >= total * target; };
    for (int step = 0; lo < hi && inside * 10000 > total * target; ++step) {
        // The end tried first alternates, so that equal tails shrink evenly; the other end is
        // tried only when the first is too heavy to drop.
        const bool lowFirst = step % 2 == 0;
        const int64_t first = weights[static_cast<size_t>(lowFirst ? lo : hi)];
        const int64_t second = weights[static_cast<size_t>(lowFirst ? hi : lo)];
        if (keeps(inside - first)) {
            inside -= first;
            lowFirst ? ++lo : --hi;
        } else if (keeps(inside - second)) {
            inside -= second;
            lowFirst ? --hi : ++lo;
        } else {
            // Neither end can go without falling below the target, and further steps would only
            // retry the same two.
            break;
        }
    }
    if (mode != 1)
        return std::to_string(lo) + "-" + std::to_string(hi);
    std::string list;
    for (int i = lo; i <= hi; ++i)
        if (weights[static_cast<size_t>(i)] > 0) {
            if (!list.empty())
                list += ',';
            list += std::to_string(i);
        }
    return list;
}

std::string TLtcFunc::CountSplits(int total) {
    std::string text;
    char line[40];
    for (int a = 0; a <= total; ++a)
        for (int b = 0; a + b <= total; ++b) {
            std::snprintf(line, sizeof line, "%2d-%2d-%2d", a, b, total - a - b);
            if (!text.empty())
                text += "\r\n";
            text += line;
        }
    return text;
}

TArrCodeGrade TLtcFunc::ParseCodeGrades(std::string_view text) {
    TArrCodeGrade grades;
    const size_t firstEq = text.find('=');
    // Checked once for the whole text: without "=" after at least one character there are no
    // grades.
    if (firstEq == std::string_view::npos || firstEq < 1)
        return grades;
    for (const std::string& entry : Split(text, ',')) {
        TCodeGrade grade;
        if (!entry.empty() && entry[0] >= '0' && entry[0] <= '9')
            grade.Grade = static_cast<uint8_t>(entry[0] - '0');
        // The grade is one digit, so the numbers start at index 2: "3=5 12" gives grade 3 with
        // bits 5 and 12.
        if (entry.size() > 2)
            grade.Numbers = NumberSetOf(std::string_view(entry).substr(2));
        grades.push_back(grade);
    }
    return grades;
}

TArrModSet TLtcFunc::ParseModSets(std::string_view text, char separator) {
    TArrModSet sets;
    for (const std::string& group : Split(text, separator)) {
        uint64_t set = 0;
        for (char c : group)
            if (c >= '0' && c <= '9')
                set |= uint64_t{1} << (c - '0');
        // A group without digits still adds a 0 set, which keeps later groups at their ticket
        // position.
        sets.push_back(set);
    }
    return sets;
}

bool TLtcFunc::ParseCodeShot(std::string_view text, const IDrawLookup& draws, TCodeShotSet& set) {
    // Starting from defaults matters because the early returns below leave the remaining fields
    // untouched.
    set = TCodeShotSet{};
    set.IsD = !text.empty() && text[0] == 'D';
    if (!text.empty() && (text[0] == 'D' || text[0] == 'K'))
        text.remove_prefix(std::min<size_t>(2, text.size()));
    const size_t colon = text.find(':');
    set.Name = std::string(text.substr(0, colon));
    // A mask alone is accepted: the draw stays empty and the range 0 to 0. In full,
    // "D:YYN:A1YC:2-4" gives mask "YYN", offset 1, kind 0, Min 2 and Max 4.
    if (colon == std::string_view::npos)
        return true;
    const std::string_view rest = text.substr(colon + 1, 100);
    // The rest reads: one letter, the issue offset digit, the two-letter kind, ":", the range.
    if (rest.find(':') != 4)
        return true;
    if (rest[1] < '0' || rest[1] > '9')
        return false;
    set.IssueBack = rest[1] - '0';
    set.DrawNumbers = draws.DrawNumbersBefore(set.IssueBack);
    const std::string_view kind = rest.substr(2, 2);
    set.Kind = kind == "YC" ? 0 : (kind == "JO" ? 1 : 2);
    const std::string_view range = rest.substr(5);
    const size_t dash = range.find('-');
    if (dash == std::string_view::npos)
        return false;
    // Min is converted first; if that fails, Max is not read. The fields set so far stay filled,
    // so callers must go by the result.
    return ParseInt(range.substr(0, dash), set.Min) &&
           ParseInt(range.substr(dash + 1, 10), set.Max);
}

} // namespace jdx
