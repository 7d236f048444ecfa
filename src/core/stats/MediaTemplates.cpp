#include "core/stats/MediaTemplates.h"

#include "core/shell/ExtIniFile.h"
#include "core/shell/ShellSession.h"
#include "core/shell/TextUtil.h"

#include <algorithm>
#include <cstdio>

namespace jdx {

std::filesystem::path TMediaTemplates::DefaultFile(const TShellSession& session) {
    return session.AppPath(MediaTemplateFileName);
}

std::vector<std::string> TMediaTemplates::Names() const {
    std::vector<std::string> names;
    // Section headers are read from the raw lines in file order. The size test skips "[]", and a
    // repeated section is listed once.
    for (const std::string& raw : TExtIniFile(FFile).Lines()) {
        const std::string line = Trim(raw);
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            std::string name = line.substr(1, line.size() - 2);
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
        }
    }
    return names;
}

bool TMediaTemplates::Has(const std::string& name) const {
    const std::vector<std::string> names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<TMediaTemplateEntry> TMediaTemplates::Entries(const std::string& name) const {
    const TExtIniFile ini(FFile);
    std::vector<std::string> keys;
    ini.ReadSectionKeys(name, keys);
    std::vector<TMediaTemplateEntry> entries;
    for (const std::string& key : keys)
        entries.push_back({key, ini.ReadString(name, key, "")});
    return entries;
}

bool TMediaTemplates::Write(const std::string& name,
                            const std::vector<TMediaTemplateEntry>& entries) const {
    std::error_code ec;
    // The error code keeps a failed directory creation from throwing; the result rests on the ini
    // file's own error text.
    std::filesystem::create_directories(FFile.parent_path(), ec);
    TExtIniFile ini(FFile);
    // Erasing first removes keys that the new entries no longer contain.
    ini.EraseSection(name);
    for (const TMediaTemplateEntry& entry : entries)
        if (!Trim(entry.MediaName).empty())
            ini.WriteString(name, entry.MediaName, entry.Value);
    return ini.LastError().empty();
}

bool TMediaTemplates::Erase(const std::string& name) const {
    TExtIniFile ini(FFile);
    ini.EraseSection(name);
    return ini.LastError().empty();
}

std::string TMediaTemplates::RangeValue(int shotMin, int shotMax) {
    char text[64];
    // The tolerance is one wider on each side but held within 0 and 13: 3 and 6 give "3-6@_@2-7",
    // while 0 and 13 give "0-13@_@0-13".
    std::snprintf(text, sizeof text, "%d-%d@_@%d-%d", shotMin, shotMax, std::max(shotMin - 1, 0),
                  std::min(shotMax + 1, 13));
    return text;
}

std::vector<TMediaTemplateEntry>
TMediaTemplates::FromAggregate(const std::vector<TMediaAggregateRow>& rows) {
    std::vector<TMediaTemplateEntry> entries;
    for (const TMediaAggregateRow& row : rows)
        if (!row.MediaName.empty())
            entries.push_back({row.MediaName, RangeValue(row.ShotMin, row.ShotMax)});
    return entries;
}

void TMediaTemplates::SplitValue(const std::string& value, std::string& match,
                                 std::string& tolerance) {
    // Without a separator the whole value becomes the match range and the tolerance is empty. The
    // 3 skips the separator's length, so "3-6@_@2-7" splits into "3-6" and "2-7".
    const size_t at = value.find(MediaTemplateSeparator);
    match = value.substr(0, at);
    tolerance = at == std::string::npos ? std::string() : value.substr(at + 3, 10);
}

} // namespace jdx
