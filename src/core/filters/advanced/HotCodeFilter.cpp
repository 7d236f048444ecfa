#include "core/filters/advanced/HotCodeFilter.h"

#include "core/filters/advanced/IssueDraws.h"
#include "core/filters/advanced/SupLine.h"
#include "core/lottery/dmLotteryStat.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

#include <bit>

namespace jdx {

THotCodeFilter::THotCodeFilter(TSession& session) : TSupFilter(session) {
    FName = HotCodeFilterName;
}

// The bands meet without a gap, at 0.5 and 1.5 times the average. With an average of 4, a number
// drawn 6 times is at 15 tenths and so is hot, not warm.
bool THotCodeFilter::Band(std::string_view code, int& lowTenths, int& highTenths) {
    const std::string upper = UpperAscii(code);
    if (upper == "RH") {
        lowTenths = 15;
        highTenths = 10000;
    } else if (upper == "WH") {
        lowTenths = 5;
        highTenths = 15;
    } else if (upper == "LH") {
        lowTenths = 0;
        highTenths = 5;
    } else {
        return false;
    }
    return true;
}

bool THotCodeFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool THotCodeFilter::Prepare() {
    FSets.clear();
    FIssueCount = 0;
    if (!ParseHeader())
        return false;
    if (!ParseInt(
            std::string_view(FLines.front()).substr(std::min<size_t>(4, FLines.front().size())),
            FIssueCount))
        return false;
    FLines.erase(FLines.begin());
    TdmLotteryStat stat(FSession);
    std::vector<TCommZoneSet> sets;
    for (const std::string& line : FLines) {
        const size_t colon = line.find(':');
        int low = 0;
        int high = 0;
        if (colon == std::string::npos || colon < 1 ||
            !Band(std::string_view(line).substr(0, colon), low, high))
            return false;
        TCommZoneSet set;
        if (!TSupLine::ParseRange(std::string_view(line).substr(colon + 1), set.Min, set.Max))
            return false;
        try {
            set.Numbers = stat.ClassifyByFrequency(FSession.CurrentLottery().LotteryID,
                                                   FSession.CurrentIssue(), FIssueCount, low, high);
        } catch (const std::exception&) {
            return false;
        }
        set.NumberSet = TSupLine::NumberList(set.Numbers);
        sets.push_back(std::move(set));
    }
    FSets = std::move(sets);
    return true;
}

int THotCodeFilter::ErrorCount(std::string_view) {
    const uint64_t ticket = CurTicket().Mask();
    return CountFiring(FSets.size(), [&](size_t i) {
        const int common = std::popcount(ticket & FSets[i].NumberSet);
        // Both limits are allowed values: with range 1-3 a ticket fires at 0 or 4 common numbers.
        return common < FSets[i].Min || common > FSets[i].Max;
    });
}

void THotCodeFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const uint64_t numbers = TLtcResult::TextToNumberSet(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int common = std::popcount(numbers & FSets[i].NumberSet);
        DebugLine(i, common, common < FSets[i].Min || common > FSets[i].Max, showAll, result);
    }
}

} // namespace jdx
