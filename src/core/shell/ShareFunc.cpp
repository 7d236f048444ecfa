#include "core/shell/ShareFunc.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/Gbk.h"

#include <algorithm>
#include <fnmatch.h>
#include <fstream>
#include <iterator>

namespace jdx {

std::filesystem::path TShareFunc::HelpPage(const std::filesystem::path& helpFolder, int topic) {
    // Topics below 100 all share page 101: topic 7 opens "101.htm", topic 205 opens "205.htm".
    if (topic < 100)
        topic = 101;
    return helpFolder / (std::to_string(topic) + ".htm");
}

void TShareFunc::DeleteFilesByMask(const std::filesystem::path& folder, const std::string& mask) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored))
            continue;
        const std::string name = entry.path().filename().string();
        // With FNM_PERIOD a leading dot must be matched explicitly, so the mask "*" leaves
        // ".hidden" alone.
        if (::fnmatch(mask.c_str(), name.c_str(), FNM_PERIOD) != 0)
            continue;
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove(entry.path(), ignored);
    }
}

// A file that cannot be opened reads as empty text, which the caller cannot tell from an empty
// file.
std::string TShareFunc::ReadTextFile(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeFileText(bytes);
}

bool TShareFunc::WriteTextFile(const std::filesystem::path& name, const std::string& text) {
    return AtomicWriteFile(name, EncodeFileText(text));
}

// Counts the bytes on disk, not the length of the decoded text; 0 also stands for a file whose
// size cannot be read.
int64_t TShareFunc::TextFileLength(const std::filesystem::path& name) {
    std::error_code ec;
    auto size = std::filesystem::file_size(name, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

// Positions are in bytes and start at 1, leaving 0 for "not found": 'b' in "abc" gives 2.
int TShareFunc::CharPos(char c, std::string_view text) {
    size_t at = text.find(c);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int TShareFunc::CharCount(char c, std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

std::string TShareFunc::ReplaceChar(std::string text, char c, char d) {
    std::replace(text.begin(), text.end(), c, d);
    return text;
}

// Without the separator the whole text counts as being before it.
std::string TShareFunc::TextBefore(std::string_view text, std::string_view sep) {
    size_t at = text.find(sep);
    return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string TShareFunc::TextAfter(std::string_view text, std::string_view sep) {
    size_t at = text.find(sep);
    // A missing separator is treated by its length: one byte gives the whole text back, anything
    // else gives an empty string. For "abc", "=" answers "abc" and "==" answers "".
    if (at == std::string_view::npos)
        return sep.size() == 1 ? std::string(text) : std::string();
    return std::string(text.substr(at + sep.size()));
}

std::string TShareFunc::UrlEncode(std::string_view text) {
    // A text with a character GBK lacks comes back as UTF-8, and then those bytes are encoded
    // instead. The character 中 is D6 D0 in GBK and gives "%D6%D0".
    std::string bytes = EncodeFileText(text);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The list must already be in ascending byte order, as the search halves it.
bool TShareFunc::SortedContains(const std::vector<std::string>& list, const std::string& text) {
    return std::binary_search(list.begin(), list.end(), text);
}

// high is the last index looked at, not a count, and is cut to the end of the vector: for {3, 5,
// 9}, high 1 gives 5 and high 10 gives 9.
int TShareFunc::MaxOf(const std::vector<int>& values, int high, int def) {
    if (high < 0 || values.empty())
        return def;
    auto end = values.begin() + std::min<size_t>(static_cast<size_t>(high) + 1, values.size());
    return *std::max_element(values.begin(), end);
}

int TShareFunc::MinOf(const std::vector<int>& values, int high, int def) {
    if (high < 0 || values.empty())
        return def;
    auto end = values.begin() + std::min<size_t>(static_cast<size_t>(high) + 1, values.size());
    return *std::min_element(values.begin(), end);
}

void TShareFunc::SwapTexts(std::string& a, std::string& b) {
    a.swap(b);
}

bool TShareFunc::NumericKey(std::string_view text, char key) {
    // Backspace has to pass, or the user could not correct an entry.
    if ((key >= '0' && key <= '9') || key == '\b')
        return true;
    return key == '.' && text.find('.') == std::string_view::npos;
}

uint64_t TShareFunc::CombinationCount(int n, int k) {
    if (k < 0 || n < 0 || k > n)
        return 0;
    // Choosing k or leaving out k gives the same count, so the smaller one saves steps.
    k = std::min(k, n - k);
    unsigned __int128 r = 1;
    for (int i = 1; i <= k; ++i) {
        // After step i, r is the number of ways to choose i out of n - k + i, so the division
        // leaves no remainder. For n 5 and k 3, k becomes 2 and r goes 4, then 4 * 5 / 2 = 10. The
        // 128-bit type holds the product before the division.
        r = r * static_cast<unsigned>(n - k + i) / static_cast<unsigned>(i);
        // r never shrinks from step to step, so once past the 64-bit range the answer stays at the
        // maximum.
        if (r > UINT64_MAX)
            return UINT64_MAX;
    }
    return static_cast<uint64_t>(r);
}

} // namespace jdx
