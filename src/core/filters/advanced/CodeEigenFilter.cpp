#include "core/filters/advanced/CodeEigenFilter.h"

#include "core/filters/advanced/FreeFilter.h"
#include "core/filters/advanced/SupLine.h"
#include "core/tickets/LtcResult.h"

#include <array>

namespace jdx {
namespace {

constexpr std::array<std::string_view, 7> Names = {"数字奇偶特征",  "数字大小特征", "数字质合特征",
                                                   "数字012路特征", "尾数大小特征", "尾数012路特征",
                                                   "尾数质合"};

// Names the history generator also knows, with their kinds.
constexpr std::array<std::pair<std::string_view, int>, 4> FurtherNames = {
    {{"尾数质合特征", 6}, {"尾数奇偶特征", 7}, {"尾数阴阳码特征", 8}, {"尾数大中小特征", 9}}};

} // namespace

TCodeEigenFilter::TCodeEigenFilter(TSession& session) : TSupFilter(session) {
    FName = CodeEigenFilterName;
}

bool TCodeEigenFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

std::span<const std::string_view> TCodeEigenFilter::FeatureNames() {
    return Names;
}

// The filter's own names are tried first, their index being the kind. "尾数质合" and "尾数质合特征" both
// answer 6; kinds 7 to 9 are found here but not by ParseLine, which looks in Names alone.
int TCodeEigenFilter::FeatureKind(std::string_view name) {
    for (size_t k = 0; k < Names.size(); ++k)
        if (Names[k] == name)
            return static_cast<int>(k);
    for (const auto& [further, kind] : FurtherNames)
        if (further == name)
            return kind;
    return -1;
}

bool TCodeEigenFilter::ParseLine(const TLotBaseRule& rule, std::string_view line,
                                 TEigenFltSet& set) {
    set.Delete = TSupLine::IsDelete(line);
    const std::string_view rest = TSupLine::DropAction(line);
    const size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view name = rest.substr(0, colon);
    set.Kind = -1;
    for (size_t k = 0; k < Names.size(); ++k)
        if (Names[k] == name)
            set.Kind = static_cast<int>(k);
    if (set.Kind < 0)
        return false;
    set.Pattern = std::string(rest.substr(colon + 1, 100));
    set.Allowed.assign(set.Pattern.size(), 0);
    set.Required = 0;
    for (size_t i = 0; i < set.Pattern.size(); ++i) {
        const char p = set.Pattern[i];
        for (int n = 1; n < 64; ++n)
            if (p == '*' || p == '0' + TLtcFunc::DigitFeatureValue(rule, n, set.Kind))
                set.Allowed[i] |= uint64_t{1} << n;
        if (p != '*')
            set.Required = static_cast<int>(i) + 1;
    }
    return true;
}

// The size check comes first because the loop indexes numbers up to Required. A pattern of "*"
// alone has Required 0 and matches whatever the ticket holds.
bool TCodeEigenFilter::Matches(const TEigenFltSet& set, const TByteArrayChip& numbers) {
    if (numbers.size() < set.Required)
        return false;
    for (int i = 0; i < set.Required; ++i)
        if (!(set.Allowed[static_cast<size_t>(i)] >> numbers[i] & 1))
            return false;
    return true;
}

bool TCodeEigenFilter::Prepare() {
    FSets.clear();
    if (!ParseHeader())
        return false;
    TArrEigenFltSet sets(FLines.size());
    for (size_t i = 0; i < FLines.size(); ++i)
        if (!ParseLine(FSession.CurrentLottery().RuleA, FLines[i], sets[i]))
            return false;
    FSets = std::move(sets);
    return true;
}

int TCodeEigenFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& numbers = CurTicket();
    int count = 0;
    for (const TEigenFltSet& set : FSets)
        count += TSupLine::Fires(Matches(set, numbers), set.Delete);
    return count;
}

void TCodeEigenFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FSets.size(); ++i) {
        const bool match = Matches(FSets[i], numbers);
        DebugTextLine(FLines[i], match ? MatchText : NoMatchText,
                      TSupLine::Fires(match, FSets[i].Delete), showAll, result);
    }
}

} // namespace jdx
