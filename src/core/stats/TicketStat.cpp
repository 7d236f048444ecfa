#include "core/stats/TicketStat.h"

#include "core/shell/TextUtil.h"
#include "core/tickets/Combination.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"
#include "core/tickets/StoreScan.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>

namespace jdx {
namespace {

// The result is a view into the argument's buffer and must not outlive it; blank text gives an
// empty view.
std::string_view TrimView(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Pads to two characters because ForEachLineNumber reads pairs at every third position: 7 becomes
// "07".
std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// The line's numbers inside the range as ascending indexes 0 ... span - 1, each once.
int LineIndexes(std::string_view line, int codeMin, int span, int (&out)[64]) {
    // One bit per index removes duplicates and sorts at once: with codeMin 1, "05 03 05" sets bits
    // 4 and 2 and comes out as 2, 4.
    uint64_t seen = 0;
    ForEachLineNumber(line, [&](int n) {
        const int i = n - codeMin;
        // Numbers outside the range are dropped here; the limit of 64 keeps the shift defined and
        // the result within out.
        if (i >= 0 && i < span && i < 64)
            seen |= uint64_t{1} << i;
    });
    int count = 0;
    // Clearing the lowest set bit each round makes the indexes come out ascending.
    for (; seen; seen &= seen - 1)
        out[count++] = std::countr_zero(seen);
    return count;
}

// Ranks of the k-subsets of span elements in the enumerator's order, looked up by the
// subset's indexes packed in base span.
struct TSubsetRanks {
    int K = 0;
    int Span = 0;
    // Slots that no enumerated subset packs to stay -1.
    std::vector<int32_t> RankOf;
    std::vector<std::string> Texts; // by rank

    TSubsetRanks(int k, int codeMin, int span) : K(k), Span(span) {
        // The table has span to the power k slots, so memory grows fast with k: 35 numbers taken 3
        // at a time need 42875 entries.
        size_t keys = 1;
        for (int i = 0; i < k; ++i)
            keys *= static_cast<size_t>(span);
        RankOf.assign(keys, -1);
        TCombination combination(span, 0, k);
        std::string labels;
        // Each label is preceded by a line break, so the text starts with an empty line and
        // element e has its label on line e, counted from 0.
        for (int i = 0; i < span; ++i)
            labels += "\n" + TwoDigits(codeMin + i);
        combination.SetLabels(labels);
        combination.Execute(TCombination::ModePlain);
        combination.ForEachSubset([&](const TByteArray& subset) {
            size_t key = 0;
            std::string text;
            for (uint8_t element : subset) {
                // Elements count from 1, key digits from 0: with span 10 the subset 2, 5, 9 packs
                // to 148.
                key = key * static_cast<size_t>(span) + (element - 1u);
                if (!text.empty())
                    text += ' ';
                text += TwoDigits(codeMin + element - 1);
            }
            // The rank is the size of Texts before the push, which keeps RankOf and Texts in step.
            RankOf[key] = static_cast<int32_t>(Texts.size());
            Texts.push_back(std::move(text));
            return true;
        });
    }
};

} // namespace

bool TStoreLines::ForEach(const TVisitor& visit) const {
    TStoreReader reader;
    FDamaged = reader.Open(FStore) != TStoreState::Ok;
    std::string_view record;
    while (!FDamaged && reader.Next(record)) {
        const std::string_view line = TrimView(record);
        FDamaged = !FGame.NumbersInGame(line);
        if (!FDamaged && !visit(line))
            return true;
    }
    FDamaged = FDamaged || reader.Failed();
    return !FDamaged;
}

bool ITicketLines::ForEachShared(const TSharedVisitor& visit) const {
    return ForEach([&visit](std::string_view line) {
        visit(0, line);
        return true;
    });
}

int TStoreLines::SharedWorkers() const {
    return UsableCores();
}

bool TStoreLines::ForEachShared(const TSharedVisitor& visit) const {
    TStoreReader reader;
    FDamaged = reader.Open(FStore) != TStoreState::Ok;
    if (FDamaged)
        return false;
    const auto length = static_cast<size_t>(reader.RecordLength());
    // Once a record is outside the game the rest is not visited: the counts are dropped.
    std::atomic<bool> damaged{false};
    const bool read = TStoreScan().Run(reader, [&](int worker, int64_t, std::string_view records) {
        for (size_t at = 0; at + length <= records.size() && !damaged.load(); at += length) {
            const std::string_view line = TrimView(records.substr(at, length));
            if (!FGame.NumbersInGame(line))
                damaged = true;
            else
                visit(worker, line);
        }
    });
    FDamaged = !read || damaged.load();
    return !FDamaged;
}

bool TTextLines::ForEach(const TVisitor& visit) const {
    for (const std::string& line : FLines)
        if (!visit(TrimView(line)))
            break;
    return true;
}

// A whole of zero gives "0.00" instead of dividing by it; 1 of 3 gives "33.33".
std::string Percent2(int64_t part, int64_t whole) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0.2f",
                  whole ? static_cast<double>(part) * 100.0 / static_cast<double>(whole) : 0.0);
    return buf;
}

bool CountNumbers(const TLotteryInfo& lottery, const ITicketLines& lines, int64_t first,
                  int64_t last, TNumberStat& stat) {
    const int codeMin = lottery.RuleA.CodeMin;
    const int codeMax = lottery.RuleA.CodeMax;
    stat = TNumberStat{};
    stat.CodeMin = codeMin;
    stat.Counts.assign(static_cast<size_t>(std::max(codeMax - codeMin + 1, 0)), 0);
    if (first < 1 || last < first)
        return false;
    int64_t index = 0, used = 0;
    uint64_t compound = 1;
    const bool read = lines.ForEach([&](std::string_view line) {
        if (++index == 1)
            compound = TLtcResult::CompoundCount(lottery, line);
        if (index < first)
            return true;
        if (index > last)
            return false;
        ++used;
        ForEachLineNumber(line, [&](int n) {
            if (n >= codeMin && n <= codeMax)
                ++stat.Counts[static_cast<size_t>(n - codeMin)];
        });
        return true;
    });
    if (!read || used == 0)
        return false;
    if (compound <= 1) {
        stat.Total = stat.Single = used;
    } else {
        stat.Total = stat.Compound = static_cast<int64_t>(compound) * used;
    }
    stat.Amount = TicketPrice * stat.Total;
    return true;
}

TComboStat CountCombinations(const ITicketLines& lines, int k, int codeMin, int codeMax,
                             bool onlyDrawn, IProgress* progress) {
    TComboStat stat;
    const int span = codeMax - codeMin + 1;
    if (k < 1 || k > 3 || span < k || span > 64)
        return stat;
    const TSubsetRanks ranks(k, codeMin, span);
    const size_t base = static_cast<size_t>(span);
    // Each worker counts into its own row; the rows are added up at the end.
    const auto workers = static_cast<size_t>(lines.SharedWorkers());
    std::vector<std::vector<int64_t>> own(workers, std::vector<int64_t>(ranks.Texts.size(), 0));
    std::vector<int64_t> ownLines(workers, 0);
    lines.ForEachShared([&](int worker, std::string_view line) {
        std::vector<int64_t>& counts = own[static_cast<size_t>(worker)];
        int idx[64];
        const int n = LineIndexes(line, codeMin, span, idx);
        ++ownLines[static_cast<size_t>(worker)];
        if (k == 1) {
            for (int a = 0; a < n; ++a)
                ++counts[static_cast<size_t>(ranks.RankOf[static_cast<size_t>(idx[a])])];
        } else if (k == 2) {
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b < n; ++b)
                    ++counts[static_cast<size_t>(
                        ranks.RankOf[static_cast<size_t>(idx[a]) * base + idx[b]])];
        } else {
            for (int a = 0; a < n; ++a)
                for (int b = a + 1; b < n; ++b) {
                    const size_t ab = (static_cast<size_t>(idx[a]) * base + idx[b]) * base;
                    for (int c = b + 1; c < n; ++c)
                        ++counts[static_cast<size_t>(ranks.RankOf[ab + idx[c]])];
                }
        }
    });
    std::vector<int64_t> counts(ranks.Texts.size(), 0);
    for (size_t w = 0; w < workers; ++w) {
        stat.Lines += ownLines[w];
        for (size_t r = 0; r < counts.size(); ++r)
            counts[r] += own[w][r];
    }
    if (stat.Lines == 0)
        return stat;
    if (progress) {
        progress->SetMessage(ComboProgressText);
        progress->SetMax(static_cast<int64_t>(counts.size()));
        progress->SetPosition(0);
    }
    for (size_t i = 0; i < counts.size(); ++i) {
        if (progress && (i + 1) % 10 == 1) {
            progress->SetPosition(static_cast<int64_t>(i));
            if (progress->Cancelled()) {
                stat.Cancelled = true;
                break;
            }
        }
        if (onlyDrawn && counts[i] == 0)
            continue;
        stat.Rows.push_back({static_cast<int>(stat.Rows.size()) + 1, ranks.Texts[i], counts[i],
                             Percent2(counts[i], stat.Lines)});
    }
    if (progress)
        progress->Close();
    return stat;
}

// The counts are in rank order, so entry i belongs to the same subset as row i of
// CountCombinations when onlyDrawn is off.
std::vector<int64_t> CountCombinationsPlain(const std::vector<std::string>& lines, int k,
                                            int codeMin, int codeMax) {
    std::vector<int64_t> counts;
    const int span = codeMax - codeMin + 1;
    if (span < k)
        return counts;
    TSubsetRanks ranks(k, codeMin, span);
    for (const std::string& subset : ranks.Texts) {
        int64_t count = 0;
        for (const std::string& line : lines)
            count += TLtcResult::CommonCount(subset, line) == k;
        counts.push_back(count);
    }
    return counts;
}

std::string TDistStat::PercentOf(int value) const {
    return Percent2(CountOf(value), Records);
}

bool CountDistribution(const TLotBaseRule& rule, const ITicketLines& lines, int code,
                       TPositionMask mask, TDistStat& stat, IProgress* progress) {
    stat = TDistStat{};
    // The histogram of the usual values is a flat array; others go to the map.
    constexpr int Low = -40, High = 255;
    std::vector<int64_t> flat(static_cast<size_t>(High - Low + 1), 0);
    TSetAttribute fast;
    const bool useSet = mask == AllPositions && fast.Prepare(rule, code);
    int minimum = 0, maximum = 0;
    TByteArrayChip numbers;
    const bool read = lines.ForEach([&](std::string_view line) {
        numbers.clear();
        ForEachLineNumber(line, [&](int n) { numbers.push_back(static_cast<uint8_t>(n)); });
        int v;
        const uint64_t set = useSet ? TSetAttribute::AscendingSet(numbers) : 0;
        if (set)
            v = fast.Value(numbers, set);
        else
            v = TLtcFunc::AttributeValueMasked(rule, code, numbers, mask);
        if (stat.Records == 0 || v < minimum)
            minimum = v;
        if (stat.Records == 0 || v > maximum)
            maximum = v;
        if (v >= Low && v <= High)
            ++flat[static_cast<size_t>(v - Low)];
        else
            ++stat.Counts[v];
        if ((++stat.Records & 0xFFFF) == 0 && progress && progress->Cancelled())
            return false;
        return true;
    });
    if (!read)
        return false;
    for (int v = Low; v <= High; ++v)
        if (const int64_t c = flat[static_cast<size_t>(v - Low)])
            stat.Counts[v] = c;
    if (stat.Records > 0) {
        stat.Min = minimum;
        stat.Max = maximum;
    }
    return true;
}

std::string DistributionTableRows(const std::string& attribute, const TDistStat& stat) {
    std::string head =
        "<tr align=\"center\" bgcolor=\"#F3F3F3\"><td nowrap><b>" + attribute + "</b></td>";
    std::string counts = "<tr align=\"center\"><td nowrap>结果注数</td>";
    std::string percents = "<tr align=\"center\"><td nowrap>百分比(%)</td>";
    // Values between Min and Max that never occurred still get a column, with 0 and 0.00: Min 2
    // and Max 5 give four value columns.
    for (int v = stat.Min; v <= stat.Max; ++v) {
        head += "<td nowrap><b>" + std::to_string(v) + "</b></td>";
        counts += "<td><font color=\"#FF0000\">" + std::to_string(stat.CountOf(v)) + "</font></td>";
        percents += "<td>" + stat.PercentOf(v) + "</td>";
    }
    head += "<td nowrap><b>合计</b></td></tr>\r\n";
    counts +=
        "<td><font color=\"#000080\">" + std::to_string(stat.Records) + "</font></td></tr>\r\n";
    // The total is a fixed text, so rounding in the single percentages cannot make it differ from
    // 100.00.
    percents += "<td><font color=\"#000080\">100.00</font></td></tr>\r\n";
    return head + counts + percents;
}

} // namespace jdx
