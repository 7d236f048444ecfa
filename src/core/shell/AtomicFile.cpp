#include "core/shell/AtomicFile.h"

#include "core/shell/TempFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace jdx {
namespace {

// mkostemp creates files for the owner alone, so the mode is set separately: that of an existing
// target, else 0666 less the umask, for example 0644 with umask 022. The umask can only be read by
// setting it, hence the second call that restores it.
mode_t NewFileMode(const std::filesystem::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder. Failures here are
    // not reported.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

TAtomicFile::TAtomicFile(std::filesystem::path target) : FTarget(std::move(target)) {}

TAtomicFile::~TAtomicFile() {
    Abort();
}

bool TAtomicFile::Fail(const std::string& what) {
    // Saved before Abort, whose close and unlink may overwrite errno.
    FErrno = errno;
    FError = what + ": " + FTarget.string() + ": " + std::strerror(errno);
    Abort();
    return false;
}

bool TAtomicFile::Open() {
    Abort();
    FError.clear();
    FErrno = 0;
    std::string pattern = TempFilePattern(FTarget);
    FFd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (FFd < 0)
        return Fail("cannot create temporary file");
    FTemp = pattern;
    ::fchmod(FFd, NewFileMode(FTarget));
    return true;
}

bool TAtomicFile::Write(const void* data, std::size_t size) {
    if (FFd < 0)
        return false;
    FSynced = false;
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        // write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
        // other 6.
        ssize_t n = ::write(FFd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail("write failed");
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool TAtomicFile::WriteAt(std::size_t offset, const void* data, std::size_t size) {
    if (FFd < 0)
        return false;
    FSynced = false;
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        // pwrite leaves the file position alone, so a later Write continues where the last one
        // ended.
        ssize_t n = ::pwrite(FFd, p, size, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail("write failed");
        }
        p += n;
        offset += static_cast<std::size_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool TAtomicFile::Sync() {
    if (FFd < 0)
        return false;
    if (::fsync(FFd) != 0)
        return Fail("flush failed");
    FSynced = true;
    return true;
}

bool TAtomicFile::Commit() {
    if (FFd < 0)
        return false;
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (!FSynced && ::fsync(FFd) != 0)
        return Fail("flush failed");
    if (::close(FFd) != 0) {
        // Linux releases the descriptor even when close fails, so it is forgotten before Fail
        // calls Abort, which would close it twice.
        FFd = -1;
        return Fail("close failed");
    }
    FFd = -1;
    if (::rename(FTemp.c_str(), FTarget.c_str()) != 0)
        return Fail("rename failed");
    FTemp.clear();
    SyncFolder(FTarget.parent_path());
    return true;
}

std::filesystem::path TAtomicFile::Release() {
    if (FFd < 0)
        return {};
    if (!FSynced && ::fsync(FFd) != 0) {
        Fail("flush failed");
        return {};
    }
    if (::close(FFd) != 0) {
        FFd = -1;
        Fail("close failed");
        return {};
    }
    FFd = -1;
    // Emptying FTemp keeps the destructor from deleting the file the caller now owns.
    return std::exchange(FTemp, {});
}

void TAtomicFile::Abort() {
    if (FFd >= 0) {
        ::close(FFd);
        FFd = -1;
    }
    if (!FTemp.empty()) {
        ::unlink(FTemp.c_str());
        FTemp.clear();
    }
}

bool AtomicWriteFile(const std::filesystem::path& target, std::string_view data, std::string* error,
                     int* errorNumber) {
    TAtomicFile file(target);
    bool ok = file.Open() && file.Write(data) && file.Commit();
    if (!ok && error)
        *error = file.LastError();
    if (errorNumber)
        *errorNumber = ok ? 0 : file.LastErrno();
    return ok;
}

bool DurableRename(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string* error) {
    int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) {
        if (error)
            *error = "rename failed: " + to.string() + ": " + std::strerror(errno);
        return false;
    }
    SyncFolder(to.parent_path());
    return true;
}

std::filesystem::path ShareAside(const std::filesystem::path& file,
                                 const std::filesystem::path& target, int* errorNumber) {
    // Names of the temporary pattern, numbered instead of drawn: a link needs a free name.
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string name = TempFilePattern(target);
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "ln%04x", serial++ & 0xFFFFu);
        name.replace(name.size() - 6, 6, suffix, 6);
        if (::link(file.c_str(), name.c_str()) == 0)
            return name;
        if (errno != EEXIST)
            break;
    }
    // No second link here (another file system, or one without links): a copy.
    int failure = errno;
    const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        if (errorNumber)
            *errorNumber = errno;
        return {};
    }
    TAtomicFile out(target);
    bool copied = out.Open();
    std::vector<char> buffer(size_t{1} << 16);
    while (copied) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failure = errno;
        copied = n > 0 && out.Write(buffer.data(), static_cast<size_t>(n));
    }
    ::close(in);
    std::filesystem::path temp = copied ? out.Release() : std::filesystem::path();
    if (temp.empty() && errorNumber)
        *errorNumber = out.LastErrno() != 0 ? out.LastErrno() : failure;
    return temp;
}

} // namespace jdx
