#include "core/commands/CommandsHome.h"
#include "core/filters/CommFilter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/FltCheckReport.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/TicketCheck.h"

#include <bit>
#include <sstream>

namespace jdx::test {
namespace {

class TFltCheckReportTest : public TCommandsHome {
protected:
    // The report of the tickets, as UTF-8 lines (CR LF removed).
    std::vector<std::string> Report(const std::vector<std::string>& tickets, bool showAll) {
        TFltCheckReport report(Registry);
        report.ShowAll = showAll;
        EXPECT_TRUE(report.Open(Work(FltCheckName)));
        size_t next = 0;
        // WriteTickets pulls the tickets through the callback: true means that one was filled in,
        // false that the list is used up. next is captured by reference, so it keeps its place
        // between calls.
        report.WriteTickets(
            [&](std::string& ticket) {
                if (next == tickets.size())
                    return false;
                ticket = tickets[next++];
                return true;
            },
            static_cast<int64_t>(tickets.size()));
        EXPECT_TRUE(report.Finish());
        std::vector<std::string> lines;
        std::istringstream in(Text(Work(FltCheckName)));
        for (std::string line; std::getline(in, line);) {
            // getline cuts at the LF and leaves the CR, which would spoil the exact comparisons
            // and the check of the last line.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        EXPECT_EQ(lines.back(), "</body></html>");
        return lines;
    }
    void Add(TScriptFilter* filter) { Registry.Add(std::unique_ptr<TFilter>(filter)); }

    TFilterFactoryBase Registry{Session()};
};

const std::string Ticket = "01 02 03 04 05 06 07";
const std::string Window = "本容(无)<br>超容(无)";

TEST_F(TFltCheckReportTest, RowspansCoverTheItemsOfAFilterAndAllRowsOfTheTicket) {
    Add(new TScriptFilter(Session(), "甲", {{"c1", "v1", 0}, {"c2", "v2", 1}, {"c3", "v3", 2}}));
    Add(new TScriptFilter(Session(), "乙", {{"d1", "w1", 0}}));
    const std::vector<std::string> lines = Report({Ticket}, true);
    ASSERT_EQ(lines.size(), 4u); // head, column header, the ticket, the end of the body
    const std::string tag = TFltCheckReport::TableTag();
    const std::string span = " rowspan=\"3\" ";
    EXPECT_EQ(lines[2],
              tag + "<tr align=\"center\"><td nowrap rowspan=\"4\" width=\"130\">" + Ticket +
                  "</td><td " + span + "width=\"80\">甲</td><td width=\"180\">c1</td><td " +
                  "width=\"60\">v1</td><td width=\"40\"><font color=\"blue\">对</font></td><td " +
                  span + "width=\"60\">" + Window + "</td><td " + span + "width=\"30\">2</td><td " +
                  span + "width=\"30\">0</td><td " + span +
                  "width=\"40\">1</td></tr><tr align=\"center\"><td width=\"180\">c2</td><td " +
                  "width=\"60\">v2</td><td width=\"40\"><font color=\"red\">错</font></td></tr>" +
                  "<tr align=\"center\"><td width=\"180\">c3</td><td width=\"60\">v3</td><td " +
                  "width=\"40\"><font color=\"red\">超错</font></td></tr><tr " +
                  "align=\"center\"><td width=\"80\">乙</td><td width=\"180\">d1</td><td " +
                  "width=\"60\">w1</td><td width=\"40\"><font color=\"blue\">对</font></td><td " +
                  "width=\"60\">" + Window + "</td><td width=\"30\">0</td><td " +
                  "width=\"30\">0</td><td width=\"40\">0</td></tr></tr></table>");
    EXPECT_EQ(lines[0].rfind("<head><title>博远网金鼎星过滤软件过滤校验结果</title>", 0), 0u);
    EXPECT_NE(lines[0].find("charset=gb2312"), std::string::npos);
    EXPECT_EQ(lines[1].rfind(tag + "<tr align=\"center\" bgcolor=\"#C0C0C0\"><td width=\"130\" "
                                   "height=\"25\">被校验投注</td>",
                             0),
              0u);
}

TEST_F(TFltCheckReportTest, ATicketNoFilterCommentsOnMakesNoRowUnlessAllAreShown) {
    Add(new TScriptFilter(Session(), "甲", {{"c1", "v1", 0}, {"c2", "v2", 0}}));
    EXPECT_EQ(Report({Ticket}, false).size(), 3u); // head, header, end of the body
    const std::vector<std::string> all = Report({Ticket}, true);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_NE(all[2].find("rowspan=\"2\" width=\"130\">" + Ticket), std::string::npos);
    EXPECT_EQ(all[2].find("错"), std::string::npos);
}

TEST_F(TFltCheckReportTest, AnInfoOnlyFilterSpansSevenColumnsWithItsLineBreaks) {
    Add(new TScriptFilter(Session(), "插件", {}, "第一行\r\n第二行"));
    const std::vector<std::string> lines = Report({Ticket}, false);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[2].find("<tr align=\"center\"><td nowrap width=\"130\">" + Ticket +
                            "</td><td width=\"60\">插件</td><td colspan=\"7\" "
                            "align=\"left\">第一行<br>第二行</td></tr></tr></table>"),
              std::string::npos);
}

TEST_F(TFltCheckReportTest, OutsideTextsAreEscapedAndTheWritersMarkupStays) {
    Add(new TScriptFilter(Session(), "<script>alert(1)</script>", {{"a<b & \"c\"", "<i>9</i>", 1}},
                          "<img src=x onerror=y>"));
    Add(new TScriptFilter(Session(), "插件", {}, "<b>粗</b>\r\nok"));
    const std::vector<std::string> lines = Report({"<u>" + Ticket}, true);
    ASSERT_EQ(lines.size(), 4u);
    const std::string& body = lines[2];
    EXPECT_EQ(body.find("<script"), std::string::npos);
    EXPECT_EQ(body.find("<img"), std::string::npos);
    EXPECT_EQ(body.find("<u>"), std::string::npos);
    EXPECT_EQ(body.find("<b>"), std::string::npos);
    EXPECT_NE(body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(body.find(">a&lt;b &amp; &quot;c&quot;</td>"), std::string::npos);
    EXPECT_NE(body.find(">&lt;i&gt;9&lt;/i&gt;</td>"), std::string::npos);
    EXPECT_NE(body.find("&lt;u&gt;" + Ticket), std::string::npos);
    EXPECT_NE(body.find(">&lt;b&gt;粗&lt;/b&gt;<br>ok</td>"), std::string::npos);
    EXPECT_NE(body.find(">" + Window + "</td>"), std::string::npos);
}

TEST_F(TFltCheckReportTest, TextsWithoutAGbkFormBecomeCharacterReferences) {
    Add(new TScriptFilter(Session(), "甲", {{"€", "😀", 1}}));
    const std::vector<std::string> lines = Report({Ticket}, true);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[2].find(">&#128512;</td>"), std::string::npos);
    EXPECT_NE(lines[2].find("甲"), std::string::npos);
}

TEST_F(TFltCheckReportTest, PagesHoldWholeTicketLinesBetweenTheHeadAndTheEnd) {
    Add(new TScriptFilter(Session(), "甲", {{"c1", "v1", 1}}));
    std::vector<std::string> tickets;
    for (int i = 1; i <= 7; ++i)
        tickets.push_back("0" + std::to_string(i) + " 10 11 12 13 14 15");
    const std::vector<std::string> lines = Report(tickets, true);
    TFltCheckPages pages(3);
    ASSERT_TRUE(pages.Open(Work(FltCheckName)));
    ASSERT_EQ(pages.PageCount(), 3);
    std::string seen;
    for (int p = 0; p < pages.PageCount(); ++p) {
        const std::string html = pages.PageHtml(p);
        EXPECT_EQ(html.rfind(lines[0] + "\r\n" + lines[1] + "\r\n", 0), 0u);
        EXPECT_EQ(html.substr(html.size() - 14), "</body></html>");
        seen += html.substr(lines[0].size() + lines[1].size() + 4);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 7); // one line per ticket
    EXPECT_NE(pages.PageHtml(2).find(tickets[6]), std::string::npos);
    EXPECT_EQ(pages.PageHtml(2).find(tickets[5]), std::string::npos);
}

TEST_F(TFltCheckReportTest, AStoreValidatedOnEveryCoreGivesTheBytesOfTheTicketLoop) {
    // Per-ticket values of the common filter, failed-only and all rows, with a text that
    // needs converting: over a store of many pieces the report equals the one of the
    // ticket-by-ticket loop, byte for byte.
    TFilterFactory registry(Session(), Session().FilterClasses());
    registry.FilterByName(CommFilterName)->FCondition = "奇号个数:2-5;号码和值:40-60;AC值:6-16;";
    registry.Add(std::make_unique<TScriptFilter>(Session(), "插件", std::vector<TOneDebugResult>{},
                                                 "第一行\r\n第二行"));
    std::vector<std::string> tickets;
    for (unsigned subset = 0; subset < 1u << 13; ++subset)
        if (std::popcount(subset) == 7) {
            TByteArrayChip numbers;
            for (int n = 0; n < 13; ++n)
                if (subset >> n & 1)
                    numbers.push_back(static_cast<uint8_t>(n + 1));
            tickets.push_back(TLtcResult::NumbersToText(numbers));
        }
    WriteStore(Work(CurStoreName), tickets);
    for (const bool showAll : {true, false}) {
        TFltCheckReport byStore(registry);
        byStore.ShowAll = showAll;
        ASSERT_TRUE(byStore.Open(Work("store.htm")));
        TStoreReader reader;
        ASSERT_EQ(reader.Open(Work(CurStoreName)), TStoreState::Ok);
        bool damaged = true;
        EXPECT_EQ(byStore.WriteStore(reader, TTicketCheck(Session().CurrentLottery()), damaged),
                  static_cast<int64_t>(tickets.size()));
        EXPECT_FALSE(damaged);
        ASSERT_TRUE(byStore.Finish());

        TFltCheckReport byTicket(registry);
        byTicket.ShowAll = showAll;
        ASSERT_TRUE(byTicket.Open(Work("tickets.htm")));
        size_t next = 0;
        byTicket.WriteTickets(
            [&](std::string& ticket) {
                if (next == tickets.size())
                    return false;
                ticket = tickets[next++];
                return true;
            },
            static_cast<int64_t>(tickets.size()));
        ASSERT_TRUE(byTicket.Finish());
        EXPECT_EQ(byStore.Rows(), byTicket.Rows());
        EXPECT_EQ(Bytes(Work("store.htm")), Bytes(Work("tickets.htm"))) << showAll;
    }
}

} // namespace
} // namespace jdx::test
