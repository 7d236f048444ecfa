/*
 * Cuts the condition lines of the advanced filters into their parts and writes changed values back
 * into them. The splitting functions answer views into the text they are given, so that text must
 * outlive the parts. The functions share no state.
 */
#include "core/filters/advanced/SupLine.h"

#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

namespace jdx {

std::vector<std::string> TSupLine::Lines(std::string_view text) {
    const std::vector<std::string_view> lines = TextLines(text);
    return {lines.begin(), lines.end()};
}

std::string_view TSupLine::DropAction(std::string_view line) {
    return line.substr(std::min<size_t>(2, line.size()));
}

// Delete is set even when the answer is false; Mask and Rest are then left as they were.
// "D|YY:1-3" gives Delete true, Mask "YY" and Rest "1-3".
bool TSupLine::SplitMasked(std::string_view line, TMaskedLine& out) {
    out.Delete = IsDelete(line);
    const std::string_view body = DropAction(line);
    const size_t colon = body.find(':');
    if (colon == std::string_view::npos)
        return false;
    out.Mask = body.substr(0, colon);
    out.Rest = body.substr(colon + 1);
    return true;
}

bool TSupLine::ParseRange(std::string_view text, int32_t& minimum, int32_t& maximum) {
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return false;
    int low = 0;
    int high = 0;
    // Both halves are converted before either output is written, so a failure leaves the caller's
    // values unchanged.
    if (!ParseInt(text.substr(0, dash), low) || !ParseInt(text.substr(dash + 1, 10), high))
        return false;
    minimum = low;
    maximum = high;
    return true;
}

uint64_t TSupLine::NumberList(std::string_view text) {
    return TLtcResult::TextToNumberSet(text);
}

// 2 to 4 gives "2,3,4"; from above to gives an empty text.
std::string TSupLine::CountListText(int from, int to) {
    std::string text;
    for (int v = from; v <= to; ++v) {
        if (!text.empty())
            text += ',';
        text += std::to_string(v);
    }
    return text;
}

// Searching from the end keeps the earlier fields: "K|YY:G1:1-3" with the tail "2-4" becomes
// "K|YY:G1:2-4".
std::string TSupLine::ReplaceTail(std::string_view line, std::string_view tail) {
    const size_t colon = line.rfind(':');
    std::string out(colon == std::string_view::npos ? line : line.substr(0, colon));
    out += ':';
    out += tail;
    return out;
}

} // namespace jdx
