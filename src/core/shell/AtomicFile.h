#pragma once
// Every file the program rewrites goes through here: the data is written to a temporary
// file in the same folder, flushed to disk and renamed over the target, so a crash or a
// full disk leaves either the old file or the complete new one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace jdx {

class TAtomicFile {
public:
    explicit TAtomicFile(std::filesystem::path target);
    ~TAtomicFile(); // abandons the temporary file unless Commit succeeded
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    bool Open();
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Positioned write into the temporary file (used to patch a header written first).
    bool WriteAt(std::size_t offset, const void* data, std::size_t size);
    // Makes what was written durable now; a Commit right after it only renames.
    bool Sync();
    bool Commit();
    // Makes the temporary durable, closes it and hands it over without renaming it (see
    // TMultiFileCommit, which then owns it); empty on failure.
    std::filesystem::path Release();
    void Abort();

    const std::filesystem::path& Target() const { return FTarget; }
    const std::filesystem::path& TempPath() const { return FTemp; }
    const std::string& LastError() const { return FError; }
    // errno of the failure, 0 when none: WriteFailureText tells a full disk from the rest.
    int LastErrno() const { return FErrno; }

private:
    bool Fail(const std::string& what);

    std::filesystem::path FTarget;
    std::filesystem::path FTemp;
    int FFd = -1;
    bool FSynced = false;
    std::string FError;
    int FErrno = 0;
};

// Whole-file replacement in one call; answers false (with the reason in error and its errno
// in errorNumber) on failure.
bool AtomicWriteFile(const std::filesystem::path& target, std::string_view data,
                     std::string* error = nullptr, int* errorNumber = nullptr);

// Makes the entries of folder durable: what was renamed or created in it.
void SyncFolder(const std::filesystem::path& folder);

// A temporary beside target (for TMultiFileCommit) holding what file holds: a second link
// to it, which copies nothing, since files the program rewrites are only ever replaced by a
// rename; where no link is possible, a durable copy. Empty on failure, with its errno.
std::filesystem::path ShareAside(const std::filesystem::path& file,
                                 const std::filesystem::path& target, int* errorNumber = nullptr);

// Renames an already complete file over target and makes the rename durable.
bool DurableRename(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string* error = nullptr);

} // namespace jdx
