#pragma once
// The media template file "data/BYMTSet.mtm": each section a template named by the user,
// each key a media name, each value "min-max@_@min-max" (the match range and the tolerance
// range of the super media filter). Written by the media statistics window, read by the super
// media filter editor.
#include "core/stats/MediaStat.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace jdx {

class TShellSession;

inline constexpr const char* MediaTemplateFileName = "data\\BYMTSet.mtm";
inline constexpr const char* MediaTemplateSeparator = "@_@";
inline constexpr const char* NewTemplateCaption = "新建模板";
inline constexpr const char* NewTemplatePrompt = "请输入新模板的名称：          ";
inline constexpr const char* ReplaceTemplateText = "该模板已经存在，要替换它吗？";

struct TMediaTemplateEntry {
    std::string MediaName;
    std::string Value;
};

class TMediaTemplates {
public:
    // The template file of the session's data home.
    static std::filesystem::path DefaultFile(const TShellSession& session);
    explicit TMediaTemplates(std::filesystem::path file) : FFile(std::move(file)) {}

    std::vector<std::string> Names() const;
    bool Has(const std::string& name) const;
    std::vector<TMediaTemplateEntry> Entries(const std::string& name) const;
    // Replaces the template by the entries in their order (rows without a name skipped);
    // false when the file could not be written.
    bool Write(const std::string& name, const std::vector<TMediaTemplateEntry>& entries) const;
    bool Erase(const std::string& name) const;

    // "%d-%d@_@%d-%d" of the score range widened by one each way for the tolerance.
    static std::string RangeValue(int shotMin, int shotMax);
    // The entries the aggregate rows give, in their order.
    static std::vector<TMediaTemplateEntry>
    FromAggregate(const std::vector<TMediaAggregateRow>& rows);
    // The match range before "@_@" and up to 10 characters of the tolerance range after it.
    static void SplitValue(const std::string& value, std::string& match, std::string& tolerance);

private:
    std::filesystem::path FFile;
};

} // namespace jdx
