#pragma once
// One writer at a time on a data home: every command that rewrites files of the home (the
// store, the removed tickets, the undo ring, settings, saved plans) holds an exclusive
// flock on "jdx.lock" in the home while it runs. Another program that wants to write waits
// a few seconds, saying so, and then gives up with HomeBusyText. Within one process the
// lock nests: a command that runs another command inside takes it once.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace jdx {

inline constexpr const char* HomeLockName = "jdx.lock";
inline constexpr const char* HomeBusyText = "对不起，数据目录正在被另一个程序使用，请稍后再试！";
inline constexpr const char* HomeWaitText = "数据目录正在被另一个程序使用，请稍候...";

class THomeLock {
public:
    explicit THomeLock(std::filesystem::path home);
    ~THomeLock();
    THomeLock(const THomeLock&) = delete;
    THomeLock& operator=(const THomeLock&) = delete;

    // Takes the lock (or one more nesting level of it); waits up to Patience, calling
    // Waiting once when it has to wait. False when the home stayed busy or the lock file
    // cannot be opened.
    bool Acquire();
    void Release();
    bool Held() const { return FDepth > 0; }

    std::chrono::milliseconds Patience{5000};
    std::function<void(const std::string& text)> Waiting;

private:
    std::filesystem::path FFile;
    int FFd = -1;
    int FDepth = 0;
};

// Holds one level of the lock for a scope.
class THomeLockGuard {
public:
    explicit THomeLockGuard(THomeLock& lock) : FLock(lock), FHeld(lock.Acquire()) {}
    ~THomeLockGuard() {
        if (FHeld)
            FLock.Release();
    }
    THomeLockGuard(const THomeLockGuard&) = delete;
    THomeLockGuard& operator=(const THomeLockGuard&) = delete;
    explicit operator bool() const { return FHeld; }

private:
    THomeLock& FLock;
    bool FHeld;
};

} // namespace jdx
