#include "core/shell/MultiFileCommit.h"

#include "core/shell/AtomicFile.h"
#include "core/shell/ReleaseLater.h"
#include "core/shell/TempFiles.h"
#include "core/shell/TextUtil.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace jdx {
namespace {

constexpr std::string_view RecordPrefix = "~jdx-commit.";
constexpr std::string_view RecordHead = "jdx-commit 1";

using TEntries = std::vector<std::pair<std::filesystem::path, std::filesystem::path>>;

std::string RecordText(const TEntries& files) {
    std::string text = std::string(RecordHead) + "\n";
    for (const auto& [temp, target] : files)
        text += temp.string() + "\t" + target.string() + "\n";
    return text + "end " + std::to_string(files.size()) + "\n";
}

// The entries of a record, false when it is not whole.
bool ParseRecord(const std::string& text, TEntries& files) {
    size_t pos = 0;
    std::string_view line;
    if (!NextLine(text, pos, line) || line != RecordHead)
        return false;
    while (NextLine(text, pos, line)) {
        if (StartsWith(line, "end ")) {
            int count = -1;
            return ParseInt(line.substr(4), count) && count == static_cast<int>(files.size()) &&
                   pos == text.size();
        }
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return false;
        files.emplace_back(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    }
    return false;
}

// The process a record belongs to: "~jdx-commit.<pid>", 0 for any other name.
pid_t RecordOwner(const std::string& name) {
    if (!StartsWith(name, RecordPrefix))
        return 0;
    int pid = 0;
    return ParseInt(name.substr(RecordPrefix.size()), pid) && pid > 0 ? pid : 0;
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

TMultiFileCommit::~TMultiFileCommit() {
    if (!FDone)
        RemoveTemporaries(FFiles);
}

void TMultiFileCommit::Add(std::filesystem::path temp, std::filesystem::path target) {
    FFiles.emplace_back(std::move(temp), std::move(target));
}

bool TMultiFileCommit::Commit(TReleaseLater* replaced) {
    const std::filesystem::path record =
        FFolder / (std::string(RecordPrefix) + std::to_string(::getpid()));
    TAtomicFile file(record);
    if (!file.Open() || !file.Write(RecordText(FFiles)) || !file.Commit()) {
        FError = file.LastError();
        FErrno = file.LastErrno();
        return false;
    }
    // From here the replacement is decided: what a crash leaves undone, Recover completes.
    FDone = true;
    if (const int failure = RollForward(FFiles, replaced)) {
        FErrno = failure;
        FError = "rename failed in " + FFolder.string();
        return false; // the record stays: the next start completes the renames
    }
    std::error_code ec;
    std::filesystem::remove(record, ec);
    return true;
}

int TMultiFileCommit::Recover(const std::filesystem::path& folder) {
    int found = 0;
    std::error_code ec;
    std::vector<std::filesystem::path> records;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const pid_t owner = RecordOwner(it->path().filename().string());
        if (owner > 0 && (owner == ::getpid() || !ProcessRunning(owner)))
            records.push_back(it->path());
    }
    for (const auto& record : records) {
        std::ifstream in(record, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        TEntries files;
        if (ParseRecord(text.str(), files)) {
            if (RollForward(files) != 0)
                continue; // kept for the next start
        } else {
            RemoveTemporaries(files);
        }
        std::filesystem::remove(record, ec);
        ++found;
    }
    return found;
}

} // namespace jdx
