/*
 * Converts text between UTF-8 and GBK through iconv and decides which of the two a file's bytes
 * are in. Both directions share one conversion loop and differ in the callback for a bad sequence:
 * decoding puts in a replacement character and goes on, encoding stops. Reading checks for UTF-8
 * first and tries GBK second; writing falls back to the UTF-8 input when GBK cannot hold it.
 */
#include "core/shell/Gbk.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace jdx {
namespace {

class TIconv {
public:
    TIconv(const char* to, const char* from) : FCd(::iconv_open(to, from)) {}
    ~TIconv() {
        if (FCd != reinterpret_cast<iconv_t>(-1))
            ::iconv_close(FCd);
    }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;

    // Converts all of in; on an invalid or unconvertible sequence calls onBad, which
    // may append a replacement and answers how many input bytes to skip (0 stops).
    template <class OnBad> bool Convert(std::string_view in, std::string& out, OnBad onBad) {
        if (FCd == reinterpret_cast<iconv_t>(-1))
            return false;
        ::iconv(FCd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t left = in.size();
        char buf[4096];
        bool clean = true;
        while (left > 0) {
            char* dst = buf;
            size_t room = sizeof buf;
            size_t rc = ::iconv(FCd, &src, &left, &dst, &room);
            out.append(buf, static_cast<size_t>(dst - buf));
            // E2BIG only means that buf is full: what was converted is already appended, and the
            // loop goes on with the rest. Other errors leave src at the offending sequence, so
            // onBad has to move past it or stop.
            if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
                clean = false;
                size_t skip = onBad(out, left);
                if (skip == 0)
                    return false;
                src += skip;
                left -= skip;
            }
        }
        return clean;
    }

private:
    iconv_t FCd;
};

size_t Utf8SequenceLength(unsigned char c) {
    if (c < 0x80)
        return 1;
    if ((c >> 5) == 0x6)
        return 2;
    if ((c >> 4) == 0xE)
        return 3;
    if ((c >> 3) == 0x1E)
        return 4;
    return 0;
}

} // namespace

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t len = Utf8SequenceLength(c);
        if (len == 0 || i + len > s.size())
            return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        if (len == 2 && c < 0xC2)
            return false; // overlong
        // E0 followed by less than A0 is overlong; ED followed by A0 or more encodes a surrogate.
        if (len == 3) {
            auto c1 = static_cast<unsigned char>(s[i + 1]);
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0))
                return false;
        }
        // F0 followed by less than 90 is overlong; F4 followed by 90 or more, like a higher lead
        // byte, lies past U+10FFFF.
        if (len == 4) {
            auto c1 = static_cast<unsigned char>(s[i + 1]);
            if ((c == 0xF0 && c1 < 0x90) || c > 0xF4 || (c == 0xF4 && c1 >= 0x90))
                return false;
        }
        i += len;
    }
    return true;
}

std::string GbkToUtf8(std::string_view gbk) {
    std::string out;
    // A two-byte GBK character usually takes three bytes in UTF-8, hence half as much again.
    out.reserve(gbk.size() * 3 / 2);
    TIconv cd("UTF-8", "GBK");
    cd.Convert(gbk, out, [](std::string& o, size_t) {
        o += "\xEF\xBF\xBD";
        return size_t{1};
    });
    return out;
}

bool Utf8ToGbk(std::string_view utf8, std::string& out) {
    out.clear();
    out.reserve(utf8.size());
    TIconv cd("GBK", "UTF-8");
    return cd.Convert(utf8, out, [](std::string&, size_t) { return size_t{0}; });
}

std::string DecodeFileText(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(bytes.substr(3));
    if (!IsValidUtf8(bytes))
        return GbkToUtf8(bytes);
    // Short GBK texts can happen to be valid UTF-8, but then they decode to two-byte
    // sequences (Greek, Hebrew ...), which Chinese UTF-8 text does not use: where such a
    // text is also clean GBK, it is taken as GBK.
    bool twoByte = false;
    for (size_t i = 0; i < bytes.size();
         i += std::max<size_t>(1, Utf8SequenceLength(static_cast<unsigned char>(bytes[i]))))
        twoByte = twoByte || Utf8SequenceLength(static_cast<unsigned char>(bytes[i])) == 2;
    if (twoByte) {
        std::string out;
        TIconv cd("UTF-8", "GBK");
        if (cd.Convert(bytes, out, [](std::string&, size_t) { return size_t{0}; }))
            return out;
    }
    return std::string(bytes);
}

std::string EncodeFileText(std::string_view utf8) {
    std::string gbk;
    if (Utf8ToGbk(utf8, gbk))
        return gbk;
    return std::string(utf8);
}

} // namespace jdx
