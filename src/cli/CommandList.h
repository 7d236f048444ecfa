#pragma once
// The command classes of jdx-cli, one per command; their table is Commands() in
// Command.cpp. Each is implemented in the file of its group (StoreCommand.cpp, ...).
#include "cli/Command.h"
#include "core/commands/StoreCommands.h"

namespace jdx::cli {

// info
class TInfoCommand : public TCommand {
public:
    TInfoCommand()
        : TCommand("", "info", "current lottery, issue, data home, WorkDir, store count") {}
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;
};

// bet: "投注"
class TBetCliCommand : public TCommand {
public:
    TBetCliCommand() : TCommand("", "bet", "\"投注\": expand a compound bet into the store") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    std::string FCompound, FMode = "全排列", FSetting, FPosition, FIssue, FPlan;
};

// shrink LEVEL: "中N保N-LEVEL缩水" on the store
class TShrinkCliCommand : public TCommand {
public:
    TShrinkCliCommand() : TCommand("", "shrink", "result shrink \"中N保N-LEVEL缩水\"") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    int FLevel = 0;
};

// undo: "过滤恢复"
class TUndoCliCommand : public TCommand {
public:
    TUndoCliCommand()
        : TCommand("", "undo", "\"过滤恢复\": step back to the store before the last change") {}
    int Execute(TWorkspace& workspace) override;
};

// filter --plan FILE [--regenerate]: "过滤"
class TFilterCliCommand : public TCommand {
public:
    TFilterCliCommand()
        : TCommand("", "filter", "\"过滤\" with the filters of a plan or filter-setting file") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    std::string FPlan;
    bool FRegenerate = false;
};

// plan show FILE
class TPlanShowCommand : public TCommand {
public:
    TPlanShowCommand()
        : TCommand("plan", "show", "the plan's bet settings and filters as loaded") {}
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    std::string FPlan;
};

// store count
class TStoreCountCliCommand : public TCommand {
public:
    TStoreCountCliCommand() : TCommand("store", "count", "the store's ticket count") {}
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;
};

// store page N
class TStorePageCliCommand : public TCommand {
public:
    TStorePageCliCommand() : TCommand("store", "page", "page N as the ticket list shows it") {}
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    int FPage = 1;
};

// store export / import / append FILE
class TStoreFileCliCommand : public TCommand {
public:
    enum TKind { Export, Import, Append };
    explicit TStoreFileCliCommand(TKind kind);
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    TKind FKind;
    std::string FFile;
    bool FDuplicates = false;
};

// store sort / shuffle / clear / split
class TStoreRewriteCliCommand : public TCommand {
public:
    explicit TStoreRewriteCliCommand(TStoreRewrite operation);
    int Execute(TWorkspace& workspace) override;

private:
    TStoreRewrite FOperation;
};

// lottery list
class TLotteryListCommand : public TCommand {
public:
    TLotteryListCommand()
        : TCommand("lottery", "list", "one line per lottery: ID, name, range, count, draw") {}
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;
};

// lottery use ID
class TLotteryUseCommand : public TCommand {
public:
    TLotteryUseCommand() : TCommand("lottery", "use", "make a lottery current") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    int FLotteryID = 0;
};

// issue [ISSUE]
class TIssueCommand : public TCommand {
public:
    TIssueCommand()
        : TCommand("", "issue", "print the current issue, or make ISSUE current for this run") {}
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    std::string FIssue;
};

// draws list [--from] [--to]
class TDrawsListCommand : public TCommand {
public:
    TDrawsListCommand() : TCommand("draws", "list", "issues newest first") {}
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    std::string FFrom, FTo;
};

// draws import FILE [--no-special]
class TDrawsImportCommand : public TCommand {
public:
    TDrawsImportCommand() : TCommand("draws", "import", "全部导入 (--no-special: 不导入特码)") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    std::string FFile;
    bool FNoSpecial = false;
};

// draws delete ISSUE: "删除" of the maintenance dialog, asked first
class TDrawsDeleteCommand : public TCommand {
public:
    TDrawsDeleteCommand()
        : TCommand("draws", "delete", "删除: the draw of one issue (asks first)") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    std::string FIssue;
};

// draws export FILE [--tails]
class TDrawsExportCommand : public TCommand {
public:
    TDrawsExportCommand() : TCommand("draws", "export", "开奖结果 (--tails: 开奖号码尾数)") {}
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    std::string FFile;
    bool FTails = false;
};

} // namespace jdx::cli
