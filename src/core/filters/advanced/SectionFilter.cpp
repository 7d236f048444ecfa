#include "core/filters/advanced/SectionFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/lottery/dmLotteryStat.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {
namespace {

// Bounds are clipped to 0 .. 63, the bits of the set, and a low bound above the high one gives an
// empty set.
uint64_t NumberRange(int from, int to) {
    uint64_t set = 0;
    for (int n = std::max(from, 0); n <= std::min(to, 63); ++n)
        set |= uint64_t{1} << n;
    return set;
}

// On success rest is a view into the line, so it must not be used after the line is changed or
// freed.
bool SplitLine(const std::string& line, TSectionFltSet& set, std::string_view& rest) {
    set.Delete = TSupLine::IsDelete(line);
    const std::string_view body = TSupLine::DropAction(line);
    const size_t colon = body.find(':');
    if (colon == std::string_view::npos)
        return false;
    set.Mask = std::string(body.substr(0, colon));
    set.Positions = TSupLine::Mask(set.Mask);
    rest = body.substr(colon + 1);
    return true;
}

// The check on the start position matters because substr throws when it begins past the end of the
// text.
bool Field(std::string_view text, size_t at, size_t length, int32_t& value) {
    return at < text.size() && ParseInt(text.substr(at, length), value);
}

} // namespace

TSectionFilter::TSectionFilter(TSession& session) : TSupFilter(session) {
    FName = SectionFilterName;
}

bool TSectionFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

// In "01-16:2-4" the fields start at 0, 3, 6 and 8. A low bound of 1 must be written 01, or the
// later fields shift.
bool TSectionFilter::ParseFixed(std::string_view rest, TSectionFltSet& set) {
    return Field(rest, 0, 2, set.SecMin) && Field(rest, 3, 2, set.SecMax) &&
           Field(rest, 6, 1, set.Min) && Field(rest, 8, 1, set.Max);
}

int TSectionFilter::Value(const TSectionFltSet& set, const TByteArrayChip& numbers) {
    int count = 0;
    // Both tests yield 0 or 1, so their AND adds one only for a selected position inside the
    // section. Numbers 3, 18 and 20 with the first two positions selected and section 1-18 give 2.
    for (int i = 0; i < numbers.size(); ++i)
        count += (set.Positions >> i & 1) & (set.Section >> numbers[i] & 1);
    return count;
}

template <typename Parse> bool TSectionFilter::PrepareSets(Parse&& parse) {
    FSets.clear();
    if (!ParseHeader())
        return false;
    std::vector<TSectionFltSet> sets(FLines.size());
    for (size_t i = 0; i < FLines.size(); ++i) {
        std::string_view rest;
        if (!SplitLine(FLines[i], sets[i], rest) || !parse(rest, sets[i]))
            return false;
    }
    // The sets must be in FSets before FillSections runs, because the miss filter writes each
    // section straight into them.
    FSets = std::move(sets);
    if (!FillSections()) {
        FSets.clear();
        return false;
    }
    return true;
}

bool TSectionFilter::Prepare() {
    if (!PrepareSets(ParseFixed))
        return false;
    for (TSectionFltSet& set : FSets)
        set.Section = NumberRange(set.SecMin, set.SecMax);
    return true;
}

int TSectionFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    return CountFiring(FSets.size(),
                       [&](size_t i) { return LineFires(FSets[i], Value(FSets[i], numbers)); });
}

void TSectionFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const int value = Value(FSets[i], numbers);
        DebugLine(i, value, LineFires(FSets[i], value), showAll, result);
    }
}

int TSectionFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    try {
        // AideLines calls Prepare before it asks for values, so FSets already holds the parsed
        // lines here.
        return AideLines(lines, set, [this](size_t i, size_t, const TByteArrayChip& numbers) {
            return std::optional<int>(Value(FSets[i], numbers));
        });
    } catch (const std::exception&) {
        return 0;
    }
}

TMissSectionFilter::TMissSectionFilter(TSession& session) : TSectionFilter(session) {
    FName = MissSectionFilterName;
}

bool TMissSectionFilter::ParseFree(std::string_view rest, TMissSectionFltSet& set) {
    const size_t dash1 = rest.find('-');
    // For "1-40:2-3" the dash is at 1 and the colon at 4, giving the section 1 to 40 and the count
    // range 2 to 3.
    const size_t colon = rest.find(':', dash1 == std::string_view::npos ? 0 : dash1);
    if (dash1 == std::string_view::npos || colon == std::string_view::npos)
        return false;
    if (!ParseInt(rest.substr(0, dash1), set.SecMin) ||
        !ParseInt(rest.substr(dash1 + 1, colon - dash1 - 1), set.SecMax))
        return false;
    return TSupLine::ParseRange(rest.substr(colon + 1), set.Min, set.Max);
}

bool TMissSectionFilter::UseMissTable(const std::array<int32_t, 60>& miss) {
    int64_t sum = 0;
    for (int32_t m : miss) {
        // The whole table is checked before anything is stored, so a rejected one leaves
        // FMissTable and the sections as they were.
        if (m > 1000)
            return false;
        sum += m;
    }
    if (sum < 1)
        return false;
    FMissTable = miss;
    // The whole miss value counts, also above 255.
    for (TMissSectionFltSet& set : FSets) {
        set.Section = 0;
        for (int n = 1; n <= 60; ++n) {
            const int32_t m = FMissTable[static_cast<size_t>(n - 1)];
            // The section holds numbers, not miss values: if number 5 has a miss value of 12, a
            // line with 10-15 sets bit 5.
            if (m >= set.SecMin && m <= set.SecMax)
                set.Section |= uint64_t{1} << n;
        }
    }
    return true;
}

bool TMissSectionFilter::FillSections() {
    TNumberCounts miss{};
    try {
        TdmLotteryStat(FSession).GetMissBefore(FSession.CurrentIssue(), miss);
    } catch (const std::exception&) {
        miss.fill(0);
    }
    std::array<int32_t, 60> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = miss[i];
    if (UseMissTable(table))
        return true;
    FSession.Prompt().ShowWarning(
        "对不起，历史开奖号码不完整，" + FName +
        "出错！\r\n提示：您可以通过[在线升级]获取最新的开奖结果，或者在数据"
        "维护中录入最新的开奖结果！");
    return false;
}

bool TMissSectionFilter::Prepare() {
    return PrepareSets(ParseFree);
}

} // namespace jdx
