/*
 * Checks ticket texts against a game's rules, counts the single tickets they stand for, and words
 * the report on lines left out. Check splits a text at the plus sign and passes each part to
 * CheckZone, which returns an error text or an empty string. Expansion runs Check first and so
 * counts combinations only for valid texts. The report is separate state: Refuse gathers the
 * rejected lines, and Message, After and FailureText turn them into user text.
 */
#include "core/tickets/TicketCheck.h"

#include "core/shell/ShareFunc.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/StoreFile.h"

namespace jdx {
namespace {

std::string TwoDigits(int n) {
    return std::string(n < 10 ? "0" : "") + std::to_string(n);
}

// Strips spaces only. A tab or carriage return stays in the text and makes the number it touches
// invalid.
std::string_view Blank(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

// Stops at the first fault, with count holding the numbers accepted so far. More numbers than pick
// is no fault, since that is a compound bet.
std::string TTicketCheck::CheckZone(std::string_view zone, const TLotBaseRule& rule, int pick,
                                    int& count) const {
    count = 0;
    int previous = 0;
    size_t i = 0;
    zone = Blank(zone);
    while (i < zone.size()) {
        if (zone[i] == ' ') {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < zone.size() && zone[i] != ' ')
            ++i;
        const std::string_view number = zone.substr(start, i - start);
        if (number.size() != 2 || number[0] < '0' || number[0] > '9' || number[1] < '0' ||
            number[1] > '9')
            return "“" + std::string(number) + "”不是两位数的号码";
        const int value = (number[0] - '0') * 10 + (number[1] - '0');
        if (value < rule.CodeMin || value > rule.CodeMax)
            return "号码 " + std::string(number) + " 不在 " + TwoDigits(rule.CodeMin) + "-" +
                   TwoDigits(rule.CodeMax) + " 之内";
        // Compares with the preceding number only. "05 05" is reported as a repeat, "05 07 05" as
        // wrong order; either way no duplicate passes.
        if (value == previous)
            return "号码 " + std::string(number) + " 重复";
        if (value < previous)
            return "号码未按从小到大顺序排列";
        previous = value;
        ++count;
    }
    if (count < pick)
        return "号码不足 " + std::to_string(pick) + " 个";
    return {};
}

std::string TTicketCheck::Check(std::string_view text) const {
    text = Blank(text);
    const size_t plus = text.find('+');
    // Without a plus sign, find gives npos and substr takes the whole text.
    const std::string_view zoneA = text.substr(0, plus);
    if (plus == std::string_view::npos && TwoZones())
        return "缺少后区号码";
    if (FGame.CodeCountA <= 0)
        return "当前玩法规则不完整";
    int count = 0;
    if (std::string error = CheckZone(zoneA, FGame.RuleA, FGame.CodeCountA, count); !error.empty())
        return error;
    // The part after "+" picks from the second zone, or (a game of one zone) one number of
    // the same range per ticket.
    if (plus != std::string_view::npos)
        return CheckZone(text.substr(plus + 1), TwoZones() ? FGame.RuleB : FGame.RuleA,
                         TwoZones() ? FGame.CodeCountB : 1, count);
    return {};
}

// The zones multiply: 7 numbers for 5 picks give 21, 3 numbers for 2 picks give 3, together 63
// tickets.
uint64_t TTicketCheck::Expansion(std::string_view text) const {
    if (!Check(text).empty())
        return 0;
    const auto count = [](std::string_view zone) {
        int n = 0;
        bool inNumber = false;
        for (char c : zone) {
            // Counts a number where a non-blank follows a blank or the start, so repeated blanks
            // don't matter.
            n += c != ' ' && !inNumber;
            inNumber = c != ' ';
        }
        return n;
    };
    const size_t plus = text.find('+');
    uint64_t tickets = TShareFunc::CombinationCount(count(text.substr(0, plus)), FGame.CodeCountA);
    if (plus != std::string_view::npos)
        tickets *= TShareFunc::CombinationCount(count(text.substr(plus + 1)),
                                                TwoZones() ? FGame.CodeCountB : 1);
    return tickets;
}

void TTicketFileReport::Refuse(int64_t line, std::string reason) {
    // Later refusals raise the count only; the first line and its reason are kept for the message.
    if (Refused++ == 0) {
        FirstRefusedLine = line;
        FirstRefusedReason = std::move(reason);
    }
}

std::string TTicketFileReport::Message() const {
    std::string text;
    if (Refused > 0)
        text += "有 " + std::to_string(Refused) + " 行不是本玩法的投注号码，未被导入（第 " +
                std::to_string(FirstRefusedLine) + " 行：" + FirstRefusedReason + "）。";
    if (StoppedAtLine > 0) {
        if (!text.empty())
            text += "\r\n";
        text += "第 " + std::to_string(StoppedAtLine) +
                " 行的号码不完整，读取在此停止，其后的内容未被导入。";
    }
    return text;
}

std::string TTicketFileReport::FailureText() const {
    // A nonzero WriteErrno takes precedence, because the file that was read is then not the cause.
    return After(WriteErrno != 0 ? WriteFailureText(WriteErrno) : std::string(StoreDamagedText));
}

std::string TTicketFileReport::After(const std::string& text) const {
    const std::string left = Message();
    return left.empty() ? text : text + "\r\n" + left;
}

} // namespace jdx
