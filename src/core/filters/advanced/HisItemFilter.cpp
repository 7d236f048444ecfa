#include "core/filters/advanced/HisItemFilter.h"

#include "core/filters/advanced/IssueDraws.h"
#include "core/filters/advanced/SupLine.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"

#include <array>

namespace jdx {
namespace {

// The array has static storage, so the span handed out by EditorAttributes stays valid.
constexpr std::array<std::string_view, 35> HisItemAttributes = {
    "号码和值",   "尾数和值",     "和值尾数",     "奇号和值",     "偶号和值",     "质号和值",
    "小号和值",   "大号和值",     "尾号位积和",   "邻号间距和",   "大尾和值",     "质尾和值",
    "奇号个数",   "偶号个数",     "质号个数",     "大号个数",     "小号个数",     "大奇号个数",
    "小奇号个数", "大偶号个数",   "小偶号个数",   "尾数0路个数",  "尾数1路个数",  "尾数2路个数",
    "连号个数",   "最大升序连号", "最大奇号连续", "最大偶号连续", "最大质号连续", "AC值",
    "最大号码",   "最小号码",     "极号间距",     "最大邻号间距", "尾数组数"};

} // namespace

THisItemFilter::THisItemFilter(TSession& session) : TSupFilter(session) {
    FName = HisItemFilterName;
}

std::span<const std::string_view> THisItemFilter::EditorAttributes() {
    return HisItemAttributes;
}

bool THisItemFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool THisItemFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    std::vector<std::string> draws;
    try {
        draws = DrawLines(FSession.Lottery().ListResultsBefore(FSession.CurrentLottery().LotteryID,
                                                               FSession.CurrentIssue()));
    } catch (const std::exception&) {
        return false;
    }
    std::vector<THisItemSet> sets;
    for (const std::string& line : FLines) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon < 1)
            return false;
        THisItemSet set;
        set.Attr = TSupLine::Attribute(std::string_view(line).substr(colon + 1));
        int back = 0;
        if (set.Attr < 0 || !ParseInt(std::string_view(line).substr(1, colon - 1), back) ||
            back < 0 || static_cast<size_t>(back) >= draws.size())
            return false;
        const std::string& draw = draws[static_cast<size_t>(back)];
        if (Trim(draw).empty()) {
            FSession.Prompt().ShowWarning(HisIncompleteText);
            return false;
        }
        set.Target = TLtcFunc::AttributeValue(FSession.CurrentLottery().RuleA, set.Attr,
                                              TLtcResult::TextToNumbers(draw));
        sets.push_back(set);
    }
    FSets = std::move(sets);
    return true;
}

int THisItemFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    return CountFiring(FSets.size(), [&](size_t i) {
        return TLtcFunc::AttributeValue(FSession.CurrentLottery().RuleA, FSets[i].Attr, numbers) ==
               FSets[i].Target;
    });
}

void THisItemFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value =
            TLtcFunc::AttributeValue(FSession.CurrentLottery().RuleA, FSets[i].Attr, numbers);
        DebugLine(i, value, value == FSets[i].Target, showAll, result);
    }
}

} // namespace jdx
