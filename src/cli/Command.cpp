#include "cli/Command.h"

#include "cli/CommandList.h"
#include "core/shell/TextUtil.h"

#include <iostream>
#include <unistd.h>

namespace jdx::cli {
namespace {

std::string Lines(const std::string& text) {
    return ReplaceAll(text, "\r\n", "\n");
}

// Looks for a reason after the fact by asking the file system what is wrong with the path now. An
// empty string means nothing was found, so the cause lies elsewhere, for example in the file's
// content.
std::string FileReason(const std::filesystem::path& file, TFileUse use) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload keeps a missing or unreachable path from throwing; the status then
    // simply does not count as existing.
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status))
        return "这是文件夹，不是文件";
    if (use == TFileUse::Read) {
        if (!fs::exists(status))
            return "文件不存在";
        return ::access(file.c_str(), R_OK) == 0 ? std::string() : "没有读取权限";
    }
    // A bare name such as "out.txt" has no parent path, so the working directory is checked
    // instead.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return "所在文件夹不存在";
    // Overwriting needs the right to write the file itself; creating a new one needs that right on
    // its folder.
    const fs::path target = fs::exists(status) ? file : folder;
    return ::access(target.c_str(), W_OK) == 0 ? std::string() : "没有写入权限";
}

// Forwards the arguments to the command's constructor and stores the object as a TCommand; its
// virtual destructor lets the table delete it through the base.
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
    Add<TIssueCliCommand>(table);
    Add<TDrawsListCommand>(table);
    Add<TDrawsImportCommand>(table);
    Add<TDrawsExportCommand>(table);
    Add<TDrawsDeleteCommand>(table);
    Add<TPrizeCliCommand>(table);
    Add<TBacktestCliCommand>(table);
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
        if (result.Ok() && (result.Kind == TMsgKind::Info || result.Kind == TMsgKind::Terminal))
            PrintInfo(MessageText(result));
        else
            PrintWarning(MessageText(result));
    }
    return result.Ok() ? 0 : 1;
}

int RenderWithCount(const TCommandResult& result) {
    const int status = Render(result);
    // A negative Count means there is no count to show; 0 is a real count and is printed.
    if (result.Ok() && result.Count >= 0)
        PrintInfo(std::to_string(result.Count));
    return status;
}

std::string FileLine(const std::filesystem::path& file, TFileUse use) {
    const std::string reason = FileReason(file, use);
    // For a missing a.byp this gives "文件：a.byp（文件不存在）"; without a reason the brackets are left
    // out.
    return "文件：" + file.string() + (reason.empty() ? std::string() : "（" + reason + "）");
}

// Only a Failed outcome with a message is changed; refusals and successes pass through as they
// are.
TCommandResult AboutFile(TCommandResult result, const std::filesystem::path& file, TFileUse use) {
    if (result.Outcome == TOutcome::Failed && result.Message != TMsg::None) {
        // The old text must be built before Message becomes TMsg::Text, because MessageText reads
        // both Message and Args.
        result.Args = {MessageText(result) + "\r\n" + FileLine(file, use)};
        result.Message = TMsg::Text;
    }
    return result;
}

int WarnAboutFile(const std::string& text, const std::filesystem::path& file, TFileUse use) {
    PrintWarning(text + "\r\n" + FileLine(file, use));
    return 1;
}

} // namespace jdx::cli
