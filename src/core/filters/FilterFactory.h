#pragma once
// The registry with the catalogue: catalogue names create their classes, other names are
// looked up as plug-ins registered in section "过滤插件" of the settings file.
#include "core/filters/FilterFactoryBase.h"
#include "core/filters/PluginRegistry.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace jdx {

inline constexpr const char* PluginSection = "过滤插件";

using TFilterCreator = std::function<std::unique_ptr<TFilter>()>;
using TPluginCreator = std::function<std::unique_ptr<TFilter>(const std::string& name,
                                                              const std::filesystem::path& file)>;

class TFilterFactory : public TFilterFactoryBase {
public:
    TFilter* FilterByName(const std::string& name) override;

    // The catalogue names in the order they are tested.
    static std::span<const std::string_view> Catalogue();
    // Installs the class of a catalogue name (the advanced filter library registers its
    // classes at start); names without a class create the placeholder.
    static void RegisterClass(std::string_view catalogueName, TFilterCreator creator);
    // Installs the plug-in filter class; until then plug-ins are placeholders.
    static void SetPluginCreator(TPluginCreator creator);
    // The plug-in registered in the settings under this name, compared as filter names are
    // (trimmed, ASCII letters in either case).
    static std::optional<TPluginEntry> RegisteredPlugin(const std::string& name);

protected:
    std::unique_ptr<TFilter> MakePlugin(const std::string& name,
                                        const std::filesystem::path& file) override;
};

} // namespace jdx
