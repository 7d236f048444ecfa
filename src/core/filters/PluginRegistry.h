#pragma once
// The registered plug-in filters: section "过滤插件" of the settings (key = plug-in name,
// value = version "&_&" vendor "&_&" file, in row order) and, beside it, the SHA-256 of
// each file as it was when the user registered it, so that a library is only ever loaded
// when it is still that file.
#include "core/filters/PluginLibrary.h"

#include <filesystem>
#include <string>
#include <vector>

namespace jdx {

class TExtIniFile;
class TShellSession;

inline constexpr const char* PluginDigestSection = "过滤插件摘要";

struct TPluginEntry {
    std::string Name;
    std::string Version;
    std::string Vendor;
    std::filesystem::path File; // absolute
    std::string Digest;         // lower-case hex SHA-256, empty when never recorded
};

// SaveFailed: the settings could not be saved (Detail tells why, a full disk by name).
enum class TPluginProbeResult { Ok, NotLoadable, NotAPlugin, EntryFailed, SaveFailed };

struct TPluginProbe {
    TPluginProbeResult Result = TPluginProbeResult::NotLoadable;
    TPluginEntry Entry;
    std::string Detail; // the loader's reason
};

class TPluginRegistry {
public:
    // The entries of the session's settings; files relative to its data home.
    explicit TPluginRegistry(TShellSession& session);

    // Entries in row order; reading stops at the first value with fewer than three fields,
    // as the rows of the filter panel do.
    std::vector<TPluginEntry> Entries() const;
    // Erases the section and writes the entries in order (files inside the data home are
    // stored relative to it); false when the settings could not be saved.
    bool Save(const std::vector<TPluginEntry>& entries);

    // Loads a library that is not registered yet and asks it for its name, version and
    // vendor; the entry carries the digest of the bytes that were asked.
    static TPluginProbe Probe(const std::filesystem::path& file);
    // Probes the file and adds it (or replaces the entry of the same name) at the end.
    TPluginProbe Install(const std::filesystem::path& file);
    // False when no entry has that name.
    bool Remove(const std::string& name);

    std::string RecordedDigest(const std::string& name) const;

    // A stored file name: absolute as it is, else relative to the data home ("\" and "/"
    // both separate folders).
    std::filesystem::path ResolveFile(const std::string& stored) const;
    std::string StoredFile(const std::filesystem::path& file) const;

private:
    TShellSession& FSession;
    TExtIniFile& FSettings;
};

// The message texts of plug-in loading and registration, each followed by the path where
// the text names one.
std::string PluginNotLoadedText(const std::filesystem::path& file);
std::string PluginEntryFailedText(const std::filesystem::path& file);
std::string PluginChangedText(const std::filesystem::path& file);
std::string PluginNotRegisteredText(const std::filesystem::path& file);
inline constexpr const char* NotAPluginText = "对不起，您所选择的不是正确的过滤插件文件！";

} // namespace jdx
