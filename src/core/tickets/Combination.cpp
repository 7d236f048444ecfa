#include "core/tickets/Combination.h"

#include "core/shell/TextUtil.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace jdx {
namespace {

// How many codes occur in the subset. Both are ascending, so one forward walk serves: each
// code scans on from just past the previous match and stops at the first larger element.
int HitCount(const TByteArray& codes, const TByteArray& subset) {
    size_t start = 0;
    int hits = 0;
    for (uint8_t code : codes) {
        for (size_t s = start; s < subset.size(); ++s) {
            if (subset[s] == code) {
                ++hits;
                start = s + 1;
                break;
            }
            if (subset[s] > code)
                break;
        }
    }
    return hits;
}

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimView(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

} // namespace

TCombination::TCombination(int elementCount, int danCount, int pickCount)
    : FElementCount(static_cast<uint8_t>(elementCount)),
      FPickCount(static_cast<uint8_t>(pickCount)), FDanCount(danCount), FDanMin(danCount),
      FDanMax(danCount) {}

void TCombination::SetLabels(std::string_view text) {
    FLabels.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        FLabels.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // Every element needs a label line, even when the caller passed fewer.
    if (FLabels.size() < size_t{FElementCount} + 1)
        FLabels.resize(size_t{FElementCount} + 1);
}

int TCombination::LabelIndex(std::string_view label) const {
    for (size_t i = 1; i < FLabels.size() && i <= FElementCount; ++i)
        if (FLabels[i] == label)
            return static_cast<int>(i);
    return 0;
}

bool TCombination::SetDanCodes(std::string_view ticketText) {
    FDanCodes.clear();
    for (int j = 0; j < FDanCount; ++j) {
        size_t at = static_cast<size_t>(3 * j);
        if (at + 2 > ticketText.size())
            return false;
        int index = LabelIndex(ticketText.substr(at, 2));
        if (index == 0)
            return false;
        FDanCodes.push_back(static_cast<uint8_t>(index));
    }
    return true;
}

bool TCombination::SetDanGroups(std::string_view text) {
    FDanGroups.clear();
    bool parsedOne = false;
    for (const std::string& piece : Split(text, ';')) {
        if (Trim(piece).empty())
            continue;
        TDanSet group;
        size_t colon = piece.find(':');
        if (colon != std::string::npos) {
            std::string codes = Trim(std::string_view(piece).substr(0, colon));
            int count = (static_cast<int>(codes.size()) + 1) / 3;
            for (int j = 0; j < count; ++j) {
                int index =
                    LabelIndex(std::string_view(codes).substr(static_cast<size_t>(3 * j), 2));
                if (index == 0)
                    return false;
                group.Codes.push_back(static_cast<uint8_t>(index));
            }
            group.Count = count;
            std::string_view range = std::string_view(piece).substr(colon + 1);
            size_t dash = range.find('-');
            std::string_view minText = range.substr(0, dash);
            std::string_view maxText =
                dash == std::string_view::npos ? std::string_view() : range.substr(dash + 1, 2);
            if (!ParseInt(Trim(minText), group.Min) || !ParseInt(Trim(maxText), group.Max))
                return false;
            parsedOne = true;
        }
        FDanGroups.push_back(std::move(group));
    }
    return parsedOne;
}

void TCombination::Execute(int mode) {
    FMode = mode;
    FResultCount = 0;
}

bool TCombination::Keeps(const TByteArray& subset) const {
    switch (FMode) {
    case ModeDanRange: {
        if (FDanCount == 0)
            return true;
        int hits = HitCount(FDanCodes, subset);
        return hits >= FDanMin && hits <= FDanMax;
    }
    case ModeDanGroups:
        for (const TDanSet& group : FDanGroups) {
            int hits = HitCount(group.Codes, subset);
            if (hits < group.Min || hits > group.Max)
                return false;
        }
        return true;
    default:
        return true;
    }
}

// Walks the subsets in lexicographic order; visit(subset, firstChanged) gets the position
// from which the subset differs from the previous one visited or skipped.
template <class TVisit> int64_t TCombination::Enumerate(TVisit&& visit) {
    FResultCount = 0;
    const int n = FElementCount, k = FPickCount;
    if (k > n)
        return 0;
    TByteArray subset(static_cast<size_t>(k));
    uint8_t* s = subset.data();
    for (int i = 0; i < k; ++i)
        s[i] = static_cast<uint8_t>(i + 1);
    const bool keepAll = FMode == ModePlain || (FMode == ModeDanRange && FDanCount == 0);
    int64_t kept = 0;
    int changed = 0;
    for (;;) {
        if (keepAll || Keeps(subset)) {
            if (!visit(subset, changed))
                break;
            ++kept;
            changed = k;
        }
        // Most steps only move the last element.
        if (k > 0 && s[k - 1] < n) {
            ++s[k - 1];
            changed = std::min(changed, k - 1);
            continue;
        }
        int i = k - 2;
        while (i >= 0 && s[i] == n - k + i + 1)
            --i;
        if (i < 0)
            break;
        ++s[i];
        for (int j = i + 1; j < k; ++j)
            s[j] = static_cast<uint8_t>(s[j - 1] + 1);
        changed = std::min(changed, i);
    }
    FResultCount = kept;
    return kept;
}

// Labels of one width without blanks at their ends (the two-digit numbers of every bet):
// each position of the text has a fixed place, and a subset rewrites only the places from
// its first changed position on.
size_t TCombination::UniformLabelWidth() const {
    if (FElementCount == 0)
        return 0;
    const size_t width = FLabels[1].size();
    for (size_t i = 1; i <= FElementCount; ++i) {
        const std::string& label = FLabels[i];
        if (label.size() != width || width == 0 || IsBlank(label.front()) || IsBlank(label.back()))
            return 0;
    }
    return width;
}

int64_t TCombination::WriteToStream(IRecordSink& sink) {
    if (FLabels.size() < size_t{FElementCount} + 1)
        FLabels.resize(size_t{FElementCount} + 1);
    if (const size_t width = UniformLabelWidth(); width > 0 && FPickCount > 0) {
        const size_t step = width + 1;
        const size_t length = FPickCount * step - 1 + FSuffix.size();
        // The record being built, with room for a fixed-size copy of up to WideBytes bytes
        // (one move for the usual 20-byte ticket instead of a library call).
        constexpr size_t WideBytes = 32;
        std::vector<char> text(length + WideBytes, ' ');
        std::copy(FSuffix.begin(), FSuffix.end(),
                  text.begin() + static_cast<std::ptrdiff_t>(length - FSuffix.size()));
        const bool wide = length <= WideBytes;
        // Texts of one length: the sink takes them in runs, not one call each.
        constexpr size_t RunBytes = 64 * 1024;
        std::vector<char> run(RunBytes + length + WideBytes);
        char* end = run.data();
        int64_t written = 0;
        // The labels have no blank at their ends: a text has none unless its suffix ends in one.
        const bool trimmed = FSuffix.empty() || !IsBlank(FSuffix.back());
        const auto flush = [&] {
            const auto bytes = static_cast<size_t>(end - run.data());
            const std::string_view texts(run.data(), bytes);
            const size_t taken = trimmed ? sink.WriteTrimmedRecords(texts, length)
                                         : sink.WriteRecords(texts, length);
            written += static_cast<int64_t>(taken);
            end = run.data();
            return taken == bytes / length;
        };
        // Label e at labels[e * width] (none for the unused 0).
        std::string labels(width, ' ');
        for (size_t e = 1; e <= FElementCount; ++e)
            labels += FLabels[e];
        bool stopped = false;
        Enumerate([&](const TByteArray& subset, int changed) {
            // Locals, which the char stores below cannot change as far as the compiler knows.
            char* const out = text.data();
            const char* const label = labels.data();
            const uint8_t* const picked = subset.data();
            const size_t picks = subset.size();
            const auto put = [&](size_t p) {
                if (width == 2) // the usual two-digit number: one fixed-size move
                    std::memcpy(out + p * step, label + 2 * picked[p], 2);
                else
                    std::memcpy(out + p * step, label + width * picked[p], width);
            };
            // Most steps move only the last number: no loop for them.
            if (static_cast<size_t>(changed) + 1 == picks)
                put(picks - 1);
            else
                for (size_t p = static_cast<size_t>(changed); p < picks; ++p)
                    put(p);
            if (wide)
                std::memcpy(end, out, WideBytes);
            else
                std::memcpy(end, out, length);
            end += length;
            stopped = static_cast<size_t>(end - run.data()) >= RunBytes && !flush();
            return !stopped;
        });
        if (!stopped && end != run.data())
            flush();
        FResultCount = written;
        return written;
    }
    // Any other labels: the joined text is kept between subsets and rebuilt from the first
    // changed position, then trimmed.
    std::string joined;
    std::vector<size_t> offsets(size_t{FPickCount} + 1, 0);
    std::string record;
    return Enumerate([&](const TByteArray& subset, int changed) {
        joined.resize(offsets[static_cast<size_t>(changed)]);
        for (size_t p = static_cast<size_t>(changed); p < subset.size(); ++p) {
            joined += FLabels[subset[p]];
            joined += ' ';
            offsets[p + 1] = joined.size();
        }
        std::string_view text = TrimView(joined);
        if (FSuffix.empty())
            return sink.WriteRecord(text);
        record.assign(text);
        record += FSuffix;
        return sink.WriteRecord(record);
    });
}

int64_t TCombination::AddToStrings(std::vector<std::string>& list) {
    TLinesSink sink(list);
    return WriteToStream(sink);
}

int64_t TCombination::ForEachSubset(const std::function<bool(const TByteArray& subset)>& visit) {
    return Enumerate([&](const TByteArray& subset, int) { return visit(subset); });
}

uint64_t TCombination::CombinationCount(int n, int k, int fixed) {
    if (n < 0 || k < fixed || k > n || fixed < 0)
        return 0;
    // C(m, r) built up one factor at a time stays an exact binomial at every step.
    const int m = n - fixed, r = k - fixed;
    unsigned __int128 count = 1;
    for (int i = 0; i < r; ++i) {
        count = count * static_cast<unsigned>(m - i) / static_cast<unsigned>(i + 1);
        if (count > UINT64_MAX)
            return UINT64_MAX;
    }
    return static_cast<uint64_t>(count);
}

} // namespace jdx
