#include "core/filters/PluginLibrary.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jdx {
namespace {

// A plug-in is a regular file of at most MaxPluginBytes: anything else (a device, a pipe, a
// folder) is refused before a byte is read, so no read blocks or grows without end. Opened
// without blocking, so that a pipe with no writer does not hold the open either.
bool ReadWhole(const std::filesystem::path& file, std::vector<uint8_t>& bytes,
               std::string& reason) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool read = false;
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        reason = PluginNotAFileText;
    } else if (st.st_size > MaxPluginBytes) {
        reason = PluginTooLargeText;
    } else {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        // A file that shrank meanwhile is not the one that was asked for.
        read = done == bytes.size();
        if (!read)
            reason = std::strerror(errno);
    }
    ::close(fd);
    return read;
}

// A memory file holding bytes, sealed against any later change; -1 on failure.
int SealedMemoryFile(const std::vector<uint8_t>& bytes) {
    // Sealing has to be allowed at creation, or F_ADD_SEALS below is refused.
    const int fd = memfd_create("jdx-plugin", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    size_t done = 0;
    // write may accept only part of the buffer, so done advances by what was taken. A signal
    // retries the same part; a result of zero counts as failure, which keeps the loop from
    // spinning.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            close(fd);
            return -1;
        }
        done += static_cast<size_t>(n);
    }
    // Added only once the content is complete, since the write seal blocks further writes.
    // F_SEAL_SEAL freezes the set of seals itself.
    if (fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string Sha256Hex(const std::vector<uint8_t>& bytes) {
    if (sodium_init() < 0) // idempotent; picks the fastest implementation
        throw std::runtime_error("libsodium could not be initialised");
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    // Two hex digits a byte and the closing zero: 32 digest bytes need 65 characters.
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

TPluginLibrary::TPluginLibrary(void* handle, std::string digest)
    : FHandle(handle), FDigest(std::move(digest)) {}

// Pointers obtained from Symbol must not be used after this, so the object has to outlive every
// call into the plug-in.
TPluginLibrary::~TPluginLibrary() {
    dlclose(FHandle);
}

std::unique_ptr<TPluginLibrary> TPluginLibrary::Open(const std::filesystem::path& file,
                                                     const std::string& expectedDigest,
                                                     TPluginLoadError& error, std::string* detail) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadWhole(file, bytes, reason) || bytes.empty()) {
        error = TPluginLoadError::Unreadable;
        if (detail)
            *detail = reason;
        return nullptr;
    }
    std::string digest = Sha256Hex(bytes);
    if (!expectedDigest.empty() && digest != expectedDigest) {
        error = TPluginLoadError::DigestMismatch;
        return nullptr;
    }
    const int fd = SealedMemoryFile(bytes);
    if (fd < 0) {
        error = TPluginLoadError::NotLoadable;
        if (detail)
            *detail = std::strerror(errno);
        return nullptr;
    }
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    void* handle = dlopen(procPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    close(fd); // the loader keeps its own mapping of the sealed bytes
    if (!handle) {
        error = TPluginLoadError::NotLoadable;
        if (detail)
            *detail = dlerror();
        return nullptr;
    }
    error = TPluginLoadError::None;
    return std::unique_ptr<TPluginLibrary>(new TPluginLibrary(handle, std::move(digest)));
}

void* TPluginLibrary::Symbol(const char* name) const {
    return dlsym(FHandle, name);
}

} // namespace jdx
