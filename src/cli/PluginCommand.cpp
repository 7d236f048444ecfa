// plugin list / install / remove: the registered plug-in filters of "过滤插件".
#include "cli/CliCommand.h"

#include "core/filters/PluginRegistry.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"

namespace jdx::cli {
namespace {

std::string EntryLine(const TPluginEntry& entry) {
    return entry.Name + "\t" + entry.Version + "\t" + entry.Vendor + "\t" + entry.File.string();
}

int ListPlugins() {
    for (const TPluginEntry& entry : TPluginRegistry(Settings()).Entries())
        PrintInfo(EntryLine(entry));
    return 0;
}

int InstallPlugin(const std::string& file) {
    const std::filesystem::path path = std::filesystem::absolute(file);
    const TPluginProbe probe = TPluginRegistry(Settings()).Install(path);
    switch (probe.Result) {
    case TPluginProbeResult::Ok:
        PrintInfo(EntryLine(probe.Entry));
        return 0;
    case TPluginProbeResult::NotAPlugin:
        TShareFunc::Refuse(NotAPluginText);
    case TPluginProbeResult::NotLoadable:
        TShareFunc::Refuse(PluginNotLoadedText(path) +
                           (probe.Detail.empty() ? "" : "\r\n" + probe.Detail));
    case TPluginProbeResult::EntryFailed:
        break;
    }
    TShareFunc::Refuse(PluginEntryFailedText(path) +
                       (probe.Detail.empty() ? "" : "\r\n" + probe.Detail));
}

int RemovePlugin(const std::string& name) {
    if (!TPluginRegistry(Settings()).Remove(name))
        TShareFunc::Refuse("对不起，没有名为【" + name + "】的过滤插件！");
    return 0;
}

struct TArgs {
    std::string Value;
};

TArgs Args;

TCliRegistrar Register([](CLI::App& app, TCliAction& chosen) {
    auto* plugin = app.add_subcommand("plugin", "the plug-in filters of 过滤插件");
    plugin->require_subcommand(1);
    plugin->add_subcommand("list", "one line per plug-in: name, version, vendor, file")
        ->callback([&chosen] { chosen = ListPlugins; });
    auto* install = plugin->add_subcommand("install", "register a plug-in library");
    install->add_option("FILE", Args.Value, "the shared library")->required();
    install->callback([&chosen] { chosen = [] { return InstallPlugin(Args.Value); }; });
    auto* remove = plugin->add_subcommand("remove", "unregister a plug-in");
    remove->add_option("NAME", Args.Value, "the plug-in name")->required();
    remove->callback([&chosen] { chosen = [] { return RemovePlugin(Args.Value); }; });
});

} // namespace
} // namespace jdx::cli
