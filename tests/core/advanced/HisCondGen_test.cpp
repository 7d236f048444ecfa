#include "core/ServedLottery.h"
#include "core/filters/advanced/HisCondGen.h"
#include "core/filters/advanced/PosModFilter.h"
#include "core/filters/advanced/SubCombFilter.h"

#include <gtest/gtest.h>

using namespace jdx;

namespace {

using TLines = std::vector<std::string>;

// Sets only the mask and relies on the default page of THisCondChoice being the fixed one.
THisCondChoice Fixed(const std::string& mask) {
    THisCondChoice choice;
    choice.Mask = mask;
    return choice;
}

THisCondChoice RunOf(int length, int positions) {
    THisCondChoice choice;
    choice.Page = THisCondChoice::Run;
    choice.RunLength = length;
    choice.PositionCount = positions;
    return choice;
}

// An editor answering with the pair-difference lines, as the difference editor does.
class TPairEditor : public IHisCond {
public:
    // An empty line means that the mask does not select exactly one pair, and it is reported as
    // failure.
    bool HisCondFixed(const std::string& draw, const std::string& mask,
                      std::string& lines) override {
        lines = TSubCombFilter::HisCondFixedLine("D|", 0, draw, mask);
        return !lines.empty();
    }
    // Writes to lines only after every mask has succeeded, so a failing mask leaves the caller's
    // text untouched.
    bool HisCondRun(const std::string& draw, int runLength, std::string& lines,
                    int positionCount) override {
        TLines made;
        for (const std::string& mask : THisCondGen::RunMasks(runLength, positionCount)) {
            std::string line;
            if (!HisCondFixed(draw, mask, line))
                return false;
            made.push_back(line);
        }
        lines = THisCondGen::Answer(made, false);
        return true;
    }
    // The type page is not supported by this editor, so the call reports failure and leaves the
    // output alone.
    bool HisCondType(const std::string&, const std::string&, std::string&,
                     const std::string&) override {
        return false;
    }
};

TEST(HisCondGen, RunsOfThreeOverSevenPositionsGiveFiveLinesPerDraw) {
    // A run of 3 over 7 positions fits 7 - 3 + 1 = 5 times, from left to right; a run longer than
    // the ticket gives no mask at all.
    EXPECT_EQ(THisCondGen::RunMasks(3, 7),
              (TLines{"YYYnnnn", "nYYYnnn", "nnYYYnn", "nnnYYYn", "nnnnYYY"}));
    EXPECT_TRUE(THisCondGen::RunMasks(8, 7).empty());
    const TLines lines = THisCondGen::DisComb(
        "K|", {"03 11 18 24 25 27 30", "01 02 03 04 05 06 07"}, RunOf(3, 7), TDigitChoice::Both);
    // Lines are grouped by draw: 0 to 4 belong to the first and 5 to 9 to the second.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "K|03 11 18 ** ** ** **");
    EXPECT_EQ(lines[4], "K|** ** ** ** 25 27 30");
    EXPECT_EQ(lines[9], "K|** ** ** ** 05 06 07");
}

// A dropped digit becomes a single *, while an unselected position becomes **. For 03 the units
// choice leaves *3 and the tens choice 0*.
TEST(HisCondGen, PositionPatternsKeepTheChosenDigits) {
    const struct {
        TDigitChoice Digits;
        std::string Line;
    } cases[] = {
        {TDigitChoice::Units, "D|*3 *1 ** ** ** ** **"},
        {TDigitChoice::Tens, "D|0* 1* ** ** ** ** **"},
        {TDigitChoice::Both, "D|03 11 ** ** ** ** **"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(THisCondGen::DisComb("D|", {"03 11 18 24 25 27 30"}, Fixed("YYnnnnn"), c.Digits),
                  TLines{c.Line});
}

TEST(HisCondGen, FeaturePatternsFollowTheFeatureNameOfThePrefix) {
    // odd/even: 03 11 18 24 25 27 30 -> 1100110
    EXPECT_EQ(THisCondGen::Eigen(jdx::testing::ServedLottery().RuleA, "K|数字奇偶特征",
                                 {"03 11 18 24 25 27 30"}, Fixed("YnYnnnY")),
              TLines{"K|数字奇偶特征:1*0***0"});
    EXPECT_EQ(THisCondGen::Eigen(jdx::testing::ServedLottery().RuleA, "D|数字012路特征",
                                 {"03 11 18 24 25 27 30"}, RunOf(6, 7)),
              (TLines{"D|数字012路特征:020010*", "D|数字012路特征:*200100"}));
    // a feature the numbers have no text for gives no line
    EXPECT_TRUE(THisCondGen::Eigen(jdx::testing::ServedLottery().RuleA, "K|没有的特征",
                                   {"03 11 18 24 25 27 30"}, Fixed("YYYYYYY"))
                    .empty());
}

TEST(HisCondGen, FaceAsksTheEditorAndStopsAtAFailure) {
    TPairEditor editor;
    TLines lines;
    EXPECT_TRUE(THisCondGen::Face(editor, {"03 11 18 24 25 27 30", "01 05 09 12 20 21 30"},
                                  Fixed("YnYnnnn"), lines));
    // The differences are 18 - 03 = 15 for the first draw and 09 - 01 = 08 for the second, written
    // with two digits.
    EXPECT_EQ(lines, (TLines{"D|YnYnnnn:VAL=15", "D|YnYnnnn:VAL=08"}));
    lines.clear();
    EXPECT_TRUE(THisCondGen::Face(editor, {"03 11 18 24 25 27 30"}, RunOf(2, 7), lines));
    // The editor returns its six lines as one text, and Face splits it so that the caller gets one
    // entry per line.
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "D|YYnnnnn:VAL=08");
    EXPECT_EQ(lines[5], "D|nnnnnYY:VAL=03");
    // a mask of three positions fails on the second draw's call; the first line stays
    lines.clear();
    EXPECT_FALSE(
        THisCondGen::Face(editor, {"03 11 18 24 25 27 30", "bad"}, Fixed("YYnnnnn"), lines));
    EXPECT_EQ(lines, TLines{"D|YYnnnnn:VAL=08"});
    lines.clear();
    // Runs of three never select a pair, so the editor already fails on the first mask.
    EXPECT_FALSE(THisCondGen::Face(editor, {"03 11 18 24 25 27 30"}, RunOf(3, 7), lines));
}

TEST(HisCondGen, PositionRemainderLines) {
    // Each selected position gets its remainder and the others keep an empty field, so the commas
    // still mark the places: 03, 11 and 30 by 3 give 0, 2 and 0.
    EXPECT_EQ(TPosModFilter::HisCondFixedLine("K|", 3, "03 11 18 24 25 27 30", "YYnnnnY"),
              "K|3/0,2,,,,,0:0");
    EXPECT_EQ(TPosModFilter::HisCondFixedLine("D|", 10, "03 11 18 24 25 27 30", "YYYYYYY"),
              "D|10/3,1,8,4,5,7,0:0");
    // The second argument selects the operation: 1 gives the sum 27 + 30 = 57, while 0 gives the
    // difference.
    EXPECT_EQ(TSubCombFilter::HisCondFixedLine("K|", 1, "03 11 18 24 25 27 30", "nnnnnYY"),
              "K|nnnnnYY:VAL=57");
    EXPECT_EQ(TSubCombFilter::HisCondFixedLine("K|", 0, "03 11 18 24 25 27 30", "YYY"), "");
}

TEST(HisCondGen, AnswerDropsRepeatsWhenAsked) {
    const TLines twice = {"K|03 ** ** ** ** ** **", "K|** 11 ** ** ** ** **",
                          "K|03 ** ** ** ** ** **", "K|** 11 ** ** ** ** **"};
    // The first occurrence of each line is kept, in its original order.
    EXPECT_EQ(THisCondGen::Answer(twice, true), "K|03 ** ** ** ** ** **\r\nK|** 11 ** ** ** ** **");
    // Each line is 22 characters long, and CRLF stands only between lines: 4 * 22 + 3 * 2 = 94.
    EXPECT_EQ(THisCondGen::Answer(twice, false).size(), 4 * 22u + 3 * 2u);
}

TEST(HisCondGen, DefaultRangeCoversTheIssuesBeforeTheCurrentOne) {
    std::vector<std::string> issues;
    // The list runs from newest to oldest, so the newest end of a span has the smaller index.
    for (int i = 100; i >= 1; --i)
        issues.push_back(std::to_string(2020000 + i));
    int newest = 0;
    int oldest = 0;
    // The current issue itself is left out: 30 issues back from 2020099 end at 2020070.
    THisCondGen::DefaultRange(issues, "2020100", 30, newest, oldest);
    EXPECT_EQ(issues[static_cast<size_t>(newest)], "2020099");
    EXPECT_EQ(issues[static_cast<size_t>(oldest)], "2020070");
    // An issue that is not in the list starts the span at the newest entry, index 0, and 30 issues
    // then end at index 29.
    THisCondGen::DefaultRange(issues, "2030001", 30, newest, oldest);
    EXPECT_EQ(newest, 0);
    EXPECT_EQ(oldest, 29);
    // Only nine issues come before 2020010, so the span is cut at the oldest entry instead of
    // running past the list.
    THisCondGen::DefaultRange(issues, "2020010", 30, newest, oldest);
    EXPECT_EQ(issues[static_cast<size_t>(oldest)], "2020001");
}

TEST(HisCondGen, ImportKeepsSingleTicketLines) {
    int dropped = 0;
    // A line must hold exactly seven numbers. Three and eight numbers are dropped and counted,
    // while a trailing carriage return is stripped and does not cost the line.
    EXPECT_EQ(THisCondGen::LegalLines({"01 02 03 04 05 06 07", "01 02 03",
                                       "01 02 03 04 05 06 07 08", "11 12 13 14 15 16 17\r"},
                                      7, dropped),
              (TLines{"01 02 03 04 05 06 07", "11 12 13 14 15 16 17"}));
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(THisCondGen::ImportedText(2), "文件导入完毕，本次共导入合法单式结果 2 条！");
}

} // namespace
