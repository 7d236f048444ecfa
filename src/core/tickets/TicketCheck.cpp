#include "core/tickets/TicketCheck.h"

#include "core/shell/ShareFunc.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/StoreFile.h"

#include <algorithm>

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

// The numbers of a rule's range as a set.
uint64_t RangeSet(const TLotBaseRule& rule) {
    uint64_t set = 0;
    for (int n = std::max(rule.CodeMin, 0); n <= std::min(rule.CodeMax, 63); ++n)
        set |= uint64_t{1} << n;
    return set;
}

// Every blank-separated piece of text that is all digits names a number of set (one of
// three digits or more names none); other pieces are not looked at.
bool DigitsInSet(std::string_view text, uint64_t set) {
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty() || piece.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        int value = 0;
        for (const char digit : piece.substr(0, 3))
            value = value * 10 + (digit - '0');
        if (value >= 64 || (set >> value & 1) == 0)
            return false;
    }
    return true;
}

} // namespace

TTicketCheck::TTicketCheck(const TLotteryInfo& game) : FGame(game), FZoneA(RangeSet(game.RuleA)) {}

bool TTicketCheck::InZoneA(const TByteArrayChip& numbers) const {
    for (const uint8_t n : numbers)
        if (n >= 64 || (FZoneA >> n & 1) == 0)
            return false;
    return true;
}

bool TTicketCheck::NumbersInGame(std::string_view record) const {
    // The form every store record of a single zone has, "01 02 ... 07": two digits and a
    // blank each, gathered into one set that is tested once.
    if (record.size() % 3 == 2) {
        uint64_t set = 0;
        bool plain = true, large = false;
        for (size_t i = 0; plain && i < record.size(); i += 3) {
            const unsigned tens = static_cast<unsigned char>(record[i]) - '0';
            const unsigned units = static_cast<unsigned char>(record[i + 1]) - '0';
            const unsigned number = tens * 10 + units;
            plain = tens < 10 && units < 10 && (i + 2 == record.size() || record[i + 2] == ' ');
            large = large || number >= 64;
            set |= uint64_t{1} << (number & 63);
        }
        if (plain)
            return !large && (set & ~FZoneA) == 0;
    }
    const size_t plus = record.find('+');
    if (!DigitsInSet(record.substr(0, plus), FZoneA))
        return false;
    return plus == std::string_view::npos ||
           DigitsInSet(record.substr(plus + 1), TwoZones() ? RangeSet(FGame.RuleB) : FZoneA);
}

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
