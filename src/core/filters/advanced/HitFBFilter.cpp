#include "core/filters/advanced/HitFBFilter.h"

#include "core/filters/advanced/SupLine.h"
#include "core/filters/advanced/TwoRangeCount.h"
#include "core/shell/TextUtil.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace jdx {
namespace {

// Percent x 10000 of a out of m, ties to even (the default rounding mode).
int64_t ShareOf(size_t a, size_t m) {
    // One compound of three gives 333333, the same integer ParseShare makes of "33.3333", so such
    // a limit is met exactly. The count m must not be 0.
    return static_cast<int64_t>(
        std::nearbyint(static_cast<double>(a) * 100.0 / static_cast<double>(m) * 10000.0));
}

bool ParseShareRange(std::string_view text, int64_t& minimum, int64_t& maximum) {
    const size_t tilde = text.find('~');
    return tilde != std::string_view::npos && ParseShare(text.substr(0, tilde), minimum) &&
           ParseShare(text.substr(tilde + 1), maximum);
}

} // namespace

bool ParseShare(std::string_view text, int64_t& share) {
    const std::string value(Trim(text));
    if (value.empty())
        return false;
    char* end = nullptr;
    const double percent = std::strtod(value.c_str(), &end);
    // The whole text must be used up by the conversion, so "5%" is refused, as are infinity and
    // NaN.
    if (end != value.c_str() + value.size() || !std::isfinite(percent))
        return false;
    share = static_cast<int64_t>(std::nearbyint(percent * 10000.0));
    return true;
}

THitFBFilter::THitFBFilter(TSession& session) : TSupFilter(session) {
    FName = HitFBFilterName;
}

bool THitFBFilter::Edit(const TFilterEditors& editors) {
    return EditWithRegisteredEditor(editors);
}

// Each compound is closed by "|#", the last one too, which keeps the list on one line: two
// compounds A and B become "A|#B|#".
std::string THitFBFilter::EncodeMedia(const std::vector<std::string>& media) {
    std::string line;
    for (const std::string& compound : media)
        line += compound + "|#";
    return line;
}

std::vector<std::string> THitFBFilter::DecodeMedia(std::string_view line) {
    std::string text(line);
    // Restores the line breaks so that the list can be split as ordinary text; blank entries, such
    // as one after the last break, are dropped.
    for (char& c : text)
        c = c == '|' ? '\r' : c == '#' ? '\n' : c;
    std::vector<std::string> media;
    for (const std::string& compound : TSupLine::Lines(text))
        if (!Trim(compound).empty())
            media.emplace_back(Trim(compound));
    return media;
}

bool THitFBFilter::Prepare() {
    FSets.clear();
    FMedia.clear();
    FMediaSets.clear();
    FShareOfHits.clear();
    if (!ParseHeader())
        return false;
    std::vector<std::string> media = DecodeMedia(FLines.front());
    // Without compounds no share exists: the condition cannot be used.
    if (media.empty())
        return false;
    TArrMZFB sets;
    for (size_t i = 1; i < FLines.size(); ++i) {
        const std::string_view line = FLines[i];
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return false;
        TMZFBSet set;
        // Only a capital Y chooses a count, and characters past the 64th are ignored to keep the
        // shift in range. "nnYY" sets bits 2 and 3.
        for (size_t k = 0; k < colon && k < 64; ++k)
            if (line[k] == 'Y')
                set.Hits |= uint64_t{1} << k;
        const std::string_view ranges = line.substr(colon + 1);
        const size_t bar = ranges.find('|');
        if (bar == std::string_view::npos ||
            !ParseShareRange(ranges.substr(0, bar), set.Min, set.Max) ||
            !ParseShareRange(ranges.substr(bar + 1), set.OuterMin, set.OuterMax))
            return false;
        sets.push_back(set);
    }
    // The line list loses the compound line, so Debug and the editors see condition lines only.
    FLines.erase(FLines.begin());
    for (const std::string& compound : media)
        FMediaSets.push_back(TSupLine::NumberList(compound));
    // There is one entry more than there are compounds, because none met and all met are both
    // possible.
    for (size_t a = 0; a <= media.size(); ++a)
        FShareOfHits.push_back(ShareOf(a, media.size()));
    FMedia = std::move(media);
    FSets = std::move(sets);
    return true;
}

int THitFBFilter::ErrorCount(std::string_view) {
    const uint64_t ticket = CurTicket().Mask();
    std::array<int, 65> hits{};
    // Each compound falls into exactly one slot, so the slots add up to the number of compounds.
    // 65 slots cover a count of 0 to 64.
    for (uint64_t compound : FMediaSets)
        ++hits[static_cast<size_t>(std::popcount(ticket & compound))];
    return CountTwoRanges(*this, FSets.size(), [&](size_t i) {
        const TMZFBSet& set = FSets[i];
        size_t met = 0;
        // Visits the set bits from the lowest up, clearing one each round. If four compounds have
        // 0, 2, 3 and 3 common numbers and 2 and 3 are chosen, met is 3 and the share 750000. As
        // the chosen counts are distinct, met cannot exceed the number of compounds and the lookup
        // stays in range.
        for (uint64_t chosen = set.Hits; chosen; chosen &= chosen - 1)
            met += static_cast<size_t>(hits[static_cast<size_t>(std::countr_zero(chosen))]);
        const int64_t share = FShareOfHits[met];
        return std::pair{FiresOnRange(false, share, set.Min, set.Max),
                         FiresOnRange(false, share, set.OuterMin, set.OuterMax)};
    });
}

} // namespace jdx
