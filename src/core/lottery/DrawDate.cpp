#include "core/lottery/DrawDate.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace jdx {
namespace {

std::string Format(std::time_t t, const char* layout) {
    if (t == 0)
        return {};
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, layout, &tm);
    return buf;
}

// Reads an unsigned decimal at pos; false when there is no digit.
bool ReadNumber(std::string_view text, size_t& pos, int& value) {
    size_t start = pos;
    value = 0;
    // Five digits at most, so value cannot overflow; a sixth digit stays unread and makes the next
    // Expect or the final length check refuse the text.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 5)
        value = value * 10 + (text[pos++] - '0');
    return pos > start;
}

bool Expect(std::string_view text, size_t& pos, std::string_view chars) {
    if (pos < text.size() && chars.find(text[pos]) != std::string_view::npos) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

std::string FormatDateTime(std::time_t t) {
    return Format(t, "%Y-%m-%d %H:%M:%S");
}
std::string FormatDate(std::time_t t) {
    return Format(t, "%Y-%m-%d");
}

std::time_t MakeLocalDate(int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // Lets mktime work out whether summer time applies on that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

bool ParseDateTime(std::string_view text, std::time_t& t) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadNumber(text, pos, y) || !Expect(text, pos, "-/") || !ReadNumber(text, pos, mo) ||
        !Expect(text, pos, "-/") || !ReadNumber(text, pos, d))
        return false;
    if (pos < text.size()) {
        if (!Expect(text, pos, " T") || !ReadNumber(text, pos, h) || !Expect(text, pos, ":") ||
            !ReadNumber(text, pos, mi))
            return false;
        // Seconds are optional, but a second colon with no digit after it is refused.
        if (Expect(text, pos, ":") && !ReadNumber(text, pos, s))
            return false;
        if (pos != text.size())
            return false;
    }
    if (y < 1900 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
        return false;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    std::time_t made = std::mktime(&tm);
    // mktime rolls 31 February into March: such a date is not a date.
    if (made == -1 || tm.tm_mday != d || tm.tm_mon != mo - 1)
        return false;
    // Written on success alone, so a refused text leaves the caller's value as it was.
    t = made;
    return true;
}

std::time_t StartOfDay(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return MakeLocalDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

void PinLocalTimeZone() {
    if (std::getenv("TZ") == nullptr)
        ::setenv("TZ", ":/etc/localtime", 0);
    ::tzset();
}

std::time_t AddDays(std::time_t day, int days) {
    std::tm tm{};
    localtime_r(&day, &tm);
    // mktime normalises a day outside the month: 30 January plus 3 is day 33, which becomes 2
    // February.
    return MakeLocalDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday + days);
}

} // namespace jdx
