#pragma once
// The registry with the catalogue: catalogue names create their classes, other names are
// looked up as plug-ins registered in section "过滤插件" of the settings file.
#include "core/filters/FilterClasses.h"
#include "core/filters/FilterFactoryBase.h"
#include "core/filters/PluginRegistry.h"

#include <optional>
#include <span>
#include <string_view>

namespace jdx {

inline constexpr const char* PluginSection = "过滤插件";

class TFilterFactory : public TFilterFactoryBase {
public:
    // classes serves the catalogue names and the plug-ins (the workspace's table).
    TFilterFactory(TSession& session, const TFilterClasses& classes);

    TFilter* FilterByName(const std::string& name) override;

    // The catalogue names in the order they are tested.
    static std::span<const std::string_view> Catalogue();
    // The plug-in registered in the session's settings under this name, compared as filter
    // names are (trimmed, ASCII letters in either case).
    std::optional<TPluginEntry> RegisteredPlugin(const std::string& name) const;

protected:
    std::unique_ptr<TFilter> MakePlugin(const std::string& name,
                                        const std::filesystem::path& file) override;

private:
    const TFilterClasses& FClasses;
};

} // namespace jdx
