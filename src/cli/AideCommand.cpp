// aide: "批量过滤助手" over a plan's filters, with the samples drawn from an issue range of
// the history or read from a ticket file; the plan with the new conditions goes to --out.
#include "cli/CommandList.h"
#include "cli/StreamFile.h"
#include "cli/UsageText.h"

#include "core/commands/AideCommand.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"

namespace jdx::cli {
namespace {

std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    for (std::string& line : Split(TShareFunc::ReadTextFile(file), '\n'))
        lines.push_back(Trim(line));
    return lines;
}

int RunAide(TWorkspace& workspace, const TAideArgs& args) {
    TStreamFile sampleFile(args.Samples, TFileUse::Read);
    TStreamFile out(args.Out, TFileUse::Write, ".byp");
    for (TStreamFile* file : {&sampleFile, &out})
        if (const std::string refusal = file->Open(); !refusal.empty())
            return WarnAboutFile(refusal, *file);
    std::vector<TAideDraw> samples;
    std::string from;
    std::string to;
    if (!args.History.empty()) {
        from = args.History[0];
        to = args.History[1];
        samples = AideDraws(workspace.Lottery(), workspace.CurrentLottery().LotteryID, from, to);
    } else {
        for (std::string& line :
             AideSampleLines(FileLines(sampleFile.Path()), workspace.CurrentLottery().CodeCountA))
            samples.push_back({"", std::move(line)});
        if (samples.empty())
            return WarnAboutFile(AideText::NoValidLine, sampleFile);
    }
    TBatFltSet set = MakeAideSet(samples, args.Outliers, args.Coverage, from, to);
    const TAideResult result = TAideCommand::Execute(workspace, args.Plan, set, out.Path());
    if (!result.Done) {
        if (result.Message == AideText::PlanFailed)
            return WarnAboutFile(result.Message, args.Plan);
        if (result.Message == AideText::SaveFailed)
            return WarnAboutFile(result.Message, out);
        return PrintRefusal(result.Message);
    }
    if (const std::string failure = out.Deliver(); !failure.empty())
        return WarnAboutFile(failure, out);
    PrintInfo(result.Message, out.InfoOut());
    return 0;
}

} // namespace

void TAideCliCommand::Configure(CLI::App& aide) {
    TAideArgs& args = FArgs;
    aide.add_option("--plan", args.Plan, PlanOrFilterSettingHelp)->required();
    auto* history =
        aide.add_option("--history", args.History, "样本：两个期号之间（含这两期）的开奖号码")
            ->expected(2);
    auto* samples =
        aide.add_option("--samples", args.Samples,
                        "样本：文本文件中的号码，每行一注（“指定开奖号码”；“-”为标准输入）");
    history->excludes(samples);
    aide.add_option("--coverage", args.Coverage, "有效覆盖范围：1 到 100 的百分数（默认 100）")
        ->check(NumberArgument("有效覆盖范围", 1, 100));
    aide.add_flag("--outliers", args.Outliers, "自动排除离群值");
    aide.add_option("--out", args.Out, "写入新条件的方案文件（原文件不变；“-”为标准输出）")
        ->required();
    aide.callback([history, samples] {
        if (history->count() == 0 && samples->count() == 0)
            throw CLI::RequiredError("--history 或 --samples");
    });
}

int TAideCliCommand::Execute(TWorkspace& workspace) {
    return RunAide(workspace, FArgs);
}

} // namespace jdx::cli
