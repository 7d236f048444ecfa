#include "core/tickets/LtcResult.h"

#include "core/ServedLottery.h"

#include <gtest/gtest.h>

#include <random>

namespace jdx {
namespace {

using R = TLtcResult;

class TicketText : public ::testing::Test {
protected:
    const TLotteryInfo Game = jdx::testing::ServedLottery();
};

TEST_F(TicketText, NumberCountAndPositions) {
    EXPECT_EQ(R::NumberCount("01 02 03 04 05 06 07"), 7);
    EXPECT_EQ(R::NumberCount(""), 0);
    EXPECT_EQ(R::NumberCount("  09 "), 1);
    // Positions count from 1, and one past the last number answers empty text.
    EXPECT_EQ(R::NumberAt("01 12 30", 2), "12");
    EXPECT_EQ(R::NumberAt("01 12 30", 4), "");
}

TEST_F(TicketText, Forms) {
    TNumberFlags flags{};
    // A flag's index is the number less one, so indexes 2, 11 and 29 read back as 03 12 30.
    flags[2] = flags[11] = flags[29] = true;
    EXPECT_EQ(R::FlagsToText(flags), "03 12 30");

    // The flags still hold 03 12 30 here; reading back just 01 60 shows that the call clears them
    // first. 61 and xx are dropped without spoiling the rest.
    R::TextToFlags("01 60 61 xx", flags);
    EXPECT_TRUE(flags[0]);
    EXPECT_TRUE(flags[59]);
    EXPECT_EQ(R::FlagsToText(flags), "01 60");

    TByteArrayChip numbers = R::TextToNumbers("03 12 30");
    EXPECT_EQ(numbers, (TByteArrayChip{3, 12, 30}));
    EXPECT_EQ(R::NumbersToText(numbers), "03 12 30");
    // Bit n stands for number n, so 63 is the last that fits in 64 bits and 64 is left out.
    EXPECT_EQ(R::TextToNumberSet("01 63 64"), (uint64_t{1} << 1) | (uint64_t{1} << 63));
    // Tails are last digits: 03 and 13 share 3, and 20 gives 0, which leaves two.
    TTailSet tails = R::TextToTailSet("03 13 20");
    EXPECT_EQ(tails.count(), 2u);
    EXPECT_TRUE(tails.test(3) && tails.test(0));
    EXPECT_EQ(R::RangeText(8, 11), "08 09 10 11");
    EXPECT_EQ(R::RangeText(3, 2), "");
}

TEST_F(TicketText, SetOperations) {
    EXPECT_EQ(R::UnionText("01 05", "03 05 30"), "01 03 05 30");
    EXPECT_EQ(R::DifferenceText("01 03 05", "03"), "01 05");
    EXPECT_EQ(R::CommonCount("01 03 05 07", "03 04 05 06 07"), 3);
    EXPECT_EQ(R::CommonCount("", "01"), 0);
}

TEST_F(TicketText, Zones) {
    std::string a, b;
    EXPECT_TRUE(R::SplitZones(" 01 02 + 05 ", a, b));
    EXPECT_EQ(a, "01 02");
    EXPECT_EQ(b, "05");
    // b still holds 05 from the call before, so its empty value shows that text without a plus
    // sign resets the second zone.
    EXPECT_TRUE(R::SplitZones("01 02", a, b));
    EXPECT_EQ(a, "01 02");
    EXPECT_EQ(b, "");
    EXPECT_FALSE(R::SplitZones("", a, b));
}

TEST_F(TicketText, HitCountWildcardIsUsedOnce) {
    struct Case {
        const char* Reference;
        const char* Ticket;
        int Hits;
    };
    // In the first case 01 matches and ** takes one of the two numbers left, 05 or 09, which makes
    // 2 and not 3. The two sides may differ in length.
    const Case cases[] = {
        {"01 02 **", "01 05 09", 2},
        {"01 02 03", "01 02 03", 3},
        {"02 04 06", "01 03 05", 0},
        {"01 05 09 12", "05 12", 2},
        {"", "01", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(R::HitCount(c.Reference, c.Ticket), c.Hits) << c.Reference << " / " << c.Ticket;
        // Misses are counted over the ticket, not the reference: the first case has 3 numbers and
        // 2 hits, so 1 miss.
        EXPECT_EQ(R::MissCount(c.Reference, c.Ticket), R::NumberCount(c.Ticket) - c.Hits);
    }
}

TEST_F(TicketText, PrizeHitText) {
    // The draw comes first, with its special number after the plus sign. 01 02 03 hit the main
    // numbers and 09 the special one, hence 3+1; a draw without a special number gives a bare
    // count.
    EXPECT_EQ(R::PrizeHitText("01 02 03 04 05 06 07 + 09", "01 02 03 10 11 12 09"), "3+1");
    EXPECT_EQ(R::PrizeHitText("01 02 03 04 05 06 07 + 30", "01 02 03 10 11 12 13"), "3+0");
    EXPECT_EQ(R::PrizeHitText("01 02 03 04 05 06 07 + **", "20 21 22 23 24 25 26"), "0+1");
    EXPECT_EQ(R::PrizeHitText("01 02 03 04 05 06 07", "01 02 03 04 05 06 07"), "7");
}

TEST_F(TicketText, CompoundCountAndSummary) {
    EXPECT_EQ(R::CompoundCount(Game, R::RangeText(1, 10)), 120u);
    EXPECT_EQ(R::CompoundCount(Game, R::RangeText(1, 7)), 1u);
    EXPECT_EQ(R::CompoundCount(Game, R::RangeText(1, 6)), 0u);
    EXPECT_EQ(R::CompoundCount(Game, R::RangeText(1, 8) + " + 01 02 03"), 24u);
    EXPECT_EQ(R::CompoundSummary(Game, R::RangeText(1, 10)), "选择 10 个号码，共 120 注");
}

TEST_F(TicketText, ValidateCompoundMessages) {
    struct Case {
        std::string Text;
        std::string Suffix;
    };
    const Case cases[] = {
        {"01 02 03", ""},
        {"01 03 02", ": 号码未按从小到大顺序排列！"},
        {"01 03 03", ": 号码未按从小到大顺序排列！"},
        {"01 31", ": 包含大于30的号码！"},
        {"01,02", ": 包含非法字符：, "},
        {"01 02，03", ": 包含非法字符：， "},
        {"00 01", ": 包含小于01的号码！"},
        {"01 2 03", ": 投注复式格式错误或包含非法字符！ "},
        // the first failure wins: the order is out before 31 is reached
        {"05 04 31", ": 号码未按从小到大顺序排列！"},
        {"01 31 02", ": 包含大于30的号码！"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::ValidateCompound(Game, c.Text), c.Suffix.empty() ? "" : c.Text + c.Suffix)
            << c.Text;
}

TEST_F(TicketText, ExpandCompound) {
    TBytesSink single;
    EXPECT_EQ(R::ExpandCompound("01 02 03 04 05 06 07", single, 7), 1);
    EXPECT_EQ(single.Bytes, "01 02 03 04 05 06 07");

    TBytesSink eight;
    EXPECT_EQ(R::ExpandCompound(R::RangeText(1, 8), eight, 7), 8);
    EXPECT_EQ(eight.Bytes.size(), 160u);
    EXPECT_EQ(eight.Bytes.substr(0, 20), "01 02 03 04 05 06 07");
    EXPECT_EQ(eight.Bytes.substr(140), "02 03 04 05 06 07 08");

    std::vector<std::string> lines;
    TLinesSink sink(lines);
    EXPECT_EQ(R::ExpandCompound("01 05 09", sink, 2), 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"01 05", "01 09", "05 09"}));
}

TEST_F(TicketText, SplitCompounds) {
    std::vector<std::string> out{"kept"};
    std::vector<std::string> lines{R::RangeText(1, 7), "", R::RangeText(11, 18) + " + 05"};
    EXPECT_EQ(R::SplitCompounds(lines, out, 7), 9);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(out[1], R::RangeText(1, 7));
    EXPECT_EQ(out[2], "11 12 13 14 15 16 17"); // the zone-B part is not carried over
    EXPECT_EQ(out[9], "12 13 14 15 16 17 18");

    // Compound lines of different sizes in turn.
    out.clear();
    EXPECT_EQ(R::SplitCompounds({"01 02 03", "01 02 03 04", "05 06 07"}, out, 2), 3 + 6 + 3);
    EXPECT_EQ(out[3], "01 02");
    EXPECT_EQ(out[11], "06 07");
}

TEST_F(TicketText, CommaToGroupText) {
    // A one-character group stays bare, a longer one gets parentheses and an empty one becomes #.
    // A trailing comma adds no group, and text without commas comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"1,23,,456", "1(23)#(456)"}, {"01,02", "(01)(02)"},    {",1,2", "#12"}, {"1,2,", "12"},
        {" 3 , 45 ", "3(45)"},        {"01 02 03", "01 02 03"},
    };
    for (auto [text, groups] : cases)
        EXPECT_EQ(R::CommaToGroupText(text), groups) << text;
}

TEST_F(TicketText, PrintoutTickets) {
    const std::string text = "鸿运通 投注单\r\n"
                             "期号 2004001\r\n"
                             " 1: 01 02 03 04 05 06 07  1注  2: -01 02 03 04 05 06 08-\r\n"
                             " 3: 01 02 03 04 05 06 07 08 09  36注\r\n"
                             " 4: 12\r\n"
                             "合计: 01 02 03 04 05 06 09\r\n";
    std::vector<std::pair<std::string, bool>> found;
    R::ParseTextTickets(Game, text, 20, [&](std::string_view t, bool compound) {
        found.emplace_back(t, compound);
    });
    const std::vector<std::pair<std::string, bool>> expected{
        {"01 02 03 04 05 06 07", false},
        {"01 02 03 04 05 06 08", false},
        {"01 02 03 04 05 06 07 08 09", true},
    };
    EXPECT_EQ(found, expected);
}

TEST_F(TicketText, PlainTextStopsAtTheFirstShortLine) {
    const std::string text = "\xEF\xBB\xBF"
                             "01 02 03 04 05 06 07\n\n  01 02 03 04 05 06 07 08  \n01 02\n"
                             "01 02 03 04 05 06 09\n";
    std::vector<std::pair<std::string, bool>> found;
    R::ParseTextTickets(Game, text, 20, [&](std::string_view t, bool compound) {
        found.emplace_back(t, compound);
    });
    // The byte-order mark is no part of the first ticket.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], std::make_pair(std::string("01 02 03 04 05 06 07"), false));
    EXPECT_EQ(found[1], std::make_pair(std::string("01 02 03 04 05 06 07 08"), true));
}

// Random bytes, lines and print-out fragments: the parser never crashes and only hands out
// tickets that its rules allow.
TEST_F(TicketText, ParserSurvivesRandomInput) {
    std::mt19937 random(1234);
    const std::string pieces[] = {"01 ", "02", " ",    "  ",   ":",
                                  " 1:", "-",  "\r\n", "\n",   "鸿运通",
                                  "**",  "9",  "\xff", "\x80", std::string(1, '\0'),
                                  "+"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        int parts = static_cast<int>(random() % 200);
        for (int i = 0; i < parts; ++i)
            text += random() % 5 == 0 ? std::string(1, static_cast<char>(random()))
                                      : pieces[random() % std::size(pieces)];
        R::ParseTextTickets(Game, text, 20, [](std::string_view t, bool compound) {
            ASSERT_FALSE(t.empty());
            ASSERT_LE(t.size(), 400u);
            ASSERT_EQ(compound, t.size() > 20);
        });
        std::string a, b;
        R::SplitZones(text, a, b);
        R::ValidateCompound(Game, text);
        R::HitCount(text, a);
        R::TextToNumbers(text);
        R::CommaToGroupText(text);
    }
}

} // namespace
} // namespace jdx
