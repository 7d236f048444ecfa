#include "core/filters/advanced/SupLine.h"

#include <gtest/gtest.h>

using namespace jdx;

TEST(SupLine, LinesEndAtCrLfOrEitherAlone) {
    const struct {
        std::string Text;
        std::vector<std::string> Lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSupLine::Lines(c.Text), c.Lines) << c.Text;
}

TEST(SupLine, MaskedLineSplitsPrefixMaskAndRest) {
    const struct {
        std::string Line;
        bool Ok, Delete;
        std::string Mask, Rest;
    } cases[] = {
        {"D|YYnnnnn:大号个数:2-2", true, true, "YYnnnnn", "大号个数:2-2"},
        {"K-YYYYYYY:G1YC:1-3", true, false, "YYYYYYY", "G1YC:1-3"},
        {"x|Y:1", true, false, "Y", "1"},
        {"D|:", true, true, "", ""},
        {"D|YYYYYYY", false, true, "", ""},
        {"D", false, true, "", ""},
    };
    for (const auto& c : cases) {
        TMaskedLine parts;
        EXPECT_EQ(TSupLine::SplitMasked(c.Line, parts), c.Ok) << c.Line;
        EXPECT_EQ(parts.Delete, c.Delete) << c.Line;
        if (c.Ok) {
            EXPECT_EQ(parts.Mask, c.Mask) << c.Line;
            EXPECT_EQ(parts.Rest, c.Rest) << c.Line;
        }
    }
}

TEST(SupLine, RangeNeedsTwoIntegersAroundTheFirstDash) {
    const struct {
        std::string Text;
        bool Ok;
        int Min, Max;
    } cases[] = {
        {"90-130", true, 90, 130}, {"0-0", true, 0, 0},    {"5-3", true, 5, 3},
        {"-3", false, 0, 0},       {"3-", false, 0, 0},    {"3", false, 0, 0},
        {"a-5", false, 0, 0},      {"1-2-3", false, 0, 0}, {"1-12345678901", true, 1, 1234567890},
    };
    for (const auto& c : cases) {
        int32_t low = -1;
        int32_t high = -1;
        EXPECT_EQ(TSupLine::ParseRange(c.Text, low, high), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_EQ(low, c.Min) << c.Text;
            EXPECT_EQ(high, c.Max) << c.Text;
        }
    }
}

TEST(SupLine, ListsMasksAndTails) {
    EXPECT_EQ(TSupLine::CountList("0,3,64,63"), (uint64_t{1} | 8u | uint64_t{1} << 63));
    EXPECT_EQ(TSupLine::NumberList("01 05 30"), (uint64_t{1} << 1 | 1u << 5 | 1u << 30));
    EXPECT_EQ(TSupLine::Mask("YnY"), 5u);
    EXPECT_EQ(TSupLine::Mask(""), 0u);
    EXPECT_EQ(TSupLine::Attribute("号码和值"), 21);
    EXPECT_EQ(TSupLine::Attribute("号码合值"), -1);
    EXPECT_EQ(TSupLine::CountListText(2, 5), "2,3,4,5");
    EXPECT_EQ(TSupLine::CountListText(3, 3), "3");
    EXPECT_EQ(TSupLine::ReplaceTail("K|YYYYYYY:号码和值:0-0", "28-35"), "K|YYYYYYY:号码和值:28-35");
    EXPECT_EQ(TSupLine::ReplaceTail("abc", "1-2"), "abc:1-2");
    EXPECT_TRUE(TSupLine::Fires(true, true));
    EXPECT_TRUE(TSupLine::Fires(false, false));
    EXPECT_FALSE(TSupLine::Fires(true, false));
}
