#include "core/filters/CommFilter.h"

#include "core/filters/TicketBlock.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <cstring>
#include <queue>
#include <random>
#include <unordered_set>

namespace jdx {
namespace {

bool Fails(int value, const TCommCondition& cond) {
    return value < cond.Min || value > cond.Max;
}

// A run of odd or of even numbers.
bool IsParityRun(const TSetAttribute& attr) {
    return attr.Kind() == TSetAttribute::TKind::ClassRun &&
           TSetAttributeRow::ParityClass(attr.Class());
}

// An attribute worked out in a few operations, without a loop: ErrorCount tests it first.
bool IsQuick(const TSetAttribute& attr) {
    return attr.Linear() || attr.Kind() == TSetAttribute::TKind::LargestStep || IsParityRun(attr);
}

// use(test), where test(block, i) tells whether attr's value of ticket i of a block, whose
// set is not 0, lies in low..high, for an attr with a set form: a loop over tickets is made
// once per form, each worked out inline. A ticket of more than TSetAttributeRow::MaxNumbers
// numbers takes Value.
template <class TUse> void WithColumnTest(const TSetAttribute& attr, int low, int high, TUse use) {
    using R = TSetAttributeRow;
    using K = TSetAttribute::TKind;
    if (low > high || high < 0)
        return use([](const TTicketBlock&, uint8_t) { return false; });
    const auto inRange = [low, high](int value) { return value >= low && value <= high; };
    // value(word, count, set) from the block's padded word of the numbers.
    const auto byWord = [&](auto value) {
        use([&attr, inRange, value](const TTicketBlock& block, uint8_t i) {
            const int count = block.Numbers(i).size();
            return inRange(count > R::MaxNumbers ? attr.Value(block.Numbers(i), block.Set(i))
                                                 : value(block.Word(i), count, block.Set(i)));
        });
    };
    if (attr.Linear()) {
        const uint64_t bits = attr.Class();
        const auto width = static_cast<unsigned>(high - low);
        return TSetFeatures::WithWord(attr.Word(), [&](auto word) {
            use([word, bits, low, width](const TTicketBlock& block, uint8_t i) {
                return static_cast<unsigned>(std::popcount(word(block.Set(i)) & bits) - low) <=
                       width;
            });
        });
    }
    switch (attr.Kind()) {
    case K::WeightSum: {
        const uint8_t* weights = attr.Weights().data();
        return byWord(
            [weights](uint64_t word, int, uint64_t) { return R::WeightSum(word, weights); });
    }
    case K::Ac:
        return byWord(
            [](uint64_t word, int count, uint64_t set) { return R::AcValue(word, count, set); });
    case K::LongestRun:
        return byWord([](uint64_t word, int count, uint64_t) {
            return R::LongestStepRun(R::Gaps(word, count));
        });
    case K::ClassRun:
        if (IsParityRun(attr)) {
            const bool odd = attr.Class() == R::OddNumbers;
            return byWord([odd](uint64_t word, int count, uint64_t) {
                return R::ParityRun(word, count, odd);
            });
        }
        break;
    case K::LargestStep: {
        // On the bytes of the distances of neighbours (all below 0x80): adding 0x7F - high to
        // each sets its top bit when it exceeds high, adding 0x80 - low when it reaches low.
        // No byte carries into the next.
        constexpr uint64_t Ones = 0x0101010101010101;
        constexpr uint64_t Highs = Ones * 0x80;
        const uint64_t over = Ones * static_cast<uint64_t>(0x7F - std::min(high, 0x7F));
        const uint64_t reach = Ones * static_cast<uint64_t>(0x80 - std::clamp(low, 0, 0x80));
        return use([&attr, inRange, low, over, reach](const TTicketBlock& block, uint8_t i) {
            const int count = block.Numbers(i).size();
            if (count > R::MaxNumbers)
                return inRange(attr.Value(block.Numbers(i), block.Set(i)));
            const uint64_t gaps = R::Gaps(block.Word(i), count);
            return ((gaps + over) & Highs) == 0 && (low <= 0 || ((gaps + reach) & Highs) != 0);
        });
    }
    default:
        break;
    }
    use([&attr, inRange](const TTicketBlock& block, uint8_t i) {
        return inRange(attr.Value(block.Numbers(i), block.Set(i)));
    });
}

// The samples still open (open[s] set) that fail condition i, of checks conditions in
// failed (as SampleFailures lays them out); close them too when drop holds.
size_t RemovedSamples(std::vector<uint8_t>& open, const std::vector<uint8_t>& failed, size_t checks,
                      size_t i, bool drop) {
    size_t removed = 0;
    for (size_t s = 0; s < open.size(); ++s) {
        const bool fails = open[s] && failed[s * checks + i] != 0;
        removed += fails;
        if (drop && fails)
            open[s] = 0;
    }
    return removed;
}

} // namespace

std::vector<uint8_t> TCommFilter::SampleFailures(const std::vector<TCheck>& checks) const {
    std::vector<uint8_t> failed;
    const TLotteryInfo& lottery = FSession.CurrentLottery();
    const int low = lottery.RuleA.CodeMin;
    const int high = lottery.RuleA.CodeMax;
    const int picks = lottery.CodeCountA;
    if (low < 1 || high > 63 || picks < 1 || high - low + 1 < picks)
        return failed;
    std::vector<uint8_t> range;
    for (int n = low; n <= high; ++n)
        range.push_back(static_cast<uint8_t>(n));
    // A fixed seed: the same conditions are always tested in the same order.
    std::mt19937 random(7);
    TByteArrayChip ticket;
    for (int sample = 0; sample < 512; ++sample) {
        for (int i = 0; i < picks; ++i) // a partial shuffle picks the ticket's numbers
            std::swap(
                range[static_cast<size_t>(i)],
                range[static_cast<size_t>(i) + random() % (range.size() - static_cast<size_t>(i))]);
        ticket.clear();
        for (int i = 0; i < picks; ++i)
            ticket.push_back(range[static_cast<size_t>(i)]);
        std::sort(ticket.begin(), ticket.end());
        const uint64_t set = TSetAttribute::AscendingSet(ticket);
        for (const TCheck& check : checks) {
            const int value = Value(check, ticket, set);
            failed.push_back(value < check.Min || value > check.Max);
        }
    }
    return failed;
}

TCommFilterBase::TCommFilterBase(TSession& session) : TFilter(session) {
    FName = CommFilterName;
    FInTotalErr = true;
}

bool TCommFilterBase::Prepare() {
    FRule = FSession.CurrentLottery().RuleA;
    FNormalize = false;
    const std::string condition = ReplaceAll(FCondition, ";", "\r\n");
    const std::vector<std::string_view> lines = TextLines(condition);
    FItems.assign(lines.begin(), lines.end());
    const std::vector<std::string> mayFailList = Split(FMayFail, '|');
    const std::unordered_set<std::string_view> mayFail(mayFailList.begin(), mayFailList.end());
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
        cond.MayFail = mayFail.contains(name);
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
    // The values as the filter run works them out: from the number set where the attribute
    // has a set form.
    const uint64_t set = TSetAttribute::AscendingSet(numbers);
    for (size_t i = 0; i < FConds.size(); ++i) {
        const int value = i < FCheckOf.size()
                              ? Value(FChecks[FCheckOf[i]], numbers, set)
                              : TLtcFunc::AttributeValue(FSession.CurrentLottery().RuleA,
                                                         FConds[i].Attr, numbers);
        const bool failed = Fails(value, FConds[i]);
        if (failed)
            ++result.ErrCount;
        if (showAll || failed)
            result.AddItem(FItems[i], value, failed ? 1 : 0);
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
    FChecks.assign(FConds.size(), TCheck{});
    for (size_t i = 0; i < FConds.size(); ++i) {
        TCheck& check = FChecks[i];
        check.Attr.Prepare(FRule, FConds[i].Attr);
        check.Code = FConds[i].Attr;
        check.Min = FConds[i].Min;
        check.Max = FConds[i].Max;
        check.MayFail = FConds[i].MayFail;
    }
    const std::vector<uint8_t> failed = SampleFailures(FChecks);
    const std::vector<uint32_t> order = TestOrder(failed);
    std::vector<TCheck> sorted;
    sorted.reserve(order.size());
    FCheckOf.assign(order.size(), 0);
    for (size_t at = 0; at < order.size(); ++at) {
        sorted.push_back(FChecks[order[at]]);
        FCheckOf[order[at]] = static_cast<uint32_t>(at);
    }
    FChecks = std::move(sorted);
    SplitChecks(failed, order);
    PrepareRow();
    return true;
}

std::vector<uint32_t> TCommFilter::TestOrder(const std::vector<uint8_t>& failed) const {
    const size_t checks = FChecks.size();
    const size_t samples = checks == 0 ? 0 : failed.size() / checks;
    // Each hard condition's count of the open samples it fails, kept as samples close: a
    // sample closes once, and only then are the conditions it fails counted down, so the
    // picks cost the samples' failures once, not a pass over all conditions for each pick.
    std::vector<size_t> removed(checks, 0);
    for (size_t s = 0; s < samples; ++s)
        for (size_t i = 0; i < checks; ++i)
            removed[i] += failed[s * checks + i];
    const auto worth = [&](size_t i) { return (removed[i] + 1.0) / FChecks[i].Attr.Cost(); };
    // The worthiest first, the first written of equals. A count only falls, so an entry is
    // at least the worth of its condition: one found above it is put back with its worth.
    using TEntry = std::pair<double, uint32_t>;
    const auto later = [](const TEntry& a, const TEntry& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    };
    std::priority_queue<TEntry, std::vector<TEntry>, decltype(later)> queue(later);
    for (size_t i = 0; i < checks; ++i)
        if (!FChecks[i].MayFail)
            queue.emplace(worth(i), static_cast<uint32_t>(i));
    std::vector<uint8_t> open(samples, 1);
    std::vector<uint32_t> order;
    while (!queue.empty()) {
        const auto [was, pick] = queue.top();
        queue.pop();
        if (const double now = worth(pick); now != was) {
            queue.emplace(now, pick);
            continue;
        }
        order.push_back(pick);
        for (size_t s = 0; s < samples; ++s) {
            if (!open[s] || !failed[s * checks + pick])
                continue;
            open[s] = 0;
            for (size_t i = 0; i < checks; ++i)
                removed[i] -= failed[s * checks + i];
        }
    }
    for (size_t i = 0; i < checks; ++i)
        if (FChecks[i].MayFail)
            order.push_back(static_cast<uint32_t>(i));
    return order;
}

void TCommFilter::SplitChecks(const std::vector<uint8_t>& failed,
                              const std::vector<uint32_t>& order) {
    // A quick hard condition is worth testing before the row when it removes at least this
    // share of the sampled tickets the ones before it left; one that removes fewer costs less
    // as one more lane of the row, when the row is worked out anyway.
    constexpr size_t MinRemovedShare = 32;
    const size_t checks = FChecks.size();
    const size_t samples = checks == 0 ? 0 : failed.size() / checks;
    const bool rowAnyway = std::any_of(FChecks.begin(), FChecks.end(), [](const TCheck& check) {
        return check.Attr.Ready() && !IsQuick(check.Attr);
    });
    std::vector<uint8_t> open(samples, 1);
    size_t left = samples;
    FEarlyChecks.clear();
    FOtherChecks.clear();
    FSetChecks.clear();
    for (const TCheck& check : FChecks)
        if (check.Attr.Ready())
            FSetChecks.push_back(check);
    for (size_t at = 0; at < checks; ++at) {
        const TCheck& check = FChecks[at];
        bool early = IsQuick(check.Attr);
        if (early && !check.MayFail && rowAnyway && samples > 0) {
            const size_t removed = RemovedSamples(open, failed, checks, order[at], false);
            early = removed * MinRemovedShare >= left;
            if (early)
                left -= RemovedSamples(open, failed, checks, order[at], true);
        }
        (early ? FEarlyChecks : FOtherChecks).push_back(check);
    }
}

void TCommFilter::PrepareRow() {
    std::vector<int> codes;
    FCatalogueChecks.clear();
    FBlocks.fill(TLaneBlock{});
    for (const TCheck& check : FOtherChecks) {
        if (!check.Attr.Ready()) {
            FCatalogueChecks.push_back(check);
            continue;
        }
        const size_t lane = codes.size();
        codes.push_back(check.Code);
        if (lane >= static_cast<size_t>(LanesPerBlock * MaxBlocks))
            continue;
        TLaneBlock& block = FBlocks[lane / LanesPerBlock];
        const size_t k = lane % LanesPerBlock;
        // Row values lie in 0..0xFFFE: the range is cut to 16 bits, and an empty one becomes
        // a range that holds none of them.
        const int low = std::max(check.Min, 0);
        const int high = std::min(check.Max, 0xFFFF);
        block.Low[k] = static_cast<uint16_t>(low <= high ? low : 0xFFFF);
        block.Width[k] = static_cast<uint16_t>((low <= high ? high - low : 0) ^ 0x8000);
        block.Weight[k] = static_cast<uint16_t>(check.MayFail ? 1 : HardWeight);
    }
    FBlockCount = static_cast<int>((codes.size() + LanesPerBlock - 1) / LanesPerBlock);
    FUseRow = FBlockCount <= MaxBlocks && FRow.Prepare(FRule, codes);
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

int TCommFilter::Failures(const std::vector<TCheck>& checks, const TByteArrayChip& ticket,
                          uint64_t set, int count) const {
    for (const TCheck& check : checks) {
        const int value = Value(check, ticket, set);
        if (value >= check.Min && value <= check.Max)
            continue;
        if (!check.MayFail)
            return HardFail;
        ++count;
    }
    return count;
}

int TCommFilter::ErrorCount(std::string_view) {
    const TByteArrayChip& ticket = CurTicket();
    const uint64_t set = TSetAttribute::AscendingSet(ticket);
    if (set == 0)
        return Failures(FChecks, ticket, set, 0);
    // The quick conditions first: a few operations each, the linear ones on features worked
    // out once.
    const TSetFeatures features = TSetFeatures::Of(set);
    int count = 0;
    for (const TCheck& check : FEarlyChecks) {
        const int value =
            check.Attr.Linear() ? check.Attr.LinearValue(features) : check.Attr.Value(ticket, set);
        if (value >= check.Min && value <= check.Max)
            continue;
        if (!check.MayFail)
            return HardFail;
        ++count;
    }
    return OtherFailures(ticket, set, count);
}

int TCommFilter::OtherFailures(const TByteArrayChip& ticket, uint64_t set, int count) const {
    if (!FUseRow || ticket.size() > TSetAttributeRow::MaxNumbers)
        return Failures(FOtherChecks, ticket, set, count);
    std::array<uint16_t, LanesPerBlock * MaxBlocks> values{};
    FRow.Values(TSetAttributeRow::Padded(ticket).data(), ticket.size(), set, values.data());
    int weight = 0;
    for (int b = 0; b < FBlockCount; ++b)
        weight += FBlocks[static_cast<size_t>(b)].Failures(values.data() + b * LanesPerBlock);
    if (weight >= HardWeight)
        return HardFail;
    return FCatalogueChecks.empty() ? count + weight
                                    : Failures(FCatalogueChecks, ticket, set, count + weight);
}

void TCommFilter::BlockErrorCounts(const TTicketBlock& block, std::span<const uint8_t> which,
                                   int* counts) {
    std::array<uint8_t, TTicketBlock::Capacity> open; // tickets no hard condition removed yet
    size_t size = 0;
    for (const uint8_t i : which) {
        counts[i] = HardFail;
        open[size] = i;
        size += block.Set(i) != 0;
    }
    // A ticket without a set takes the plain pass.
    if (size < which.size())
        for (const uint8_t i : which)
            if (block.Set(i) == 0)
                counts[i] = Failures(FChecks, block.Numbers(i), 0, 0);
    // Condition by condition, without a branch per ticket: a hard failure drops the ticket
    // from open, which keeps its order; the tolerated ones then count for those left. Each
    // loop works its test out inline; the test holds the range by value, which the byte
    // stores into open cannot change.
    for (const TCheck& check : FSetChecks) {
        if (check.MayFail)
            continue;
        WithColumnTest(check.Attr, check.Min, check.Max, [&](auto passes) {
            size_t kept = 0;
            for (size_t k = 0; k < size; ++k) {
                const uint8_t i = open[k];
                open[kept] = i;
                kept += passes(block, i);
            }
            size = kept;
        });
    }
    for (size_t k = 0; k < size; ++k)
        counts[open[k]] = 0;
    for (const TCheck& check : FSetChecks) {
        if (!check.MayFail)
            continue;
        WithColumnTest(check.Attr, check.Min, check.Max, [&](auto passes) {
            for (size_t k = 0; k < size; ++k) {
                const uint8_t i = open[k];
                counts[i] += !passes(block, i);
            }
        });
    }
    if (!FCatalogueChecks.empty())
        for (size_t k = 0; k < size; ++k) {
            const uint8_t i = open[k];
            counts[i] = Failures(FCatalogueChecks, block.Numbers(i), block.Set(i), counts[i]);
        }
}

int TCommFilter::AttrValue(int index) {
    const TByteArrayChip& ticket = CurTicket();
    const auto at = static_cast<size_t>(index);
    if (at < FCheckOf.size())
        return Value(FChecks[FCheckOf[at]], ticket, TSetAttribute::AscendingSet(ticket));
    return TLtcFunc::AttributeValue(FRule, FConds[at].Attr, ticket);
}

int TCommFilter::AttrIndex(const std::string& name) {
    return TLtcFunc::AttributeCode(name);
}

} // namespace jdx
