#include "core/stats/StatChart.h"

#include "core/lottery/DrawDate.h"
#include "core/lottery/dmLottery.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <stdexcept>

namespace jdx {
namespace {

bool ParseNumber(const std::string& text, int& value) {
    return ParseInt(Trim(text), value);
}

// "mask:a-b" as used by the range filters; the ":" must stand at position 2 or later.
bool ParseMaskRange(const std::string& c, std::string& mask, int& a, int& b) {
    const size_t colon = c.find(':');
    if (colon == std::string::npos || colon < 1)
        return false;
    mask = c.substr(0, colon);
    const std::string range = c.substr(colon + 1);
    // The first dash separates the bounds, so a negative lower bound cannot be written.
    const size_t dash = range.find('-');
    return dash != std::string::npos && ParseNumber(range.substr(0, dash), a) &&
           ParseNumber(range.substr(dash + 1), b);
}

// Parameters of a filter-kind code, parsed once before the first draw.
struct TKindParams {
    std::string Mask;
    int A = 0, B = 0;
    // Bit r set means residue r is wanted.
    uint32_t Residues = 0;
    // One value set per comma-separated group of code 605.
    std::vector<uint64_t> Sets;
    uint64_t ValueSet = 0;
    // For 581: the two characters a draw must contain, and the numbers to count in it.
    std::string Key, List;
    int Band = 0; // 551: 0 none, 1 cold, 2 warm, 3 hot
};

// Both arrays are indexed by TKindParams::Band. Neighbouring bands share the bounds 5 and 15, so
// whether a bound belongs to one or the other is settled where Classify is carried out.
constexpr int BandLow[] = {0, 0, 5, 15};
constexpr int BandHigh[] = {0, 5, 15, 10000};

// A false result makes Run give up before the first draw. Codes 605 and 606 read the whole item,
// the others the condition.
bool ParseKind(int code, const std::string& c, const std::string& item, TKindParams& p) {
    switch (code) {
    case 561: {
        const size_t slash = c.find('/');
        if (slash == std::string::npos || slash < 1 || !ParseNumber(c.substr(0, slash), p.A))
            return false;
        // The residues are single digits with one separator between them, hence the step of 2.
        // "3/0,2" gives A = 3 and the bits for 0 and 2, so Residues = 5.
        const std::string digits = c.substr(slash + 1) + ",";
        for (size_t i = 0; i < digits.size(); i += 2)
            if (digits[i] >= '0' && digits[i] <= '9')
                p.Residues |= 1u << (digits[i] - '0');
        return true;
    }
    case 502:
    case 562:
        return ParseMaskRange(c, p.Mask, p.A, p.B);
    case 551: {
        // The number before the sign is the count of draws to look back, so "30期热号" gives A = 30
        // and Band = 3. Without the sign the whole condition has to be a number.
        const size_t at = c.find("期");
        if (!ParseNumber(c.substr(0, at), p.A))
            return false;
        const char* bands[] = {"冷号", "温号", "热号"};
        for (int b = 0; b < 3; ++b)
            if (c.find(bands[b]) != std::string::npos)
                p.Band = b + 1;
        return true;
    }
    case 802: {
        const size_t open = c.find('['), comma = c.find(','), close = c.find(']');
        return open != std::string::npos && comma != std::string::npos &&
               close != std::string::npos &&
               ParseNumber(c.substr(open + 1, comma - open - 1), p.A) &&
               ParseNumber(c.substr(comma + 1, close - comma - 1), p.B);
    }
    case 581:
        if (c.size() < 2)
            return false;
        // The third character is a separator and is skipped: "08:01 02" gives the key "08" and the
        // list "01 02".
        p.Key = c.substr(0, 2);
        p.List = c.size() > 3 ? c.substr(3) : "";
        return true;
    case 605: {
        const size_t slash = item.find('/');
        if (slash == std::string::npos || !ParseNumber(item.substr(0, slash), p.A))
            return false;
        // Commas separate the groups and blanks the values within one, which ValueSet wants as
        // commas. "3/0 1,2" gives A = 3 and the groups "0,1" and "2".
        for (const std::string& group : Split(item.substr(slash + 1), ','))
            p.Sets.push_back(TCPBaseFunc::ValueSet(ReplaceAll(group, " ", ",")));
        return true;
    }
    case 606:
        p.ValueSet = TCPBaseFunc::ValueSet(item);
        return true;
    default:
        p.Mask = c;
        return true;
    }
}

// The value of a filter-kind code for draw d after draw prev; false: skip the draw.
bool KindValue(const TLotBaseRule& rule, int code, const TKindParams& p, const std::string& c,
               const TStatDraw& d, const TStatDraw* prevDraw, const TByteArrayChip& prev,
               IStatHistory* history, int& v, int& second, bool& plotsSecond) {
    const TByteArrayChip& D = d.Numbers;
    switch (code) {
    case 501:
    case 502: {
        TNumberCounts miss{};
        if (!history->MissInto(d.Issue, miss)) {
            v = 0;
            return true;
        }
        if (code == 501) {
            const int64_t sum = TLtcFunc::WeightSum(miss, D, c);
            if (sum < 0)
                throw std::runtime_error(StatDrawErrorText);
            v = static_cast<int>(sum);
        } else {
            v = TLtcFunc::WeightRangeCount(D, miss, p.Mask, p.B, p.A);
        }
        return true;
    }
    case 551: {
        const std::string numbers =
            history->Classify(d.Issue, p.A, BandLow[p.Band], BandHigh[p.Band]);
        v = TLtcResult::CommonCount(d.Draw, numbers);
        second = TLtcResult::NumberCount(numbers);
        plotsSecond = true;
        return true;
    }
    case 572: {
        const TNumberGrid grid = TLtcFunc::SpiralGrid(rule);
        if (c.find("热线码") != std::string::npos) {
            if (!prevDraw)
                return false;
            TByteArrayChip last = prevDraw->Numbers;
            if (c.find("(含特码)") != std::string::npos)
                for (uint8_t n : prevDraw->Special)
                    last.push_back(n);
            std::sort(last.begin(), last.end());
            const TLineCounts counts = TLtcFunc::LineCounts(last, grid);
            v = TLtcFunc::LineHits(D, TLtcFunc::CrowdedLines(counts), grid);
            second = TLtcResult::NumberCount(TLtcFunc::HotNumbers(rule, grid, counts));
            plotsSecond = true;
        } else if (c.rfind("R0", 0) == 0) {
            v = TLtcFunc::EmptyGridRows(D, grid);
        } else if (c.size() > 1 && c[1] == '0') {
            v = TLtcFunc::EmptyGridColumns(D, grid);
        } else {
            v = TLtcFunc::LineHits(D, c, grid);
        }
        return true;
    }
    case 802: {
        const std::string pick = history->GoldenPick(d.Issue, p.A, p.B + 4);
        v = TLtcResult::CommonCount(d.Draw, pick);
        second = TLtcResult::NumberCount(pick);
        plotsSecond = true;
        return true;
    }
    case 561:
        v = TLtcFunc::ResidueHitCount(D, p.A, p.Residues);
        return true;
    case 562:
        v = TLtcFunc::RangeCount(D, p.Mask, p.B, p.A);
        return true;
    case 571: {
        const int side = TLtcFunc::GridSide(rule);
        if (c.rfind("R0", 0) == 0)
            v = TLtcFunc::EmptyRowsByWidth(rule, D, side);
        else if (c.size() > 1 && c[1] == '0')
            v = TLtcFunc::EmptyColumnsByWidth(D, side);
        else
            v = TLtcFunc::LineHitsByWidth(D, c, side);
        return true;
    }
    case 581:
        if (d.Draw.find(p.Key) == std::string::npos)
            return false;
        v = TLtcResult::CommonCount(d.Draw, p.List);
        return true;
    case 601:
        v = TLtcFunc::MinDistanceMax(D, prev, p.Mask);
        return true;
    case 602: {
        std::string tails = TLtcFunc::TailDigits(prev);
        if (c.find("遗漏") != std::string::npos)
            tails = TCPBaseFunc::MissingDigits(tails);
        v = TLtcFunc::TailHits(tails, D, c.find('\\') != std::string::npos);
        return true;
    }
    case 603:
    case 604:
        v = TLtcFunc::DiffOrSum(code, p.Mask, D);
        return true;
    case 605:
        v = TLtcFunc::ResidueHits(D, p.A, p.Sets);
        return true;
    case 606:
        v = TLtcFunc::GapSetCount(rule, D, p.ValueSet);
        return true;
    default:
        return false;
    }
}

// Kinds that work from the draws alone. A new filter kind must be listed here or in NeedsHistory
// and handled in KindValue, otherwise Run does not reach it; ParseKind takes unlisted codes with
// the condition as mask.
bool IsKindCode(int code) {
    switch (code) {
    case 561:
    case 562:
    case 571:
    case 581:
    case 601:
    case 602:
    case 603:
    case 604:
    case 605:
    case 606:
    case 572:
        return true;
    default:
        return false;
    }
}

// Run accepts these codes only when it has a History. Without one they match no other group
// either, and Run answers false.
bool NeedsHistory(int code) {
    switch (code) {
    case 501:
    case 502:
    case 551:
    case 802:
        return true;
    default:
        return false;
    }
}

std::string Escape(const std::string& text) {
    std::string out;
    // Each character is replaced once in a single pass, so the '&' of an entity just written is
    // not escaped again.
    for (char ch : text) {
        if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else if (ch == '&')
            out += "&amp;";
        else
            out += ch;
    }
    return out;
}

// The chart entries of the position panel: name of the entry, item "第" N "位".
int PositionChartCode(const std::string& name, const std::string& item) {
    static const std::pair<const char*, int> entries[] = {{"号码走势", 1010},  {"奇偶走势", 1020},
                                                          {"质合走势", 1040},  {"尾数走势", 1050},
                                                          {"012路走势", 1060}, {"尾数大小", 1070}};
    int position = 0;
    // Both signs take 3 bytes in UTF-8, so an item with one digit has 7 bytes and the number is
    // what lies between. "奇偶走势" with "第3位" gives 1020 + 3 = 1023.
    if (item.rfind("第", 0) != 0 || item.size() < 7 ||
        !ParseInt(item.substr(3, item.size() - 6), position) || position < 1 || position > 7)
        return -1;
    for (const auto& [entry, base] : entries)
        if (name == entry)
            return base + position;
    return -1;
}

} // namespace

std::string ShortIssue(const std::string& issue) {
    // Drops the first two characters, so "2024001" becomes "24001"; an issue of two characters or
    // fewer gives an empty label.
    return issue.size() > 2 ? issue.substr(2) : std::string();
}

TArrStatDraw LoadStatDraws(TdmLottery& db, const TLotteryInfo& lottery, const std::string& issueMin,
                           const std::string& issueMax, TByteArrayChip* drawBefore) {
    TArrIssue issues = db.LoadIssues(lottery.LotteryID, issueMin, issueMax);
    // The order matters: Run takes the entry before a draw as its predecessor, and the lookup
    // below takes front() as the earliest draw.
    std::reverse(issues.begin(), issues.end());
    // When a draw has fewer base numbers than a ticket holds, the special numbers are merged in,
    // so that Draw and Numbers cover both.
    const bool withSpecial = lottery.RuleA.KjBaseCodeCount < lottery.CodeCountA;
    TArrStatDraw draws;
    for (const TLotIssueInfo& issue : issues) {
        std::string text = Trim(issue.ResultA1);
        // Issues without a result give no draw, so neighbours in the list need not be consecutive
        // issues.
        if (text.empty())
            continue;
        if (withSpecial && !Trim(issue.ResultA2).empty())
            text = TLtcResult::NumbersToText(
                TLtcResult::TextToNumbers(TLtcResult::UnionText(text, Trim(issue.ResultA2))));
        // The special numbers are also kept apart, for the conditions that ask for them
        // explicitly.
        draws.push_back({Trim(issue.Issue), text, TLtcResult::TextToNumbers(text),
                         TLtcResult::TextToNumbers(Trim(issue.ResultA2))});
    }
    if (drawBefore) {
        // Cleared first, so that it is empty when there are no draws or no earlier issue.
        drawBefore->clear();
        if (!draws.empty()) {
            const std::string prev = db.GetPrevIssue(lottery.LotteryID, draws.front().Issue);
            if (!prev.empty())
                *drawBefore = TLtcResult::TextToNumbers(
                    Trim(db.GetResultBefore(lottery.LotteryID, prev, 0, false)));
        }
    }
    return draws;
}

TAssistantSpec ParseAssistant(const std::string& name, const std::string& item) {
    TAssistantSpec spec;
    spec.Label = name + " (" + item + ")";
    spec.FilterText = name + "-" + item;
    spec.ItemText = item.empty() ? spec.FilterText : item;
    std::string attribute = item;
    spec.Condition = item;
    // The part before the first colon names the attribute, the rest, at most 100 bytes, is the
    // condition.
    if (const size_t colon = item.find(':'); colon != std::string::npos) {
        attribute = item.substr(0, colon);
        spec.Condition = item.substr(colon + 1, 100);
    }
    // The code is looked up by the attribute, then by the name, and last among the position
    // charts; each step runs only if the one before found nothing.
    spec.Code = TLtcFunc::AttributeCode(attribute);
    if (spec.Code < 0)
        spec.Code = TLtcFunc::AttributeCode(name);
    if (spec.Code < 0)
        spec.Code = PositionChartCode(name, item);
    // ParseMaskRange needs the full "mask:a-b" for 502 and 562, so the part cut off at the colon
    // is put back.
    if (spec.Code == 502 || spec.Code == 552 || spec.Code == 562)
        spec.Condition = item;
    if (spec.Code == 573)
        spec.FilterText = name;
    // Code 502 gets tag 10502; an unresolved code gets 0.
    spec.Tag = spec.Code > 0 ? spec.Code + 10000 : 0;
    return spec;
}

bool TStatChartEngine::Run(int code, const std::string& condition, const std::string& item,
                           const std::string& mask, const TArrStatDraw& draws,
                           const TByteArrayChip& drawBefore, TChartData& data) const {
    data.Points.clear();
    data.Second.clear();
    data.Positions.clear();
    data.Draws = 0;
    TKindParams params;
    const bool kind = IsKindCode(code) || (NeedsHistory(code) && History);
    if (kind && !ParseKind(code, condition, item, params))
        return false;
    const bool attribute = code >= 1 && code <= 500 && !kind;
    const bool position =
        code >= 1010 && code <= 1077 && code % 10 <= 7 && (code == 1010 || code % 10 >= 1);
    if (!attribute && !position && !kind && !(code == 20000 && LineValue))
        return false;
    if (code == 1010)
        data.Positions.assign(7, {});
    const TPositionMask positions = mask.empty() ? AllPositions : TCPBaseFunc::PositionMask(mask);
    const int pivot = std::max(BigSmallPivot(FRule), 1);
    TByteArrayChip prev = drawBefore;
    const TStatDraw* prevDraw = nullptr;
    int64_t sum = 0;
    for (const TStatDraw& d : draws) {
        ++data.Draws;
        int v = 0, second = 0;
        bool keep = true, plotsSecond = false;
        if (attribute) {
            v = TLtcFunc::AttributeValueMasked(FRule, code, d.Numbers, positions);
        } else if (position) {
            const int at = code == 1010 ? 1 : code % 10;
            if (d.Numbers.size() < at)
                return false;
            const int n = d.Numbers[at - 1];
            switch (code / 10) {
            case 101:
                v = n;
                break;
            case 102:
                v = n % 2;
                break;
            case 103:
                v = n / pivot;
                break;
            case 104:
                v = TLtcFunc::IsPrime(n) ? 1 : 0;
                break;
            case 105:
                v = n % 10;
                break;
            case 106:
                v = n % 3;
                break;
            default:
                v = n % 10 >= 5 ? 1 : 0;
                break;
            }
            if (code == 1010)
                for (int i = 0; i < 7; ++i)
                    data.Positions[static_cast<size_t>(i)].push_back(
                        i < d.Numbers.size() ? d.Numbers[i] : 0);
        } else if (kind) {
            try {
                keep = KindValue(FRule, code, params, condition, d, prevDraw, prev, History, v,
                                 second, plotsSecond);
            } catch (const std::exception&) {
                return false;
            }
            if (keep && plotsSecond)
                data.Second.push_back(second);
        } else {
            v = LineValue(d);
            data.Second.push_back(v);
        }
        prev = d.Numbers;
        prevDraw = &d;
        if (!keep)
            continue;
        sum += v;
        data.Points.push_back({ShortIssue(d.Issue), v, d.Draw, {}, false});
    }
    data.Min = data.Max = 0;
    if (!data.Points.empty()) {
        auto [lo, hi] = std::minmax_element(
            data.Points.begin(), data.Points.end(),
            [](const TStatRec& a, const TStatRec& b) { return a.Value < b.Value; });
        data.Min = lo->Value;
        data.Max = hi->Value;
    }
    data.Mean = data.Draws ? static_cast<double>(sum) / data.Draws : 0.0;
    return true;
}

bool TDbStatHistory::MissInto(const std::string& issue, TNumberCounts& miss) {
    const std::string prev = FDb.GetPrevIssue(FSession.CurrentLottery().LotteryID, issue);
    if (prev.empty())
        return false;
    TdmLotteryStat(FSession).ReadStatMiss(prev, miss);
    return true;
}

std::string TDbStatHistory::Classify(const std::string& issue, int draws, int low, int high) {
    return TdmLotteryStat(FSession).ClassifyByFrequency(FSession.CurrentLottery().LotteryID, issue,
                                                        draws, low, high);
}

std::string TDbStatHistory::GoldenPick(const std::string& issue, int draws, int pickSize) {
    return TdmLotteryStat(FSession).GoldenSectionPick(
        issue, FSession.CurrentLottery().RuleA.CodeMax, pickSize, "1,3,5,7", draws);
}

std::vector<std::pair<std::string, int>> HistogramBars(const TArrStatRec& points) {
    // The keys are texts and sorted as such, so the bar "10" comes before "2".
    std::map<std::string, int> bars;
    for (const TStatRec& p : points)
        ++bars[std::to_string(p.Value)];
    return {bars.begin(), bars.end()};
}

std::string ChartTableRows(const TChartData& data, const std::string& valueTitle) {
    // The heading is used twice, above the rows and again below them before the totals line.
    const std::string head = "<tr align=\"center\" bgcolor=\"#F3F3F3\"><td nowrap height=\"24\">"
                             "<b>期号</b></td><td nowrap><b>开奖结果</b></td><td nowrap><b>" +
                             Escape(valueTitle) + "</b></td></tr>\r\n";
    std::string rows = head;
    for (const TStatRec& p : data.Points)
        rows += "<tr align=\"center\"><td nowrap height=\"20\">" + p.Label +
                "</td>\r\n<td nowrap>" + p.Draw + "</td>\r\n<td><font color=\"#FF0000\">" +
                std::to_string(p.Value) + "</font></td>\r\n</tr>\r\n";
    rows += head;
    char total[160];
    // snprintf cuts the text to the buffer if it should be longer; the mean is written with six
    // decimals.
    std::snprintf(total, sizeof total, "最小值：%d  最大值：%d  平均值：%f", data.Min, data.Max,
                  data.Mean);
    rows += "<tr align=\"center\"><td nowrap colspan=\"3\" height=\"22\"><font color=\"#000080\">" +
            std::string(total) + "</font></td></tr>\r\n";
    return rows;
}

std::string FillTemplate(std::string page, const std::string& caption, const std::string& content,
                         std::time_t updated) {
    page = ReplaceAll(page, "#caption#", Escape(caption));
    page = ReplaceAll(page, "#updatetime#", FormatDateTime(updated));
    return ReplaceAll(page, "#content#", content);
}

std::string ReadTemplate(const TShellSession& session, const std::string& name) {
    std::string page = TShareFunc::ReadTextFile(session.AppPath(name));
    if (page.empty())
        page = "<html><head><meta charset=\"utf-8\"><title>#caption#</title></head><body>"
               "<h3 align=\"center\">#caption#</h3><table border=\"1\" cellspacing=\"0\" "
               "cellpadding=\"3\" align=\"center\">#content#</table></body></html>";
    return page;
}

} // namespace jdx
