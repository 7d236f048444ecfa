#include "core/tickets/LtcResult.h"

#include "core/shell/Gbk.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"
#include "core/shell/WriteFailure.h"
#include "core/tickets/Combination.h"
#include "core/tickets/TicketCheck.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>

namespace jdx {
namespace {

// Highest number the flag conversions keep. Number n sits at index n - 1, so a TNumberFlags needs
// at least this many entries.
constexpr int MaxNumber = 60;

bool IsBlank(char c) {
    // The cast keeps bytes of multi-byte characters, which are negative where char is signed, from
    // counting as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimView(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Number i (0-based) of a trimmed ticket text as its two characters.
std::string_view Piece(std::string_view text, int i) {
    // Each number takes three bytes with its separator: in "01 05 12", i = 1 gives offset 3 and
    // "05". Leading blanks would shift every offset, hence the need for trimmed text. An index
    // past the end yields an empty view instead of letting substr throw.
    size_t at = static_cast<size_t>(3 * i);
    return at < text.size() ? text.substr(at, 2) : std::string_view();
}

// The value of a two-digit piece, -1 when it is not one.
int PieceValue(std::string_view piece) {
    int value = 0;
    // Tells an empty piece, which gives -1, from a real "00", which gives 0.
    bool any = false;
    for (char c : piece) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
        any = true;
    }
    return any ? value : -1;
}

std::string TwoDigits(int n) {
    char text[8];
    // Pads to at least two digits, which keeps the three-byte layout intact for 0 to 99; a larger
    // value would come out wider and shift what follows it.
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

bool HasExtension(const std::filesystem::path& file, std::string_view ext) {
    // Compares without regard to ASCII case; ext includes the dot, as extension() does.
    return UpperAscii(file.extension().string()) == UpperAscii(ext);
}

bool SameExtension(const std::filesystem::path& a, const std::filesystem::path& b) {
    return UpperAscii(a.extension().string()) == UpperAscii(b.extension().string());
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return false;
    bytes.clear();
    char chunk[65536];
    size_t n;
    // fread returns 0 at the end of the file and on an error alike, so ferror decides afterwards
    // which it was. After a failure bytes may hold a partial file and must not be used.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.append(chunk, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// The print-out of the family's betting program: "N: ticket  extra" entries after the line
// that holds " 1:"; the trailer line at the end of the file is not a ticket line.
void ParsePrintout(const std::vector<std::string_view>& lines, int length,
                   const TLtcResult::TTicketVisitor& visit, const TTicketCheck& check,
                   TTicketFileReport& report) {
    // Skips the heading; when no line holds " 1:", first reaches the end and nothing is parsed.
    size_t first = 0;
    while (first < lines.size() && lines[first].find(" 1:") == std::string_view::npos)
        ++first;
    // Written as l + 1 < size rather than l < size - 1, because the unsigned subtraction would
    // wrap around for an empty list.
    for (size_t l = first; l + 1 < lines.size(); ++l) {
        std::string_view rest = lines[l];
        // One line can hold several entries. Each round cuts rest just behind the next colon, so
        // the search moves forward and ends when no colon is left.
        for (size_t colon = rest.find(':'); colon != std::string_view::npos;
             colon = rest.find(':')) {
            rest = rest.substr(colon + 1);
            std::string_view entry = TrimView(rest.substr(0, 400));
            // Two blanks end the ticket and begin the extra text. A gap before offset 4 is too
            // early to follow a ticket of more than one number, so the first 100 bytes are taken
            // instead.
            size_t gap = entry.find("  ");
            std::string_view ticket = gap != std::string_view::npos && gap + 1 > 4
                                          ? entry.substr(0, gap)
                                          : entry.substr(0, 100);
            ticket = TrimView(ticket);
            // Up to three characters can hold a single number at most, so such an entry is passed
            // over without being reported as refused.
            if (ticket.size() <= 3)
                continue;
            std::string cleaned;
            for (char c : ticket)
                if (c != '-')
                    cleaned += c;
            if (cleaned.empty())
                continue;
            if (std::string reason = check.Check(cleaned); !reason.empty()) {
                // Refusals carry the 1-based line, so several entries of one line can share the
                // same number.
                report.Refuse(static_cast<int64_t>(l) + 1, std::move(reason));
                continue;
            }
            ++report.Accepted;
            // cleaned dies at the end of this round, so a visitor has to copy the text if it wants
            // to keep it.
            visit(cleaned, static_cast<int>(cleaned.size()) > length);
        }
    }
}

// Single-ticket expansion shared by ExpandCompound and SplitCompounds: the zone-A numbers
// of text become the labels of an enumerator that is rebuilt only when their count changes.
class TCompoundExpander {
public:
    explicit TCompoundExpander(int pick) : FPick(pick) {}

    int64_t Expand(std::string_view zoneA, std::string_view suffix, IRecordSink& sink) {
        int n = TLtcResult::NumberCount(zoneA);
        // The element count is the only part of the enumerator that depends on the ticket, as the
        // pick is fixed per expander. Tickets of equal size in a row therefore just swap labels.
        if (!FCombination || FCombination->ElementCount() != n)
            FCombination.emplace(n, 0, FPick);
        std::string labels;
        for (int i = 0; i < n; ++i) {
            // Every label is preceded by a line break, the first one too: "01 05 12" becomes three
            // labels, each opened by its own break.
            labels += '\n';
            labels += Piece(zoneA, i);
        }
        FCombination->SetLabels(labels);
        // Set on each call, even when empty, because a reused enumerator would otherwise keep the
        // suffix of the ticket before.
        FCombination->SetSuffix(suffix);
        FCombination->Execute(TCombination::ModePlain);
        return FCombination->WriteToStream(sink);
    }

private:
    int FPick;
    std::optional<TCombination> FCombination;
};

} // namespace

// ---- ticket text

int TLtcResult::NumberCount(std::string_view text) {
    // The last number has no separator, so one is added before dividing: "01 05 12" has 8 bytes
    // and (8 + 1) / 3 = 3. Empty text gives 1 / 3 = 0. Only the length is looked at, not whether
    // the pieces are digits.
    return (static_cast<int>(TrimView(text).size()) + 1) / 3;
}

std::string TLtcResult::NumberAt(std::string_view text, int i) {
    // Counts from 1, unlike Piece: i = 2 of "01 05 12" is "05". Indexes below 1 or past the end
    // give an empty string. The text is not trimmed here, so the caller passes it without leading
    // blanks.
    if (i < 1)
        return {};
    return std::string(Piece(text, i - 1));
}

bool TLtcResult::SplitZones(std::string_view text, std::string& zoneA, std::string& zoneB) {
    // The outputs are cleared before text is read, so text must not be a view into either of them.
    zoneA.clear();
    zoneB.clear();
    if (text.empty())
        return false;
    size_t plus = text.find('+');
    // Without a plus, substr(0, npos) takes the whole text as zone A and zone B stays empty. Text
    // of blanks alone still returns true, with both zones empty; only a zero-length text returns
    // false.
    zoneA = TrimView(text.substr(0, plus));
    if (plus != std::string_view::npos)
        zoneB = TrimView(text.substr(plus + 1, 100));
    return true;
}

void TLtcResult::TextToFlags(std::string_view text, TNumberFlags& flags) {
    // Resets the caller's array first, so one array can serve many texts without carrying numbers
    // over.
    flags.fill(false);
    text = TrimView(text);
    for (int i = 0, n = NumberCount(text); i < n; ++i) {
        int value = PieceValue(Piece(text, i));
        // Malformed pieces arrive as -1 and fall out here together with 0 and numbers above the
        // limit, which would index outside the flags.
        if (value >= 1 && value <= MaxNumber)
            flags[static_cast<size_t>(value - 1)] = true;
    }
}

std::string TLtcResult::FlagsToText(const TNumberFlags& flags) {
    std::string text;
    // Walking the flags upward makes the text ascending and free of duplicates, whatever order the
    // flags were set in.
    for (int i = 0; i < MaxNumber; ++i) {
        if (!flags[static_cast<size_t>(i)])
            continue;
        if (!text.empty())
            text += ' ';
        text += TwoDigits(i + 1);
    }
    return text;
}

TByteArrayChip TLtcResult::TextToNumbers(std::string_view text) {
    text = TrimView(text);
    TByteArrayChip numbers;
    // A malformed piece becomes 0 instead of being dropped, so entry i still belongs to number i
    // of the text. Two digits reach 99 at most, which fits a byte.
    for (int i = 0, n = NumberCount(text); i < n; ++i)
        numbers.push_back(static_cast<uint8_t>(std::max(0, PieceValue(Piece(text, i)))));
    return numbers;
}

std::string TLtcResult::NumbersToText(const TByteArrayChip& numbers) {
    std::string text;
    for (uint8_t n : numbers) {
        if (!text.empty())
            text += ' ';
        text += TwoDigits(n);
    }
    return text;
}

uint64_t TLtcResult::TextToNumberSet(std::string_view text) {
    // Two-digit numbers and single blanks, as the generator writes every record, are read
    // in place; the pieces below give the same set for them.
    if (text.size() % 3 == 2) {
        uint64_t set = 0;
        bool plain = true;
        for (size_t at = 0; at < text.size() && plain; at += 3) {
            const unsigned tens = static_cast<unsigned char>(text[at]) - unsigned{'0'};
            const unsigned units = static_cast<unsigned char>(text[at + 1]) - unsigned{'0'};
            const unsigned value = tens * 10 + units;
            plain = tens < 10 && units < 10 && (at + 2 == text.size() || text[at + 2] == ' ');
            set |= value <= 63 ? uint64_t{1} << value : 0;
        }
        if (plain)
            return set;
    }
    text = TrimView(text);
    uint64_t set = 0;
    for (int i = 0, n = NumberCount(text); i < n; ++i) {
        int value = PieceValue(Piece(text, i));
        if (value >= 0 && value <= 63)
            set |= uint64_t{1} << value;
    }
    return set;
}

TTailSet TLtcResult::TextToTailSet(std::string_view text) {
    text = TrimView(text);
    TTailSet tails;
    for (int i = 0, n = NumberCount(text); i < n; ++i) {
        int value = PieceValue(Piece(text, i));
        if (value >= 0)
            tails.set(static_cast<size_t>(value % 10));
    }
    return tails;
}

std::string TLtcResult::RangeText(int from, int to) {
    std::string text;
    // Both ends are included, so 9 to 11 gives "09 10 11"; from greater than to gives an empty
    // text.
    for (int n = from; n <= to; ++n) {
        if (!text.empty())
            text += ' ';
        text += TwoDigits(n);
    }
    return text;
}

std::string TLtcResult::UnionText(std::string_view a, std::string_view b) {
    TNumberFlags fa, fb;
    // Going through the flags sorts the result and removes duplicates: "03 01" with "02 03" gives
    // "01 02 03". Numbers outside 1 to 60 are lost on the way.
    TextToFlags(a, fa);
    TextToFlags(b, fb);
    for (size_t i = 0; i < fa.size(); ++i)
        fa[i] = fa[i] || fb[i];
    return FlagsToText(fa);
}

std::string TLtcResult::DifferenceText(std::string_view a, std::string_view b) {
    TNumberFlags fa, fb;
    TextToFlags(a, fa);
    TextToFlags(b, fb);
    for (size_t i = 0; i < fa.size(); ++i)
        fa[i] = fa[i] && !fb[i];
    return FlagsToText(fa);
}

int TLtcResult::CommonCount(std::string_view a, std::string_view b) {
    a = TrimView(a);
    b = TrimView(b);
    const int na = NumberCount(a), nb = NumberCount(b);
    int i = 0, j = 0, common = 0;
    // Walks both lists once like a merge, so both must be ascending. Two-digit pieces order as
    // text just as they do as numbers. For "01 05 09" and "05 09 12", 01 is skipped, then 05 and
    // 09 pair up, giving 2.
    while (i < na && j < nb) {
        std::string_view x = Piece(a, i), y = Piece(b, j);
        if (x == y) {
            ++common;
            ++i;
            ++j;
        } else if (x < y) {
            ++i;
        } else {
            ++j;
        }
    }
    return common;
}

int TLtcResult::HitCount(std::string_view reference, std::string_view ticket) {
    reference = TrimView(reference);
    ticket = TrimView(ticket);
    const int nr = NumberCount(reference), nt = NumberCount(ticket);
    // start is the first reference slot not used yet. It moves only on a hit, so one slot, a
    // wildcard included, can match one ticket number at most.
    int start = 0, hits = 0;
    for (int t = 0; t < nt; ++t) {
        std::string_view number = Piece(ticket, t);
        for (int r = start; r < nr; ++r) {
            std::string_view ref = Piece(reference, r);
            // "**" in the reference matches any number. Reference "03 ** 10" with ticket "03 07
            // 10" scores 3: 03 takes the first slot, 07 the wildcard and 10 the last.
            if (ref == number || ref == "**") {
                ++hits;
                start = r + 1;
                break;
            }
            // Both sides are ascending, so a larger reference number ends the search. A wildcard
            // never triggers this against a digit, because '*' sorts below '0'.
            if (ref > number)
                break;
        }
    }
    return hits;
}

int TLtcResult::MissCount(std::string_view reference, std::string_view ticket) {
    return NumberCount(ticket) - HitCount(reference, ticket);
}

uint64_t TLtcResult::CompoundCount(const TLotteryInfo& lottery, std::string_view text) {
    std::string zoneA, zoneB;
    SplitZones(text, zoneA, zoneB);
    uint64_t count = TCombination::CombinationCount(NumberCount(zoneA), lottery.CodeCountA);
    int countB = NumberCount(zoneB);
    return countB > 1 ? count * static_cast<uint64_t>(countB) : count;
}

std::string TLtcResult::CompoundSummary(const TLotteryInfo& lottery, std::string_view text) {
    return "选择 " + std::to_string(NumberCount(text)) + " 个号码，共 " +
           std::to_string(CompoundCount(lottery, text)) + " 注";
}

std::string TLtcResult::ValidateCompound(const TLotteryInfo& lottery, std::string_view text) {
    const std::string head(text);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ' || (c >= '0' && c <= '9'))
            continue;
        // The whole character, also when it is a multi-byte one.
        size_t end = i + 1;
        if (static_cast<unsigned char>(c) >= 0xC0)
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                ++end;
        return head + ": 包含非法字符：" + std::string(text.substr(i, end - i)) + " ";
    }
    const int codeMax = lottery.RuleA.CodeMax;
    int previous = 0;
    for (int i = 0, n = NumberCount(text); i < n; ++i) {
        int value = 0;
        if (!ParseInt(Piece(text, i), value))
            return head + ": 投注复式格式错误或包含非法字符！ ";
        if (value <= 0)
            return head + ": 包含小于01的号码！";
        if (value > codeMax)
            return head + ": 包含大于" + std::to_string(codeMax) + "的号码！";
        if (value <= previous)
            return head + ": 号码未按从小到大顺序排列！";
        previous = value;
    }
    return {};
}

std::string TLtcResult::PrizeHitText(std::string_view draw, std::string_view ticket) {
    std::string zoneA, zoneB;
    SplitZones(draw, zoneA, zoneB);
    std::string text = std::to_string(HitCount(zoneA, ticket));
    // A draw without zone B gives the bare count, such as "4"; one with zone B gives "4+1" or
    // "4+0". A zone B of "**" always counts as hit. The conditional binds looser than ||, so both
    // tests together choose the ending.
    if (!zoneB.empty())
        text += zoneB == "**" || ticket.find(zoneB) != std::string_view::npos ? "+1" : "+0";
    return text;
}

int64_t TLtcResult::ExpandCompound(std::string_view text, IRecordSink& sink, int k) {
    std::string zoneA, zoneB;
    if (!SplitZones(TrimView(text), zoneA, zoneB))
        return 0;
    if (NumberCount(zoneA) == k)
        return sink.WriteRecord(TrimView(text)) ? 1 : 0;
    TCompoundExpander expander(k);
    return expander.Expand(zoneA, zoneB.empty() ? std::string() : " + " + zoneB, sink);
}

int64_t TLtcResult::SplitCompounds(const std::vector<std::string>& lines, IRecordSink& out, int k) {
    TCompoundExpander expander(k);
    int64_t added = 0;
    for (const std::string& line : lines) {
        int n = NumberCount(line);
        if (n == 0)
            continue;
        if (n == k) {
            if (!out.WriteRecord(line))
                break;
            ++added;
            continue;
        }
        std::string zoneA, zoneB;
        SplitZones(TrimView(line), zoneA, zoneB);
        added += expander.Expand(zoneA, {}, out);
    }
    return added;
}

int64_t TLtcResult::SplitCompounds(const std::vector<std::string>& lines,
                                   std::vector<std::string>& out, int k) {
    TLinesSink sink(out);
    return SplitCompounds(lines, sink, k);
}

std::string TLtcResult::CommaToGroupText(std::string_view text) {
    // Text without a comma is returned unchanged.
    if (text.find(',') == std::string_view::npos)
        return std::string(text);
    std::vector<std::string> pieces = Split(text, ',');
    // A closing comma ends the last group and does not open an empty one, so the piece behind it
    // is dropped. back() is valid because the text holds at least that comma.
    if (!pieces.empty() && TrimView(text).back() == ',')
        pieces.pop_back();
    std::string groups;
    for (const std::string& raw : pieces) {
        std::string piece = Trim(raw);
        // A blank position becomes '#', several characters get brackets and a single one stands
        // bare: "1,23, ,4" becomes "1(23)#4".
        if (piece.empty())
            groups += '#';
        else if (piece.size() > 1)
            groups += "(" + piece + ")";
        else
            groups += piece;
    }
    return groups;
}

// ---- ticket text files

int TLtcResult::SingleTicketLength(const TLotteryInfo& lottery) {
    if (lottery.HasRuleB && lottery.CodeCountB > 0)
        return 3 * lottery.CodeCountA + 3 * lottery.CodeCountB + 1;
    return 3 * lottery.CodeCountA - 1;
}

void TLtcResult::ParseTextTickets(const TLotteryInfo& lottery, std::string_view text, int length,
                                  const TTicketVisitor& visit, TTicketFileReport* report) {
    if (length <= 0)
        length = SingleTicketLength(lottery);
    TTicketFileReport local;
    TTicketFileReport& found = report ? *report : local;
    const TTicketCheck check(lottery);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3); // a UTF-8 byte-order mark is no part of the first ticket
    std::vector<std::string_view> lines = TextLines(text);
    if (!lines.empty() && lines.front().find("鸿运通") != std::string_view::npos) {
        ParsePrintout(lines, length, visit, check, found);
        return;
    }
    for (size_t l = 0; l < lines.size(); ++l) {
        std::string_view line = TrimView(lines[l]);
        const auto number = static_cast<int64_t>(l) + 1;
        if (line.empty())
            continue;
        if (static_cast<int>(line.size()) < length) {
            found.StoppedAtLine = number;
            break;
        }
        // Longer than any record can hold: no ticket of any rule, so not imported.
        if (line.size() > static_cast<size_t>(MaxRecordLength)) {
            found.Refuse(number, "号码过多");
            continue;
        }
        if (std::string reason = check.Check(line); !reason.empty()) {
            found.Refuse(number, std::move(reason));
            continue;
        }
        ++found.Accepted;
        visit(line, static_cast<int>(line.size()) > length);
    }
}

bool TLtcResult::ReadTextTickets(const TLotteryInfo& lottery, const std::filesystem::path& file,
                                 std::vector<std::string>& compounds,
                                 std::vector<std::string>& singles, int length,
                                 TTicketFileReport* report) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes))
        return false;
    ParseTextTickets(
        lottery, DecodeFileText(bytes), length,
        [&](std::string_view ticket, bool compound) {
            (compound ? compounds : singles).emplace_back(ticket);
        },
        report);
    return true;
}

bool TLtcResult::ReadStoreTickets(const TLotteryInfo& lottery, const std::filesystem::path& file,
                                  std::vector<std::string>& compounds,
                                  std::vector<std::string>& singles, int length) {
    if (length <= 0)
        length = SingleTicketLength(lottery);
    TStoreReader reader;
    TStoreState state = reader.Open(file);
    if (state != TStoreState::Ok)
        return state == TStoreState::Missing;
    std::string_view record;
    while (reader.Next(record)) {
        std::string_view line = TrimView(record);
        if (line.empty())
            continue;
        if (static_cast<int>(line.size()) < length)
            break;
        (static_cast<int>(line.size()) > length ? compounds : singles).emplace_back(line);
    }
    return !reader.Failed();
}

// ---- store operations on ticket texts

int64_t TLtcResult::LoadTickets(const TLotteryInfo& lottery, const std::filesystem::path& file,
                                std::vector<std::string>& list, bool numbered,
                                TTicketFileReport* report) {
    if (HasExtension(file, ".txt")) {
        std::vector<std::string> compounds, singles;
        if (!ReadTextTickets(lottery, file, compounds, singles, 0, report))
            return -1;
        int64_t number = 0;
        for (auto* part : {&singles, &compounds})
            for (std::string& ticket : *part)
                list.push_back(numbered ? std::to_string(++number) + "=" + ticket
                                        : std::move(ticket));
    } else if (!ReadStore(file, list, numbered)) {
        return -1;
    }
    return static_cast<int64_t>(list.size());
}

bool TLtcResult::SaveTickets(const std::filesystem::path& file,
                             const std::vector<std::string>& list, int kind, int* errorNumber) {
    if (kind == 2)
        return WriteStore(file, list, errorNumber);
    if (kind != 1)
        return true;
    std::string text;
    for (const std::string& ticket : list) {
        text += ticket;
        text += "\r\n";
    }
    return AtomicWriteFile(file, text, nullptr, errorNumber);
}

bool TLtcResult::ImportFile(const TLotteryInfo& lottery, const std::filesystem::path& source,
                            const std::filesystem::path& target, TTicketFileReport* report) {
    if (HasExtension(source, ".txt")) {
        if (SameExtension(source, target)) {
            std::string bytes;
            return ReadWholeFile(source, bytes) &&
                   AtomicWriteFile(target, bytes, nullptr, report ? &report->WriteErrno : nullptr);
        }
        std::vector<std::string> compounds, singles;
        if (!ReadTextTickets(lottery, source, compounds, singles, 0, report))
            return false;
        compounds.insert(compounds.end(), std::make_move_iterator(singles.begin()),
                         std::make_move_iterator(singles.end()));
        int errorNumber = 0;
        const bool written = WriteStore(target, compounds, &errorNumber);
        if (report)
            report->WriteErrno = errorNumber;
        return written;
    }
    // Any other file replaces the store when it is a sound store (".ssf", ".ltc") of the
    // game's tickets.
    return ImportStore(lottery, source, target, report);
}

bool TLtcResult::ImportStore(const TLotteryInfo& lottery, const std::filesystem::path& source,
                             const std::filesystem::path& target, TTicketFileReport* report) {
    TTicketFileReport local;
    TTicketFileReport& found = report ? *report : local;
    const TTicketCheck check(lottery);
    TStoreReader reader;
    if (reader.Open(source) != TStoreState::Ok)
        return false;
    // First pass: every record checked and the single tickets the records stand for.
    uint64_t tickets = 0;
    uint64_t kept = 0;
    std::string_view record;
    while (reader.Next(record)) {
        const int64_t line = reader.Position();
        if (std::string reason = check.Check(TrimView(record)); !reason.empty()) {
            found.Refuse(line, std::move(reason));
            // What the record claims to hold still counts against the header.
            tickets += std::max<uint64_t>(
                1, TShareFunc::CombinationCount(NumberCount(TrimView(record)), lottery.CodeCountA));
            continue;
        }
        ++found.Accepted;
        kept += check.Expansion(TrimView(record));
    }
    tickets += kept;
    // A header counting more tickets than its records give is as damaged as one the file
    // size does not back.
    const TStoreHeader header = reader.Header();
    if (reader.Failed() || static_cast<uint64_t>(std::max(header.TicketCount, 0)) > tickets ||
        header.TicketCount < 0 || (found.Accepted == 0 && found.Refused > 0) ||
        (!reader.Seek(0) && reader.RecordCount() > 0))
        return false;
    TStoreWriter writer(target, reader.RecordLength());
    writer.Header() = header;
    const auto writeFailed = [&] {
        found.WriteErrno = writer.LastErrno();
        return false;
    };
    if (!writer.Open())
        return writeFailed();
    while (reader.Next(record))
        if (check.Check(TrimView(record)).empty() && !writer.WriteRecord(record))
            return writeFailed();
    if (reader.Failed())
        return false;
    // Records left out take their tickets with them.
    const bool counted = header.TicketCount == header.RecordCount;
    writer.SetTicketCount(found.Refused == 0 ? header.TicketCount
                          : counted          ? static_cast<int32_t>(writer.RecordCount())
                                             : static_cast<int32_t>(std::min<uint64_t>(
                                          kept, static_cast<uint64_t>(INT32_MAX))));
    return writer.Commit() || writeFailed();
}

namespace {

// One text line per record of a store, written atomically after the head; lineOf appends
// the line of a record (its 1-based number given) to the chunk.
template <typename LineOf>
bool WriteStoreLines(const std::filesystem::path& from, const std::filesystem::path& target,
                     std::string_view head, LineOf lineOf, int* errorNumber) {
    TStoreReader reader;
    if (reader.Open(from) != TStoreState::Ok)
        return false;
    TAtomicFile out(target);
    const auto failed = [&] {
        if (errorNumber)
            *errorNumber = out.LastErrno();
        return false;
    };
    if (!out.Open())
        return failed();
    std::string chunk(head);
    std::string_view record;
    int64_t number = 0;
    while (reader.Next(record)) {
        lineOf(chunk, TrimView(record), ++number);
        if (chunk.size() >= 1 << 20) {
            if (!out.Write(chunk))
                return failed();
            chunk.clear();
        }
    }
    if (reader.Failed())
        return false;
    return (out.Write(chunk) && out.Commit()) || failed();
}

// A spreadsheet's view of the store: UTF-8 with a byte order mark (so the Chinese header
// reads right), a running number and one column per number; the "+" between the zones of
// a two-zone game is left out.
bool ExportCsv(const std::filesystem::path& from, const std::filesystem::path& target,
               int* errorNumber) {
    TStoreReader probe;
    if (probe.Open(from) != TStoreState::Ok)
        return false;
    std::string_view first;
    int columns = 0;
    if (probe.Next(first))
        for (const std::string& token : Split(std::string(TrimView(first)), ' '))
            columns += !token.empty() && token != "+";
    probe.Close();
    std::string head = "\xEF\xBB\xBF序号";
    for (int c = 1; c <= columns; ++c)
        head += ",号码" + std::to_string(c);
    head += "\r\n";
    return WriteStoreLines(
        from, target, head,
        [](std::string& chunk, std::string_view record, int64_t number) {
            chunk += std::to_string(number);
            for (const std::string& token : Split(std::string(record), ' '))
                if (!token.empty() && token != "+")
                    chunk += "," + token;
            chunk += "\r\n";
        },
        errorNumber);
}

} // namespace

bool TLtcResult::ExportFile(const TLotteryInfo& lottery, const std::filesystem::path& target,
                            const std::filesystem::path& from, int kind, int* errorNumber) {
    if (HasExtension(target, ".csv") && !HasExtension(from, ".txt"))
        return ExportCsv(from, target, errorNumber);
    if (SameExtension(target, from) && HasExtension(from, ".txt")) {
        TTicketFileReport report;
        const bool copied = ImportFile(lottery, from, target, &report);
        if (errorNumber)
            *errorNumber = report.WriteErrno;
        return copied;
    }
    if (SameExtension(target, from))
        return CopyStore(from, target, errorNumber);
    if (kind == 1 && !HasExtension(from, ".txt"))
        return WriteStoreLines(
            from, target, "",
            [](std::string& chunk, std::string_view record, int64_t) {
                chunk += record;
                chunk += "\r\n";
            },
            errorNumber);
    std::vector<std::string> list;
    return LoadTickets(lottery, from, list, false) >= 0 &&
           SaveTickets(target, list, kind, errorNumber);
}

int64_t TLtcResult::AppendFile(TSession& session, const std::filesystem::path& source,
                               bool duplicates, const std::filesystem::path& store,
                               TTicketFileReport* report) {
    const TLotteryInfo& lottery = session.CurrentLottery();
    std::error_code ec;
    TTicketFileReport local;
    TTicketFileReport& found = report ? *report : local;
    std::vector<std::string> incoming;
    if (!std::filesystem::is_regular_file(source, ec) ||
        LoadTickets(lottery, source, incoming, false, &found) < 0)
        return -1;
    for (std::string& ticket : incoming)
        ticket = TrimView(ticket);
    if (!HasExtension(source, ".txt")) {
        // A store's records are checked here (a text file's lines were as they were read).
        const TTicketCheck check(lottery);
        int64_t index = 0;
        std::erase_if(incoming, [&](const std::string& ticket) {
            ++index;
            std::string reason = check.Check(ticket);
            if (reason.empty())
                return false;
            found.Refuse(index, std::move(reason));
            return true;
        });
        found.Accepted = static_cast<int64_t>(incoming.size());
    }
    // Nothing of the game in the file: refused like an import of it, the store untouched.
    if (incoming.empty() && !found.Complete())
        return -1;
    TStoreReader reader;
    TStoreState state = reader.Open(store);
    if (state == TStoreState::Damaged)
        return -1;
    size_t length = static_cast<size_t>(reader.RecordLength());
    for (const std::string& ticket : incoming)
        length = std::max(length, ticket.size());
    if (length > static_cast<size_t>(MaxRecordLength))
        return -1;
    TStoreWriter writer(store, static_cast<int>(length));
    const auto writeFailed = [&] {
        found.WriteErrno = writer.LastErrno();
        return int64_t{-1};
    };
    if (!writer.Open())
        return writeFailed();
    // Only the file's tickets are held: the store streams past them and marks the ones it
    // already has, so memory follows the file, not the store.
    std::unordered_map<std::string_view, bool> present;
    if (!duplicates)
        for (const std::string& ticket : incoming)
            present.emplace(ticket, false);
    std::string_view record;
    while (reader.Next(record)) {
        std::string_view ticket = TrimView(record);
        if (!writer.WriteRecord(ticket))
            return writeFailed();
        if (auto at = present.find(ticket); at != present.end())
            at->second = true;
    }
    if (reader.Failed())
        return -1;
    const int64_t before = writer.RecordCount();
    IProgress& progress = session.Progress();
    progress.SetMessage("正在进行导入，请稍等 ...");
    progress.SetMax(static_cast<int64_t>(incoming.size()));
    progress.SetPosition(0);
    int64_t done = 0;
    for (const std::string& ticket : incoming) {
        if (++done % 500 == 0)
            progress.SetPosition(done);
        if (!duplicates) {
            bool& seen = present[ticket];
            if (seen)
                continue;
            seen = true;
        }
        if (!writer.WriteRecord(ticket))
            return writeFailed();
    }
    progress.SetPosition(done, true);
    const int64_t added = writer.RecordCount() - before;
    return writer.Commit() ? added : writeFailed();
}

bool TLtcResult::SplitStoreCompounds(TSession& session, const std::filesystem::path& file) {
    return SplitStore(session, file) == TSplitOutcome::Done;
}

TLtcResult::TSplitOutcome
TLtcResult::SplitStore(TSession& session, const std::filesystem::path& store, int* errorNumber) {
    const int k = session.CurrentLottery().CodeCountA;
    const TTicketCheck check(session.CurrentLottery());
    TStoreReader reader;
    if (reader.Open(store) != TStoreState::Ok)
        return TSplitOutcome::Damaged;
    // First pass: every record must be numbers of the game before anything is expanded;
    // then the longest ticket the split yields, so the records stay as short as the tickets
    // (an expanded subset has k two-digit numbers), and the size it will write.
    size_t length = 0;
    uint64_t tickets = 0;
    std::string_view record;
    while (reader.Next(record)) {
        std::string_view line = TrimView(record);
        std::string zoneA, zoneB;
        SplitZones(line, zoneA, zoneB);
        const int n = NumberCount(zoneA);
        // Records shorter than a ticket give nothing and are dropped, as they always were.
        if (n < k)
            continue;
        if (!check.Check(line).empty())
            return TSplitOutcome::NotOfGame;
        tickets += TShareFunc::CombinationCount(n, k);
        if (n == k)
            length = std::max(length, line.size());
        else if (n > k)
            length = std::max(length, static_cast<size_t>(3 * k - 1));
    }
    if (reader.Failed() || (!reader.Seek(0) && reader.RecordCount() > 0))
        return TSplitOutcome::Damaged;
    if (tickets > static_cast<uint64_t>(INT32_MAX))
        return TSplitOutcome::TooLarge;
    const uint64_t before = StoreHeaderSize + static_cast<uint64_t>(reader.RecordCount()) *
                                                  static_cast<uint64_t>(reader.RecordLength());
    const uint64_t after = StoreHeaderSize + tickets * length;
    if (after > SplitAskFactor * before &&
        session.Prompt().Ask(SplitSizeQuestion(after, after / before), TAskButtons::YesNo,
                             TMsgButton::Yes) != TMsgButton::Yes)
        return TSplitOutcome::Declined;
    TStoreWriter writer(store, static_cast<int>(length));
    writer.Header().CompoundRecords = 0;
    const auto writeFailed = [&] {
        if (errorNumber)
            *errorNumber = writer.LastErrno();
        return TSplitOutcome::WriteFailed;
    };
    if (!writer.Open())
        return writeFailed();
    TCompoundExpander expander(k);
    while (reader.Next(record)) {
        std::string_view line = TrimView(record);
        int n = NumberCount(line);
        if (n == 0)
            continue;
        if (n == k) {
            if (!writer.WriteRecord(line))
                return writeFailed();
            continue;
        }
        std::string zoneA, zoneB;
        SplitZones(line, zoneA, zoneB);
        int64_t before = writer.RecordCount();
        int64_t written = expander.Expand(zoneA, {}, writer);
        if (writer.RecordCount() - before != written)
            return writeFailed();
    }
    if (reader.Failed())
        return TSplitOutcome::Damaged;
    // No single ticket came out: the store is left as it is, and only an empty one is fine.
    if (writer.RecordCount() == 0) {
        writer.Abort();
        return reader.RecordCount() == 0 ? TSplitOutcome::Done : TSplitOutcome::Damaged;
    }
    return writer.Commit() ? TSplitOutcome::Done : writeFailed();
}

std::string TLtcResult::SplitSizeQuestion(uint64_t bytes, uint64_t times) {
    // Rounds up to whole megabytes: 658920 bytes show as 1 MB and 1048577 bytes as 2 MB, so a
    // small result never reads as 0 MB.
    const uint64_t megabytes = (bytes + (1 << 20) - 1) >> 20;
    return "分解复式后的投注结果约为 " + std::to_string(megabytes) + " MB，是现有投注结果的 " +
           std::to_string(times) + " 倍。\r\n确实要继续吗？";
}

std::string TLtcResult::SplitMessage(TSplitOutcome outcome, int errorNumber) {
    switch (outcome) {
    case TSplitOutcome::WriteFailed:
        return WriteFailureText(errorNumber);
    case TSplitOutcome::Done:
    case TSplitOutcome::Declined:
        // An empty text means there is nothing to tell the user: the split succeeded or the user
        // declined it.
        return {};
    case TSplitOutcome::NotOfGame:
        return SplitNotOfGameText;
    case TSplitOutcome::TooLarge:
        return SplitTooLargeText;
    case TSplitOutcome::Damaged:
        // Leaves the switch for the shared return below, which also serves any value outside the
        // cases.
        break;
    }
    return StoreDamagedText;
}

std::string TLtcResult::NumberUnion(IUserPrompt& prompt, const std::filesystem::path& file) {
    TStoreReader reader;
    TStoreState state = reader.Open(file);
    if (state != TStoreState::Ok) {
        prompt.ShowWarning(state == TStoreState::Missing ? StoreEmptyText : StoreDamagedText);
        return {};
    }
    TNumberFlags all{};
    TNumberFlags one;
    std::string_view record;
    while (reader.Next(record)) {
        TextToFlags(record, one);
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = all[i] || one[i];
    }
    return FlagsToText(all);
}

} // namespace jdx
