// batch run: "批量方案过滤" for a ".byb" plan list, "批量批量方案过滤" for a ".bbb" list of
// batches, with the file's window unless the command line gives one; batch validate: the
// batch validation report of such a list.
#include "cli/CommandList.h"
#include "cli/ScriptOutput.h"
#include "cli/StreamFile.h"

#include "core/commands/BatchCommand.h"
#include "core/commands/BatchFltCheck.h"
#include "core/commands/OverwriteQuestion.h"
#include "core/shell/DataHome.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/ChipResult.h"
#include "core/workspace/Workspace.h"

#include <filesystem>

namespace jdx::cli {
namespace {

constexpr const char* ListLoadFailed = "批量过滤方案文件调出失败，请检查文件是否正确！";
constexpr const char* ListFileHelp = "批量方案过滤文件（.byb）或批量批量方案过滤文件（.bbb）";

// Writes the report and, for --tsv, prints one line per ticket (after the column names
// with --header: the plans' or batches' file names between ticket and verdict).
class TValidateSink : public IBatchCheckSink {
public:
    TValidateSink(const std::filesystem::path& report, const TBatchValidateArgs& args,
                  const TPlanList& list)
        : FReport(report), FTsv(args.Tsv) {
        if (args.Tsv && args.Header) {
            FHeader = {"ticket"};
            for (const TFltProject& project : list.Projects)
                FHeader.push_back(std::filesystem::path(project.FileName).filename().string());
            FHeader.insert(FHeader.end(), {"verdict", "count"});
        }
    }
    bool Begin(TBatchKind kind, size_t columns) override {
        PrintHeader(!FHeader.empty(), FHeader);
        return FReport.Begin(kind, columns);
    }
    bool Row(const TBatchCheckRow& row) override {
        if (FTsv) {
            std::string line = row.Ticket;
            for (bool killed : row.Killed)
                line += killed ? "\t×" : "\t√";
            PrintInfo(line + (row.Removed ? "\t滤除\t" : "\t保留\t") + std::to_string(row.Count));
        }
        return FReport.Row(row);
    }
    bool End() override { return FReport.End(); }

private:
    TBatchFltCheckReport FReport;
    bool FTsv;
    std::vector<std::string> FHeader;
};

// "MIN-MAX" of two integers.
bool ParseWindow(const std::string& text, int32_t& low, int32_t& high) {
    // The search starts at 1 so that a leading minus is read as a sign: in "-1-3" the dash found
    // is at 2, which splits the text into "-1" and "3". An empty text finds no dash and is
    // refused.
    const size_t dash = text.find('-', 1);
    int a = 0;
    int b = 0;
    if (dash == std::string::npos || !ParseInt(Trim(text.substr(0, dash)), a) ||
        !ParseInt(Trim(text.substr(dash + 1)), b))
        return false;
    // Assigned only after both numbers parsed, so a failure leaves the caller's values as they
    // were.
    low = a;
    high = b;
    return true;
}

// A window that does not parse is a usage error, found while parsing.
std::string CheckWindow(std::string& text) {
    int32_t low = 0;
    int32_t high = 0;
    // For a CLI11 validator an empty answer means valid and any other text is the error shown. The
    // numbers are dropped here; RunBatch parses the text again.
    return ParseWindow(text, low, high) ? std::string() : "“" + text + "”应写作 MIN-MAX，如 0-1";
}

int RunBatch(TWorkspace& workspace, const TBatchArgs& args) {
    TBatchInput input;
    input.Kind = BatchKindOf(args.File);
    if (!input.List.Load(args.File))
        return WarnAboutFile(ListLoadFailed, args.File);
    if (args.NoWindow) {
        input.List.WindowOn = false;
    } else if (!args.Window.empty()) {
        input.List.WindowOn = true;
        ParseWindow(args.Window, input.List.WindowMin, input.List.WindowMax); // checked by --window
    }
    const TBatchResult result = TBatchCommand::Execute(workspace, input);
    if (result.Outcome == TBatchOutcome::Done) {
        PrintInfo(result.Message);
        return 0;
    }
    if (!result.Message.empty())
        PrintWarning(result.Message);
    return 1;
}

int RunValidate(TWorkspace& workspace, const TBatchValidateArgs& args) {
    TPlanList list;
    if (!list.Load(args.File))
        return WarnAboutFile(ListLoadFailed, args.File);
    if (const std::string message = CheckPlans(list.Projects, workspace.Home().WorkDir);
        !message.empty()) {
        PrintWarning(message);
        return 1;
    }
    std::vector<std::string> tickets;
    if (!args.Ticket.empty()) {
        tickets.push_back(args.Ticket);
    } else {
        const char* name = args.Store ? CurStoreName : FltStoreName;
        std::error_code ec;
        if (!std::filesystem::exists(workspace.Home().Work(name), ec) ||
            !TChipResult::ReadStore(workspace.Home().Work(name), tickets, false)) {
            PrintWarning(args.Store ? BatchCheckText::NoStore : BatchCheckText::NoRemoved);
            return 1;
        }
    }
    TStreamFile out(args.Out, TFileUse::Write, ".htm");
    if (const std::string refusal = out.Open(); !refusal.empty())
        return WarnAboutFile(refusal, out);
    const std::filesystem::path report =
        args.Out.empty() ? workspace.Home().Work(FltCheckReportName) : out.Path();
    // Until this check is a command of its own, the command line asks the question of every
    // saving command here, before anything is judged.
    if (!args.Out.empty() && !MayReplace(workspace.Prompt(), report))
        return Render(FileKept(report));
    TValidateSink sink(report, args, list);
    const TBatchCheckResult result =
        TBatchFltCheck::Run(workspace, BatchKindOf(args.File), list, tickets, sink);
    if (!result.Done)
        return PrintRefusal(result.Message);
    if (const std::string failure = out.Deliver(); !failure.empty())
        return WarnAboutFile(failure, out);
    if (!args.Tsv && !out.IsStream())
        PrintInfo(report.string());
    return 0;
}

} // namespace

void TBatchRunCliCommand::Configure(CLI::App& run) {
    run.add_option("FILE", FArgs.File, ListFileHelp)->required();
    // The check runs during parsing, so RunBatch only meets a window text that parses and need not
    // test the result again.
    auto* window =
        run.add_option("--window", FArgs.Window, "批量容错范围 MIN-MAX（不给出时用文件中的设置）")
            ->check(CLI::Validator(CheckWindow, ""));
    run.add_flag("--no-window", FArgs.NoWindow, "不用批量容错")->excludes(window);
}

int TBatchRunCliCommand::Execute(TWorkspace& workspace) {
    return RunBatch(workspace, FArgs);
}

void TBatchValidateCliCommand::Configure(CLI::App& validate) {
    TBatchValidateArgs& check = FArgs;
    validate.add_option("FILE", check.File, ListFileHelp)->required();
    auto* ticket = validate.add_option("--ticket", check.Ticket, "校验这一注号码");
    auto* store = validate.add_flag("--store", check.Store, "校验投注结果");
    auto* removed = validate.add_flag("--removed", check.Removed, "校验被滤除的注");
    ticket->excludes(store)->excludes(removed);
    store->excludes(removed);
    auto* out =
        validate.add_option("--out", check.Out, std::string(ReportFileHelp) + "；“-”为标准输出");
    auto* tsv = validate.add_flag("--tsv", check.Tsv, "每注一行输出校验结果，以制表符分隔");
    AddHeaderFlag(validate, check.Header, {tsv});
    validate.callback([ticket, store, removed, out, tsv, &check] {
        if (ticket->count() + store->count() + removed->count() == 0)
            throw CLI::RequiredError("--ticket、--store 或 --removed");
        // The report and the lines would both go to the standard output.
        if (out->count() > 0 && check.Out == StreamName && tsv->count() > 0)
            throw CLI::ExcludesError("--out -", "--tsv");
    });
}

int TBatchValidateCliCommand::Execute(TWorkspace& workspace) {
    return RunValidate(workspace, FArgs);
}

} // namespace jdx::cli
