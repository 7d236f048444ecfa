#pragma once
// Files about to be replaced by a rename, kept open so that the rename does not free them
// there and then: their last close, which frees their pages and blocks (milliseconds for a
// large store), runs on a thread of its own while the caller goes on. The destructor waits
// for those threads, so nothing outlives the owner.
#include <filesystem>
#include <thread>
#include <vector>

namespace jdx {

class TReleaseLater {
public:
    TReleaseLater() = default;
    ~TReleaseLater();
    TReleaseLater(const TReleaseLater&) = delete;
    TReleaseLater& operator=(const TReleaseLater&) = delete;

    // Opens target when it exists; call it before the rename that replaces the file.
    void Hold(const std::filesystem::path& target);
    // Closes what was held, on a thread of its own.
    void Release();

private:
    std::vector<int> FHeld;
    std::vector<std::jthread> FClosers;
};

} // namespace jdx
