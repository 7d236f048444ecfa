#include "core/commands/CommandsHome.h"
#include "core/commands/PrizeCommand.h"
#include "core/stats/ShotQuery.h"
#include "core/tickets/LtcResult.h"

#include <set>
#include <sstream>

namespace jdx::test {
namespace {

// The ticket goes in as a number set with its size, so the order of its numbers does not count.
std::string Pattern(const std::string& draw, const std::string& ticket) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(ticket);
    return TPrizeMatcher(draw).Pattern(numbers.Mask(), numbers.size());
}

TEST(TPrizeMatcherTest, PatternsOfBasicAndSpecialNumbers) {
    const struct {
        const char* Draw;
        const char* Ticket;
        const char* Pattern;
    } cases[] = {
        {"01 02 03 04 05 06 07 + 08", "01 02 03 04 05 06 08", "6+1"},
        {"01 02 03 04 05 06 07 + 08", "01 02 03 04 05 06 07", "7+0"},
        {"01 02 03 04 05 06 07 + 08", "11 12 13 14 15 16 18", "0+0"},
        // An unknown special number counts for a ticket with a number beyond its basic hits,
        {"01 02 03 04 05 06 07 + **", "01 02 03 04 05 06 09", "6+1"},
        {"01 02 03 04 05 06 07 + **", "11 12 13 14 15 16 17", "0+1"},
        // but never for one that matches every basic number: it keeps the top prize.
        {"01 02 03 04 05 06 07 + **", "01 02 03 04 05 06 07", "7+0"},
        // An unknown basic number matches one ticket number not matched otherwise.
        {"** 02 03 04 05 06 07 + 08", "02 03 04 05 06 07 09", "7+0"},
        {"** 02 03 04 05 06 07 + 08", "01 02 03 04 05 06 09", "6+0"},
        {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08", "6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pattern(c.Draw, c.Ticket), c.Pattern) << c.Draw << " / " << c.Ticket;
}

// The pattern of a ticket against a draw with every number given, counted here: the
// ticket's numbers among the basic ones, and whether it holds the special one.
std::string CountedPattern(const std::string& draw, const std::string& ticket) {
    std::istringstream basicText(draw.substr(0, draw.find('+')));
    std::set<int> basic;
    for (int n; basicText >> n;)
        basic.insert(n);
    const int special = std::stoi(draw.substr(draw.find('+') + 1));
    std::istringstream ticketText(ticket);
    int hits = 0;
    bool hasSpecial = false;
    for (int n; ticketText >> n;) {
        hits += basic.count(n) > 0;
        hasSpecial = hasSpecial || n == special;
    }
    return std::to_string(hits) + (hasSpecial ? "+1" : "+0");
}

TEST(TPrizeMatcherTest, ABasicStarNeverStandsForTheGivenSpecialNumber) {
    // A draw with "**", a ticket, and a full draw the "**" may stand for that gives the
    // ticket its best prize: the ticket wins the same against both.
    const struct {
        const char* Draw;
        const char* Ticket;
        const char* FullDraw;
    } cases[] = {
        {"** 02 03 04 05 06 07 + 08", "02 03 04 05 06 07 08", "01 02 03 04 05 06 07 + 08"},
        {"01 02 03 04 05 06 ** + 08", "01 02 03 04 05 06 08", "01 02 03 04 05 06 07 + 08"},
        {"** ** 03 04 05 06 07 + 08", "03 04 05 06 07 08 09", "01 03 04 05 06 07 09 + 08"},
        {"** ** ** ** ** ** ** + 08", "01 02 03 04 05 06 08", "01 02 03 04 05 06 07 + 08"},
        {"** 02 03 04 05 06 07 + 08", "02 03 04 05 06 07 09", "02 03 04 05 06 07 09 + 08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Draw) + " / " + c.Ticket);
        const std::string counted = CountedPattern(c.FullDraw, c.Ticket);
        EXPECT_EQ(Pattern(c.FullDraw, c.Ticket), counted);
        EXPECT_EQ(Pattern(c.Draw, c.Ticket), counted);
    }
    EXPECT_EQ(CountedPattern("01 02 03 04 05 06 07 + 08", "02 03 04 05 06 07 08"), "6+1");
}

TEST(TPrizeMatcherTest, FrameDrawCodeFillsMissingNumbersWithStars) {
    // The two counts are those of the basic and the special numbers: the eighth number moves
    // behind the plus, and three numbers out of five are filled up with two stars.
    EXPECT_EQ(FrameDrawCode("01 05 12 18 22 27 30 08", 7, 1), "01 05 12 18 22 27 30 + 08");
    EXPECT_EQ(FrameDrawCode("01 05 12 18 22 27 30 + 08", 7, 1), "01 05 12 18 22 27 30 + 08");
    EXPECT_EQ(FrameDrawCode("01 05 12", 5, 0), "01 05 12 ** **");
}

class TShotQueryTest : public TCommandsHome {
protected:
    static TArrWinMod Levels() {
        return {{"一等奖", 1, "6+0", "", 1000},
                {"二等奖", 2, "5+1|6+0", "", 200},
                {"三等奖", 3, "6+1", "", 50}};
    }
    std::vector<TShotQueryRow> Check(TArrWinMod levels, const std::string& draw) {
        TShotQuery query(Session(), std::move(levels));
        Message = query.Execute(draw, Work(CurStoreName));
        return TShotQuery::Rows(Session().Lottery());
    }
    std::string Message;
};

TEST_F(TShotQueryTest, EachWinnerIsListedOnceUnderItsFirstLevel) {
    WriteStore(Work(CurStoreName), {
                                       "01 02 03 04 05 06 09", // 6+0: levels 1 and 2
                                       "01 02 03 04 05 09 08", // 5+1: level 2
                                       "01 02 03 04 05 06 08", // 6+1: level 3
                                       "01 02 03 04 05 09 10", // 5+0: none
                                       "01 02 03 04 06 10 08", // 5+1: level 2
                                   });
    const std::vector<TShotQueryRow> rows = Check(Levels(), "01 02 03 04 05 06 07 + 08");
    ASSERT_EQ(rows.size(), 4u);
    // ChipID is the place of the ticket in the store, from 1; the fourth ticket wins nothing, so 4
    // is left out.
    const std::pair<int64_t, const char*> expected[] = {
        {1, "一等奖"}, {2, "二等奖"}, {3, "三等奖"}, {5, "二等奖"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].ChipID, expected[i].first);
        EXPECT_EQ(rows[i].WinName, expected[i].second);
    }
    EXPECT_EQ(rows[1].ChipStr, "01 02 03 04 05 09 08");
    EXPECT_EQ(rows[1].WinBonus, 200);
    EXPECT_EQ(Message, std::string(ShotQueryText::Found) + "一等奖  1 个，共 1000 元\r\n" +
                           "二等奖  2 个，共 400 元\r\n三等奖  1 个，共 50 元\r\n");
}

TEST_F(TShotQueryTest, TheClosingLinesAreTheSummaryOfTheTableWhereNamesRepeatOrTie) {
    WriteStore(Work(CurStoreName), {"01 02 03 04 05 06 09", "01 02 03 04 05 09 08",
                                    "01 02 03 04 05 06 08", "01 02 03 04 06 10 08"});
    // 甲 takes levels 1 and 3, so it averages 2 with one winner each (6+0, 6+1) and ties
    // with 乙; with two 6+0 winners it averages 5/3 and comes first.
    const TArrWinMod levels = {
        {"甲", 1, "6+0", "", 1000}, {"乙", 2, "5+1", "", 200}, {"甲", 3, "6+1", "", 50}};
    for (const std::string& extra : {std::string(), std::string("01 02 03 04 05 06 10")}) {
        if (!extra.empty())
            WriteStore(Work(CurStoreName), {"01 02 03 04 05 06 09", "01 02 03 04 05 09 08",
                                            "01 02 03 04 05 06 08", extra});
        Check(levels, "01 02 03 04 05 06 07 + 08");
        EXPECT_EQ(Message, ShotQueryText::Found + TShotQuery::Summary(Session().Lottery()));
    }
    EXPECT_EQ(Message, std::string(ShotQueryText::Found) + "甲  3 个，共 2050 元\r\n" +
                           "乙  1 个，共 200 元\r\n");
}

TEST_F(TShotQueryTest, ASingleChosenLevelIgnoresTicketsOfOtherLevels) {
    WriteStore(Work(CurStoreName), {"01 02 03 04 05 06 09", "01 02 03 04 05 06 08",
                                    "01 02 03 04 05 09 08", "11 12 13 14 15 16 17"});
    TArrWinMod levels = Levels();
    EnableLevels(levels, "二等奖");
    const std::vector<TShotQueryRow> rows = Check(levels, "01 02 03 04 05 06 07 + 08");
    // The 6+0 ticket wins level 2 once level 1 is out of the check.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ChipID, 1);
    EXPECT_EQ(rows[1].ChipID, 3);
    // An empty name enables all levels, while a name that no level has leaves none in the check,
    // so the search finds nothing.
    EnableLevels(levels, "");
    EXPECT_TRUE(std::all_of(levels.begin(), levels.end(), [](auto& l) { return l.Enabled; }));
    EnableLevels(levels, "四等奖");
    EXPECT_TRUE(Check(levels, "01 02 03 04 05 06 07 + 08").empty());
    EXPECT_EQ(Message, ShotQueryText::NoneFound);
}

TEST_F(TShotQueryTest, CompoundRecordsAreSplitBeforeTheCheck) {
    WriteStore(Work(CurStoreName), {"01 02 03 04 05 06 07 08", "11 12 13 14 15 16 17"});
    // Leaving out 08 gives 6+0, leaving out 07 gives 6+1, and leaving out one of 01 to 06 gives
    // 5+1. The split is written back: the store file holds 8 + 1 = 9 tickets afterwards.
    const std::vector<TShotQueryRow> rows = Check(Levels(), "01 02 03 04 05 06 09 + 08");
    // Eight single tickets, then the last record: 6+0, 6+1 and six times 5+1.
    EXPECT_EQ(TLtcResult::TicketCountOf(Work(CurStoreName)), 9);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].ChipStr, "01 02 03 04 05 06 07");
    EXPECT_EQ(rows[0].WinName, "一等奖");
}

TEST_F(TShotQueryTest, ADamagedStoreIsReportedAndListsNothing) {
    WriteStore(Work(CurStoreName), {"01 02 03 04 05 06 07"});
    Check(Levels(), "01 02 03 04 05 06 07 + 08");
    std::string bytes = Bytes(Work(CurStoreName));
    bytes[4] = '\x7f'; // a record count the file cannot hold
    // The temporary stream closes at the end of this statement, so the changed bytes are in the
    // file before the next check opens it.
    std::ofstream(Work(CurStoreName), std::ios::binary) << bytes;
    EXPECT_TRUE(Check(Levels(), "01 02 03 04 05 06 07 + 08").empty());
    EXPECT_EQ(Message, StoreDamagedText);
}

TEST_F(TShotQueryTest, SavedResultsSeparateTheFieldsWithByteSevenInGbk) {
    const std::vector<TShotQueryRow> rows = {{3, "01 02 03 04 05 06 07", "一等奖", 1, 500},
                                             {9, "02 03 04 05 06 07 08", "二等奖", 2, 0}};
    ASSERT_TRUE(TShotQuery::SaveRows(Work("result.txt"), rows));
    // The literals are split after \x07 because a hex escape takes in all hex digits that follow:
    // 01 would become part of it. The level number of a row is not saved.
    EXPECT_EQ(Bytes(Work("result.txt")), EncodeFileText("3\x07"
                                                        "01 02 03 04 05 06 07\x07一等奖\x07"
                                                        "500\r\n"
                                                        "9\x07"
                                                        "02 03 04 05 06 07 08\x07二等奖\x07"
                                                        "0\r\n"));
}

TEST_F(TShotQueryTest, ThePrizeCommandTakesTheLevelsAndTheDrawOfAnIssue) {
    AddDraw("2026001", "01 02 03 04 05 06 07", "08");
    EXPECT_EQ(TPrizeCommand::IssueDrawCode(Session(), "2026001"), "01 02 03 04 05 06 07 + 08");
    EXPECT_EQ(TPrizeCommand().Execute(Session(), {"", "2026001", ""}).Message,
              ShotQueryText::NoStore);
    WriteStore(Work(CurStoreName), {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08"});
    const TPrizeResult result = TPrizeCommand().Execute(Session(), {"", "2026001", ""});
    EXPECT_EQ(result.Outcome, TPrizeOutcome::Done);
    EXPECT_EQ(result.Winners, 2);
    EXPECT_NE(result.Message.find("一等奖  1 个"), std::string::npos);
    EXPECT_NE(result.Message.find("二等奖  1 个"), std::string::npos);
    EXPECT_EQ(TPrizeCommand().Execute(Session(), {"", "2026002", ""}).Message, PrizeText::NoIssue);
    EXPECT_EQ(
        TPrizeCommand().Execute(Session(), {"01 02 03 04 05 06 07 + 08", "", "九等奖"}).Outcome,
        TPrizeOutcome::Refused);
}

TEST_F(TShotQueryTest, FloatingLevelsArePaidWhatTheIssueStores) {
    AddDraw("2026001", "01 02 03 04 05 06 07", "08");
    AddDraw("2026002", "", "");
    ASSERT_TRUE(
        Session().Lottery().ExecSQL("UPDATE LotteryIssue SET Bonus1 = 211523, Bonus2 = 8000, "
                                    "Bonus3 = 1500 WHERE LotteryID = 1 AND Issue = '2026001'"));
    WriteStore(Work(CurStoreName), {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08",
                                    "01 02 03 04 05 06 09", "01 02 03 04 06 09 08"});
    // Levels 1 to 3 float (0 in the table), level 4 pays a fixed 200.
    const std::string paid = std::string(ShotQueryText::Found) +
                             "一等奖  1 个，共 211523 元\r\n二等奖  1 个，共 8000 元\r\n"
                             "三等奖  1 个，共 1500 元\r\n四等奖  1 个，共 200 元\r\n";
    const std::string unpaid = std::string(ShotQueryText::Found) +
                               "一等奖  1 个，共 0 元\r\n二等奖  1 个，共 0 元\r\n"
                               "三等奖  1 个，共 0 元\r\n四等奖  1 个，共 200 元\r\n";
    const struct {
        TPrizeInput Input;
        std::string Message;
    } cases[] = {
        {{"", "2026001", ""}, paid},
        // A typed draw that is an issue's draw is that issue's.
        {{"01 02 03 04 05 06 07 + 08", "", ""}, paid},
        {{"01 02 03 04 05 06 07 + 09", "", ""}, unpaid},
        {{"01 02 03 04 05 06 ** + 08", "", ""},
         std::string(ShotQueryText::Found) + "一等奖  2 个，共 0 元\r\n二等奖  2 个，共 0 元\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Input.Draw + c.Input.Issue);
        EXPECT_EQ(TPrizeCommand().Execute(Session(), c.Input).Message, c.Message);
    }
    EXPECT_EQ(TPrizeCommand::DrawCodeIssue(Session().Lottery(), 1, "01 02 03 04 05 06 07 + 08"),
              "2026001");
    EXPECT_EQ(TPrizeCommand::DrawCodeIssue(Session().Lottery(), 1, "01 02 03 04 05 06 ** + 08"),
              "");
}

} // namespace
} // namespace jdx::test
