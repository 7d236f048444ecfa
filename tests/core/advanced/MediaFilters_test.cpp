#include "AdvancedTestSupport.h"

#include "core/filters/FilterFactory.h"
#include "core/filters/advanced/HitFBFilter.h"
#include "core/filters/advanced/SupMTFilter.h"
#include "core/shell/ShareFunc.h"

#include <typeinfo>

using namespace jdx;
using namespace jdx::test;

namespace {

class MediaFiltersTest : public TAdvancedHome {};

// The compound of the super media examples and tickets sharing 0, 2, 4 and 7 numbers with it.
constexpr const char* Compound = "01 03 05 08 12 17 21 26";
constexpr const char* Shares0 = "02 04 06 07 09 10 11";
constexpr const char* Shares2 = "01 03 06 07 09 10 11";
constexpr const char* Shares4 = "01 03 05 08 09 10 11";
constexpr const char* Shares7 = "01 03 05 08 12 17 21";

std::string MediaLine(const char* use, const char* range, const char* tolerance,
                      const char* action) {
    return std::string(use) + "|某媒体|" + Compound + "|" + range + "|" + tolerance + "|" + action +
           "|";
}

TEST_F(MediaFiltersTest, NoCatalogueEntryIsAPlaceholder) {
    TFilterFactory factory(Session, Classes);
    for (std::string_view name : TFilterFactory::Catalogue()) {
        TFilter* filter = factory.FilterByName(std::string(name));
        ASSERT_NE(filter, nullptr) << name;
        EXPECT_NE(typeid(*filter), typeid(TFilter)) << name;
        EXPECT_EQ(filter->FName, name);
    }
    EXPECT_EQ(typeid(*factory.FilterByName(SupMTFilterName)), typeid(TSupMTFilter));
    EXPECT_EQ(typeid(*factory.FilterByName(HitFBFilterName)), typeid(THitFBFilter));
}

TEST_F(MediaFiltersTest, SuperMediaCountsBothRanges) {
    ExpectCounts<TSupMTFilter>({
        // keep 3-5, tolerance 1-6, no windows
        {MediaLine("Y", "3-5", "1-6", "保留"), Shares4, 0},
        {MediaLine("Y", "3-5", "1-6", "保留"), Shares2, 1},
        {MediaLine("Y", "3-5", "1-6", "保留"), Shares0, SupHardFail},
        {MediaLine("Y", "3-5", "1-6", "保留"), Shares7, SupHardFail},
        // the same as a delete line: inside both ranges goes at once
        {MediaLine("Y", "3-5", "1-6", "删除"), Shares4, SupHardFail},
        {MediaLine("Y", "3-5", "1-6", "删除"), Shares2, 0},
        {MediaLine("Y", "2-5", "3-6", "删除"), Shares2, 1},
        {MediaLine("Y", "3-5", "1-6", "删除"), Shares0, 0},
        // an unticked item is not used
        {MediaLine("N", "3-5", "1-6", "保留"), Shares0, 0},
        {MediaLine("n", "3-5", "1-6", "保留") + ";" + MediaLine("y", "3-5", "1-6", "保留"), Shares2,
         1},
        // the outer window tolerates one line outside both ranges, but needs one
        {"E|0-2;S|1-1;" + MediaLine("Y", "3-5", "1-6", "保留"), Shares0, 1},
        {"E|0-2;S|1-1;" + MediaLine("Y", "3-5", "1-6", "保留"), Shares2, SupHardFail},
        {"E|0-2;S|0-1;" + MediaLine("Y", "3-5", "1-6", "保留") + ";" +
             MediaLine("Y", "3-5", "1-6", "保留"),
         Shares0, SupHardFail},
    });
    // Two counted against the own window 0..1: the ticket goes, one: it stays.
    TSupMTFilter filter(Session);
    filter.FCondition = "E|0-1;" + MediaLine("Y", "3-5", "1-6", "保留");
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_FALSE(Killed(filter, Shares2));
    EXPECT_TRUE(Killed(filter, Shares0));
}

TEST_F(MediaFiltersTest, SuperMediaRefusesBadLinesAndReadsFiles) {
    for (const std::string& bad :
         {MediaLine("Y", "x-5", "1-6", "保留"), MediaLine("Y", "3-5", "1", "保留"),
          std::string("Y|某媒体|01 02"), std::string("E|0-1"), Root.string() + "/missing.lsm"}) {
        TSupMTFilter filter(Session);
        filter.FCondition = bad;
        EXPECT_FALSE(filter.ResetAndPrepare()) << bad;
    }
    // A file condition is read at every Prepare and the condition keeps naming the file.
    const auto file = Root / "today.lsm";
    ASSERT_TRUE(TShareFunc::WriteTextFile(file, "E|0-0\r\n" + MediaLine("Y", "3-5", "1-6", "保留") +
                                                    "\r\n"));
    TSupMTFilter filter(Session);
    filter.FCondition = file.string();
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(filter.FCondition, file.string());
    EXPECT_EQ(Count(filter, Shares2), 1);
    ASSERT_TRUE(TShareFunc::WriteTextFile(file, MediaLine("Y", "0-3", "0-6", "保留") + "\r\n"));
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(Count(filter, Shares2), 0);
}

TEST_F(MediaFiltersTest, SuperMediaDebugGradesEachLine) {
    TSupMTFilter filter(Session);
    filter.FCondition = MediaLine("Y", "3-5", "1-6", "保留") + ";" +
                        MediaLine("Y", "0-3", "0-6", "保留") + ";" +
                        MediaLine("Y", "5-7", "4-7", "保留");
    ASSERT_TRUE(filter.ResetAndPrepare());
    TDebugResult all;
    filter.Debug(Shares2, true, all);
    ASSERT_EQ(all.Items.size(), 3u);
    EXPECT_EQ(all.Items[0].Failed, 1);
    EXPECT_EQ(all.Items[1].Failed, 0);
    EXPECT_EQ(all.Items[2].Failed, 2);
    EXPECT_EQ(all.Items[2].Value, "2");
    EXPECT_EQ(all.Items[2].Cond, filter.FLines[2]);
    EXPECT_EQ(all.ErrCount, 2);
    EXPECT_EQ(all.SupErrCount, 1);
    TDebugResult failed;
    filter.Debug(Shares2, false, failed);
    ASSERT_EQ(failed.Items.size(), 1u);
    EXPECT_EQ(failed.Items[0].Failed, 2);
}

TEST_F(MediaFiltersTest, GroupedDistributionShares) {
    int64_t share = 0;
    EXPECT_TRUE(ParseShare("33.33333", share));
    EXPECT_EQ(share, 333333);
    EXPECT_TRUE(ParseShare("0.00005", share)); // 0.5 rounds to the even 0
    EXPECT_EQ(share, 0);
    EXPECT_FALSE(ParseShare("5,0", share));
    EXPECT_FALSE(ParseShare("", share));

    const std::vector<std::string> media = {"01 02 03 04 05 06 07 08", "11 12 13 14 15 16 17 18",
                                            "21 22 23 24 25 26 27 28"};
    const std::string list = THitFBFilter::EncodeMedia(media);
    EXPECT_EQ(THitFBFilter::DecodeMedia(list), media);
    const struct {
        std::string Body;
        const char* Ticket;
        int Count;
    } cases[] = {
        // one compound of three met with 4 numbers: 33.3333 %
        {"nnnnYYYY:30.0~70.0|0.0~100.0", "01 02 03 04 19 20 29", 0},
        {"nnnnYYYY:33.3334~70.0|0.0~100.0", "01 02 03 04 19 20 29", 1},
        {"nnnnYYYY:33.3333~33.3333|33.3333~33.3333", "01 02 03 04 19 20 29", 0},
        // none met: 0 % lies outside both ranges
        {"nnnnYYYY:30.0~70.0|10.0~100.0", "01 02 03 11 12 21 22", SupHardFail},
        // counts 0..3 of all three compounds, two lines, one of them fires
        {"YYYYnnnn:100.0~100.0|0.0~100.0\r\nnnnnYnnn:5.0~20.0|0.0~30.0", "01 02 03 11 12 21 22", 1},
    };
    for (const auto& c : cases) {
        THitFBFilter filter(Session);
        filter.FCondition = list + ";" + c.Body;
        ASSERT_TRUE(filter.ResetAndPrepare()) << c.Body;
        EXPECT_EQ(filter.FMedia, media);
        EXPECT_EQ(Count(filter, c.Ticket), c.Count) << c.Body;
    }
    THitFBFilter filter(Session);
    filter.FCondition = list + ";nnnnYYYY:30.0~70.0|0.0~100.0";
    ASSERT_TRUE(filter.ResetAndPrepare());
    EXPECT_EQ(filter.FSets[0].Min, 300000);
    EXPECT_EQ(filter.FSets[0].Hits, 0xF0u);
    for (const char* bad :
         {"|#;nnnnYYYY:30.0~70.0|0.0~100.0", "01 02 03 04 05 06 07 08|#;nnnnYYYY:a~70.0|0.0~100.0",
          "01 02 03 04 05 06 07 08|#;nnnnYYYY:30.0~70.0"}) {
        THitFBFilter refused(Session);
        refused.FCondition = bad;
        EXPECT_FALSE(refused.ResetAndPrepare()) << bad;
    }
}

} // namespace
