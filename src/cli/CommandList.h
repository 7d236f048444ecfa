#pragma once
// The command classes of jdx-cli, one per command; their table is Commands() in
// Command.cpp. Each is implemented in the file of its group (StoreCommand.cpp, ...).
#include "cli/Command.h"
#include "cli/IssueOption.h"
#include "core/commands/StoreCommands.h"

namespace jdx::cli {

// The file that filter, validate and aide take their filter conditions from.
inline constexpr const char* PlanOrFilterSettingHelp = "投注方案（.byp）或过滤设置文件（.flt）";
// The --out of validate and batch validate.
inline constexpr const char* ReportFileHelp = "报告文件（默认为工作目录中的 ~FltCheck.htm）";

// info
class TInfoCommand : public TCommand {
public:
    TInfoCommand() : TCommand("", "info", "当前彩票、期号、数据目录、工作目录和投注结果注数") {}
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;
};

// bet: "投注"
class TBetCliCommand : public TCommand {
public:
    TBetCliCommand() : TCommand("", "bet", "投注：把复式展开成单式存入投注结果") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    std::string FCompound, FMode = "全排列", FSetting, FPosition, FPlan;
    TIssueOption FIssue;
};

// shrink LEVEL: "中N保N-LEVEL缩水" on the store
class TShrinkCliCommand : public TCommand {
public:
    TShrinkCliCommand() : TCommand("", "shrink", "投注结果缩水：中N保N-LEVEL缩水") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    int FLevel = 0;
};

// undo: "过滤恢复"
class TUndoCliCommand : public TCommand {
public:
    TUndoCliCommand() : TCommand("", "undo", "过滤恢复：回到上一次改动前的投注结果") {}
    int Execute(TWorkspace& workspace) override;
};

// filter --plan FILE [--regenerate]: "过滤"
class TFilterCliCommand : public TCommand {
public:
    TFilterCliCommand()
        : TCommand("", "filter", "过滤：用投注方案或过滤设置文件中的过滤条件过滤") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    std::string FPlan;
    bool FRegenerate = false;
    TIssueOption FIssue;
};

// plan show FILE
class TPlanShowCommand : public TCommand {
public:
    TPlanShowCommand() : TCommand("plan", "show", "显示投注方案的投注设置和过滤条件") {}
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    std::string FPlan;
};

// store count
class TStoreCountCliCommand : public TCommand {
public:
    TStoreCountCliCommand() : TCommand("store", "count", "投注结果的注数") {}
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;
};

// store page N
class TStorePageCliCommand : public TCommand {
public:
    TStorePageCliCommand() : TCommand("store", "page", "按投注列表的样子显示第 N 页") {}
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
        : TCommand("lottery", "list", "每种彩票一行：编号、名称、号码范围、个数、开奖号码个数") {}
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;
};

// lottery use ID
class TLotteryUseCommand : public TCommand {
public:
    TLotteryUseCommand() : TCommand("lottery", "use", "选用一种彩票") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    int FLotteryID = 0;
};

// issue [ISSUE]
class TIssueCliCommand : public TCommand {
public:
    TIssueCliCommand() : TCommand("", "issue", "显示当前期号，或在本次运行中改用 ISSUE") {}
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    std::string FIssue;
};

// draws list [--from] [--to]
class TDrawsListCommand : public TCommand {
public:
    TDrawsListCommand() : TCommand("draws", "list", "各期开奖记录，最新的在前") {}
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    std::string FFrom, FTo;
};

// draws import FILE [--no-special]
class TDrawsImportCommand : public TCommand {
public:
    TDrawsImportCommand()
        : TCommand("draws", "import", "导入开奖记录：全部导入（--no-special：不导入特码）") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    std::string FFile;
    bool FNoSpecial = false;
};

// draws delete ISSUE: "删除" of the maintenance dialog, asked first
class TDrawsDeleteCommand : public TCommand {
public:
    TDrawsDeleteCommand() : TCommand("draws", "delete", "删除一期的开奖记录（先询问）") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    std::string FIssue;
};

// draws export FILE [--tails]
class TDrawsExportCommand : public TCommand {
public:
    TDrawsExportCommand()
        : TCommand("draws", "export", "导出开奖记录：开奖结果（--tails：开奖号码尾数）") {}
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    std::string FFile;
    bool FTails = false;
};

// The commands of the later windows: prize check, validation, pairwise selection, plug-ins
// and data download. Their options are kept in one struct per group.
struct TPrizeArgs {
    std::string Draw, Issue, Level, Out;
    bool Rows = false;
};

// prize (--draw TEXT | --issue ISSUE): "中奖查询"
class TPrizeCliCommand : public TCommand {
public:
    TPrizeCliCommand() : TCommand("", "prize", "中奖查询：投注结果对一期开奖号码") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    TPrizeArgs FArgs;
};

// backtest --plan FILE --from I --to I [--price YUAN] [--store] [--tsv | --json]: "历史回测"
class TBacktestCliCommand : public TCommand {
public:
    TBacktestCliCommand()
        : TCommand("", "backtest", "历史回测：方案在一段期号内每期投注、过滤和兑奖的结果") {}
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    std::string FPlan, FFrom, FTo, FPrice;
    bool FStore = false, FTsv = false, FJson = false;
};

struct TValidateArgs {
    std::string Plan, Ticket, Out;
    bool Store = false, Removed = false, FailedOnly = false, Tsv = false, Efficiency = false;
    std::vector<std::string> History;
};

// validate --plan FILE (--ticket | --store | --removed | --history FROM TO): "过滤校验"
class TValidateCliCommand : public TCommand {
public:
    TValidateCliCommand()
        : TCommand("", "validate", "过滤校验：校验投注方案或过滤设置文件中的过滤条件") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    TValidateArgs FArgs;
    TIssueOption FIssue;
};

struct TPairsArgs {
    std::vector<std::string> Rows, Lines;
    std::string Allow, Issue;
    int Count = 0, Min = 0, Max = 0;
};

// pairs standard | grouped | fast | stat | hits: "类162注校验选注"
class TPairsCliCommand : public TCommand {
public:
    enum TKind { Standard, Grouped, Fast, Stat, Hits };
    explicit TPairsCliCommand(TKind kind);
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return FKind == Stat || FKind == Hits; }
    int Execute(TWorkspace& workspace) override;

private:
    TKind FKind;
    TPairsArgs FArgs;
    TIssueOption FIssue;
};

// plugin list | install FILE | remove NAME: the plug-in filters of "过滤插件"
class TPluginCliCommand : public TCommand {
public:
    enum TKind { List, Install, Remove };
    explicit TPluginCliCommand(TKind kind);
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return FKind == List; }
    int Execute(TWorkspace& workspace) override;

private:
    TKind FKind;
    std::string FValue;
};

// download latest | history | rules | issues [--server URL]
class TDownloadCliCommand : public TCommand {
public:
    explicit TDownloadCliCommand(int command);
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    int FCommand;
    std::string FServer;
};

struct THistoryOption {
    std::vector<std::string> Range; // FROM TO
};

// stat numbers | combos K | dist ATTRIBUTE: the ticket statistics, tab-separated
class TStatCliCommand : public TCommand {
public:
    enum TKind { Numbers, Combos, Dist };
    explicit TStatCliCommand(TKind kind);
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return true; }
    int Execute(TWorkspace& workspace) override;

private:
    TKind FKind;
    THistoryOption FHistory;
    TIssueOption FIssue;
    std::string FText, FMask;
    int FK = 1;
    bool FNonzero = false;
};

struct TAideArgs {
    std::string Plan;
    std::vector<std::string> History;
    std::string Samples;
    int Coverage = 100;
    bool Outliers = false;
    std::string Out;
};

// aide --plan FILE (--history FROM TO | --samples FILE) --out FILE: "批量过滤助手"
class TAideCliCommand : public TCommand {
public:
    TAideCliCommand() : TCommand("", "aide", "批量过滤助手：按样本号码设定方案中各条件的范围") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    TAideArgs FArgs;
};

struct TBatchArgs {
    std::string File;
    std::string Window;
    bool NoWindow = false;
};

struct TBatchValidateArgs {
    std::string File;
    std::string Ticket;
    bool Store = false;
    bool Removed = false;
    std::string Out;
    bool Tsv = false;
};

// batch run FILE: "批量方案过滤" / "批量批量方案过滤"
class TBatchRunCliCommand : public TCommand {
public:
    TBatchRunCliCommand()
        : TCommand("batch", "run", "批量方案过滤（.byb）或批量批量方案过滤（.bbb）") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    TBatchArgs FArgs;
};

// batch validate FILE (--ticket | --store | --removed): the batch validation report
class TBatchValidateCliCommand : public TCommand {
public:
    TBatchValidateCliCommand() : TCommand("batch", "validate", "批量方案的过滤校验报告") {}
    void Configure(CLI::App& command) override;
    int Execute(TWorkspace& workspace) override;

private:
    TBatchValidateArgs FArgs;
};

struct TModelsArgs {
    std::string Name;
    std::string Plan;
    int Id = 0;
};

// models list | add NAME --plan FILE | show ID | delete ID: "模型管家"
class TModelsCliCommand : public TCommand {
public:
    enum TKind { List, Add, Show, Delete };
    explicit TModelsCliCommand(TKind kind);
    void Configure(CLI::App& command) override;
    bool ReadOnly() const override { return FKind == List || FKind == Show; }
    int Execute(TWorkspace& workspace) override;

private:
    TKind FKind;
    TModelsArgs FArgs;
};

} // namespace jdx::cli
