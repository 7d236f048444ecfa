// store count / page / export / import / append / sort / shuffle / clear / split: the
// ticket store commands of the result menu on the command line.
#include "cli/CommandList.h"

#include "cli/UsageText.h"
#include "core/commands/StoreCommands.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <algorithm>

namespace jdx::cli {

int TStoreCountCliCommand::Execute(TWorkspace& workspace) {
    return RenderWithCount(TStoreCountCommand().Execute(workspace));
}

void TStorePageCliCommand::Configure(CLI::App& command) {
    command.add_option("N", FPage, "页码，从 1 开始")->required();
}

int TStorePageCliCommand::Execute(TWorkspace& workspace) {
    // An empty store still shows its (empty) first page, as the list does.
    const int pages = TChipResult::PageCountOf(workspace.StorePath());
    // The limit depends on what the store holds now, so it can't be a check at parsing. With 0
    // pages the upper limit becomes 1: page 1 passes and page 2 is refused. With 3 pages, 1 to 3
    // pass.
    if (FPage < 1 || FPage > std::max(pages, 1))
        throw TUsageError("页码 " + std::to_string(FPage) + " 超出范围：投注结果共 " +
                          std::to_string(pages) + " 页（每页 " + std::to_string(StorePageSize) +
                          " 条），页码从 1 到 " + std::to_string(std::max(pages, 1)));
    // The command object is kept in a variable because Execute leaves the page's lines in it. They
    // are printed before the result is rendered, so the outcome comes last.
    TStorePageCommand page;
    page.Page = FPage;
    const TCommandResult result = page.Execute(workspace);
    for (const std::string& line : page.Lines)
        PrintInfo(line);
    return Render(result);
}

namespace {

struct TFileCommandText {
    TStoreFileCliCommand::TKind Kind;
    const char* Name;
    const char* Help;
    const char* File;
};

// One row ties each kind to its command name, help and file label. A new kind needs a row here,
// otherwise the lookup below answers with the first one.
constexpr TFileCommandText FileCommandTexts[] = {
    {TStoreFileCliCommand::Export, "export",
     "保存投注：.txt 存为文本，.csv 存为表格，其他存为投注结果文件", "要保存到的文件"},
    {TStoreFileCliCommand::Import, "import", "调出投注结果：.txt 文本号码或投注结果文件",
     "要调出的文件"},
    {TStoreFileCliCommand::Append, "append", "追加：加入一个文件中的投注", "要追加的文件"},
};

const TFileCommandText& FileCommandText(TStoreFileCliCommand::TKind kind) {
    for (const TFileCommandText& entry : FileCommandTexts)
        if (entry.Kind == kind)
            return entry;
    // Gives the function something to return for a kind without a row; the three kinds used in
    // this table never get here. The table is static, so the returned reference stays valid.
    return FileCommandTexts[0];
}

struct TRewriteName {
    TStoreRewrite Operation;
    const char* Name;
    const char* Help;
};

// Works like the table above, keyed by the operation that is later handed to TStoreRewriteCommand.
constexpr TRewriteName RewriteNames[] = {
    {TStoreRewrite::Sort, "sort", "投注结果排序"},
    {TStoreRewrite::Shuffle, "shuffle", "乱序重排"},
    {TStoreRewrite::Clear, "clear", "全部清除"},
    {TStoreRewrite::Split, "split", "分解复式"},
};

const TRewriteName& RewriteName(TStoreRewrite operation) {
    for (const TRewriteName& entry : RewriteNames)
        if (entry.Operation == operation)
            return entry;
    // The same fallback as in FileCommandText: an operation without a row would appear under the
    // name of the first.
    return RewriteNames[0];
}

} // namespace

// The lookups use the parameter, not FKind, because the base class is built before the member gets
// its value.
TStoreFileCliCommand::TStoreFileCliCommand(TKind kind)
    : TCommand("store", FileCommandText(kind).Name, FileCommandText(kind).Help), FKind(kind) {}

void TStoreFileCliCommand::Configure(CLI::App& command) {
    command.add_option("FILE", FFile, FileCommandText(FKind).File)->required();
    // The flag exists for append alone; with export or import it is an unknown option and stops
    // the parsing.
    if (FKind == Append)
        command.add_flag("--duplicates", FDuplicates, "投注结果中已有的号码也导入");
}

int TStoreFileCliCommand::Execute(TWorkspace& workspace) {
    switch (FKind) {
    case Export:
        // Export names the file use as writing, which the other two leave at the default, and it
        // renders the result without the ticket count.
        return Render(
            AboutFile(TStoreExportCommand{FFile}.Execute(workspace), FFile, TFileUse::Write));
    case Import:
        return RenderWithCount(AboutFile(TStoreImportCommand{FFile}.Execute(workspace), FFile));
    case Append:
        break;
    }
    // Append ends up here. Like import it reports the count along with the result.
    return RenderWithCount(
        AboutFile(TStoreAppendCommand{FFile, FDuplicates}.Execute(workspace), FFile));
}

TStoreRewriteCliCommand::TStoreRewriteCliCommand(TStoreRewrite operation)
    : TCommand("store", RewriteName(operation).Name, RewriteName(operation).Help),
      FOperation(operation) {}

int TStoreRewriteCliCommand::Execute(TWorkspace& workspace) {
    // One class serves all four rewrites; the operation chosen at construction is the only
    // difference between them.
    return RenderWithCount(TStoreRewriteCommand(FOperation).Execute(workspace));
}

} // namespace jdx::cli
