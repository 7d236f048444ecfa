#include "core/filters/advanced/HisCondGen.h"

#include "core/filters/advanced/CodeEigenFilter.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace jdx {
namespace {

std::string NumberText(const TByteArrayChip& numbers, int i) {
    char text[4];
    std::snprintf(text, sizeof text, "%02d", numbers[i]);
    return text;
}

// A position past the end of the mask counts as unticked, so a short or empty mask is allowed and
// stars out the rest.
bool Ticked(std::string_view mask, int i) {
    return static_cast<size_t>(i) < mask.size() && mask[static_cast<size_t>(i)] == 'Y';
}

// Run pages give one mask per place the run can start; the other pages give the single mask of the
// choice, even when it is empty.
std::vector<std::string> ChoiceMasks(const THisCondChoice& choice) {
    if (choice.Page == THisCondChoice::Run)
        return THisCondGen::RunMasks(choice.RunLength, choice.PositionCount);
    return {choice.Mask};
}

} // namespace

// Slides the run one position at a time: length 3 among 5 positions gives YYYnn, nYYYn and nnYYY.
// A run longer than the positions, or of length 0 or less, gives no masks, and then the callers
// make no lines.
std::vector<std::string> THisCondGen::RunMasks(int runLength, int positionCount) {
    std::vector<std::string> masks;
    for (int i = 0; i + runLength <= positionCount && runLength > 0; ++i) {
        std::string mask(static_cast<size_t>(positionCount), 'n');
        std::fill_n(mask.begin() + i, runLength, 'Y');
        masks.push_back(std::move(mask));
    }
    return masks;
}

// Lines are appended, so whatever the caller already has in the list stays in front.
bool THisCondGen::Face(IHisCond& editor, const std::vector<std::string>& draws,
                       const THisCondChoice& choice, std::vector<std::string>& lines) {
    for (const std::string& draw : draws) {
        std::string text;
        bool ok = false;
        switch (choice.Page) {
        case THisCondChoice::Fixed:
            ok = editor.HisCondFixed(draw, choice.Mask, text);
            break;
        case THisCondChoice::Run:
            ok = editor.HisCondRun(draw, choice.RunLength, text, choice.PositionCount);
            break;
        // Any page value other than Fixed and Run is handled as Type.
        default:
            ok = editor.HisCondType(draw, choice.TypeNames, text, choice.ValueMask);
            break;
        }
        if (!ok)
            return false;
        // One call may return several lines. Splitting at LF and dropping a trailing CR accepts
        // both line endings, and blank lines are left out.
        for (std::string& line : Split(text, '\n')) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                lines.push_back(std::move(line));
        }
    }
    return true;
}

std::vector<std::string> THisCondGen::Eigen(const TLotBaseRule& rule, const std::string& prefix,
                                            const std::vector<std::string>& draws,
                                            const THisCondChoice& choice) {
    const size_t colon = prefix.find(':');
    const int kind = TCodeEigenFilter::FeatureKind(std::string_view(prefix).substr(
        std::min<size_t>(2, prefix.size()),
        colon == std::string::npos ? std::string::npos : colon - 2));
    std::vector<std::string> lines;
    for (const std::string& draw : draws) {
        const std::string feature =
            TLtcFunc::FeatureString(rule, TLtcResult::TextToNumbers(draw), kind);
        if (feature.empty())
            continue;
        for (const std::string& mask : ChoiceMasks(choice)) {
            std::string pattern;
            for (int i = 0; i < static_cast<int>(feature.size()); ++i)
                pattern += Ticked(mask, i) ? feature[static_cast<size_t>(i)] : '*';
            lines.push_back(prefix + ":" + pattern);
        }
    }
    return lines;
}

std::vector<std::string> THisCondGen::DisComb(const std::string& prefix,
                                              const std::vector<std::string>& draws,
                                              const THisCondChoice& choice, TDigitChoice digits) {
    std::vector<std::string> lines;
    for (const std::string& draw : draws) {
        const TByteArrayChip numbers = TLtcResult::TextToNumbers(draw);
        if (numbers.empty())
            continue;
        THisCondChoice own = choice;
        // Without a position count RunMasks would return nothing, so the draw's own number count
        // is used. It is set on a copy because draws may differ in length.
        if (own.Page == THisCondChoice::Run && own.PositionCount <= 0)
            own.PositionCount = numbers.size();
        for (const std::string& mask : ChoiceMasks(own)) {
            std::string text;
            for (int i = 0; i < numbers.size(); ++i) {
                // Each position stays two characters wide. For 03 07 12 with mask YnY, Both gives
                // "03 ** 12", Units "*3 ** *2" and Tens "0* ** 1*".
                std::string number = Ticked(mask, i) ? NumberText(numbers, i) : "**";
                if (digits == TDigitChoice::Units)
                    number[0] = '*';
                else if (digits == TDigitChoice::Tens)
                    number[1] = '*';
                if (i > 0)
                    text += ' ';
                text += number;
            }
            lines.push_back(prefix + text);
        }
    }
    return lines;
}

std::string THisCondGen::Answer(const std::vector<std::string>& lines, bool dedupe) {
    std::vector<std::string> kept;
    std::unordered_set<std::string> seen;
    // The set is consulted only when dedupe is on; insert reports false for a line already seen,
    // which keeps the first one in its place.
    for (const std::string& line : lines)
        if (!dedupe || seen.insert(line).second)
            kept.push_back(line);
    return Join(kept, "\r\n");
}

void THisCondGen::DefaultRange(const std::vector<std::string>& issuesNewestFirst,
                               const std::string& current, int defaultIssues, int& newest,
                               int& oldest) {
    const int count = static_cast<int>(issuesNewestFirst.size());
    newest = 0;
    const auto at = std::find(issuesNewestFirst.begin(), issuesNewestFirst.end(), current);
    // The list runs from newest to oldest, so the issue before current is one index higher. If
    // current is the last entry, the index stays on it.
    if (at != issuesNewestFirst.end())
        newest = std::min(static_cast<int>(at - issuesNewestFirst.begin()) + 1, count - 1);
    // The range includes both ends, hence the -1: with 10 issues, current at index 2 and 5 default
    // issues it is 3 to 7. A default below 1 counts as 1, and the end is cut at the last entry.
    oldest = std::min(newest + std::max(defaultIssues, 1) - 1, count - 1);
    // An empty list is reported as -1 for both ends.
    if (count == 0)
        newest = oldest = -1;
}

std::vector<std::string> THisCondGen::LegalLines(const std::vector<std::string>& lines,
                                                 int codeCount, int& dropped) {
    std::vector<std::string> legal;
    dropped = 0;
    for (const std::string& line : lines) {
        std::string text = line;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        // Two digits per number and one separator between neighbours: 6 numbers take 6 * 2 + 5 =
        // 17 characters. Blank lines count as dropped too.
        if (static_cast<int>(text.size()) == 3 * codeCount - 1)
            legal.push_back(std::move(text));
        else
            ++dropped;
    }
    return legal;
}

std::string THisCondGen::ImportedText(int count) {
    return "文件导入完毕，本次共导入合法单式结果 " + std::to_string(count) + " 条！";
}

} // namespace jdx
