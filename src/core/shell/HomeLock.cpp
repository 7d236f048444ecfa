/*
 * Takes an exclusive flock by polling without blocking until a deadline, and counts nested
 * acquisitions so that only the outermost Release unlocks. The descriptor is opened on the first
 * attempt that needs it and kept for later ones until the destructor closes it.
 */
#include "core/shell/HomeLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace jdx {

THomeLock::THomeLock(std::filesystem::path home)
    : FFile(home.empty() ? std::filesystem::path() : std::move(home) / HomeLockName) {}

THomeLock::~THomeLock() {
    if (FFd >= 0)
        ::close(FFd);
}

bool THomeLock::Acquire() {
    if (FDepth > 0) {
        ++FDepth;
        return true;
    }
    // No home yet (a test that named none): nothing another program could share.
    if (FFile.empty()) {
        FDepth = 1;
        return true;
    }
    if (FFd < 0) {
        FFd = ::open(FFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (FFd < 0)
            return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    bool told = false;
    while (::flock(FFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (!told && Waiting)
            Waiting(HomeWaitText);
        told = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    FDepth = 1;
    return true;
}

void THomeLock::Release() {
    // Dropping from depth 2 to 1 returns here with the flock still held; a call at depth 0 changes
    // nothing.
    if (FDepth == 0 || --FDepth > 0 || FFd < 0)
        return;
    ::flock(FFd, LOCK_UN);
}

} // namespace jdx
