#pragma once
// Replaces several files as one step. The new files are written complete under temporary
// names first; then a small record naming each temporary and its target is put in place,
// the temporaries are renamed over their targets, and the record is removed. A run killed
// before the record leaves the old files (its temporaries are stale and cleared at the next
// start); a run killed after it is completed at the next start by Recover.
//
// A commit can also wait on a replacement made by other code: WhenReplaced names a file,
// Prepare writes the record before that file is replaced, and Settle renames only when the
// file is no longer the one it was (else drops the temporaries). A run killed in between is
// settled the same way by Recover, so the files of the commit always agree with that one.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace jdx {

class TReleaseLater;

// Which file a path names: renaming another file over it changes the identity.
struct TFileIdentity {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;

    static TFileIdentity Of(const std::filesystem::path& file);
    friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};

class TMultiFileCommit {
public:
    // The record is kept in folder, normally the one holding the targets.
    explicit TMultiFileCommit(std::filesystem::path folder);
    // On failure before the renames (or when Commit never ran) the temporaries are removed;
    // a prepared commit is settled.
    ~TMultiFileCommit();
    TMultiFileCommit(const TMultiFileCommit&) = delete;
    TMultiFileCommit& operator=(const TMultiFileCommit&) = delete;

    // A complete, durable temporary and the file it replaces; renamed in the order added.
    // The temporary must carry a name of its own (TempFileOwner knows it), never reused.
    void Add(std::filesystem::path temp, std::filesystem::path target);
    // False with the reason (and errno, see WriteFailureText) when the record could not be
    // written: the targets are then all as they were. Should a rename fail after it (the
    // disk itself failing), the record stays and the next start completes the commit.
    // replaced, when given, frees the files replaced after Commit, off the caller's thread.
    bool Commit(TReleaseLater* replaced = nullptr);

    // The renames are to happen only once watched is no longer the file it is now.
    void WhenReplaced(const std::filesystem::path& watched);
    // Writes the record of a commit that waits (false as for Commit).
    bool Prepare();
    // Renames when the watched file was replaced since WhenReplaced, else removes the
    // temporaries; then the record goes. Answers whether the renames were decided on.
    bool Settle(TReleaseLater* replaced = nullptr);

    const std::string& LastError() const { return FError; }
    int LastErrno() const { return FErrno; }

    // At start: every record of folder whose process is gone is completed when whole (those
    // that wait on a replacement after the others) and dropped with its temporaries when
    // not. Answers how many records were found.
    static int Recover(const std::filesystem::path& folder);

    struct TWatch {
        std::filesystem::path File;
        TFileIdentity Was;
    };

private:
    std::filesystem::path Record() const;
    bool WriteRecord();
    // The renames of a record that is in place; false when one failed (the record stays).
    bool Complete(TReleaseLater* replaced);

    std::filesystem::path FFolder;
    unsigned FSerial = 0;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> FFiles;
    std::optional<TWatch> FWatch;
    std::string FError;
    int FErrno = 0;
    bool FDone = false;
    bool FPrepared = false;
};

} // namespace jdx
