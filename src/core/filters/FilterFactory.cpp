#include "core/filters/FilterFactory.h"

#include "core/filters/CommFilter.h"
#include "core/filters/PluginRegistry.h"
#include "core/shell/TextUtil.h"

#include <array>

namespace jdx {
namespace {

// The size is fixed by hand: a name too many does not compile, but one too few leaves an empty
// entry at the end that lookups would also compare.
constexpr std::array<std::string_view, 35> CatalogueNames = {
    "常用过滤",     "号码个数过滤", "号码和值过滤",   "连续号码过滤", "定位过滤",
    "冷号过滤",     "号码匹配过滤", "遗漏总值过滤",   "遗传号码过滤", "交集滤除",
    "交集保留",     "开奖记录过滤", "冷温热号过滤",   "数字特征过滤", "超级媒体过滤",
    "余数过滤",     "号码区间过滤", "遗漏区间过滤",   "号码生克过滤", "行列组合过滤",
    "江恩螺旋过滤", "号码搭配过滤", "号码等级和过滤", "散度偏度过滤", "历史排除过滤",
    "差值组合过滤", "和值组合过滤", "分组分布过滤",   "遗漏尾数过滤", "定位余数过滤",
    "间距个数过滤", "单值排除过滤", "尾数匹配过滤",   "尾数类型过滤", "和值奇偶过滤",
};

} // namespace

TFilterFactory::TFilterFactory(TSession& session, const TFilterClasses& classes)
    : TFilterFactoryBase(session), FClasses(classes) {}

std::span<const std::string_view> TFilterFactory::Catalogue() {
    return CatalogueNames;
}

std::optional<TPluginEntry> TFilterFactory::RegisteredPlugin(const std::string& name) const {
    const std::string key = FilterKey(name);
    for (TPluginEntry& entry : TPluginRegistry(FSession).Entries())
        if (FilterKey(entry.Name) == key)
            return std::move(entry);
    return std::nullopt;
}

std::unique_ptr<TFilter> TFilterFactory::MakePlugin(const std::string& name,
                                                    const std::filesystem::path& file) {
    const TPluginCreator& creator = FClasses.PluginCreator();
    if (!creator)
        return Placeholder(name);
    try {
        return creator(FSession, name, file);
    } catch (const std::exception&) {
        return Placeholder(name);
    }
}

TFilter* TFilterFactory::FilterByName(const std::string& name) {
    if (TFilter* existing = Find(name))
        return existing;
    const std::string key = FilterKey(name);
    for (std::string_view entry : CatalogueNames) {
        if (FilterKey(std::string(entry)) != key)
            continue;
        if (entry == CommFilterName)
            return Append(std::make_unique<TCommFilter>(FSession));
        // Until its class is built, a catalogue entry is a placeholder that keeps its name.
        const TFilterCreator* creator = FClasses.Find(entry);
        return Append(creator ? (*creator)(FSession) : Placeholder(std::string(entry)));
    }
    // A setting file names a plug-in as it was registered, or in other case: the filter
    // takes the registered name, so that its row and its recorded digest find it. A name
    // nothing serves keeps its name, so that saving the settings again keeps its line.
    const std::optional<TPluginEntry> plugin = RegisteredPlugin(name);
    return Append(plugin ? MakePlugin(plugin->Name, plugin->File) : Placeholder(Trim(name)));
}

} // namespace jdx
