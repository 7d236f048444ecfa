#include "core/shell/DataHome.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/MultiFileCommit.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TempFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace jdx {
namespace {

std::filesystem::path EnvPath(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path UserFolder() {
    std::filesystem::path home = EnvPath("HOME");
    return home.empty() ? std::filesystem::path("/tmp") : home;
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// $JDX_DEFAULTS, else share/jdx-defaults beside the program's bin folder: the same place
// after an install under any prefix, in the unpacked package, and in the build tree,
// which stages the defaults there for the programs it builds.
std::filesystem::path FindDefaults() {
    if (auto env = EnvPath("JDX_DEFAULTS"); !env.empty())
        return env;
    const auto program = ExecutableFolder();
    if (program.empty())
        return {}; // no defaults then, which the start refuses
    std::error_code ec;
    const auto installed = program / ".." / "share" / "jdx-defaults";
    const auto found = std::filesystem::weakly_canonical(installed, ec);
    return ec ? installed.lexically_normal() : found;
}

// Whether inner is outer or lies below it, both taken with their links resolved as far as
// they exist.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    std::error_code ec;
    const auto relative = std::filesystem::weakly_canonical(inner, ec).lexically_relative(
        std::filesystem::weakly_canonical(outer, ec));
    return !relative.empty() && *relative.begin() != "..";
}

std::string ReadSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The help pages belong to the program, not the user: a new version of the defaults
// replaces them, where every other default the home holds is the user's to keep.
bool IsProgramPage(const std::filesystem::path& relative) {
    return !relative.empty() && *relative.begin() == "help";
}

} // namespace

TDataHome TDataHome::Resolve(const std::string& homeArgument) {
    TDataHome h;
    std::filesystem::path named =
        homeArgument.empty() ? EnvPath("JDX_HOME") : std::filesystem::path(homeArgument);
    std::filesystem::path state;
    if (!named.empty()) {
        std::error_code ec;
        h.Home = std::filesystem::absolute(named, ec);
        state = h.Home;
    } else {
        // Beside "jdx-defaults", which an install under ~/.local puts into the same folder.
        auto data = EnvPath("XDG_DATA_HOME");
        h.Home = (data.empty() ? UserFolder() / ".local" / "share" : data) / "jdx";
        auto st = EnvPath("XDG_STATE_HOME");
        state = st.empty() ? UserFolder() / ".local" / "state" : st;
    }
    h.WorkDir = state / "boyuan" / "JDX";
    h.Defaults = FindDefaults();
    return h;
}

bool TDataHome::CheckDefaults(std::string* error) const {
    std::error_code ec;
    std::string text;
    if (!std::filesystem::is_regular_file(Defaults / DefaultsSchemaName, ec))
        text = "找不到程序的默认文件 " + (Defaults / DefaultsSchemaName).string() +
               "\r\n安装不完整，请重新安装金鼎星。";
    else if (IsWithin(Defaults, Home) || IsWithin(Home, Defaults))
        text = "数据目录 " + Home.string() + " 与程序的默认文件 " + Defaults.string() +
               " 重叠：\r\n删除数据目录会删掉安装的文件。请用 --home 或 $JDX_HOME 另选数据目录。";
    if (!text.empty() && error)
        *error = text;
    return text.empty();
}

bool TDataHome::Prepare(std::string* error) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(Home, ec);
    if (!ec)
        fs::create_directories(WorkDir, ec);
    if (!ec)
        fs::create_directories(Home / "User", ec);
    if (ec) {
        if (error)
            *error = "cannot create " + Home.string() + ": " + ec.message();
        return false;
    }
    ClearLeftovers();
    SeedDefaults();
    return true;
}

void TDataHome::CompleteCommits() const {
    // The store's folder first: a commit of the home may wait on a replacement of the store.
    for (const auto& folder : {WorkDir, Home})
        TMultiFileCommit::Recover(folder);
}

void TDataHome::ClearLeftovers() const {
    // A replacement a killed run had decided on is completed before its temporaries could
    // look stale; then whatever killed runs left behind goes.
    CompleteCommits();
    for (const auto& folder : {WorkDir, Home})
        RemoveStaleTemporaries(folder);
    RemoveStaleTemporaries(Home / "Data");
    RemoveStaleTemporaries(Home / "User");
}

void TDataHome::SeedDefaults() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string version = ReadSmallFile(Defaults / DefaultsVersionName);
    const fs::path stamp = Home / DefaultsVersionName;
    if (!version.empty() && ReadSmallFile(stamp) == version)
        return; // seeded from these defaults before: the home is not walked again
    if (!fs::is_directory(Defaults, ec))
        return;
    bool complete = true;
    for (auto it = fs::recursive_directory_iterator(Defaults, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), Defaults);
        if (relative == DefaultsVersionName)
            continue;
        const fs::path target = Home / relative;
        std::error_code one;
        if (it->is_directory(one)) {
            fs::create_directories(target, one);
            if (!one)
                RemoveStaleTemporaries(target); // seeds a killed start left
        } else if (!fs::exists(target, one) ||
                   (IsProgramPage(relative) &&
                    ReadSmallFile(target) != ReadSmallFile(it->path()))) {
            // Copied under a temporary name first so an interrupted seed is redone.
            const fs::path temp = OwnedTempPath(target, "seed");
            fs::copy_file(it->path(), temp, fs::copy_options::overwrite_existing, one);
            if (!one)
                fs::rename(temp, target, one);
            if (one) {
                fs::remove(temp, one);
                complete = false;
            }
        }
    }
    // Written last: a home whose stamp matches holds every default.
    if (complete && !ec && !version.empty())
        AtomicWriteFile(stamp, version);
}

} // namespace jdx
