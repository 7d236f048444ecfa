#include "core/net/UrlPath.h"

namespace jdx {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string EncodePathSegment(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string segment;
    for (unsigned char c : name) {
        if (Unreserved(c)) {
            segment += static_cast<char>(c);
        } else {
            segment += '%';
            segment += Hex[c >> 4];
            segment += Hex[c & 15];
        }
    }
    return segment;
}

std::optional<std::string> DecodePathSegment(std::string_view segment) {
    std::string name;
    for (size_t i = 0; i < segment.size(); ++i) {
        char c = segment[i];
        if (c == '%') {
            const int high = segment.size() - i > 2 ? HexValue(segment[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(segment[i + 2]) : -1;
            if (low < 0)
                return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        if (c == '/' || c == '\\' || c == '\0')
            return std::nullopt;
        name += c;
    }
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    return name;
}

std::string FileNameOfUrl(std::string_view url) {
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    const size_t slash = path.find_last_of('/');
    return DecodePathSegment(slash == std::string_view::npos ? path : path.substr(slash + 1))
        .value_or("");
}

} // namespace jdx
