#pragma once
// Replaces several files as one step. The new files are written complete under temporary
// names first; then a small record naming each temporary and its target is put in place,
// the temporaries are renamed over their targets, and the record is removed. A run killed
// before the record leaves the old files (its temporaries are stale and cleared at the next
// start); a run killed after it is completed at the next start by Recover.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace jdx {

class TReleaseLater;

class TMultiFileCommit {
public:
    // The record is kept in folder, normally the one holding the targets.
    explicit TMultiFileCommit(std::filesystem::path folder) : FFolder(std::move(folder)) {}
    // On failure before the renames (or when Commit never ran) the temporaries are removed.
    ~TMultiFileCommit();
    TMultiFileCommit(const TMultiFileCommit&) = delete;
    TMultiFileCommit& operator=(const TMultiFileCommit&) = delete;

    // A complete, durable temporary and the file it replaces; renamed in the order added.
    void Add(std::filesystem::path temp, std::filesystem::path target);
    // False with the reason (and errno, see WriteFailureText) when the record could not be
    // written: the targets are then all as they were. Should a rename fail after it (the
    // disk itself failing), the record stays and the next start completes the commit.
    // replaced, when given, frees the files replaced after Commit, off the caller's thread.
    bool Commit(TReleaseLater* replaced = nullptr);
    const std::string& LastError() const { return FError; }
    int LastErrno() const { return FErrno; }

    // At start: every record of folder whose process is gone is completed when whole and
    // dropped with its temporaries when not. Answers how many records were found.
    static int Recover(const std::filesystem::path& folder);

private:
    std::filesystem::path FFolder;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> FFiles;
    std::string FError;
    int FErrno = 0;
    bool FDone = false;
};

} // namespace jdx
