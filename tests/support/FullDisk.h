#pragma once
// A check run in a child process on a disk of its own that is all but full: a small tmpfs
// mounted in a private mount namespace (a user namespace first when not root), filled up to
// the free space asked for. What the child finds it writes to report; the parent sees
// neither the file system nor anything on it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jdx::testing {

namespace detail {

inline bool WriteProcFile(const char* file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return static_cast<bool>(out.flush());
}

// A private mount namespace for this (single-threaded) process.
inline bool EnterPrivateMounts() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Fills folder's file system up to free bytes left (at page granularity).
inline bool FillUp(const std::filesystem::path& folder, uintmax_t free) {
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) != 0)
        return false;
    const uintmax_t available = static_cast<uintmax_t>(st.f_bavail) * st.f_frsize;
    if (available <= free)
        return true;
    const int fd = ::open((folder / "filler").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    const bool filled =
        fd >= 0 && ::posix_fallocate(fd, 0, static_cast<off_t>(available - free)) == 0;
    if (fd >= 0)
        ::close(fd);
    return filled;
}

} // namespace detail

// Whether a child process may mount a file system of its own here (as root, or where user
// namespaces are allowed); the tests of full disks skip where it may not.
inline bool PrivateDisksPossible() {
    static const bool possible = [] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(detail::EnterPrivateMounts() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return possible;
}

// Runs check in a child on a tmpfs of size bytes mounted at disk (an empty folder): setup
// fills it with what check needs, then the disk is filled up to free bytes left. check
// answers what it found wrong, empty when nothing; so does the result. Call it only where
// PrivateDisksPossible.
inline ::testing::AssertionResult OnFullDisk(const std::filesystem::path& disk, uintmax_t size,
                                             uintmax_t free, const std::function<void()>& setup,
                                             const std::function<std::string()>& check) {
    const std::filesystem::path report = disk.string() + ".report";
    std::filesystem::remove(report);
    const pid_t child = ::fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        if (!detail::EnterPrivateMounts() || ::mount("jdx-full", disk.c_str(), "tmpfs", 0,
                                                     ("size=" + std::to_string(size)).c_str()) != 0)
            ::_exit(1);
        setup();
        std::string found = detail::FillUp(disk, free) ? check() : "the disk could not be filled";
        std::ofstream(report) << found;
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the check ended with status " << status;
    std::ifstream in(report);
    const std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(report);
    if (!found.empty())
        return ::testing::AssertionFailure() << found;
    return ::testing::AssertionSuccess();
}

} // namespace jdx::testing
