#include "core/filters/advanced/CodeCountFilter.h"

#include "core/filters/advanced/IssueDraws.h"
#include "core/filters/advanced/SampleIssues.h"
#include "core/filters/advanced/SupLine.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>

namespace jdx {
namespace {

// KindAttributes hands out spans over these tables, which is sound because they have static
// storage. The array sizes are written by hand: a size larger than the list would add empty names
// at the end.
constexpr std::array<std::string_view, 12> CountAttributes = {
    "奇号个数",   "偶号个数",   "质号个数",   "大号个数",    "小号个数",    "大奇号个数",
    "小奇号个数", "大偶号个数", "小偶号个数", "尾数0路个数", "尾数1路个数", "尾数2路个数"};
constexpr std::array<std::string_view, 12> SumAttributes = {
    "号码和值", "尾数和值", "和值尾数",   "奇号和值",   "偶号和值", "质号和值",
    "小号和值", "大号和值", "尾号位积和", "邻号间距和", "大尾和值", "质尾和值"};
constexpr std::array<std::string_view, 5> RunAttributes = {
    "连号个数", "最大升序连号", "最大奇号连续", "最大偶号连续", "最大质号连续"};
constexpr std::array<std::string_view, 1> MissAttributes = {"号码遗漏总值"};
constexpr std::array<std::string_view, 2> DisperseAttributes = {"号码散度", "号码偏度"};

// Bit i of positions selects the ticket's number i, and number n reads miss[n - 1]. For numbers 3
// and 10 with only bit 1 set, the sum is miss[9]. A number 0 wraps to a huge index and is skipped
// by the size test, like a number beyond the table.
int MissTotal(const TNumberCounts& miss, const TByteArrayChip& numbers, TPositionMask positions) {
    int sum = 0;
    for (int i = 0; i < numbers.size(); ++i) {
        const size_t at = static_cast<size_t>(numbers[i]) - 1;
        if ((positions >> i & 1) && at < miss.size())
            sum += miss[at];
    }
    return sum;
}

} // namespace

TCodeCountFilter::TCodeCountFilter(TSession& session) : TSupFilter(session) {
    FName = CodeCountFilterName;
}

std::span<const std::string_view> TCodeCountFilter::KindAttributes(int kind) {
    switch (kind) {
    case 0:
        return CountAttributes;
    case 1:
        return SumAttributes;
    case 2:
        return RunAttributes;
    case 3:
        return MissAttributes;
    case 4:
        return DisperseAttributes;
    default:
        return {};
    }
}

std::unique_ptr<TCodeCountFilter> TCodeCountFilter::CreateKind(TSession& session, int kind) {
    switch (kind) {
    case 0:
        return std::make_unique<TCodeCountFilter>(session);
    case 1:
        return std::make_unique<TCodeSumFilter>(session);
    case 2:
        return std::make_unique<TSeqCodeCountFilter>(session);
    case 3:
        return std::make_unique<TCodeMissFilter>(session);
    case 4:
        return std::make_unique<TDisperseFilter>(session);
    default:
        return nullptr;
    }
}

bool TCodeCountFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

bool TCodeCountFilter::Prepare() {
    // A condition that fails keeps no line, so a run told to ignore it removes nothing.
    FSets.clear();
    if (!ParseHeader())
        return false;
    // Lines are collected aside, so a bad line halfway through leaves FSets empty instead of
    // partly filled.
    std::vector<TFZFltSet> sets;
    for (const std::string& line : FLines) {
        TMaskedLine parts;
        if (!TSupLine::SplitMasked(line, parts))
            return false;
        TFZFltSet set;
        set.Delete = parts.Delete;
        set.Mask = std::string(parts.Mask);
        set.Positions = TSupLine::Mask(parts.Mask);
        const std::string_view rest = parts.Rest.substr(0, 100);
        const size_t colon = rest.find(':');
        set.Attr = TSupLine::Attribute(rest.substr(0, colon));
        // Must come before the range is read: without a colon, npos + 1 would wrap to 0 and the
        // range would be taken from the start of the text.
        if (set.Attr < 0 || colon == std::string_view::npos)
            return false;
        if (!TSupLine::ParseRange(rest.substr(colon + 1, 100), set.Min, set.Max))
            return false;
        sets.push_back(std::move(set));
    }
    // FSets has to be in place before AfterPrepare, since TDisperseFilter builds one distance
    // table per line from it.
    FSets = std::move(sets);
    try {
        AfterPrepare();
    } catch (const std::exception&) {
        FSets.clear();
        return false;
    }
    return true;
}

int TCodeCountFilter::LineValue(size_t i, const TByteArrayChip& numbers, int) const {
    return TLtcFunc::AttributeValueMasked(FSession.CurrentLottery().RuleA, FSets[i].Attr, numbers,
                                          FSets[i].Positions);
}

// Both bounds belong to the range: with Min 2 and Max 4, the values 2, 3 and 4 count as inside.
bool TCodeCountFilter::LineFires(size_t i, int value) const {
    const TFZFltSet& set = FSets[i];
    return TSupLine::Fires(value >= set.Min && value <= set.Max, set.Delete);
}

// Ignores its text argument and reads CurTicket(), which must already hold the ticket's numbers.
// Each value is passed on to the next line, so the lines have to be visited in order.
int TCodeCountFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    int previous = 0;
    return CountFiring(FSets.size(), [&](size_t i) {
        previous = LineValue(i, numbers, previous);
        return LineFires(i, previous);
    });
}

// Parses the ticket into a local copy, leaving CurTicket() alone, and chains previous just as
// ErrorCount does so that both show the same values.
void TCodeCountFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    int previous = 0;
    for (size_t i = 0; i < FSets.size(); ++i) {
        previous = LineValue(i, numbers, previous);
        DebugLine(i, previous, LineFires(i, previous), showAll, result);
    }
}

int TCodeCountFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    TdmLottery& db = FSession.Lottery();
    const int lotteryId = FSession.CurrentLottery().LotteryID;
    // A sample's miss total takes the miss going into its issue, its skewness the draw of
    // the issue before. Typed samples walk down from IssueTo for the miss, and all take the
    // draw before IssueTo for the skewness.
    TSampleIssues issues(db, lotteryId, set, set.IssueTo, false);
    std::vector<TNumberCounts> missTables;
    std::vector<TByteArrayChip> prevDraws;
    const auto previous = [&](size_t j) { return db.GetPrevIssue(lotteryId, issues.Issue(j)); };
    const auto value = [&](size_t i, size_t j,
                           const TByteArrayChip& numbers) -> std::optional<int> {
        const TFZFltSet& line = FSets[i];
        if (line.Attr == AttrMissTotal) {
            while (missTables.size() <= j) {
                const std::string prev = previous(missTables.size());
                if (prev.empty())
                    return std::nullopt;
                TdmLotteryStat(FSession).ReadStatMiss(prev, missTables.emplace_back());
            }
            return MissTotal(missTables[j], numbers, line.Positions);
        }
        if (line.Attr == AttrSkewness) {
            const size_t own = issues.Drawn() ? j : 0;
            while (prevDraws.size() <= own) {
                const std::string prev = previous(prevDraws.size());
                prevDraws.push_back(TLtcResult::TextToNumbers(
                    prev.empty() ? std::string() : db.GetResultBefore(lotteryId, prev, 0, false)));
            }
            return TLtcFunc::MinDistanceMax(numbers, prevDraws[own], line.Mask);
        }
        return TLtcFunc::AttributeValueMasked(FSession.CurrentLottery().RuleA, line.Attr, numbers,
                                              line.Positions);
    };
    try {
        return AideLines(lines, set, value);
    } catch (const std::exception&) {
        return 0;
    }
}

TCodeSumFilter::TCodeSumFilter(TSession& session) : TCodeCountFilter(session) {
    FName = CodeSumFilterName;
    FKind = 1;
}

TSeqCodeCountFilter::TSeqCodeCountFilter(TSession& session) : TCodeCountFilter(session) {
    FName = SeqCodeCountFilterName;
    FKind = 2;
}

TCodeMissFilter::TCodeMissFilter(TSession& session) : TCodeCountFilter(session) {
    FName = CodeMissFilterName;
    FKind = 3;
}

void TCodeMissFilter::AfterPrepare() {
    {
        std::lock_guard lock(FExLock);
        FExValid = false;
    }
    TdmLotteryStat(FSession).GetMissBefore(FSession.CurrentIssue(), FMissTable);
}

int TCodeMissFilter::LineValue(size_t i, const TByteArrayChip& numbers, int) const {
    return MissTotal(FMissTable, numbers, FSets[i].Positions);
}

int TCodeMissFilter::CountAll(const TByteArrayChip& numbers, const TNumberCounts& miss) const {
    int count = 0;
    for (size_t i = 0; i < FSets.size(); ++i)
        count += LineFires(i, MissTotal(miss, numbers, FSets[i].Positions));
    return count;
}

int TCodeMissFilter::ErrorCount(std::string_view) {
    return CountAll(CurTicket(), FMissTable);
}

int TCodeMissFilter::ErrorCountEx(std::string_view ticket, std::string_view issue) {
    TNumberCounts miss;
    {
        std::lock_guard lock(FExLock);
        if (!FExValid || FExIssue != issue) {
            FExValid = false;
            FExIssue = std::string(issue);
            TdmLotteryStat(FSession).GetMissBefore(FExIssue, FExMiss);
            FExValid = true;
        }
        miss = FExMiss;
    }
    CurTicket() = TLtcResult::TextToNumbers(ticket);
    return CountAll(CurTicket(), miss);
}

TDisperseFilter::TDisperseFilter(TSession& session) : TCodeCountFilter(session) {
    FName = DisperseFilterName;
    FKind = 4;
}

void TDisperseFilter::AfterPrepare() {
    TdmLottery& db = FSession.Lottery();
    const std::string prev =
        db.GetPrevIssue(FSession.CurrentLottery().LotteryID, FSession.CurrentIssue());
    const std::string draw =
        prev.empty() ? std::string()
                     : db.GetResultBefore(FSession.CurrentLottery().LotteryID, prev, 0, false);
    FPrevDraw = TLtcResult::TextToNumbers(draw);
    FNearest.assign(FSets.size(), {});
    for (size_t i = 0; i < FSets.size(); ++i)
        for (int n = 0; n < 64; ++n) {
            int nearest = 1000;
            for (int j = 0; j < FPrevDraw.size(); ++j)
                if (FSets[i].Positions >> j & 1)
                    nearest = std::min(nearest, std::abs(n - FPrevDraw[j]));
            FNearest[i][static_cast<size_t>(n)] = static_cast<uint16_t>(nearest);
        }
    if (FPrevDraw.empty())
        FSession.Prompt().ShowWarning("注意：第 " + prev + " 期开奖记录不完整，可能导致过滤出错！");
}

int TDisperseFilter::LineValue(size_t i, const TByteArrayChip& numbers, int previous) const {
    const TFZFltSet& set = FSets[i];
    if (set.Attr == AttrDispersion)
        return TLtcFunc::AttributeValueMasked(FSession.CurrentLottery().RuleA, AttrDispersion,
                                              numbers, set.Positions);
    if (set.Attr == AttrSkewness) {
        int farthest = 0;
        for (int p = 0; p < numbers.size(); ++p)
            if (set.Positions >> p & 1)
                farthest = std::max(farthest, numbers[p] < 64 ? int{FNearest[i][numbers[p]]}
                                                              : TLtcFunc::MinDistanceMax(
                                                                    numbers, FPrevDraw, set.Mask));
        return farthest;
    }
    return previous;
}

} // namespace jdx
