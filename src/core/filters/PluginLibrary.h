#pragma once
// A plug-in library loaded from exactly the bytes that were checked: the file is read once,
// its SHA-256 compared with the digest recorded when the user registered it, and the same
// bytes are handed to the dynamic loader through a sealed memory file. Swapping the file on
// disk after the check cannot change what gets loaded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace jdx {

// A plug-in library is a regular file of at most this size.
inline constexpr int64_t MaxPluginBytes = int64_t{64} << 20;
inline constexpr const char* PluginNotAFileText = "过滤插件必须是一个普通文件。";
inline constexpr const char* PluginTooLargeText = "过滤插件文件超过 64 MB。";

enum class TPluginLoadError {
    None,
    Unreadable,     // the file cannot be read, or is no regular file of at most MaxPluginBytes
    DigestMismatch, // the file is not the one that was registered
    NotLoadable,    // the dynamic loader refused it
};

class TPluginLibrary {
public:
    ~TPluginLibrary();
    TPluginLibrary(const TPluginLibrary&) = delete;
    TPluginLibrary& operator=(const TPluginLibrary&) = delete;

    // expectedDigest empty: no comparison (used while registering a new file). On failure
    // answers null, with the kind in error and the loader's reason in detail.
    static std::unique_ptr<TPluginLibrary> Open(const std::filesystem::path& file,
                                                const std::string& expectedDigest,
                                                TPluginLoadError& error, std::string* detail);

    void* Symbol(const char* name) const;
    // Lower-case hex SHA-256 of the bytes that were loaded.
    const std::string& Digest() const { return FDigest; }

private:
    TPluginLibrary(void* handle, std::string digest);
    void* FHandle;
    std::string FDigest;
};

std::string Sha256Hex(const std::vector<uint8_t>& bytes);

} // namespace jdx
