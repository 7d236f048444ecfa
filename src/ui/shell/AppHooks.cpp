#include "ui/shell/AppHooks.h"

namespace jdx::ui {

std::vector<std::string> TAppHooks::Unset() const {
    std::vector<std::string> names;
    const auto check = [&names](bool set, const char* name) {
        if (!set)
            names.emplace_back(name);
    };
    check(static_cast<bool>(FileDialog), "FileDialog");
    check(static_cast<bool>(OpenFiles), "OpenFiles");
    check(static_cast<bool>(AskModelName), "AskModelName");
    check(static_cast<bool>(PickDraw), "PickDraw");
    check(static_cast<bool>(DownloadPlugin), "DownloadPlugin");
    check(!FilterEditors.Names().empty(), "FilterEditors");
    check(static_cast<bool>(FilterEditors.PluginDialogs.PickDraw), "FilterEditors.PickDraw");
    check(static_cast<bool>(LineAssistants.Filter), "LineAssistants.Filter");
    check(static_cast<bool>(LineAssistants.Match), "LineAssistants.Match");
    check(static_cast<bool>(LineAssistants.HisCond), "LineAssistants.HisCond");
    check(static_cast<bool>(LineAssistants.BetNumbers), "LineAssistants.BetNumbers");
    check(static_cast<bool>(EditorAssistants.Attribute), "EditorAssistants.Attribute");
    check(static_cast<bool>(EditorAssistants.Error), "EditorAssistants.Error");
    check(static_cast<bool>(EditorAssistants.BatchAide), "EditorAssistants.BatchAide");
    check(static_cast<bool>(Media.EditTicket), "Media.EditTicket");
    check(static_cast<bool>(Media.ShowMediaStat), "Media.ShowMediaStat");
    check(static_cast<bool>(Media.RunBatch), "Media.RunBatch");
    check(static_cast<bool>(FilterAssistant), "FilterAssistant");
    check(static_cast<bool>(BetAssistant), "BetAssistant");
    return names;
}

} // namespace jdx::ui
