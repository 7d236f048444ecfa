#include "core/shell/MultiFileCommit.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/ReleaseLater.h"
#include "core/shell/TempFiles.h"
#include "core/shell/TextUtil.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace jdx {
namespace {

constexpr std::string_view RecordPrefix = "~jdx-commit.";
constexpr std::string_view RecordHead = "jdx-commit 1";

constexpr std::string_view WatchPrefix = "when-replaced ";

using TEntries = std::vector<std::pair<std::filesystem::path, std::filesystem::path>>;
using TWatch = TMultiFileCommit::TWatch;

struct TRecord {
    TEntries Files;
    std::optional<TWatch> Watch;
};

std::string RecordText(const TEntries& files, const std::optional<TWatch>& watch) {
    std::string text = std::string(RecordHead) + "\n";
    for (const auto& [temp, target] : files)
        text += temp.string() + "\t" + target.string() + "\n";
    if (watch)
        text += std::string(WatchPrefix) + (watch->Was.Exists ? "1 " : "0 ") +
                std::to_string(watch->Was.Device) + " " + std::to_string(watch->Was.Inode) + " " +
                watch->File.string() + "\n";
    return text + "end " + std::to_string(files.size()) + "\n";
}

// "<exists> <device> <inode> <path>" of a watch line.
bool ParseWatch(std::string_view text, TWatch& watch) {
    std::string_view fields[3];
    for (std::string_view& field : fields) {
        const size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            return false;
        field = text.substr(0, blank);
        text.remove_prefix(blank + 1);
    }
    int64_t device = 0, inode = 0;
    if ((fields[0] != "0" && fields[0] != "1") || !ParseInt64(fields[1], device) ||
        !ParseInt64(fields[2], inode) || text.empty())
        return false;
    watch.Was = {fields[0] == "1", static_cast<dev_t>(device), static_cast<ino_t>(inode)};
    watch.File = std::string(text);
    return true;
}

// The entries of a record, false when it is not whole.
bool ParseRecord(const std::string& text, TRecord& record) {
    size_t pos = 0;
    std::string_view line;
    if (!NextLine(text, pos, line) || line != RecordHead)
        return false;
    while (NextLine(text, pos, line)) {
        if (StartsWith(line, "end ")) {
            int count = -1;
            return ParseInt(line.substr(4), count) &&
                   count == static_cast<int>(record.Files.size()) && pos == text.size();
        }
        if (StartsWith(line, WatchPrefix)) {
            if (record.Watch ||
                !ParseWatch(line.substr(WatchPrefix.size()), record.Watch.emplace()))
                return false;
            continue;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return false;
        record.Files.emplace_back(std::string(line.substr(0, tab)),
                                  std::string(line.substr(tab + 1)));
    }
    return false;
}

bool WatchedReplaced(const std::optional<TWatch>& watch) {
    return !watch || TFileIdentity::Of(watch->File) != watch->Was;
}

// The process a record belongs to: "~jdx-commit.<pid>.<serial>" (or of old "~jdx-commit.<pid>"),
// 0 for any other name.
pid_t RecordOwner(const std::string& name) {
    if (!StartsWith(name, RecordPrefix))
        return 0;
    const std::string_view rest = std::string_view(name).substr(RecordPrefix.size());
    const size_t dot = rest.find('.');
    int pid = 0, serial = 0;
    if (dot != std::string_view::npos && !ParseInt(rest.substr(dot + 1), serial))
        return 0;
    return ParseInt(rest.substr(0, dot), pid) && pid > 0 ? pid : 0;
}

void RemoveTemporaries(const TEntries& files) {
    std::error_code ec;
    for (const auto& entry : files)
        if (TempFileOwner(entry.first.filename().string()) > 0)
            std::filesystem::remove(entry.first, ec);
}

// Renames what is still there (a temporary already gone was renamed before), then makes the
// renames durable, one folder sync for all: the temporaries were durable before the record
// naming them was written. replaced, when given, keeps the files replaced for later.
// Answers 0, or the errno of the first rename that failed.
int RollForward(const TEntries& files, TReleaseLater* replaced = nullptr) {
    int failure = 0;
    std::error_code ec;
    std::vector<std::filesystem::path> folders;
    for (const auto& [temp, target] : files) {
        if (!std::filesystem::exists(temp, ec))
            continue;
        if (replaced)
            replaced->Hold(target);
        if (::rename(temp.c_str(), target.c_str()) != 0 && failure == 0)
            failure = errno;
        if (std::find(folders.begin(), folders.end(), target.parent_path()) == folders.end())
            folders.push_back(target.parent_path());
    }
    for (const auto& folder : folders)
        SyncFolder(folder);
    if (replaced)
        replaced->Release();
    return failure;
}

} // namespace

TFileIdentity TFileIdentity::Of(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino};
}

TMultiFileCommit::TMultiFileCommit(std::filesystem::path folder) : FFolder(std::move(folder)) {
    // Each commit of a process has a record of its own: two may be open in one folder.
    static std::atomic<unsigned> serial{0};
    FSerial = serial++;
}

TMultiFileCommit::~TMultiFileCommit() {
    if (FPrepared)
        Settle();
    else if (!FDone)
        RemoveTemporaries(FFiles);
}

void TMultiFileCommit::Add(std::filesystem::path temp, std::filesystem::path target) {
    FFiles.emplace_back(std::move(temp), std::move(target));
}

void TMultiFileCommit::WhenReplaced(const std::filesystem::path& watched) {
    FWatch = TWatch{watched, TFileIdentity::Of(watched)};
}

std::filesystem::path TMultiFileCommit::Record() const {
    return FFolder /
           (std::string(RecordPrefix) + std::to_string(::getpid()) + "." + std::to_string(FSerial));
}

bool TMultiFileCommit::WriteRecord() {
    TAtomicFile file(Record());
    if (!file.Open() || !file.Write(RecordText(FFiles, FWatch)) || !file.Commit()) {
        FError = file.LastError();
        FErrno = file.LastErrno();
        return false;
    }
    return true;
}

bool TMultiFileCommit::Complete(TReleaseLater* replaced) {
    if (const int failure = RollForward(FFiles, replaced)) {
        FErrno = failure;
        FError = "rename failed in " + FFolder.string();
        return false; // the record stays: the next start completes the renames
    }
    std::error_code ec;
    std::filesystem::remove(Record(), ec);
    return true;
}

bool TMultiFileCommit::Commit(TReleaseLater* replaced) {
    if (!WriteRecord())
        return false;
    // From here the replacement is decided: what a crash leaves undone, Recover completes.
    FDone = true;
    return Complete(replaced);
}

bool TMultiFileCommit::Prepare() {
    FPrepared = WriteRecord();
    return FPrepared;
}

bool TMultiFileCommit::Settle(TReleaseLater* replaced) {
    if (!FPrepared)
        return false;
    FPrepared = false;
    FDone = true;
    if (WatchedReplaced(FWatch)) {
        Complete(replaced);
        return true;
    }
    RemoveTemporaries(FFiles);
    std::error_code ec;
    std::filesystem::remove(Record(), ec);
    return false;
}

int TMultiFileCommit::Recover(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> found;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const pid_t owner = RecordOwner(it->path().filename().string());
        if (owner > 0 && (owner == ::getpid() || !ProcessRunning(owner)))
            found.push_back(it->path());
    }
    std::vector<std::pair<std::filesystem::path, TRecord>> records;
    for (const auto& file : found) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        TRecord record;
        if (!ParseRecord(text.str(), record)) {
            RemoveTemporaries(record.Files);
            std::filesystem::remove(file, ec);
            continue;
        }
        records.emplace_back(file, std::move(record));
    }
    // A commit that waits on a replacement is settled once the plain ones (which may be
    // that replacement) are complete.
    std::stable_partition(records.begin(), records.end(),
                          [](const auto& entry) { return !entry.second.Watch; });
    for (const auto& [file, record] : records) {
        if (!WatchedReplaced(record.Watch))
            RemoveTemporaries(record.Files);
        else if (RollForward(record.Files) != 0)
            continue; // kept for the next start
        std::filesystem::remove(file, ec);
    }
    return static_cast<int>(found.size());
}

} // namespace jdx
