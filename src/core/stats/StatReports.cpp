#include "core/stats/StatReports.h"

#include "core/lottery/dmLottery.h"
#include "core/tickets/LtcFunc.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace jdx {
namespace {

// Columns is filled only for the tags handled by AttributeTable; the other table functions make
// their own headings, so an empty list there is normal.
struct TReport {
    int Tag;
    const char* Caption;
    std::vector<const char*> Columns;
};

// Built on the first call and kept for the life of the program, so the pointers that Find returns
// into it stay valid. The column texts are more than headings: ColumnValue uses them as lookup
// names, so rewording one changes what is computed.
const std::vector<TReport>& Reports() {
    static const std::vector<TReport> reports = {
        {1,
         "号码个数统计",
         {"奇号个数", "大号个数", "质号个数", "大奇号个数", "小奇号个数", "大偶号个数",
          "小偶号个数"}},
        {2,
         "连号个数统计",
         {"连号个数", "连号组数", "最大升序连号", "最大奇号连续", "最大偶号连续", "最大质号连续"}},
        {3,
         "号码和值统计",
         {"号码和值", "尾数和值", "奇号和值", "偶号和值", "质号和值", "大号和值", "小号和值"}},
        {4,
         "其他常规项目统计",
         {"最大邻号间距", "极号间距", "邻号间距和", "尾数组数", "最大号码", "最小号码", "AC值",
          "号码散度", "号码偏度"}},
        {5, "开奖号码分布图", {}},
        {6, "鸿运通中奖号码分布图", {}},
        {10, "号码遗漏值表", {}},
        {11, "遗传号码与遗漏总值表", {}},
        {12, "号码生克关系表", {}},
        {13, "同出号码统计表", {}},
        {23, "除3余数表", {}},
        {24, "除4余数表", {}},
        {25, "除5余数表", {}},
        {26, "除6余数表", {}},
        {27, "除7余数表", {}},
        {28, "除8余数表", {}},
        {29, "除9余数表", {}},
    };
    return reports;
}

// Returns null for a tag outside the catalogue; both public functions test for that before using
// the entry.
const TReport* Find(int tag) {
    for (const TReport& r : Reports())
        if (r.Tag == tag)
            return &r;
    return nullptr;
}

std::string Red(const std::string& text) {
    return "<font color=\"#FF0000\">" + text + "</font>";
}

std::string Blue(const std::string& text) {
    return "<font color=\"#000080\">" + text + "</font>";
}

// The text goes in as markup, which lets callers nest the result of Red or Blue, or a non-breaking
// space, inside a cell.
std::string Cell(const std::string& text) {
    return "<td nowrap>" + text + "</td>";
}

std::string HeadRow(const std::vector<std::string>& titles) {
    std::string row = "<tr align=\"center\" bgcolor=\"#F3F3F3\">";
    for (const std::string& t : titles)
        row += "<td nowrap><b>" + t + "</b></td>";
    return row + "</tr>\r\n";
}

// Takes a double even for whole numbers, so one helper serves both uses: "%02.0f" turns 7 into 07
// and "%1.2f" turns 3.5 into 3.50. The result is cut at 47 characters.
std::string Format(const char* format, double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Largest distance from a number of a to the nearest number of b (a itself excluded when
// b is a).
int NearestDistanceMax(const TByteArrayChip& a, const TByteArrayChip& b, bool self) {
    // With a and b both {3, 10, 12} and self set, the nearest distances are 7, 2 and 2, so the
    // result is 7.
    int largest = 0;
    for (int i = 0; i < a.size(); ++i) {
        // 1000 marks "no neighbour found" and lies above any distance between two byte values. It
        // remains when b is empty, or when a single number is compared with itself, and then adds
        // nothing, leaving the result at 0.
        int nearest = 1000;
        for (int j = 0; j < b.size(); ++j)
            if (!(self && i == j))
                nearest = std::min(nearest, std::abs(a[i] - b[j]));
        if (nearest < 1000)
            largest = std::max(largest, nearest);
    }
    return largest;
}

int ColumnValue(const TLotBaseRule& rule, const std::string& name, const TStatDraw& d,
                const TByteArrayChip& prev) {
    if (name == "极号间距" && !d.Numbers.empty())
        return *std::max_element(d.Numbers.begin(), d.Numbers.end()) -
               *std::min_element(d.Numbers.begin(), d.Numbers.end());
    if (name == "号码散度")
        return NearestDistanceMax(d.Numbers, d.Numbers, true);
    if (name == "号码偏度")
        return NearestDistanceMax(d.Numbers, prev, false);
    return TLtcFunc::AttributeValue(rule, TLtcFunc::AttributeCode(name), d.Numbers);
}

std::string AttributeTable(const TReport& report, const TArrStatDraw& draws,
                           const TByteArrayChip& drawBefore, const TLotBaseRule& rule) {
    std::vector<std::string> titles = {"期号", "开奖号码"};
    titles.insert(titles.end(), report.Columns.begin(), report.Columns.end());
    const std::string head = HeadRow(titles);
    std::string rows = head;
    std::vector<double> sums(report.Columns.size(), 0);
    TByteArrayChip prev = drawBefore;
    for (const TStatDraw& d : draws) {
        rows += "<tr align=\"center\">" + Cell(d.Issue) + Cell(d.Draw);
        for (size_t c = 0; c < report.Columns.size(); ++c) {
            const int v = ColumnValue(rule, report.Columns[c], d, prev);
            sums[c] += v;
            rows += Cell(Red(std::to_string(v)));
        }
        rows += "</tr>\r\n";
        prev = d.Numbers;
    }
    rows += head;
    const double count = draws.empty() ? 1.0 : static_cast<double>(draws.size());
    std::string total = "<tr align=\"center\">" + Cell("<b>合计</b>") + Cell("");
    std::string mean = "<tr align=\"center\">" + Cell("<b>平均值</b>") + Cell("");
    for (double s : sums) {
        total += Cell(Blue(Format("%1.0f", s)));
        mean += Cell(Blue(Format("%1.2f", s / count)));
    }
    return rows + total + "</tr>\r\n" + mean + "</tr>\r\n";
}

std::string DistributionTable(const TArrStatDraw& draws, const TLotteryInfo& lottery) {
    const int codeMax = lottery.RuleA.CodeMax;
    std::vector<std::string> titles = {"期号", "开奖号码"};
    for (int n = 1; n <= codeMax; ++n)
        titles.push_back(Format("%02.0f", n));
    const std::string head = HeadRow(titles);
    std::string rows = head;
    // One slot more than codeMax, so a number is its own index and slot 0 stays unused.
    std::vector<int> basic(static_cast<size_t>(codeMax + 1), 0), special(basic);
    for (const TStatDraw& d : draws) {
        const uint64_t b = d.Numbers.Mask(), s = d.Special.Mask();
        rows += "<tr align=\"center\">" + Cell(d.Issue) + Cell(d.Draw);
        for (int n = 1; n <= codeMax; ++n) {
            // The test n < 64 comes first because shifting a 64-bit mask by 64 or more is
            // undefined. A special number takes precedence over a basic one, so a number present
            // in both masks is counted and drawn once, as special.
            const bool isSpecial = n < 64 && (s >> n & 1) && lottery.RuleA.HasSpecCode;
            const bool isBasic = n < 64 && (b >> n & 1) && !isSpecial;
            basic[static_cast<size_t>(n)] += isBasic;
            special[static_cast<size_t>(n)] += isSpecial;
            rows += Cell(isBasic     ? Red("●")
                         : isSpecial ? "<font color=\"#0000FF\">★</font>"
                                     : "&nbsp;");
        }
        rows += "</tr>\r\n";
    }
    rows += head;
    auto countRow = [&](const char* title, const std::vector<int>& counts) {
        std::string row =
            "<tr align=\"center\">" + Cell(std::string("<b>") + title + "</b>") + Cell("");
        for (int n = 1; n <= codeMax; ++n)
            row += Cell(Blue(std::to_string(counts[static_cast<size_t>(n)])));
        return row + "</tr>\r\n";
    };
    rows += countRow("基码出号次数", basic);
    if (lottery.RuleA.HasSpecCode)
        rows += countRow("特码出号次数", special);
    return rows;
}

std::string ResidueTable(int divisor, const TArrStatDraw& draws) {
    std::vector<std::string> titles = {"期号", "开奖号码"};
    for (int r = 0; r < divisor; ++r)
        titles.push_back("余" + std::to_string(r));
    const std::string head = HeadRow(titles);
    std::string rows = head;
    for (const TStatDraw& d : draws) {
        // Remainders run from 0 to divisor - 1, so ten slots cover the divisors 3 to 9 in use.
        // Dividing 3, 7 and 12 by 3 gives remainders 0, 1 and 0, shown as 2, 1, 0.
        std::array<int, 10> counts{};
        for (uint8_t n : d.Numbers)
            ++counts[static_cast<size_t>(n % divisor)];
        rows += "<tr align=\"center\">" + Cell(d.Issue) + Cell(d.Draw);
        for (int r = 0; r < divisor; ++r)
            rows += Cell(Red(std::to_string(counts[static_cast<size_t>(r)])));
        rows += "</tr>\r\n";
    }
    return rows + head;
}

// Pair counts over the first k numbers of every draw; entry [a][b] for numbers a, b.
std::vector<std::array<int, 61>> PairCounts(const TArrStatDraw& draws,
                                            const TLotteryInfo& lottery) {
    // For a game drawing 6 basic numbers where CodeCount is 7, with a special code and one special
    // number drawn, k becomes 7 and the special number takes part in the pairs.
    int k = lottery.RuleA.KjBaseCodeCount;
    if (lottery.RuleA.KjBaseCodeCount < lottery.RuleA.CodeCount && lottery.RuleA.HasSpecCode)
        k += lottery.RuleA.KjSpecCodeCount;
    // 61 rows and columns let numbers up to 60 index directly; the check in the loop skips larger
    // ones.
    std::vector<std::array<int, 61>> pairs(61);
    for (const TStatDraw& d : draws) {
        const int used = std::min(k, d.Numbers.size());
        // Both orders of a pair are visited, so the matrix is symmetric and a row alone holds
        // every partner of its number.
        for (int i = 0; i < used; ++i)
            for (int j = 0; j < used; ++j)
                if (i != j && d.Numbers[i] <= 60 && d.Numbers[j] <= 60)
                    ++pairs[d.Numbers[i]][d.Numbers[j]];
    }
    return pairs;
}

std::string PairMatrix(const TArrStatDraw& draws, const TLotteryInfo& lottery) {
    const auto pairs = PairCounts(draws, lottery);
    const int lo = lottery.RuleA.CodeMin, hi = std::min(lottery.RuleA.CodeMax, 60);
    std::vector<std::string> titles = {"号码"};
    for (int n = lo; n <= hi; ++n)
        titles.push_back(Format("%02.0f", n));
    std::string rows = HeadRow(titles);
    for (int a = lo; a <= hi; ++a) {
        // Smallest and largest over all 60 entries of the row; the diagonal counts 0.
        int smallest = 0, largest = 0;
        for (int b = 1; b <= 60; ++b) {
            const int v = a == b ? 0 : pairs[static_cast<size_t>(a)][static_cast<size_t>(b)];
            // As the diagonal enters as 0, smallest is 0 for any row from 1 to 60, and the blue
            // cells there are the pairs that never came together.
            smallest = b == 1 ? v : std::min(smallest, v);
            largest = std::max(largest, v);
        }
        rows += "<tr align=\"center\">" + Cell("<b>" + Format("%02.0f", a) + "</b>");
        for (int b = lo; b <= hi; ++b) {
            if (a == b) {
                rows += Cell("/");
                continue;
            }
            const int v = pairs[static_cast<size_t>(a)][static_cast<size_t>(b)];
            const std::string text = std::to_string(v);
            // Largest is tested first, so a row whose counts are all 0 comes out red, not blue.
            rows += Cell(v == largest    ? Red(text)
                         : v == smallest ? "<font color=\"#0000FF\">" + text + "</font>"
                                         : text);
        }
        rows += "</tr>\r\n";
    }
    // The span covers the number columns plus the leading one: numbers 1 to 33 give 34.
    rows += "<tr><td colspan=\"" + std::to_string(hi - lo + 2) +
            "\"><b>说明</b>：两号码交叉点的数字表示这两个号码在开奖结果中同时出现的次数，"
            "该数字越大则表示这两个号码的相生关系越显著，该数字越小则表示这两个号码的相克关系"
            "越显著。</td></tr>\r\n";
    return rows;
}

std::string TogetherTable(const TArrStatDraw& draws, const TLotteryInfo& lottery) {
    const auto pairs = PairCounts(draws, lottery);
    const int lo = lottery.RuleA.CodeMin, hi = std::min(lottery.RuleA.CodeMax, 60);
    std::string rows = HeadRow({"号码", "同出0次", "同出1次", "同出2次", "同出3次以上"});
    for (int a = lo; a <= hi; ++a) {
        std::array<std::string, 4> cells;
        for (int b = lo; b <= hi; ++b)
            if (b != a)
                cells[static_cast<size_t>(
                    std::min(pairs[static_cast<size_t>(a)][static_cast<size_t>(b)], 3))] +=
                    Format("%02.0f", b) + " ";
        rows += "<tr>" + Cell("<b>" + Format("%02.0f", a) + "</b>");
        for (const std::string& c : cells)
            rows += "<td>" + c + "</td>";
        rows += "</tr>\r\n";
    }
    return rows;
}

std::string Painted(const std::string& text, const char* foreground, const char* background) {
    return std::string("<td nowrap bgcolor=\"") + background + "\"><font color=\"" + foreground +
           "\">" + text + "</font></td>";
}

// Numbers of the draw that are part of a run of three or more consecutive numbers.
uint64_t InRuns(uint64_t set) {
    // For 4, 5, 6, 7 the starts are 4 and 5, and spreading each over the next two bits restores
    // all four numbers. A lone pair such as 4, 5 has no start and yields 0.
    const uint64_t starts = set & set >> 1 & set >> 2; // n, n+1, n+2 all drawn: bit n
    return starts | starts << 1 | starts << 2;
}

std::string PatternTable(const TArrStatDraw& draws, const TLotteryInfo& lottery,
                         IReportHistory& history) {
    const int codeMax = std::min(lottery.RuleA.CodeMax, 60);
    std::vector<std::string> titles = {"期号"};
    for (int n = 1; n <= codeMax; ++n)
        titles.push_back(Format("%02.0f", n));
    for (const char* t : {"和值", "奇偶", "大小", "尾和", "AC值", "极差"})
        titles.push_back(t);
    const std::string head = HeadRow(titles);
    // For every row, the numbers drawn in a run of three or more consecutive issues of the
    // table that includes it.
    std::vector<uint64_t> masks;
    for (const TStatDraw& d : draws)
        masks.push_back(d.Numbers.Mask());
    std::vector<uint64_t> streak(draws.size(), 0);
    for (size_t i = 0; i + 2 < masks.size(); ++i) {
        const uint64_t three = masks[i] & masks[i + 1] & masks[i + 2];
        streak[i] |= three;
        streak[i + 1] |= three;
        streak[i + 2] |= three;
    }
    std::string rows = head;
    for (size_t i = 0; i < draws.size(); ++i) {
        const TStatDraw& d = draws[i];
        TNumberCounts miss{};
        history.StoredMiss(d.Issue, miss);
        const uint64_t drawn = d.Numbers.Mask(), special = d.Special.Mask();
        const uint64_t runs = InRuns(drawn);
        rows += "<tr align=\"center\">" + Cell(d.Issue);
        for (int n = 1; n <= codeMax; ++n) {
            const uint64_t bit = uint64_t{1} << n;
            const std::string text = Format("%02.0f", n);
            if (special & bit && lottery.RuleA.HasSpecCode)
                rows += Painted(text, "#FFFFFF", "#0088FF");
            else if (drawn & bit)
                rows += Painted(text, "#FFFFFF",
                                runs & bit        ? "#AA0022"
                                : streak[i] & bit ? "#FF33FF"
                                                  : "#FF3300");
            else
                rows +=
                    Painted(std::to_string(miss[static_cast<size_t>(n - 1)]), "#666666", "#FFFFFF");
        }
        const TByteArrayChip& D = d.Numbers;
        const int odd =
            TLtcFunc::AttributeValue(lottery.RuleA, TLtcFunc::AttributeCode("奇号个数"), D);
        const int big =
            TLtcFunc::AttributeValue(lottery.RuleA, TLtcFunc::AttributeCode("大号个数"), D);
        rows +=
            Cell(std::to_string(
                TLtcFunc::AttributeValue(lottery.RuleA, TLtcFunc::AttributeCode("号码和值"), D))) +
            Cell(std::to_string(odd) + ":" + std::to_string(D.size() - odd)) +
            Cell(std::to_string(big) + ":" + std::to_string(D.size() - big)) +
            Cell(std::to_string(
                TLtcFunc::AttributeValue(lottery.RuleA, TLtcFunc::AttributeCode("尾数和值"), D))) +
            Cell(std::to_string(
                TLtcFunc::AttributeValue(lottery.RuleA, TLtcFunc::AttributeCode("AC值"), D))) +
            Cell(std::to_string(ColumnValue(lottery.RuleA, "极号间距", d, {}))) + "</tr>\r\n";
    }
    return rows + head;
}

std::string MissTable(const TArrStatDraw& draws, const TLotteryInfo& lottery,
                      IReportHistory& history) {
    std::vector<std::string> titles = {"期号", "开奖号码"};
    // The lower bound is at least 1 because the value of number n sits at index n - 1.
    const int lo = std::max(lottery.RuleA.CodeMin, 1), hi = std::min(lottery.RuleA.CodeMax, 60);
    for (int n = lo; n <= hi; ++n)
        titles.push_back(Format("%02.0f", n));
    const std::string head = HeadRow(titles);
    std::string rows = head;
    for (const TStatDraw& d : draws) {
        TNumberCounts miss{};
        history.StoredMiss(d.Issue, miss);
        std::string draw = d.Draw;
        for (uint8_t n : d.Special)
            draw += " + " + Format("%02.0f", n);
        rows += "<tr align=\"center\">" + Cell(d.Issue) + Cell(draw);
        for (int n = lo; n <= hi; ++n) {
            const int v = miss[static_cast<size_t>(n - 1)];
            // A stored miss of 0 is shown as a hit; the draw's own numbers are not consulted for
            // the mark.
            rows += Cell(v == 0 ? Red("●") : std::to_string(v));
        }
        rows += "</tr>\r\n";
    }
    return rows + head;
}

std::string SumsTable(const TArrStatDraw& draws, IReportHistory& history) {
    const std::string head = HeadRow({"期号", "开奖号码", "号码遗漏总值", "遗传号码个数"});
    std::string rows = head;
    for (const TStatDraw& d : draws) {
        // The pair's order matters: the miss total comes first and the inherited count second,
        // matching the headings.
        const auto [missSum, inherited] = history.StoredSums(d.Issue);
        rows += "<tr align=\"center\">" + Cell(d.Issue) + Cell(d.Draw) +
                Cell(Red(std::to_string(missSum))) + Cell(Red(std::to_string(inherited))) +
                "</tr>\r\n";
    }
    return rows + head;
}

} // namespace

void TDbReportHistory::StoredMiss(const std::string& issue, TNumberCounts& miss) {
    TdmLotteryStat(FSession).ReadStatMiss(issue, miss);
}

std::pair<int, int> TDbReportHistory::StoredSums(const std::string& issue) {
    const TSqlParams key = {int64_t{FSession.CurrentLottery().LotteryID}, issue};
    return {FDb.QueryInt("SELECT MissSumA FROM LotteryStat WHERE LotteryID = ? AND Issue = ? "
                         "ORDER BY ZoneID LIMIT 1",
                         0, key),
            FDb.QueryInt("SELECT InheritNumA FROM LotteryStat WHERE LotteryID = ? AND Issue = ? "
                         "ORDER BY ZoneID LIMIT 1",
                         0, key)};
}

std::string MatchTableRows(const TArrStatDraw& draws, const TMatchLineOf& matchLine) {
    const std::string head = HeadRow({"期号", "开奖号码", "号码特征", "匹配情况"});
    std::string rows = head;
    int matches = 0;
    for (const TStatDraw& d : draws) {
        std::string text;
        const bool match = matchLine(d.Numbers, text);
        matches += match ? 1 : 0;
        rows += "<tr align=\"center\">" + Cell(d.Issue) + Cell(d.Draw) + Cell(text) +
                Cell(match ? Blue("匹配") : Red("不匹配")) + "</tr>\r\n";
    }
    const int count = static_cast<int>(draws.size());
    const double ratio = count > 0 ? 100.0 * matches / count : 0.0;
    return rows + head + "<tr><td colspan=\"4\">共计:" + std::to_string(count) +
           "个开奖结果, 其中有:" + std::to_string(matches) +
           " 个匹配, 匹配比率为:" + Format("%1.2f", ratio) + "%</td></tr>\r\n";
}

std::string ReportCaption(int tag) {
    const TReport* r = Find(tag);
    return r ? r->Caption : "";
}

std::string ReportRows(int tag, const TArrStatDraw& draws, const TByteArrayChip& drawBefore,
                       const TLotteryInfo& lottery, IReportHistory* history) {
    const TReport* report = Find(tag);
    if (!report)
        return {};
    if (tag == 6 || tag == 10 || tag == 11) {
        if (!history)
            return {};
        return tag == 6    ? PatternTable(draws, lottery, *history)
               : tag == 10 ? MissTable(draws, lottery, *history)
                           : SumsTable(draws, *history);
    }
    if (tag <= 4)
        return AttributeTable(*report, draws, drawBefore, lottery.RuleA);
    if (tag == 5)
        return DistributionTable(draws, lottery);
    if (tag == 12)
        return PairMatrix(draws, lottery);
    if (tag == 13)
        return TogetherTable(draws, lottery);
    return ResidueTable(tag - 20, draws);
}

} // namespace jdx
