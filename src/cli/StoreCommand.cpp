// store count / page / export / import / append / sort / shuffle / clear / split: the
// ticket store commands of the result menu on the command line.
#include "cli/CommandList.h"

#include "cli/ScriptOutput.h"
#include "cli/StreamFile.h"
#include "cli/UsageText.h"
#include "core/commands/StoreCommands.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <iostream>

namespace jdx::cli {

int TStoreCountCliCommand::Execute(TWorkspace& workspace) {
    return RenderWithCount(TStoreCountCommand().Execute(workspace));
}

void TStorePageCliCommand::Configure(CLI::App& command) {
    command.add_option("N", FPage, "页码，从 1 开始")->required();
    AddJsonFlag(command, FJson);
}

namespace {

// The lines " N=ticket" of a page as {"index": N, "ticket": ticket}.
void JsonPage(int page, int pages, const std::vector<std::string>& lines) {
    TJsonWriter json(std::cout);
    json.Object().Key("page").Int(page).Key("pages").Int(pages);
    json.Key("pageSize").Int(StorePageSize).Key("tickets").Array();
    for (const std::string& line : lines) {
        const size_t equals = line.find('=');
        int64_t index = 0;
        ParseInt64(Trim(line.substr(0, equals)), index);
        json.Object().Key("index").Int(index).Key("ticket").String(line.substr(equals + 1)).End();
    }
    json.End().End().Finish();
}

} // namespace

int TStorePageCliCommand::Execute(TWorkspace& workspace) {
    // An empty store still shows its (empty) first page, as the list does.
    const int pages = TChipResult::PageCountOf(workspace.StorePath());
    if (FPage < 1 || FPage > std::max(pages, 1))
        throw TUsageError("页码 " + std::to_string(FPage) + " 超出范围：" +
                          (pages == 0 ? std::string("投注结果中没有投注，只有空的第 1 页")
                                      : "投注结果共 " + std::to_string(pages) + " 页（每页 " +
                                            std::to_string(StorePageSize) + " 条），页码从 1 到 " +
                                            std::to_string(pages)));
    TStorePageCommand page;
    page.Page = FPage;
    const TCommandResult result = page.Execute(workspace);
    if (!result.Ok())
        return Render(result);
    if (FJson)
        JsonPage(FPage, std::max(pages, 1), page.Lines);
    else
        for (const std::string& line : page.Lines)
            PrintInfo(line);
    return 0;
}

namespace {

struct TFileCommandText {
    TStoreFileCliCommand::TKind Kind;
    const char* Name;
    const char* Help;
    const char* File;
};

constexpr TFileCommandText FileCommandTexts[] = {
    {TStoreFileCliCommand::Export, "export",
     "保存投注：.txt 存为文本，.csv 存为表格，其他存为投注结果文件",
     "要保存到的文件（“-”为标准输出，存为文本）"},
    {TStoreFileCliCommand::Import, "import", "调出投注结果：.txt 文本号码或投注结果文件",
     "要调出的文件（“-”为标准输入，读入文本号码）"},
    {TStoreFileCliCommand::Append, "append", "追加：加入一个文件中的投注",
     "要追加的文件（“-”为标准输入，读入文本号码）"},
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
    // "-" is ticket text: the extension the core tells the text kind by.
    TStreamFile file(FFile, FKind == Export ? TFileUse::Write : TFileUse::Read, ".txt");
    if (const std::string refusal = file.Open(); !refusal.empty())
        return WarnAboutFile(refusal, file);
    switch (FKind) {
    case Export: {
        TCommandResult result = TStoreExportCommand{file.Path()}.Execute(workspace);
        if (const std::string failure = result.Ok() ? file.Deliver() : ""; !failure.empty())
            return WarnAboutFile(failure, file);
        return Render(AboutFile(std::move(result), file), file.InfoOut());
    }
    case Import:
        return RenderWithCount(
            AboutFile(TStoreImportCommand{file.Path()}.Execute(workspace), file));
    case Append:
        break;
    }
    return RenderWithCount(
        AboutFile(TStoreAppendCommand{file.Path(), FDuplicates}.Execute(workspace), file));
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
