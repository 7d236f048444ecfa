#include "core/stats/CodeLost.h"

#include "core/shell/TextUtil.h"
#include "core/stats/OneBase.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace jdx {
namespace {

// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double x) {
    return static_cast<int>(std::nearbyint(x));
}

std::vector<std::string> NumberTexts(int from, int to, bool twoDigits) {
    std::vector<std::string> out;
    for (int v = from; v <= to; ++v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, twoDigits ? "%02d" : "%d", v);
        out.emplace_back(buf);
    }
    return out;
}

std::string Float(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

// An empty draw list has no rate; the exception leaves Fill and reaches its caller.
double Rate(int hits, size_t draws) {
    if (draws == 0)
        throw std::domain_error(StatFailedText);
    return hits * 100.0 / static_cast<double>(draws);
}

template <class TCalculator> int Evaluate(const TByteArrayChip& numbers, const std::string& mask) {
    return TCalculator().GetValue(numbers, mask);
}

// Calls visit with every ticket of k numbers from min ... max, ascending.
template <class TVisit> void ForEachTicket(int min, int max, int k, TVisit&& visit) {
    if (k <= 0 || max - min + 1 < k)
        return;
    TByteArrayChip numbers;
    for (int i = 0; i < k; ++i)
        numbers.push_back(static_cast<uint8_t>(min + i));
    for (;;) {
        visit(numbers);
        int i = k - 1;
        // Finds the rightmost number that can still grow. With 1 ... 5 and k = 3, the ticket 1 4 5
        // has 5 and 4 at their limits, so the 1 becomes 2 and the rest restart right behind it: 2
        // 3 4. After 3 4 5 nothing can grow and the walk ends.
        while (i >= 0 && numbers[i] == max - (k - 1 - i))
            --i;
        if (i < 0)
            return;
        ++numbers[i];
        for (int j = i + 1; j < k; ++j)
            numbers[j] = static_cast<uint8_t>(numbers[j - 1] + 1);
    }
}

// Multiplying before dividing keeps each intermediate result a whole number: Choose(5, 2) goes 1,
// 4, 10. A double takes counts that would overflow an int.
double Choose(int n, int k) {
    if (k < 0 || n < k)
        return 0;
    double c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

std::string GameKey(const TLotBaseRule& rule) {
    return std::to_string(rule.CodeMin) + "-" + std::to_string(rule.CodeMax) + "/" +
           std::to_string(rule.CodeCount) + "/" + std::to_string(BigSmallPivot(rule));
}

} // namespace

void TCodeLost::Create(const TLotBaseRule& rule) {
    FRule = rule;
    FValues = CreateValueList();
    FValueCount = GetValueCount();
    FMask.assign(static_cast<size_t>(std::max(Rule().CodeCount, 0)), 'Y');
}

int TCodeLost::GetValue(const std::string& drawText) const {
    return NumbersValue(TLtcResult::TextToNumbers(Trim(drawText)));
}

int TCodeLost::NumbersValue(const TByteArrayChip&) const {
    return 0;
}

std::vector<double> TCodeLost::GetTheoryRates() const {
    return CountedRates();
}

// Visits every ticket once and tallies its value, so the time grows with the number of
// combinations; TheoryRates keeps the result for that reason.
std::vector<double> TCodeLost::CountedRates() const {
    std::map<int, int64_t> counts;
    int64_t tickets = 0;
    ForEachTicket(Rule().CodeMin, Rule().CodeMax, Rule().CodeCount,
                  [&](const TByteArrayChip& numbers) {
                      ++counts[NumbersValue(numbers)];
                      ++tickets;
                  });
    std::vector<double> rates;
    for (const std::string& value : FValues) {
        int v = 0;
        const auto it = ParseInt(value, v) ? counts.find(v) : counts.end();
        // A listed value that no ticket gives gets 0. The divisor is the number of all tickets, so
        // tickets whose value is not listed still lower the other shares.
        rates.push_back(tickets && it != counts.end() ? it->second * 100.0 / tickets : 0.0);
    }
    return rates;
}

const std::vector<double>& TCodeLost::TheoryRates() const {
    if (const std::string game = GameKey(FRule);
        game != FTheoryGame || FTheoryRates.size() != FValues.size()) {
        FTheoryRates = GetTheoryRates();
        FTheoryGame = game;
    }
    return FTheoryRates;
}

int TCodeLost::GetValueCount() const {
    return Rule().CodeMax;
}

std::vector<std::string> TCodeLost::CreateValueList() const {
    return NumberTexts(0, Rule().CodeCount, false);
}

bool TCodeLost::Shows(const std::string& value, const std::string& drawText) const {
    int v = 0;
    return ParseInt(value, v) && GetValue(drawText) == v;
}

// Counts back from the newest draw: 0 means the latest draw shows the value. A value never seen
// gives the number of draws, so an empty list gives 0.
int TCodeLost::GetMiss(const std::string& value, const TDrawTexts& draws) const {
    int passed = 0;
    for (auto it = draws.rbegin(); it != draws.rend(); ++it, ++passed)
        if (Shows(value, *it))
            return passed;
    return passed;
}

int TCodeLost::GetHitCount(const std::string& value, const TDrawTexts& draws) const {
    return static_cast<int>(std::count_if(draws.begin(), draws.end(),
                                          [&](const std::string& d) { return Shows(value, d); }));
}

void TCodeLost::InitColumns(TStatTable& view) const {
    view.Columns = {{"序号", 50},          {GetName(), 100}, {"出现次数", 80}, {"出现概率", 80},
                    {"理论概率", 80},      {"概率偏差", 80}, {"全期次数", 80}, {"全期概率", 80},
                    {"统计范围遗漏", 100}, {"全期遗漏", 100}};
}

void TCodeLost::Fill(const TDrawTexts& allDraws, const TDrawTexts& rangeDraws,
                     TStatTable& view) const {
    view.Rows.clear();
    view.Columns.clear();
    InitColumns(view);
    const std::vector<double>& theory = TheoryRates();
    int row = 0;
    for (const std::string& value : FValues) {
        // Rates and values share their order, so row still serves as the index here; it is raised
        // only when the row's number is written below.
        const double theoryRate = theory[static_cast<size_t>(row)];
        const int rangeHits = GetHitCount(value, rangeDraws);
        const int allHits = GetHitCount(value, allDraws);
        // With an empty draw list this throws at the first value, leaving the view with its
        // columns but no rows.
        const double rangeRate = Rate(rangeHits, rangeDraws.size());
        const double allRate = Rate(allHits, allDraws.size());
        // The sixth cell is the difference in percentage points between the range's rate and the
        // theoretical one, positive when the value came up more often than expected.
        view.Rows.push_back({std::to_string(++row), value, std::to_string(rangeHits),
                             Float(rangeRate), Float(theoryRate), Float(rangeRate - theoryRate),
                             std::to_string(allHits), Float(allRate),
                             std::to_string(GetMiss(value, rangeDraws)),
                             std::to_string(GetMiss(value, allDraws))});
    }
}

std::vector<std::string> TOneCodeLost::CreateValueList() const {
    return NumberTexts(Rule().CodeMin, Rule().CodeMax, true);
}

// A number is on k of every span tickets.
std::vector<double> TOneCodeLost::GetTheoryRates() const {
    const int span = Rule().CodeMax - Rule().CodeMin + 1;
    // With numbers 1 ... 35 and 7 per ticket, each number is on 100 * 7 / 35 = 20 percent of the
    // tickets. The clamp holds the rate between 0 and 100.
    const double rate = span > 0 ? 100.0 * std::clamp(Rule().CodeCount, 0, span) / span : 0.0;
    return std::vector<double>(FValues.size(), rate);
}

// Searches for the value as text, so the two digits from CreateValueList matter: a bare "1" would
// also be found inside "12".
bool TOneCodeLost::Shows(const std::string& value, const std::string& drawText) const {
    return drawText.find(value) != std::string::npos;
}

std::vector<std::string> TEndLost::CreateValueList() const {
    return NumberTexts(0, 9, false);
}

// A tail is missing from a ticket when all its numbers come from the other numbers.
std::vector<double> TEndLost::GetTheoryRates() const {
    const int span = Rule().CodeMax - Rule().CodeMin + 1, k = Rule().CodeCount;
    const double all = Choose(span, k);
    std::vector<double> rates;
    for (const std::string& value : FValues) {
        int tail = 0, withTail = 0;
        ParseInt(value, tail);
        for (int n = Rule().CodeMin; n <= Rule().CodeMax; ++n)
            withTail += n % 10 == tail;
        // With numbers 1 ... 12, two per ticket and tail 1, the numbers 1 and 11 carry the tail: 1
        // - Choose(10, 2) / Choose(12, 2) = 1 - 45 / 66, about 31.8 percent. The rates of all
        // tails may add up to more than 100, since one ticket can show several.
        rates.push_back(all > 0 ? 100.0 * (1.0 - Choose(span - withTail, k) / all) : 0.0);
    }
    return rates;
}

// Stops at the first match, so a draw with two numbers of the same tail still counts as one hit.
bool TEndLost::Shows(const std::string& value, const std::string& drawText) const {
    int tail = 0;
    if (!ParseInt(value, tail))
        return false;
    for (uint8_t n : TLtcResult::TextToNumbers(Trim(drawText)))
        if (n % 10 == tail)
            return true;
    return false;
}

void TSumCodeLost::SumBounds(int& minSum, int& maxSum, int& k) const {
    const int span = Rule().CodeMax - Rule().CodeMin + 1;
    k = std::clamp(Rule().CodeCount, 0, std::max(span, 0));
    minSum = maxSum = 0;
    for (int i = 0; i < k; ++i) {
        minSum += Rule().CodeMin + i;
        maxSum += Rule().CodeMax - i;
    }
}

int TSumCodeLost::NumbersValue(const TByteArrayChip& numbers) const {
    int sum = 0;
    for (uint8_t n : numbers)
        sum += n;
    return sum;
}

std::vector<std::string> TSumCodeLost::CreateValueList() const {
    int minSum, maxSum, k;
    SumBounds(minSum, maxSum, k);
    return NumberTexts(minSum, maxSum, false);
}

int TSumCodeLost::GetValueCount() const {
    int minSum, maxSum, k;
    SumBounds(minSum, maxSum, k);
    // Both ends are included: bounds 6 and 12 give 7 sums.
    return maxSum - minSum + 1;
}

int TAverageLost::NumbersValue(const TByteArrayChip& numbers) const {
    return Evaluate<TAverage>(numbers, FMask);
}

std::vector<std::string> TAverageLost::CreateValueList() const {
    int minSum, maxSum, k;
    SumBounds(minSum, maxSum, k);
    // Without numbers there is no average, and the divisions below would be by zero.
    if (k == 0)
        return {};
    // Sums from 6 to 12 with k = 3 give the averages 2 ... 4.
    return NumberTexts(RoundHalfEven(static_cast<double>(minSum) / k),
                       RoundHalfEven(static_cast<double>(maxSum) / k), false);
}

int TAverageLost::GetValueCount() const {
    int minSum, maxSum, k;
    SumBounds(minSum, maxSum, k);
    const int codeCount = Rule().CodeCount;
    return codeCount ? RoundHalfEven(static_cast<double>(maxSum - minSum + 1) / codeCount) : 0;
}

int TSumEndLost::NumbersValue(const TByteArrayChip& numbers) const {
    return Evaluate<TSumEnd>(numbers, FMask);
}

std::vector<std::string> TSumEndLost::CreateValueList() const {
    return NumberTexts(0, 9, false);
}

// One more than CodeCount because a count of 0 is a value too.
int TCountLost::GetValueCount() const {
    return Rule().CodeCount + 1;
}

int TOddCountLost::NumbersValue(const TByteArrayChip& numbers) const {
    return Evaluate<TOddCount>(numbers, FMask);
}

// The even numbers are what the odd count leaves over: 7 numbers with 3 odd ones give 4. This
// relies on the ticket holding exactly CodeCount numbers. The parent's method is named explicitly,
// as a plain call would come back here without end.
int TEvenCount::NumbersValue(const TByteArrayChip& numbers) const {
    return Rule().CodeCount - TOddCountLost::NumbersValue(numbers);
}

int TBigCountLost::NumbersValue(const TByteArrayChip& numbers) const {
    return TBigCount(FRule).GetValue(numbers, FMask);
}

// Same complement as in TEvenCount: a number not counted as big is small, so the two counts
// together make CodeCount.
int TLitCountLost::NumbersValue(const TByteArrayChip& numbers) const {
    return Rule().CodeCount - TBigCountLost::NumbersValue(numbers);
}

int TPrimeCountLost::NumbersValue(const TByteArrayChip& numbers) const {
    return Evaluate<TPrime>(numbers, FMask);
}

int TBreakPointLost::NumbersValue(const TByteArrayChip& numbers) const {
    return Evaluate<TBreakPoint>(numbers, FMask);
}

std::vector<std::string> TBreakPointLost::CreateValueList() const {
    // Ends one below the list of the other count attributes: with CodeCount 7 the values are 0 ...
    // 6.
    return NumberTexts(0, Rule().CodeCount - 1, false);
}

// Supplies only the number; the values 0 ... CodeCount come from TCodeLost and their count from
// TCountLost.
int TReCodeLost::NumbersValue(const TByteArrayChip& numbers) const {
    return Evaluate<TReCodeCount>(numbers, FMask);
}

} // namespace jdx
