#include "FilterTestSupport.h"

#include <stdexcept>
#include <thread>

using namespace jdx;
using jdx::test::TCountFilter;

using FilterBase = jdx::test::TBareSession;
using BatchAide = jdx::test::TBareSession;

TEST_F(FilterBase, VerdictFollowsTheOwnWindow) {
    struct TCase {
        bool errOn;
        int errMin, errMax, count, verdict;
    } cases[] = {
        {false, 0, 0, 0, 0},
        {false, 0, 0, 1, 1},
        {false, 0, 0, 5, 1},
        {true, 0, 1, 1, 0},
        {true, 0, 1, 2, 1},
        {true, 1, 2, 0, 1},
        {true, 1, 2, 2, 0},
        {true, 0, 1, HardFail, HardFail},
        {false, 0, 0, HardFail, HardFail},
        {true, 0, 1, SupHardFail, 1},
        {false, 0, 0, SupHardFail, 1},
    };
    for (const TCase& c : cases) {
        TCountFilter filter(Session, c.count);
        filter.FErrOn = c.errOn;
        filter.FErrMin = c.errMin;
        filter.FErrMax = c.errMax;
        EXPECT_EQ(filter.Verdict("01"), c.verdict)
            << c.errOn << " " << c.errMin << "-" << c.errMax << " count " << c.count;
    }
}

TEST_F(FilterBase, NonNormalizingFilterContributesItsCount) {
    TCountFilter filter(Session, 3);
    filter.FNormalize = false;
    EXPECT_EQ(filter.Verdict("01"), 3);
}

TEST_F(FilterBase, DefaultsAndPlaceholderRaises) {
    TFilter filter(Session);
    EXPECT_EQ(filter.FName, "过滤");
    EXPECT_TRUE(filter.FNormalize);
    EXPECT_FALSE(filter.FInTotalErr || filter.FErrOn || filter.FSupErrOn);
    EXPECT_THROW(filter.ResetAndPrepare(), std::logic_error);
    EXPECT_THROW(filter.Verdict("01"), std::logic_error);
    EXPECT_FALSE(filter.Edit(TFilterEditors{}));
}

TEST_F(FilterBase, HeaderLines) {
    struct TCase {
        const char* line;
        bool answer, on;
        int min, max;
    } cases[] = {
        {"E|3-7", true, true, 3, 7},
        {"e|0-999999", true, true, 0, 999999},
        {"E|37", false, false, 0, 0},
        {"S|1-2", false, false, 0, 0},
        {"E|a-2", false, true, 0, 0},
        {"E|1-x", false, true, 1, 0}, // the minimum was read before the bad maximum
        {"E|1-1234567890", true, true, 1, 123456789},
    };
    for (const TCase& c : cases) {
        TCountFilter filter(Session, 0);
        EXPECT_EQ(filter.ParseErrLine(c.line), c.answer) << c.line;
        EXPECT_EQ(filter.FErrOn, c.on) << c.line;
        EXPECT_EQ(filter.FErrMin, c.min) << c.line;
        EXPECT_EQ(filter.FErrMax, c.max) << c.line;
    }
    bool on = false;
    int32_t low = -1, high = -1;
    EXPECT_TRUE(TFilter::ParseWindowLine("s|2-4", on, low, high, 'S'));
    EXPECT_TRUE(on);
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 4);
    EXPECT_FALSE(TFilter::ParseWindowLine("E|2-4", on, low, high, 's'));
    EXPECT_FALSE(on);
}

TEST_F(FilterBase, ResetAndPrepareClearsTheOwnWindow) {
    TCountFilter filter(Session, 0);
    filter.FErrOn = true;
    filter.FErrMin = 2;
    filter.FErrMax = 3;
    filter.Prepared = false;
    EXPECT_FALSE(filter.ResetAndPrepare());
    EXPECT_FALSE(filter.FErrOn);
    EXPECT_EQ(filter.FErrMin, 0);
    EXPECT_EQ(filter.FErrMax, 0);
}

TEST_F(FilterBase, SingleLineEncoding) {
    EXPECT_EQ(ToOneLine("a\r\nb"), "a;\x07"
                                   "b");
    EXPECT_EQ(FromOneLine("a;\x07"
                          "b"),
              "a\r\nb");
    EXPECT_EQ(ToOneLine("a\r"), "a;");
    EXPECT_EQ(FromOneLine("a;"), "a\r");
    EXPECT_EQ(FromOneLine("x:1-2;y:3-4;"), "x:1-2\ry:3-4\r");
    EXPECT_EQ(ToOneLine("a\nb"), "a\nb");
    const std::string text = "E|0-2\r\nK|YYnnnnn|1-3\r\nD|1,2";
    EXPECT_EQ(FromOneLine(ToOneLine(text)), text);
}

TEST_F(FilterBase, DebugTicketVerdictAndRemark) {
    struct TCase {
        bool errOn, supOn;
        int errMin, errMax, supMin, supMax, err, sup, killed;
        const char* remark;
    } cases[] = {
        {false, false, 0, 0, 0, 0, 0, 0, 0, "本容(无)<br>超容(无)"},
        {false, false, 0, 0, 0, 0, 2, 0, 1, "本容(无)<br>超容(无)"},
        {true, false, 1, 3, 0, 0, 0, 0, 1, "本容:1-3<br>超容(无)"},
        {true, false, 1, 3, 0, 0, 2, 0, 0, "本容:1-3<br>超容(无)"},
        {false, false, 0, 0, 0, 0, 0, 1, 1, "本容(无)<br>超容(无)"},
        // both windows on: the outer count alone decides
        {true, true, 0, 0, 1, 2, 9, 1, 0, "本容:0-0<br>超容:1-2"},
        {true, true, 0, 5, 1, 2, 0, 0, 1, "本容:0-5<br>超容:1-2"},
    };
    for (const TCase& c : cases) {
        TCountFilter filter(Session, 0);
        filter.FErrOn = c.errOn;
        filter.FErrMin = c.errMin;
        filter.FErrMax = c.errMax;
        filter.FSupErrOn = c.supOn;
        filter.FSupErrMin = c.supMin;
        filter.FSupErrMax = c.supMax;
        filter.Count = c.err;
        filter.SupCount = c.sup;
        TDebugResult result;
        result.Items.push_back({"old", "1", 1});
        filter.DebugTicket("01", true, result);
        EXPECT_EQ(result.Killed, c.killed) << c.remark << " err " << c.err << " sup " << c.sup;
        EXPECT_EQ(result.Remark, c.remark);
        EXPECT_EQ(result.FilterName, "测试过滤");
        EXPECT_TRUE(result.Items.empty());
    }
}

TEST_F(FilterBase, DebugTicketOfTheRegularFilterAnswersTheCount) {
    TCountFilter filter(Session, 4, "常规过滤");
    TDebugResult result;
    filter.DebugTicket("01", false, result);
    EXPECT_EQ(result.Killed, 4);
}

TEST_F(FilterBase, AssistantVerdictAndProbe) {
    TCountFilter filter(Session, 0);
    filter.FErrOn = true;
    filter.FErrMin = 1;
    filter.FErrMax = 2;
    EXPECT_EQ(filter.AssistVerdict("01"), 1); // 0 outside the window counts as 1
    filter.Count = 5;
    EXPECT_EQ(filter.AssistVerdict("01"), 1); // normalized
    filter.FNormalize = false;
    EXPECT_EQ(filter.AssistVerdict("01"), 5);
    filter.Count = 2;
    EXPECT_EQ(filter.AssistVerdict("01"), 0);

    filter.Count = 7;
    EXPECT_EQ(filter.ProbeCount("01", "", 0), 7);
    EXPECT_EQ(filter.ProbeCount("01", "", 2), 0);
    EXPECT_TRUE(filter.FErrOn && filter.FSupErrOn);
    EXPECT_EQ(filter.FErrMax, 2147483647);
    EXPECT_EQ(filter.FErrMin, 1);
}

TEST_F(FilterBase, EditGoesThroughTheRegisteredEditor) {
    TCountFilter filter(Session, 0, "测试编辑");
    TFilterEditors editors;
    EXPECT_FALSE(filter.Edit(editors));
    editors.Register("测试编辑", [](TFilter& f) {
        f.FCondition = "edited";
        return true;
    });
    EXPECT_TRUE(filter.Edit(editors));
    EXPECT_EQ(filter.FCondition, "edited");
}

TEST_F(FilterBase, CurrentTicketIsPerThread) {
    CurTicket() = TByteArrayChip{1, 2, 3};
    std::thread([] { EXPECT_TRUE(CurTicket().empty()); }).join();
    EXPECT_EQ(CurTicket().size(), 3);
}

TEST_F(BatchAide, CoverageRange) {
    const std::vector<int64_t> samples = {0, 0, 0, 2, 0, 1, 0, 0, 0, 1};
    EXPECT_EQ(CoverageRange(samples, 0, 10000), "3-9");
    EXPECT_EQ(CoverageRange(samples, 0, 7400), "3-5");
    EXPECT_EQ(CoverageRange(samples, 0, 7500), "3-8");
    EXPECT_EQ(CoverageRange({0, 0, 0, 0, 0, 0, 0, 4}, 0, 100), "7-7");
    EXPECT_EQ(CoverageRange({0, 0, 1, 0, 1, 0, 0, 0, 0, 1}, 1, 10000), "2,4,9");
    EXPECT_EQ(CoverageRange({}, 0, 10000), "");
    EXPECT_EQ(CoverageRange({0, 0}, 0, 10000), "");
}

TEST_F(BatchAide, EmptySamplesAnswerZeroWithoutCallingTheFilter) {
    TCountFilter filter(Session, 0);
    std::vector<std::string> lines = {"x"};
    TBatFltSet set;
    EXPECT_EQ(filter.RunBatchAide(lines, set), 0);
}
