#include "core/shell/ShareFunc.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/Gbk.h"
#include "core/shell/ShellSession.h"

#include <algorithm>
#include <fnmatch.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace jdx {
namespace {

IUserPrompt& CurrentPrompt() {
    static TScriptedPrompt silent;
    IUserPrompt* prompt = ShellSession().Prompt;
    return prompt ? *prompt : silent;
}

// Starts a program without a shell, so an address can never become a command.
bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    // xdg-open hands over to the desktop and returns at once.
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TShareFunc::TUrlOpener UrlOpener = TShareFunc::OpenWithDesktop;

} // namespace

void TShareFunc::SetPrompt(IUserPrompt* prompt) {
    ShellSession().Prompt = prompt;
}
IUserPrompt& TShareFunc::Prompt() {
    return CurrentPrompt();
}
void TShareFunc::ShowInfo(const std::string& text) {
    CurrentPrompt().ShowInfo(text);
}
TMsgButton TShareFunc::ShowWarning(const std::string& text) {
    return CurrentPrompt().ShowWarning(text);
}
TMsgButton TShareFunc::Ask(const std::string& text, TAskButtons buttons, TMsgButton defaultButton) {
    return CurrentPrompt().Ask(text, buttons, defaultButton);
}
void TShareFunc::Refuse(const std::string& text) {
    CurrentPrompt().ShowWarning(text);
    throw CommandRefused(text);
}

void TShareFunc::SetAppFolder(const std::filesystem::path& folder) {
    ShellSession().Home.Home = folder;
}
std::filesystem::path TShareFunc::AppFolder() {
    return ShellSession().Home.Home;
}
std::filesystem::path TShareFunc::AppPath(const std::string& name) {
    std::string relative = ReplaceChar(name, '\\', '/');
    while (!relative.empty() && relative.front() == '/')
        relative.erase(relative.begin());
    return ShellSession().Home.Home / relative;
}
std::filesystem::path TShareFunc::CommonDataFolder() {
    const std::filesystem::path& work = ShellSession().Home.WorkDir;
    return work.empty() ? work : work.parent_path().parent_path();
}

bool TShareFunc::OpenWithDesktop(const std::string& address) {
    return SpawnDetached({"xdg-open", address});
}

void TShareFunc::SetUrlOpener(TUrlOpener opener) {
    UrlOpener = std::move(opener);
}
bool TShareFunc::OpenUrl(const std::string& address) {
    return UrlOpener && UrlOpener(address);
}

std::filesystem::path TShareFunc::HelpPage(const std::filesystem::path& helpFolder, int topic) {
    if (topic < 100)
        topic = 101;
    return helpFolder / (std::to_string(topic) + ".htm");
}

bool TShareFunc::OpenHelp(const std::filesystem::path& helpFolder, int topic) {
    return OpenUrl("file://" + HelpPage(helpFolder, topic).string());
}

void TShareFunc::DeleteFilesByMask(const std::filesystem::path& folder, const std::string& mask) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored))
            continue;
        const std::string name = entry.path().filename().string();
        if (::fnmatch(mask.c_str(), name.c_str(), FNM_PERIOD) != 0)
            continue;
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove(entry.path(), ignored);
    }
}

std::string TShareFunc::ReadTextFile(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeFileText(bytes);
}

bool TShareFunc::WriteTextFile(const std::filesystem::path& name, const std::string& text) {
    return AtomicWriteFile(name, EncodeFileText(text));
}

int64_t TShareFunc::TextFileLength(const std::filesystem::path& name) {
    std::error_code ec;
    auto size = std::filesystem::file_size(name, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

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

std::string TShareFunc::TextBefore(std::string_view text, std::string_view sep) {
    size_t at = text.find(sep);
    return std::string(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string TShareFunc::TextAfter(std::string_view text, std::string_view sep) {
    size_t at = text.find(sep);
    if (at == std::string_view::npos)
        return sep.size() == 1 ? std::string(text) : std::string();
    return std::string(text.substr(at + sep.size()));
}

std::string TShareFunc::UrlEncode(std::string_view text) {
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

bool TShareFunc::SortedContains(const std::vector<std::string>& list, const std::string& text) {
    return std::binary_search(list.begin(), list.end(), text);
}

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
    if ((key >= '0' && key <= '9') || key == '\b')
        return true;
    return key == '.' && text.find('.') == std::string_view::npos;
}

uint64_t TShareFunc::CombinationCount(int n, int k) {
    if (k < 0 || n < 0 || k > n)
        return 0;
    k = std::min(k, n - k);
    unsigned __int128 r = 1;
    for (int i = 1; i <= k; ++i) {
        r = r * static_cast<unsigned>(n - k + i) / static_cast<unsigned>(i);
        if (r > UINT64_MAX)
            return UINT64_MAX;
    }
    return static_cast<uint64_t>(r);
}

} // namespace jdx
