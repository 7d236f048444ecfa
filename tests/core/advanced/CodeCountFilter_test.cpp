#include "AdvancedTestSupport.h"

#include "core/filters/advanced/CodeCountFilter.h"

using namespace jdx;
using namespace jdx::test;

namespace {

class CodeCountTest : public TAdvancedHome {};

TEST_F(CodeCountTest, LinesKeepOrRemoveByTheMaskedAttributeRange) {
    // Each row is condition, ticket and expected count of firing lines. 01..07 sums to 28, outside
    // 90-130, so the K line fires; 10 12 15 18 20 22 25 sums to 122 and passes.
    ExpectCounts<TCodeCountFilter>({
        {"K|YYYYYYY:号码和值:90-130", "01 02 03 04 05 06 07", 1},
        {"K|YYYYYYY:号码和值:90-130", "10 12 15 18 20 22 25", 0},
        {"D|YYYYYYY:奇号个数:0-0", "02 04 06 08 10 12 14", 1},
        {"D|YYYYYYY:奇号个数:0-0", "01 02 04 06 08 10 12", 0},
        // a short mask leaves the missing positions out
        {"D|YY:号码和值:3-3", "01 02 04 06 08 10 12", 1},
        {"D|nY:号码和值:2-2", "01 02 04 06 08 10 12", 1},
        // any catalogue attribute is valid whatever the kind
        {"K|YYYYYYY:AC值:1-10", "01 02 03 04 05 06 07", 1},
        // without an own window counting stops at the first firing line
        {"D|YYYYYYY:号码和值:28-28\r\nD|YYYYYYY:奇号个数:4-4", "01 02 03 04 05 06 07", 1},
        {"E|0-5\r\nD|YYYYYYY:号码和值:28-28\r\nD|YYYYYYY:奇号个数:4-4", "01 02 03 04 05 06 07", 2},
    });
}

TEST_F(CodeCountTest, PrepareRejectsLinesThatDoNotParse) {
    // One bad line spoils the whole condition, as the last entry shows with a good first line. A
    // window line alone is refused here too, although the pair filters accept it.
    ExpectRefused<TCodeSumFilter>({"K|YYYYYYY:号码合值:1-2", "K|YYYYYYY:号码和值:a-5",
                                   "K|YYYYYYY:号码和值", "K|YYYYYYY", "E|0-1",
                                   "K|YYYYYYY:号码和值:90-130\r\nK|YY:号码和值:1"});
}

TEST_F(CodeCountTest, DebugReportsEveryLineValue) {
    TCodeCountFilter filter(Session);
    filter.FCondition = "K|YYYYYYY:号码和值:90-130\r\nD|YYnnnnn:奇号个数:2-2";
    ASSERT_TRUE(filter.ResetAndPrepare());
    TDebugResult result;
    filter.Debug("01 03 05 06 08 10 12", false, result);
    ASSERT_EQ(result.Items.size(), 2u);
    EXPECT_EQ(result.Items[0].Cond, "K|YYYYYYY:号码和值:90-130");
    EXPECT_EQ(result.Items[0].Value, "45");
    EXPECT_EQ(result.Items[1].Value, "2");
    EXPECT_EQ(result.ErrCount, 2);
    EXPECT_EQ(Values(filter, "10 12 15 18 20 22 25"), (std::vector<std::string>{"122", "0"}));
}

TEST_F(CodeCountTest, DispersionAndSkewness) {
    UseHistory({"01 02 03 04 05 06 07"});
    TDisperseFilter filter(Session);
    filter.FCondition = "K|YYYYYYY:号码散度:0-3\r\nK|Ynnnnnn:号码散度:0-3\r\n"
                        "K|YYYYYYY:号码和值:0-3\r\nK|YYYYYYY:号码偏度:0-3";
    ASSERT_TRUE(filter.ResetAndPrepare());
    // Other attributes repeat the value of the line before.
    EXPECT_EQ(Values(filter, "01 05 09 13 17 21 25"),
              (std::vector<std::string>{"4", "1000", "1000", "18"}));
    EXPECT_EQ(Values(filter, "01 02 03 04 05 06 30"),
              (std::vector<std::string>{"24", "1000", "1000", "23"}));
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(CodeCountTest, SkewnessWithoutThePreviousDrawWarnsAndIsFarAway) {
    UseHistory({""});
    TDisperseFilter filter(Session);
    filter.FCondition = "K|YYYYYYY:号码偏度:0-30";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Prompt.LastText(), "注意：第 2020001 期开奖记录不完整，可能导致过滤出错！");
    EXPECT_EQ(Values(filter, "01 02 03 04 05 06 07"), (std::vector<std::string>{"1000"}));
    EXPECT_EQ(Count(filter, "01 02 03 04 05 06 07"), 1);
}

TEST_F(CodeCountTest, MissTotalCountsEveryFiringLine) {
    // Going into 2020003: 08..14 were just drawn (0), 01..07 one draw ago (1), the rest 2.
    UseHistory({"01 02 03 04 05 06 07", "08 09 10 11 12 13 14"});
    TCodeMissFilter filter(Session);
    filter.FCondition = "E|0-1\r\nK|YYYYYYY:号码遗漏总值:0-5\r\nK|Ynnnnnn:号码遗漏总值:0-0";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Count(filter, "01 02 03 04 05 06 07"), 2);
    EXPECT_TRUE(Killed(filter, "01 02 03 04 05 06 07"));
    EXPECT_EQ(Count(filter, "01 09 10 11 12 13 14"), 1);
    EXPECT_FALSE(Killed(filter, "01 09 10 11 12 13 14"));
    EXPECT_EQ(Count(filter, "08 09 10 11 12 13 14"), 0);
    EXPECT_EQ(Values(filter, "15 16 17 18 19 20 21"), (std::vector<std::string>{"14", "2"}));
    // Going into 2020002 only 2020001 has been drawn: 01..07 miss 0, the rest 1.
    EXPECT_EQ(filter.ErrorCountEx("01 02 03 04 05 06 07", "2020002"), 0);
    EXPECT_EQ(filter.ErrorCountEx("01 09 10 11 12 13 14", "2020002"), 1);
    EXPECT_EQ(filter.ErrorCountEx("08 09 10 11 12 13 14", "2020002"), 2);
    // The prepared table stays.
    EXPECT_EQ(Count(filter, "01 02 03 04 05 06 07"), 2);
}

TEST_F(CodeCountTest, BatchAideFitsEachLineToItsSamples) {
    UseHistory({"01 02 03 04 05 06 07", "08 09 10 11 12 13 14", "01 09 10 11 12 13 30"});
    TCodeSumFilter filter(Session);
    std::vector<std::string> lines = {"K|YYYYYYY:号码和值:0-0", "D|YYnnnnn:奇号个数:0-0"};
    TBatFltSet set;
    set.Samples = {"01 02 03 04 05 06 07", "01 02 03 04 05 06 09", "01 02 03 04 05 06 14"};
    set.CoverageRate = 10000;
    EXPECT_EQ(filter.RunBatchAide(lines, set), 2);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"K|YYYYYYY:号码和值:28-35", "D|YYnnnnn:奇号个数:1-1"}));

    // Miss totals: sample j against the miss stored for the issue j + 1 before IssueTo.
    TCodeMissFilter miss(Session);
    lines = {"K|YYYYYYY:号码遗漏总值:0-0"};
    set.Samples = {"01 02 03 04 05 06 07", "08 09 10 11 12 13 14"};
    set.IssueTo = "2020004";
    EXPECT_EQ(miss.RunBatchAide(lines, set), 1);
    // 01..07 after 2020003: 01 drawn (0), 02..07 two draws back (2 each) = 12; 08..14
    // after 2020002: just drawn = 0.
    EXPECT_EQ(lines.front(), "K|YYYYYYY:号码遗漏总值:0-12");
    // Not enough history before IssueTo: nothing changes.
    set.IssueTo = "2020002";
    EXPECT_EQ(miss.RunBatchAide(lines, set), 0);
    EXPECT_EQ(lines.front(), "K|YYYYYYY:号码遗漏总值:0-12");
}

TEST_F(CodeCountTest, KindsChooseTheEditorLists) {
    const struct {
        int Kind;
        const char* Name;
        size_t Attributes;
        const char* First;
    } cases[] = {
        {0, "号码个数过滤", 12, "奇号个数"}, {1, "号码和值过滤", 12, "号码和值"},
        {2, "连续号码过滤", 5, "连号个数"},  {3, "遗漏总值过滤", 1, "号码遗漏总值"},
        {4, "散度偏度过滤", 2, "号码散度"},
    };
    for (const auto& c : cases) {
        const auto filter = TCodeCountFilter::CreateKind(Session, c.Kind);
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->FKind, c.Kind);
        EXPECT_EQ(filter->FName, c.Name);
        ASSERT_EQ(TCodeCountFilter::KindAttributes(c.Kind).size(), c.Attributes);
        EXPECT_EQ(TCodeCountFilter::KindAttributes(c.Kind)[0], c.First);
        for (std::string_view name : TCodeCountFilter::KindAttributes(c.Kind))
            EXPECT_GE(TLtcFunc::AttributeCode(name), 0) << name;
    }
    EXPECT_FALSE(TCodeCountFilter::CreateKind(Session, 5));
}

} // namespace
