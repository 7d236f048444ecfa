/*
 * Runs a supplied valuation over past draws and gathers each value with the minimum, maximum and
 * rounded average. TotalErrValue and FilterErrValue build that valuation from a whole registry or
 * from one filter. ComputeErrValues applies it draw by draw, and its result feeds ErrHistogram and
 * ErrTableRows. The valuations hold references, so the registry or filter must outlive them.
 */
#include "core/stats/FltErrAssistant.h"

#include "core/filters/Filter.h"
#include "core/filters/FilterFactoryBase.h"
#include "core/tickets/LtcResult.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <map>

namespace jdx {

TErrAssistResult ComputeErrValues(const TArrStatDraw& draws, const TErrValueOf& valueOf) {
    TErrAssistResult result;
    double sum = 0;
    try {
        for (const TStatDraw& draw : draws) {
            // The shared current ticket is set before valueOf runs, so code that reads CurTicket()
            // during the valuation finds this draw's numbers.
            CurTicket() = TLtcResult::TextToNumbers(draw.Draw);
            const int v = valueOf(draw.Issue, draw.Draw);
            result.Max = std::max(result.Max, static_cast<double>(v));
            result.Min = std::min(result.Min, static_cast<double>(v));
            result.Values.push_back({ShortIssue(draw.Issue), draw.Draw, v});
            sum += v;
        }
    } catch (const std::exception&) {
        // The values gathered so far are shown.
    }
    // A divisor of 1 avoids dividing zero by zero: with no values the average is 0, while Min and
    // Max keep their start values.
    const double count = result.Values.empty() ? 1.0 : static_cast<double>(result.Values.size());
    // Scaling before rounding keeps four decimals: a sum of 10 over 3 draws gives 3.3333.
    result.Average = std::round(sum * 10000.0 / count) / 10000.0;
    return result;
}

TErrValueOf TotalErrValue(TFilterFactoryBase& registry) {
    return [&registry](const std::string&, const std::string& numbers) {
        int total = 0;
        for (int i = 0; i < registry.Count(); ++i) {
            const int v = registry.Filters(i)->AssistVerdict(numbers);
            total += v == 999999 ? 1 : v;
        }
        return total;
    };
}

TErrValueOf FilterErrValue(TFilter& filter) {
    return [&filter](const std::string& issue, const std::string& numbers) {
        return filter.ProbeCount(numbers, issue, 1);
    };
}

std::vector<std::pair<int, int>> ErrHistogram(const TErrAssistResult& result) {
    std::map<int, int> counts;
    // Values outside the range are dropped here but still count in Min, Max and Average.
    for (const TErrValue& v : result.Values)
        if (v.Value >= 0 && v.Value <= ErrHistogramMax)
            ++counts[v.Value];
    return {counts.begin(), counts.end()};
}

std::string ErrNumberText(double value) {
    // Up to four decimals, trailing zeros dropped.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.4f", value);
    std::string text = buf;
    // The decimal point stops the erase before the whole digits: 100 goes from "100.0000" to
    // "100." and then "100".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative such as -0.00001 prints as "-0.0000" and is trimmed to "-0".
    return text == "-0" ? "0" : text;
}

std::string ErrTableRows(const TErrAssistResult& result, const std::string& itemName) {
    const std::string head = "<tr align=\"center\" bgcolor=\"#F3F3F3\"><td nowrap height=\"24\">"
                             "<b>期号</b></td><td nowrap><b>开奖结果</b></td><td nowrap><b>" +
                             itemName + "</b></td></tr>\r\n";
    std::string rows = head;
    for (const TErrValue& v : result.Values)
        rows += "<tr align=\"center\"><td nowrap height=\"20\">" + v.Issue +
                "</td>\r\n<td nowrap>" + v.Numbers + "</td>\r\n<td><font color=\"#FF0000\">" +
                std::to_string(v.Value) + "</font></td>\r\n</tr>\r\n";
    rows += head;
    rows += "<tr align=\"center\"><td nowrap height=\"22\"><b>合计</b></td><td nowrap "
            "colspan=\"2\"><font color=\"#000080\">最小值：" +
            ErrNumberText(result.Min) + ", 最大值：" + ErrNumberText(result.Max) + ", 平均值：" +
            ErrNumberText(result.Average) + "</font></td></tr>";
    return rows;
}

} // namespace jdx
