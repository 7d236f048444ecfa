#include "core/shell/TempFiles.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace jdx {
namespace {

constexpr std::string_view TempInfix = ".tmp.";
constexpr std::string_view OwnedKinds[] = {".seed.", ".new.", ".part."};
constexpr size_t MkstempSuffix = 6;

// The decimal pid at the start of text, ending where the text or a '.' ends; 0 otherwise.
pid_t ReadPid(std::string_view text, size_t& used) {
    pid_t pid = 0;
    used = 0;
    while (used < text.size() && text[used] >= '0' && text[used] <= '9' && used < 10) {
        pid = pid * 10 + (text[used] - '0');
        ++used;
    }
    return used > 0 ? pid : 0;
}

bool Alnum(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    return true;
}

} // namespace

std::string TempFilePattern(const std::filesystem::path& target) {
    return target.string() + std::string(TempInfix) + std::to_string(::getpid()) + ".XXXXXX";
}

std::filesystem::path OwnedTempPath(const std::filesystem::path& target, std::string_view kind) {
    std::filesystem::path temp = target;
    temp += "." + std::string(kind) + "." + std::to_string(::getpid());
    return temp;
}

pid_t TempFileOwner(std::string_view name) {
    // "<base>.tmp.<pid>.XXXXXX"
    if (size_t at = name.rfind(TempInfix); at != std::string_view::npos && at > 0) {
        std::string_view rest = name.substr(at + TempInfix.size());
        size_t used = 0;
        const pid_t pid = ReadPid(rest, used);
        // For "a.ini.tmp.123.Ab12Cd" the rest is "123.Ab12Cd": used is 3 and the size 10 equals 3
        // + 1 + 6. The exact length keeps longer names that merely resemble the pattern from being
        // taken for temporaries.
        if (pid > 0 && rest.size() == used + 1 + MkstempSuffix && rest[used] == '.' &&
            Alnum(rest.substr(used + 1)))
            return pid;
    }
    // "<base>.seed.<pid>", "<base>.part.<pid>", "<database>.db.new.<pid>" (and the journal
    // SQLite keeps beside it)
    for (std::string_view kind : OwnedKinds) {
        // The last occurrence counts, as the target's own name may contain the same infix;
        // position 0 would leave no base name.
        const size_t at = name.rfind(kind);
        if (at == std::string_view::npos || at == 0)
            continue;
        // ".new." could easily turn up in a user's file name, so it counts only straight after
        // ".db".
        if (kind == ".new." && !name.substr(0, at).ends_with(".db"))
            continue;
        std::string_view rest = name.substr(at + kind.size());
        size_t used = 0;
        const pid_t pid = ReadPid(rest, used);
        if (pid > 0 && (rest.substr(used).empty() || rest.substr(used) == "-journal"))
            return pid;
    }
    return 0;
}

bool ProcessRunning(pid_t pid) {
    if (pid <= 0)
        return false;
    // Signal 0 delivers nothing and only checks that the process exists. EPERM means it exists but
    // may not be signalled by this user, so it still counts as running.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // A separate error code per file: a file that cannot be examined or removed is passed
        // over, while an error in ec ends the walk.
        std::error_code one;
        if (!it->is_regular_file(one))
            continue;
        const pid_t owner = TempFileOwner(it->path().filename().string());
        if (owner > 0 && !ProcessRunning(owner) && std::filesystem::remove(it->path(), one))
            ++removed;
    }
    return removed;
}

} // namespace jdx
