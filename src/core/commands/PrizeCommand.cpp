#include "core/commands/PrizeCommand.h"

#include "core/commands/IssueCommand.h"
#include "core/commands/OverwriteQuestion.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"

#include <algorithm>

namespace jdx {

std::string TPrizeCommand::IssueDrawCode(TSession& session, const std::string& issue) {
    const TLotteryInfo& lottery = session.CurrentLottery();
    // The issue itself: GetResultBefore would answer an earlier draw for an unknown issue.
    const std::string numbers = Trim(session.Lottery().QueryText(
        "SELECT TRIM(ResultA1) || ' ' || IFNULL(ResultA2, '') FROM LotteryIssue WHERE "
        "LotteryID = ? AND Issue = ? AND TRIM(IFNULL(ResultA1, '')) <> ''",
        "", {int64_t{lottery.LotteryID}, issue}));
    if (numbers.empty())
        return {};
    return FrameDrawCode(numbers, lottery.RuleA.KjBaseCodeCount, lottery.RuleA.KjSpecCodeCount);
}

namespace {

// The numbers of a text joined by single blanks, "+" counting as a blank.
std::string Numbers(const std::string& text) {
    std::string numbers;
    for (const std::string& piece : Split(ReplaceAll(text, "+", " "), ' '))
        if (!piece.empty())
            numbers += (numbers.empty() ? "" : " ") + piece;
    return numbers;
}

} // namespace

std::string TPrizeCommand::DrawCodeIssue(TdmLottery& db, int lotteryId,
                                         const std::string& drawCode) {
    const size_t plus = drawCode.find('+');
    const std::string basic = Numbers(drawCode.substr(0, plus));
    const std::string special = plus == std::string::npos ? "" : Numbers(drawCode.substr(plus));
    // A draw with a number not given is no issue's draw.
    if (basic.empty() || drawCode.find('*') != std::string::npos)
        return {};
    return db.QueryText("SELECT Issue FROM LotteryIssue WHERE LotteryID = ? AND "
                        "TRIM(ResultA1) = ? AND TRIM(IFNULL(ResultA2, '')) = ? "
                        "ORDER BY Issue DESC LIMIT 1",
                        "", {int64_t{lotteryId}, basic, special});
}

TPrizeResult TPrizeCommand::Execute(TWorkspace& workspace, const TPrizeInput& input) const {
    TdmLottery& db = workspace.Lottery();
    const TLotteryInfo& lottery = workspace.CurrentLottery();
    TPrizeResult result;
    TArrWinMod levels;
    if (!LoadWinMods(db, lottery, levels)) {
        result.Message = ShotQueryText::NoTemplate;
        return result;
    }
    if (!input.Level.empty() && input.Level != ShotQueryText::AllLevels &&
        std::none_of(levels.begin(), levels.end(),
                     [&](const TWinMod& level) { return level.GradeName == input.Level; })) {
        result.Message = PrizeText::NoLevel + input.Level;
        result.Hint = "可查询的奖项：";
        for (const TWinMod& level : levels)
            result.Hint += level.GradeName + "、";
        result.Hint += ShotQueryText::AllLevels;
        return result;
    }
    const std::filesystem::path store =
        (WorkDir.empty() ? workspace.Home().WorkDir : WorkDir) / CurStoreName;
    std::error_code ec;
    if (!std::filesystem::exists(store, ec)) {
        result.Message = ShotQueryText::NoStore;
        return result;
    }
    // A header the file does not back is refused, as every other command on the store
    // refuses it: a count read from it would be no count of the store's tickets.
    if (InspectStore(store) == TStoreState::Damaged) {
        result.Message = StoreDamagedText;
        return result;
    }
    result.DrawCode =
        input.Issue.empty() ? Trim(input.Draw) : IssueDrawCode(workspace, input.Issue);
    if (result.DrawCode.empty()) {
        result.Message = PrizeText::NoIssue;
        if (input.Issue.empty())
            return result;
        result.Hint = IssueRangeHint(db, lottery.LotteryID, true);
        return result;
    }
    EnableLevels(levels, input.Level);
    UseIssueAmounts(db, lottery.LotteryID,
                    input.Issue.empty() ? DrawCodeIssue(db, lottery.LotteryID, result.DrawCode)
                                        : input.Issue,
                    levels);
    TShotQuery query(workspace, std::move(levels));
    result.Message = query.Execute(result.DrawCode, store);
    result.Checked = query.Checked();
    result.Winners = query.Winners();
    result.Outcome = query.Damaged()     ? TPrizeOutcome::Refused
                     : query.Cancelled() ? TPrizeOutcome::Cancelled
                                         : TPrizeOutcome::Done;
    return result;
}

TCommandResult TPrizeSaveCommand::Execute(TWorkspace& workspace) const {
    if (Rows.empty())
        return TCommandResult::Refused(TMsg::Text, {ShotQueryText::EmptyResult});
    if (!MayReplace(workspace.Prompt(), File))
        return FileKept(File);
    if (!TShotQuery::SaveRows(File, Rows))
        return TCommandResult::Failed(TMsg::Text, {ShotQueryText::SaveFailed});
    return TCommandResult::Done();
}

} // namespace jdx
