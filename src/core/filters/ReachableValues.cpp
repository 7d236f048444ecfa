#include "core/filters/ReachableValues.h"

#include "core/tickets/LtcFunc.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

namespace jdx {
namespace {

constexpr int SampleTickets = 4000;
constexpr int ClassTickets = 200;

// Numbers must fit in a byte, and their count in the chip's capacity, which the constructor checks
// before any ticket is built.
TByteArrayChip Sorted(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    TByteArrayChip chip;
    for (int n : numbers)
        chip.push_back(static_cast<uint8_t>(n));
    return chip;
}

} // namespace

TReachableValues::TReachableValues(const TLotBaseRule& rule, int pickCount) : FRule(rule) {
    const int first = rule.CodeMin, last = rule.CodeMax;
    const int k = pickCount;
    if (k <= 0 || last - first + 1 < k || k > TByteArrayChip::Capacity)
        return;
    std::vector<int> all(static_cast<size_t>(last - first + 1));
    std::iota(all.begin(), all.end(), first);

    // Blocks of consecutive numbers, and the widest gaps: k - 1 low numbers and the highest,
    // the lowest and k - 1 high numbers.
    for (int start = first; start + k - 1 <= last; ++start) {
        std::vector<int> block(static_cast<size_t>(k));
        std::iota(block.begin(), block.end(), start);
        FTickets.push_back(Sorted(block));
    }
    std::vector<int> lowAndTop(all.begin(), all.begin() + (k - 1));
    lowAndTop.push_back(last);
    FTickets.push_back(Sorted(lowAndTop));
    std::vector<int> bottomAndHigh(all.end() - (k - 1), all.end());
    bottomAndHigh.push_back(first);
    FTickets.push_back(Sorted(bottomAndHigh));

    // Tickets drawn mostly from one class of numbers reach the extreme class counts and sums.
    const auto is = [&rule](int numberClass) {
        return std::function<bool(int)>(
            [&rule, numberClass](int n) { return TLtcFunc::NumberIs(rule, n, numberClass); });
    };
    const std::function<bool(int)> classes[] = {
        is(TLtcFunc::Odd),
        is(TLtcFunc::Even),
        is(TLtcFunc::Big),
        is(TLtcFunc::Small),
        is(TLtcFunc::Prime),
        [](int n) { return !TLtcFunc::IsPrime(n); },
        [](int n) { return n % 10 >= 5; },
        [](int n) { return n % 10 < 5; },
    };
    std::mt19937 random(20261221); // fixed: the same game always gets the same defaults
    for (const auto& inClass : classes) {
        std::vector<int> members, others;
        for (int n : all)
            (inClass(n) ? members : others).push_back(n);
        for (int i = 0; i < ClassTickets; ++i) {
            std::shuffle(members.begin(), members.end(), random);
            std::shuffle(others.begin(), others.end(), random);
            std::vector<int> pick(members.begin(),
                                  members.begin() + std::min<size_t>(members.size(), k));
            for (size_t j = 0; pick.size() < static_cast<size_t>(k); ++j)
                pick.push_back(others[j]);
            FTickets.push_back(Sorted(pick));
        }
    }
    for (int i = 0; i < SampleTickets; ++i) {
        std::shuffle(all.begin(), all.end(), random);
        FTickets.push_back(Sorted(std::vector<int>(all.begin(), all.begin() + k)));
    }
}

std::optional<TValueRange> TReachableValues::Of(std::string_view attribute) const {
    const int code = TLtcFunc::AttributeCode(attribute);
    if (code < 0 || code >= 100 || FTickets.empty())
        return std::nullopt;
    TValueRange range{TLtcFunc::AttributeValue(FRule, code, FTickets.front()),
                      TLtcFunc::AttributeValue(FRule, code, FTickets.front())};
    for (const TByteArrayChip& ticket : FTickets) {
        const int value = TLtcFunc::AttributeValue(FRule, code, ticket);
        range.Min = std::min(range.Min, value);
        range.Max = std::max(range.Max, value);
    }
    return range;
}

// Wanted 28-36 against reachable 5-30 gives 28-30; wanted 40-50 has no overlap and gives 5-30.
// Both ranges must have Min no greater than Max.
TValueRange TReachableValues::Fit(TValueRange wanted, TValueRange reachable) {
    if (wanted.Max < reachable.Min || wanted.Min > reachable.Max)
        return reachable;
    return {std::max(wanted.Min, reachable.Min), std::min(wanted.Max, reachable.Max)};
}

} // namespace jdx
