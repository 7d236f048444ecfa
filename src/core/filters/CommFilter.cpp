#include "core/filters/CommFilter.h"

#include "core/lottery/CurLottery.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace jdx {
namespace {

// The lines of a text as a string list loads them: CR LF, CR and LF all end a line, and a
// final line end adds no empty line.
std::vector<std::string> TextLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

bool IsListItem(std::string_view list, std::string_view name) {
    for (const std::string& item : Split(list, '|'))
        if (item == name)
            return true;
    return false;
}

bool Fails(int value, const TCommCondition& cond) {
    return value < cond.Min || value > cond.Max;
}

} // namespace

TCommFilterBase::TCommFilterBase() {
    FName = CommFilterName;
    FInTotalErr = true;
}

bool TCommFilterBase::Prepare() {
    FNormalize = false;
    FItems = TextLines(ReplaceAll(FCondition, ";", "\r\n"));
    FConds.assign(FItems.size(), TCommCondition{});
    for (size_t i = 0; i < FItems.size(); ++i) {
        const std::string& line = FItems[i];
        TCommCondition& cond = FConds[i];
        const size_t colon = line.find(':');
        const size_t dash = line.find('-');
        // Fields are filled in order; a line that fails to convert keeps what was filled
        // before the failure, so a bad bound never makes a condition tolerated.
        const std::string name = colon == std::string::npos ? std::string() : line.substr(0, colon);
        cond.Attr = AttrIndex(name);
        if (colon == std::string::npos || dash == std::string::npos || dash < colon)
            continue;
        int low = 0;
        int high = 0;
        if (!ParseInt(std::string_view(line).substr(colon + 1, dash - colon - 1), low))
            continue;
        cond.Min = low;
        if (!ParseInt(std::string_view(line).substr(dash + 1, 10), high))
            continue;
        cond.Max = high;
        cond.MayFail = IsListItem(FMayFail, name);
    }
    return true;
}

int TCommFilterBase::ErrorCount(std::string_view) {
    int count = 0;
    for (size_t i = 0; i < FConds.size(); ++i) {
        if (!Fails(AttrValue(static_cast<int>(i)), FConds[i]))
            continue;
        if (!FConds[i].MayFail)
            return HardFail;
        ++count;
    }
    return count;
}

void TCommFilterBase::ErrorCounts(std::string_view, int& count, int&) {
    count = 0;
    for (size_t i = 0; i < FConds.size(); ++i)
        if (Fails(AttrValue(static_cast<int>(i)), FConds[i]))
            ++count;
}

void TCommFilterBase::Debug(std::string_view, bool, TDebugResult&) {}

void TCommFilter::Debug(std::string_view ticket, bool showAll, TDebugResult& result) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    for (size_t i = 0; i < FConds.size(); ++i) {
        const int value = TLtcFunc::AttributeValue(FConds[i].Attr, numbers);
        const bool failed = Fails(value, FConds[i]);
        if (failed)
            ++result.ErrCount;
        if (showAll || failed)
            result.Items.push_back({FItems[i], std::to_string(value), failed ? 1 : 0});
    }
}

int TCommFilter::BatchAide(std::vector<std::string>& lines, TBatFltSet& set) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    FCondition = text;
    if (!Prepare())
        return 0;
    constexpr int HistogramSize = 316;
    std::vector<int64_t> histogram(HistogramSize);
    const size_t samples = std::min(set.Parsed.size(), set.Samples.size());
    int changed = 0;
    for (size_t i = 0; i < FConds.size() && i < lines.size(); ++i) {
        std::fill(histogram.begin(), histogram.end(), 0);
        for (size_t j = 0; j < samples; ++j) {
            CurTicket() = TLtcResult::TextToNumbers(set.Samples[j]);
            const int value = AttrValue(static_cast<int>(i));
            if (value >= 0 && value < HistogramSize)
                ++histogram[static_cast<size_t>(value)];
        }
        const std::string range = CoverageRange(histogram, 0, set.CoverageRate);
        if (range.empty())
            continue;
        const size_t colon = lines[i].find(':');
        lines[i] =
            (colon == std::string::npos ? std::string() : lines[i].substr(0, colon + 1)) + range;
        ++changed;
    }
    return changed;
}

bool TCommFilter::Prepare() {
    TCommFilterBase::Prepare();
    FForms.assign(FConds.size(), TSetAttribute{});
    FRowConds.clear();
    FOtherConds.clear();
    std::vector<int> rowCodes;
    for (size_t i = 0; i < FConds.size(); ++i) {
        const auto index = static_cast<uint32_t>(i);
        if (FForms[i].Prepare(FConds[i].Attr)) {
            FRowConds.push_back(index);
            rowCodes.push_back(FConds[i].Attr);
        } else {
            FOtherConds.push_back(index);
        }
    }
    FAllConds.resize(FConds.size());
    std::iota(FAllConds.begin(), FAllConds.end(), 0u);
    FBlockCount = static_cast<int>((FRowConds.size() + LanesPerBlock - 1) / LanesPerBlock);
    FUseRow = FBlockCount <= MaxBlocks && FRow.Prepare(rowCodes);
    FBlocks.fill(TLaneBlock{});
    for (size_t lane = 0; FUseRow && lane < FRowConds.size(); ++lane) {
        const TCommCondition& cond = FConds[FRowConds[lane]];
        TLaneBlock& block = FBlocks[lane / LanesPerBlock];
        const size_t k = lane % LanesPerBlock;
        // Row values lie in 0..0xFFFE: the range is cut to 16 bits, and an empty one becomes
        // a range that holds none of them.
        const int low = std::max(cond.Min, 0);
        const int high = std::min(cond.Max, 0xFFFF);
        block.Low[k] = static_cast<uint16_t>(low <= high ? low : 0xFFFF);
        block.Width[k] = static_cast<uint16_t>((low <= high ? high - low : 0) ^ 0x8000);
        block.Weight[k] = static_cast<uint16_t>(cond.MayFail ? 1 : HardWeight);
    }
    return true;
}

int TCommFilter::TLaneBlock::Failures(const uint16_t* values) const {
    // The compiler's vector type of 16 bytes: element-wise operations on all lanes, one SSE
    // register each. A comparison answers all ones for true. SSE compares only signed lanes:
    // the offsets are compared with their top bits flipped, as is Width.
    constexpr size_t Lanes = 8;
    using TLanes = int16_t __attribute__((vector_size(2 * Lanes)));
    const auto load = [](const uint16_t* from) {
        TLanes lanes;
        std::memcpy(&lanes, from, sizeof lanes);
        return lanes;
    };
    TLanes failed{};
    for (size_t at = 0; at < LanesPerBlock; at += Lanes)
        failed += (((load(values + at) - load(&Low[at])) ^ INT16_MIN) > load(&Width[at])) &
                  load(&Weight[at]);
    // Four lanes to a word; no lane sum overflows its 16 bits, and the multiplication adds
    // the four of the sum into the top lane.
    std::array<uint64_t, 2> words;
    std::memcpy(words.data(), &failed, sizeof failed);
    return static_cast<int>(((words[0] + words[1]) * 0x0001000100010001) >> 48);
}

int TCommFilter::Failures(std::span<const uint32_t> indexes, const TByteArrayChip& ticket,
                          uint64_t set, int count) const {
    for (const uint32_t i : indexes) {
        if (!Fails(Value(i, ticket, set), FConds[i]))
            continue;
        if (!FConds[i].MayFail)
            return HardFail;
        ++count;
    }
    return count;
}

int TCommFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& ticket = CurTicket();
    const uint64_t set = TSetAttribute::AscendingSet(ticket);
    if (!FUseRow || set == 0 || ticket.size() > TSetAttributeRow::MaxNumbers)
        return Failures(FAllConds, ticket, set, 0);
    // Every row condition is tested; the one branch is on the sum of their weights.
    std::array<uint16_t, LanesPerBlock * MaxBlocks> values{};
    FRow.Values(ticket, set, values.data());
    int weight = 0;
    for (int b = 0; b < FBlockCount; ++b)
        weight += FBlocks[static_cast<size_t>(b)].Failures(values.data() + b * LanesPerBlock);
    if (weight >= HardWeight)
        return HardFail;
    return Failures(FOtherConds, ticket, set, weight);
}

int TCommFilter::AttrValue(int index) {
    const TByteArrayChip& ticket = CurTicket();
    const auto at = static_cast<size_t>(index);
    if (at < FForms.size())
        return Value(at, ticket, TSetAttribute::AscendingSet(ticket));
    return TLtcFunc::AttributeValue(FConds[at].Attr, ticket);
}

int TCommFilter::AttrIndex(const std::string& name) {
    return TLtcFunc::AttributeCode(name);
}

} // namespace jdx
