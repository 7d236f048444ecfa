#include "core/commands/StatCommands.h"

#include "core/shell/TextUtil.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <algorithm>

namespace jdx {
namespace {

std::filesystem::path StorePath(const TWorkspace& workspace, const std::filesystem::path& store) {
    return store.empty() ? workspace.StorePath() : store;
}

} // namespace

std::unique_ptr<ITicketLines> OpenStatLines(TWorkspace& workspace, const TStatSource& source,
                                            std::string& refusal) {
    if (source.History) {
        std::vector<std::string> lines;
        TArrIssue issues = workspace.Lottery().LoadIssues(workspace.CurrentLottery().LotteryID,
                                                          source.IssueMin, source.IssueMax);
        std::reverse(issues.begin(), issues.end());
        for (const TLotIssueInfo& issue : issues)
            if (std::string draw = Trim(issue.ResultA1); !draw.empty())
                lines.push_back(std::move(draw));
        return std::make_unique<TTextLines>(std::move(lines));
    }
    const std::filesystem::path store = StorePath(workspace, source.Store);
    if (InspectStore(store) == TStoreState::Missing) {
        refusal = TicketStoreMissingText;
        return nullptr;
    }
    return std::make_unique<TStoreLines>(store, workspace.CurrentLottery());
}

TStatNumbersResult TStatNumbersCommand::Run(TWorkspace& workspace, const TStatNumbersInput& input) {
    TStatNumbersResult result;
    std::unique_ptr<ITicketLines> lines = OpenStatLines(workspace, input.Source, result.Message);
    if (!lines) {
        result.Outcome = TStatOutcome::Refused;
        return result;
    }
    int64_t first = 1, last = INT64_MAX;
    if ((input.AllRows ||
         (ParseInt64(Trim(input.FirstRow), first) && ParseInt64(Trim(input.LastRow), last))) &&
        CountNumbers(workspace.CurrentLottery(), *lines, first, last, result.Stat))
        return result;
    result.Outcome = TStatOutcome::Refused;
    if (lines->Damaged()) {
        result.Message = StoreDamagedText;
        return result;
    }
    result.Message = StatRangeErrorText;
    int64_t count = 0;
    lines->ForEach([&count](std::string_view) { return ++count > 0; });
    result.Hint = count == 0
                      ? std::string("没有可统计的行")
                      : "可统计第 1 行到第 " + std::to_string(count) + " 行，起始行不大于截止行";
    return result;
}

TStatCombosResult TStatCombosCommand::Run(TWorkspace& workspace, const TStatCombosInput& input,
                                          IProgress* progress) {
    TStatCombosResult result;
    std::unique_ptr<ITicketLines> lines = OpenStatLines(workspace, input.Source, result.Message);
    if (!lines) {
        result.Outcome = TStatOutcome::Refused;
        return result;
    }
    const TLotBaseRule& rule = workspace.CurrentLottery().RuleA;
    result.Stat =
        CountCombinations(*lines, input.K, rule.CodeMin, rule.CodeMax, input.OnlyDrawn, progress);
    if (lines->Damaged()) {
        result = {};
        result.Outcome = TStatOutcome::Refused;
        result.Message = StoreDamagedText;
    } else if (result.Stat.Cancelled)
        result.Outcome = TStatOutcome::Cancelled;
    return result;
}

TStatDistResult TStatDistCommand::Run(TWorkspace& workspace, const TStatDistInput& input,
                                      IProgress* progress) {
    TStatDistResult result;
    result.Code = TLtcFunc::AttributeCode(Trim(input.Attribute));
    if (result.Code <= 0) {
        result.Outcome = TStatOutcome::Refused;
        result.Message = "对不起，没有这个统计项目：" + input.Attribute;
        result.Hint = "统计项目：";
        for (const TAttributeInfo& attribute : TLtcFunc::Attributes())
            if (attribute.Code > 0 && attribute.Code < 100) // the codes with a value
                result.Hint += std::string(attribute.Name) + "、";
        result.Hint.resize(result.Hint.size() - std::string_view("、").size());
        return result;
    }
    const std::filesystem::path store = StorePath(workspace, input.Store);
    TStoreHeader header;
    const TStoreState state = InspectStore(store, &header);
    if (state == TStoreState::Missing || (state == TStoreState::Ok && header.RecordCount == 0)) {
        result.Outcome = TStatOutcome::Refused;
        result.Message = DistStoreEmptyText;
        return result;
    }
    const TPositionMask mask =
        input.Mask.empty() ? AllPositions : TCPBaseFunc::PositionMask(input.Mask);
    if (!CountDistribution(workspace.CurrentLottery().RuleA,
                           TStoreLines(store, workspace.CurrentLottery()), result.Code, mask,
                           result.Stat, progress)) {
        result.Outcome = TStatOutcome::Refused;
        result.Message = StoreDamagedText;
    }
    return result;
}

} // namespace jdx
