#include "core/stats/CodeLost.h"

#include "core/lottery/CurLottery.h"
#include "core/shell/TextUtil.h"
#include "core/stats/OneBase.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace jdx {
namespace {

const TLotBaseRule& Rule() {
    return CurrentLottery().RuleA;
}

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

double Rate(int hits, size_t draws) {
    if (draws == 0)
        throw std::domain_error(StatFailedText);
    return hits * 100.0 / static_cast<double>(draws);
}

template <class TCalculator> int Evaluate(const std::string& drawText, const std::string& mask) {
    static const TCalculator calculator;
    return calculator.GetValue(TLtcResult::TextToNumbers(Trim(drawText)), mask);
}

} // namespace

void TCodeLost::Create() {
    FValues = CreateValueList();
    FValueCount = GetValueCount();
    FTheoryRate = GetTheoryRate();
    FMask.assign(static_cast<size_t>(std::max(Rule().CodeCount, 0)), 'Y');
}

int TCodeLost::GetValue(const std::string&) const {
    return 0;
}

double TCodeLost::GetTheoryRate() const {
    return FValueCount ? 100.0 / FValueCount : 0.0;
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
    int row = 0;
    for (const std::string& value : FValues) {
        const int rangeHits = GetHitCount(value, rangeDraws);
        const int allHits = GetHitCount(value, allDraws);
        const double rangeRate = Rate(rangeHits, rangeDraws.size());
        const double allRate = Rate(allHits, allDraws.size());
        view.Rows.push_back({std::to_string(++row), value, std::to_string(rangeHits),
                             Float(rangeRate), Float(FTheoryRate), Float(rangeRate - FTheoryRate),
                             std::to_string(allHits), Float(allRate),
                             std::to_string(GetMiss(value, rangeDraws)),
                             std::to_string(GetMiss(value, allDraws))});
    }
}

std::vector<std::string> TOneCodeLost::CreateValueList() const {
    return NumberTexts(Rule().CodeMin, Rule().CodeMax, true);
}

double TOneCodeLost::GetTheoryRate() const {
    double rate = 0;
    for (int j = 0; j < Rule().CodeCount; ++j)
        if (Rule().CodeMax - j != 0)
            rate += 100.0 / (Rule().CodeMax - j);
    return rate;
}

bool TOneCodeLost::Shows(const std::string& value, const std::string& drawText) const {
    return drawText.find(value) != std::string::npos;
}

std::vector<std::string> TEndLost::CreateValueList() const {
    return NumberTexts(0, 9, false);
}

bool TEndLost::Shows(const std::string& value, const std::string& drawText) const {
    int tail = 0;
    if (!ParseInt(value, tail))
        return false;
    for (uint8_t n : TLtcResult::TextToNumbers(Trim(drawText)))
        if (n % 10 == tail)
            return true;
    return false;
}

void TSumCodeLost::SumBounds(int& minSum, int& maxSum, int& k) {
    const int span = Rule().CodeMax - Rule().CodeMin + 1;
    k = std::clamp(Rule().CodeCount, 0, std::max(span, 0));
    minSum = maxSum = 0;
    for (int i = 0; i < k; ++i) {
        minSum += Rule().CodeMin + i;
        maxSum += Rule().CodeMax - i;
    }
}

int TSumCodeLost::GetValue(const std::string& drawText) const {
    int sum = 0;
    for (uint8_t n : TLtcResult::TextToNumbers(Trim(drawText)))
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
    return maxSum - minSum + 1;
}

int TAverageLost::GetValue(const std::string& drawText) const {
    return Evaluate<TAverage>(drawText, FMask);
}

std::vector<std::string> TAverageLost::CreateValueList() const {
    int minSum, maxSum, k;
    SumBounds(minSum, maxSum, k);
    if (k == 0)
        return {};
    return NumberTexts(RoundHalfEven(static_cast<double>(minSum) / k),
                       RoundHalfEven(static_cast<double>(maxSum) / k), false);
}

int TAverageLost::GetValueCount() const {
    int minSum, maxSum, k;
    SumBounds(minSum, maxSum, k);
    const int codeCount = Rule().CodeCount;
    return codeCount ? RoundHalfEven(static_cast<double>(maxSum - minSum + 1) / codeCount) : 0;
}

int TSumEndLost::GetValue(const std::string& drawText) const {
    return Evaluate<TSumEnd>(drawText, FMask);
}

std::vector<std::string> TSumEndLost::CreateValueList() const {
    return NumberTexts(0, 9, false);
}

int TCountLost::GetValueCount() const {
    return Rule().CodeCount + 1;
}

int TOddCountLost::GetValue(const std::string& drawText) const {
    return Evaluate<TOddCount>(drawText, FMask);
}

int TEvenCount::GetValue(const std::string& drawText) const {
    return Rule().CodeCount - TOddCountLost::GetValue(drawText);
}

int TBigCountLost::GetValue(const std::string& drawText) const {
    return Evaluate<TBigCount>(drawText, FMask);
}

int TLitCountLost::GetValue(const std::string& drawText) const {
    return Rule().CodeCount - TBigCountLost::GetValue(drawText);
}

int TPrimeCountLost::GetValue(const std::string& drawText) const {
    return Evaluate<TPrime>(drawText, FMask);
}

int TBreakPointLost::GetValue(const std::string& drawText) const {
    return Evaluate<TBreakPoint>(drawText, FMask);
}

std::vector<std::string> TBreakPointLost::CreateValueList() const {
    return NumberTexts(0, Rule().CodeCount - 1, false);
}

int TReCodeLost::GetValue(const std::string& drawText) const {
    return Evaluate<TReCodeCount>(drawText, FMask);
}

} // namespace jdx
