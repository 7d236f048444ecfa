#include "cli/Command.h"

#include "cli/CommandList.h"
#include "core/shell/TextUtil.h"

#include <iostream>

namespace jdx::cli {
namespace {

std::string Lines(const std::string& text) {
    return ReplaceAll(text, "\r\n", "\n");
}

template <class TCmd, class... TArgs> void Add(TCommandTable& table, TArgs&&... args) {
    table.push_back(std::make_unique<TCmd>(std::forward<TArgs>(args)...));
}

} // namespace

TCommandTable Commands() {
    TCommandTable table;
    Add<TInfoCommand>(table);
    Add<TBetCliCommand>(table);
    Add<TShrinkCliCommand>(table);
    Add<TUndoCliCommand>(table);
    Add<TFilterCliCommand>(table);
    Add<TPlanShowCommand>(table);
    Add<TStoreCountCliCommand>(table);
    Add<TStorePageCliCommand>(table);
    Add<TStoreFileCliCommand>(table, TStoreFileCliCommand::Export);
    Add<TStoreFileCliCommand>(table, TStoreFileCliCommand::Import);
    Add<TStoreFileCliCommand>(table, TStoreFileCliCommand::Append);
    Add<TStoreRewriteCliCommand>(table, TStoreRewrite::Sort);
    Add<TStoreRewriteCliCommand>(table, TStoreRewrite::Shuffle);
    Add<TStoreRewriteCliCommand>(table, TStoreRewrite::Clear);
    Add<TStoreRewriteCliCommand>(table, TStoreRewrite::Split);
    Add<TLotteryListCommand>(table);
    Add<TLotteryUseCommand>(table);
    Add<TIssueCommand>(table);
    Add<TDrawsListCommand>(table);
    Add<TDrawsImportCommand>(table);
    Add<TDrawsExportCommand>(table);
    Add<TDrawsDeleteCommand>(table);
    Add<TPrizeCliCommand>(table);
    Add<TValidateCliCommand>(table);
    for (auto kind : {TPairsCliCommand::Standard, TPairsCliCommand::Grouped, TPairsCliCommand::Fast,
                      TPairsCliCommand::Stat, TPairsCliCommand::Hits})
        Add<TPairsCliCommand>(table, kind);
    for (auto kind :
         {TPluginCliCommand::List, TPluginCliCommand::Install, TPluginCliCommand::Remove})
        Add<TPluginCliCommand>(table, kind);
    for (auto kind : {TStatCliCommand::Numbers, TStatCliCommand::Combos, TStatCliCommand::Dist})
        Add<TStatCliCommand>(table, kind);
    Add<TBatchRunCliCommand>(table);
    Add<TBatchValidateCliCommand>(table);
    for (auto kind : {TModelsCliCommand::List, TModelsCliCommand::Add, TModelsCliCommand::Show,
                      TModelsCliCommand::Delete})
        Add<TModelsCliCommand>(table, kind);
    Add<TAideCliCommand>(table);
    for (int command = 0; command < 4; ++command)
        Add<TDownloadCliCommand>(table, command);
    return table;
}

void PrintInfo(const std::string& text) {
    std::cout << Lines(text) << '\n';
}

void PrintWarning(const std::string& text) {
    std::cerr << Lines(text) << '\n';
}

int Render(const TCommandResult& result) {
    if (result.Kind != TMsgKind::None && result.Message != TMsg::None) {
        // On the terminal whatever is not a success goes to stderr, as a warning.
        if (result.Ok() && result.Kind == TMsgKind::Info)
            PrintInfo(MessageText(result));
        else
            PrintWarning(MessageText(result));
    }
    return result.Ok() ? 0 : 1;
}

int RenderWithCount(const TCommandResult& result) {
    const int status = Render(result);
    if (result.Ok() && result.Count >= 0)
        PrintInfo(std::to_string(result.Count));
    return status;
}

} // namespace jdx::cli
