/*
 * Plain text helpers without shared state: case folding, trimming, number parsing, splitting,
 * joining, replacing and line reading. They work on bytes and treat only ASCII specially, so UTF-8
 * text passes through whole. The parsers write their result only on success, so a caller may
 * preset a default. TextLines returns views, which stay valid only as long as the text they were
 * cut from.
 */
#include "core/shell/TextUtil.h"

#include <charconv>

namespace jdx {

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    // The cast matters where char is signed: bytes of multi-byte characters would be negative
    // there and be trimmed as blanks.
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return std::string(text.substr(b, e - b));
}

bool ParseInt64(std::string_view text, int64_t& value) {
    size_t b = 0;
    while (b < text.size() && text[b] == ' ')
        ++b;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are taken off first.
    text.remove_prefix(b);
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Overflow and anything left after the digits are failures: "12 " and "12a" are both refused.
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    value = v;
    return true;
}

bool ParseInt(std::string_view text, int& value) {
    int64_t v = 0;
    if (!ParseInt64(text, v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

// Empty parts are kept: "a,,b" gives three parts and "a," gives "a" and an empty one.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            out += sep;
        out += parts[i];
    }
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty search text would match at every position without moving start forward, so the loop
    // would never end.
    if (from.empty())
        return text;
    // One pass into a new text: replacing in place would move the tail at every match.
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        out.append(text, start, at - start);
        out += to;
    }
    out.append(text, start, std::string::npos);
    return out;
}

bool NextLine(std::string_view text, size_t& pos, std::string_view& line) {
    if (pos >= text.size())
        return false;
    const size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
        return true;
    }
    line = text.substr(pos, end - pos);
    // CR LF is stepped over as one line end; taking only the CR would make the LF yield an extra
    // empty line.
    pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    return true;
}

std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    for (std::string_view line; NextLine(text, pos, line);)
        lines.push_back(line);
    return lines;
}

} // namespace jdx
