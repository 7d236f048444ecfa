#pragma once
// The classes a filter registry makes its filters of: the class of each catalogue name
// (the advanced filter library registers its classes at start) and the class of plug-in
// filters. The workspace owns the table of a program; a registry only reads it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace jdx {

class TFilter;
class TSession;

using TFilterCreator = std::function<std::unique_ptr<TFilter>(TSession& session)>;
using TPluginCreator = std::function<std::unique_ptr<TFilter>(
    TSession& session, const std::string& name, const std::filesystem::path& file)>;

class TFilterClasses {
public:
    // No catalogue class yet; plug-ins load their libraries (TDllFilter).
    TFilterClasses();

    // Installs the class of a catalogue name; names without a class create the placeholder.
    void Register(std::string_view catalogueName, TFilterCreator creator);
    const TFilterCreator* Find(std::string_view catalogueName) const;
    // Replaces the plug-in class (tests stand in for libraries); empty: plug-ins are
    // placeholders.
    void SetPluginCreator(TPluginCreator creator) { FPlugin = std::move(creator); }
    const TPluginCreator& PluginCreator() const { return FPlugin; }

private:
    std::map<std::string, TFilterCreator, std::less<>> FClasses;
    TPluginCreator FPlugin;
};

} // namespace jdx
