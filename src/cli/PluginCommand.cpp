// plugin list / install / remove: the registered plug-in filters of "过滤插件".
#include "cli/CommandList.h"

#include "core/filters/PluginRegistry.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"

namespace jdx::cli {
namespace {

std::string EntryLine(const TPluginEntry& entry) {
    // List and install print the same line, so a newly installed plug-in looks as it will in the
    // list. The name comes first because the help of remove points to the first column.
    return entry.Name + "\t" + entry.Version + "\t" + entry.Vendor + "\t" + entry.File.string();
}

int ListPlugins(TWorkspace& workspace) {
    for (const TPluginEntry& entry : TPluginRegistry(workspace).Entries())
        PrintInfo(EntryLine(entry));
    return 0;
}

int InstallPlugin(TWorkspace& workspace, const std::string& file) {
    THomeLockGuard locked(workspace.WriterLock());
    if (!locked)
        return Render(TCommandResult::Refused(TMsg::HomeBusy));
    const std::filesystem::path path = std::filesystem::absolute(file);
    const TPluginProbe probe = TPluginRegistry(workspace).Install(path);
    switch (probe.Result) {
    case TPluginProbeResult::Ok:
        PrintInfo(EntryLine(probe.Entry));
        return 0;
    case TPluginProbeResult::NotAPlugin:
        Refuse(workspace.Prompt(), NotAPluginText);
    case TPluginProbeResult::NotLoadable:
        Refuse(workspace.Prompt(),
               PluginNotLoadedText(path) + (probe.Detail.empty() ? "" : "\r\n" + probe.Detail));
    case TPluginProbeResult::SaveFailed:
        Refuse(workspace.Prompt(), probe.Detail);
    case TPluginProbeResult::EntryFailed:
        break;
    }
    Refuse(workspace.Prompt(),
           PluginEntryFailedText(path) + (probe.Detail.empty() ? "" : "\r\n" + probe.Detail));
}

int RemovePlugin(TWorkspace& workspace, const std::string& name) {
    THomeLockGuard locked(workspace.WriterLock());
    if (!locked)
        return Render(TCommandResult::Refused(TMsg::HomeBusy));
    if (!TPluginRegistry(workspace).Remove(name))
        return PrintRefusal("对不起，没有名为【" + name + "】的过滤插件！",
                            "“jdx-cli plugin list”列出全部过滤插件的名称");
    return 0;
}

} // namespace

TPluginCliCommand::TPluginCliCommand(TKind kind)
    : TCommand("plugin",
               kind == List      ? "list"
               : kind == Install ? "install"
                                 : "remove",
               kind == List      ? "每个插件一行：名称、版本、开发商、文件"
               : kind == Install ? "注册一个过滤插件库"
                                 : "删除一个过滤插件"),
      FKind(kind) {}

void TPluginCliCommand::Configure(CLI::App& command) {
    // FValue holds the file for install and the name for remove. One command object has one kind,
    // so the two never meet.
    if (FKind == Install)
        command.add_option("FILE", FValue, "过滤插件文件（.so）")->required();
    else if (FKind == Remove)
        command.add_option("NAME", FValue, "过滤插件的名称（plugin list 的第一列）")->required();
}

int TPluginCliCommand::Execute(TWorkspace& workspace) {
    switch (FKind) {
    case List:
        return ListPlugins(workspace);
    case Install:
        return InstallPlugin(workspace, FValue);
    case Remove:
        break;
    }
    return RemovePlugin(workspace, FValue);
}

} // namespace jdx::cli
