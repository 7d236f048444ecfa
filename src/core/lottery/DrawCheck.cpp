/*
 * Checks the typed or loaded fields of a draw and answers an empty string when they are
 * acceptable, otherwise the message to show. Numbers are read from text first and then checked
 * zone by zone for count, range and repeats, with a bit set of the numbers seen so far. The first
 * error found ends the check. Check covers the issue and the numbers of a row; the date has its
 * own call.
 */
#include "core/lottery/DrawCheck.h"

#include "core/lottery/DrawDate.h"
#include "core/shell/TextUtil.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace jdx {
namespace {

constexpr size_t MaxIssueDigits = 16;

std::string TwoDigits(int n) {
    return std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// The numbers of a draw text, or nothing when it holds a character that is no digit or
// separator. Runs longer than two digits are numbers written without separators.
std::optional<std::vector<int>> ReadNumbers(std::string_view text) {
    std::vector<int> numbers;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == ',' || c == '\t') {
            ++i;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        const std::string_view run = text.substr(start, i - start);
        // Up to two digits are one number, so "5" and "05" both read as 5.
        if (run.size() <= 2) {
            numbers.push_back(std::stoi(std::string(run)));
        } else {
            // A longer run is cut into pairs: "010512" gives 1, 5 and 12, while the odd-length
            // "01051" is refused.
            if (run.size() % 2 != 0)
                return std::nullopt;
            for (size_t k = 0; k < run.size(); k += 2)
                numbers.push_back((run[k] - '0') * 10 + (run[k + 1] - '0'));
        }
    }
    return numbers;
}

// A lone "0" means the same as an empty text: no numbers yet.
bool Undrawn(std::string_view text) {
    const std::string t = Trim(text);
    return t.empty() || t == "0";
}

// seen comes from the caller and is added to, so numbers already marked in it count as repeats.
// The count is tested first, so a wrong count is reported before any bad number.
std::string CheckZone(const std::vector<int>& numbers, int count, const TLotBaseRule& rule,
                      const char* zone, uint64_t& seen) {
    if (static_cast<int>(numbers.size()) != count)
        return std::string(zone) + "应为 " + std::to_string(count) + " 个，此处为 " +
               std::to_string(numbers.size()) + " 个";
    for (int n : numbers) {
        // Must come before the shifts below, which need n under 64.
        if (n < rule.CodeMin || n > rule.CodeMax || n > 63)
            return std::string(zone) + " " + TwoDigits(n) + " 不在 " + TwoDigits(rule.CodeMin) +
                   "-" + TwoDigits(rule.CodeMax) + " 之内";
        if (seen & (uint64_t{1} << n))
            return std::string(zone) + " " + TwoDigits(n) + " 重复";
        seen |= uint64_t{1} << n;
    }
    return {};
}

} // namespace

std::string TDrawCheck::CheckIssue(std::string_view issue) {
    const std::string text = Trim(issue);
    if (text.empty() || text.size() > MaxIssueDigits)
        return "期号错误";
    for (char c : text)
        if (c < '0' || c > '9')
            return "期号错误";
    return {};
}

std::string TDrawCheck::CheckDate(std::string_view text) {
    const std::string t = Trim(text);
    std::time_t parsed = 0;
    // An absent date is accepted; the parsed time itself is not used.
    if (t.empty() || t == "0" || ParseDateTime(t, parsed))
        return {};
    return "开奖日期错误";
}

std::string TDrawCheck::CheckNumbers(std::string_view basic, std::string_view special) const {
    const bool noBasic = Undrawn(basic);
    const bool noSpecial = Undrawn(special);
    // A row with neither zone filled is an undrawn issue and passes; special numbers alone do not.
    if (noBasic)
        return noSpecial ? std::string() : "没有基本号码却有特别号码";
    const auto basicNumbers = ReadNumbers(basic);
    if (!basicNumbers)
        return "基本号码格式错误";
    const TLotBaseRule& rule = FGame.RuleA;
    uint64_t seen = 0;
    if (std::string error = CheckZone(*basicNumbers, rule.KjBaseCodeCount, rule, "基本号码", seen);
        !error.empty())
        return error;
    // Basic numbers without special ones are accepted, even in a game that has special numbers.
    if (noSpecial)
        return {};
    if (rule.KjSpecCodeCount <= 0)
        return "该玩法没有特别号码";
    const auto specialNumbers = ReadNumbers(special);
    if (!specialNumbers)
        return "特别号码格式错误";
    // A second zone draws from its own numbers; otherwise the special numbers come from the
    // numbers the basic ones were drawn from and cannot be one of them.
    uint64_t specialSeen = FGame.HasRuleB ? 0 : seen;
    std::string error = CheckZone(*specialNumbers, rule.KjSpecCodeCount,
                                  FGame.HasRuleB ? FGame.RuleB : rule, "特别号码", specialSeen);
    // Gives a clearer message when a special number repeats a basic one: with 03 among the basic
    // numbers, a special 03 first fails as a plain repeat and is then reported as a clash with
    // them. A wrong count keeps its own message.
    if (!error.empty() && !FGame.HasRuleB &&
        specialNumbers->size() == static_cast<size_t>(rule.KjSpecCodeCount)) {
        for (int n : *specialNumbers)
            if (n < 64 && (seen & (uint64_t{1} << n)))
                return "特别号码 " + TwoDigits(n) + " 与基本号码重复";
    }
    return error;
}

std::string TDrawCheck::Check(const TLotIssueInfo& row) const {
    if (std::string error = CheckIssue(row.Issue); !error.empty())
        return error;
    return CheckNumbers(row.ResultA1, row.ResultA2);
}

} // namespace jdx
