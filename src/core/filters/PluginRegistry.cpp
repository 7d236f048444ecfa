#include "core/filters/PluginRegistry.h"

#include "core/filters/FilterFactory.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/Gbk.h"
#include "core/shell/ShellSession.h"
#include "core/shell/TextUtil.h"

#include <jdx/plugin.h>

namespace jdx {
namespace {

constexpr std::string_view FieldSep = "&_&";

// Always yields at least one field, and empty fields are kept: "1.0&_&&_&a.so" gives "1.0", "" and
// "a.so". Callers can therefore rely on positions and need only check the count.
std::vector<std::string> SplitFields(const std::string& value) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t at = value.find(FieldSep, start);
        fields.push_back(value.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos)
            return fields;
        start = at + FieldSep.size();
    }
}

// A missing export and a null answer both become an empty text, so callers need a single test. The
// result is a converted copy and stays valid after the library is unloaded.
std::string AskText(const TPluginLibrary& library, const char* exportName) {
    auto fn = reinterpret_cast<JdxGetFilterNameFn>(library.Symbol(exportName));
    if (!fn)
        return {};
    const char* text = fn();
    return text ? Trim(GbkToUtf8(text)) : std::string();
}

} // namespace

std::string PluginNotLoadedText(const std::filesystem::path& file) {
    return "过滤插件没有成功装入!\r\n" + file.string();
}
std::string PluginEntryFailedText(const std::filesystem::path& file) {
    return "定位应用入口函数失败!\r\n" + file.string();
}
std::string PluginChangedText(const std::filesystem::path& file) {
    return "过滤插件文件与注册时的文件不同，已拒绝装入！请在过滤插件管理器中重新添加。\r\n" +
           file.string();
}
std::string PluginNotRegisteredText(const std::filesystem::path& file) {
    return "过滤插件未经过滤插件管理器注册，已拒绝装入！请在过滤插件管理器中添加。\r\n" +
           file.string();
}

TPluginRegistry::TPluginRegistry(TShellSession& session)
    : FSession(session), FSettings(session.Settings()) {}

std::filesystem::path TPluginRegistry::ResolveFile(const std::string& stored) const {
    const std::string name = Trim(stored);
    if (name.empty())
        return {};
    if (name.front() == '/')
        return std::filesystem::path(name).lexically_normal();
    return FSession.AppPath(name).lexically_normal();
}

std::string TPluginRegistry::StoredFile(const std::filesystem::path& file) const {
    const std::filesystem::path home = FSession.Home().Home.lexically_normal();
    const std::filesystem::path relative = file.lexically_normal().lexically_relative(home);
    if (!relative.empty() && *relative.begin() != "..")
        return relative.generic_string();
    return file.lexically_normal().string();
}

std::vector<TPluginEntry> TPluginRegistry::Entries() const {
    std::vector<std::string> names;
    FSettings.ReadSectionKeys(PluginSection, names);
    std::vector<TPluginEntry> entries;
    for (const std::string& name : names) {
        const std::vector<std::string> fields =
            SplitFields(FSettings.ReadString(PluginSection, name, ""));
        // The count check also protects the accesses to fields[1] and fields[2] below.
        if (fields.size() < 3)
            break;
        entries.push_back(
            {name, fields[0], fields[1], ResolveFile(fields[2]), RecordedDigest(name)});
    }
    return entries;
}

std::string TPluginRegistry::RecordedDigest(const std::string& name) const {
    return Trim(FSettings.ReadString(PluginDigestSection, name, ""));
}

bool TPluginRegistry::Save(const std::vector<TPluginEntry>& entries) {
    // The caller's AutoSave setting is put aside while both sections are rebuilt and restored
    // before the one explicit Save, so the erased and half-filled sections are not meant to be
    // saved on the way.
    const bool autoSave = FSettings.AutoSave;
    FSettings.AutoSave = false;
    FSettings.EraseSection(PluginSection);
    FSettings.EraseSection(PluginDigestSection);
    for (const TPluginEntry& e : entries) {
        // The name is the key in both sections, so an entry without one cannot be stored.
        if (Trim(e.Name).empty())
            continue;
        FSettings.WriteString(PluginSection, e.Name,
                              e.Version + std::string(FieldSep) + e.Vendor + std::string(FieldSep) +
                                  StoredFile(e.File));
        // Without a digest no key is written, and RecordedDigest later answers an empty text for
        // that name.
        if (!e.Digest.empty())
            FSettings.WriteString(PluginDigestSection, e.Name, e.Digest);
    }
    FSettings.AutoSave = autoSave;
    return FSettings.Save();
}

TPluginProbe TPluginRegistry::Probe(const std::filesystem::path& file) {
    TPluginProbe probe;
    TPluginLoadError error = TPluginLoadError::None;
    const std::unique_ptr<TPluginLibrary> library =
        TPluginLibrary::Open(file, "", error, &probe.Detail);
    // Result starts as NotLoadable, so an early return already carries the right kind.
    if (!library)
        return probe;
    // The name decides whether the library is a plug-in at all; an empty version or vendor is
    // accepted.
    probe.Entry.Name = AskText(*library, "GetFilterName");
    if (probe.Entry.Name.empty()) {
        probe.Result = TPluginProbeResult::NotAPlugin;
        return probe;
    }
    probe.Entry.Version = AskText(*library, "GetVersion");
    probe.Entry.Vendor = AskText(*library, "GetAuthor");
    probe.Entry.File = std::filesystem::absolute(file).lexically_normal();
    probe.Entry.Digest = library->Digest();
    // The three texts become one settings value: the separator inside a text would split it.
    for (const std::string* text : {&probe.Entry.Name, &probe.Entry.Version, &probe.Entry.Vendor})
        if (text->find(FieldSep) != std::string::npos ||
            text->find_first_of("\r\n=[]") != std::string::npos) {
            // Line breaks, equals signs and square brackets are refused as well, because they
            // carry meaning in an INI file and the name becomes a key.
            probe.Result = TPluginProbeResult::EntryFailed;
            return probe;
        }
    probe.Result = TPluginProbeResult::Ok;
    return probe;
}

TPluginProbe TPluginRegistry::Install(const std::filesystem::path& file) {
    TPluginProbe probe = Probe(file);
    if (probe.Result != TPluginProbeResult::Ok)
        return probe;
    std::vector<TPluginEntry> entries = Entries();
    std::erase_if(entries, [&](const TPluginEntry& e) { return e.Name == probe.Entry.Name; });
    entries.push_back(probe.Entry);
    if (!Save(entries)) {
        probe.Result = TPluginProbeResult::SaveFailed;
        probe.Detail = FSettings.FailureText();
    }
    return probe;
}

bool TPluginRegistry::Remove(const std::string& name) {
    std::vector<TPluginEntry> entries = Entries();
    const size_t before = entries.size();
    std::erase_if(entries, [&](const TPluginEntry& e) { return e.Name == name; });
    // Settings are left untouched when nothing was removed. False can thus also mean that the name
    // was found but saving failed.
    return entries.size() != before && Save(entries);
}

} // namespace jdx
