#include "core/filters/advanced/SupFilter.h"
#include "core/lottery/Session.h"

#include <gtest/gtest.h>

using namespace jdx;

// The base needs no lottery: a session on no home serves it.
class SupFilter : public ::testing::Test {
protected:
    TSession Session{TDataHome{}};
};

TEST_F(SupFilter, ParseHeaderSeparatesWindowsFromBodyLines) {
    const struct {
        std::string Condition;
        bool Ok;
        std::vector<std::string> Lines;
        bool ErrOn;
        int ErrMin, ErrMax;
        bool SupOn;
        int SupMin, SupMax;
    } cases[] = {
        {"E|0-1\r\nS|2-3\r\nG0:AC值\r\n", true, {"G0:AC值"}, true, 0, 1, true, 2, 3},
        {"E|0-1", false, {}, true, 0, 1, false, 0, 0},
        {"E|0-1\r\nS|2-3", false, {}, true, 0, 1, true, 2, 3},
        {"X|1-2", true, {"X|1-2"}, false, 0, 0, false, 0, 0},
        {"S|1-4\nG0:AC值\rG1:AC值", true, {"G0:AC值", "G1:AC值"}, false, 0, 0, true, 1, 4},
        // the single-line form of settings values
        {"E|0-2;\x07G0:AC值;\x07", true, {"G0:AC值"}, true, 0, 2, false, 0, 0},
        {"2020001-2020050;D0;D1;", true, {"2020001-2020050", "D0", "D1"}, false, 0, 0, false, 0, 0},
        {"  \r\n ", false, {}, false, 0, 0, false, 0, 0},
        {"", false, {}, false, 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        TSupFilter filter(Session);
        filter.FCondition = c.Condition;
        EXPECT_EQ(filter.ParseHeader(), c.Ok) << c.Condition;
        EXPECT_EQ(filter.FLines, c.Lines) << c.Condition;
        EXPECT_EQ(filter.FErrOn, c.ErrOn) << c.Condition;
        EXPECT_EQ(filter.FSupWinOn, c.SupOn) << c.Condition;
        if (c.ErrOn) {
            EXPECT_EQ(filter.FErrMin, c.ErrMin);
            EXPECT_EQ(filter.FErrMax, c.ErrMax);
        }
        if (c.SupOn) {
            EXPECT_EQ(filter.FSupWinMin, c.SupMin);
            EXPECT_EQ(filter.FSupWinMax, c.SupMax);
        }
        // The base outer window belongs to the error assistant, never to the header.
        EXPECT_FALSE(filter.FSupErrOn);
    }
}

TEST_F(SupFilter, ParseHeaderForgetsTheWindowsOfAnEarlierCondition) {
    TSupFilter filter(Session);
    filter.FCondition = "S|1-2\r\nG0:AC值";
    ASSERT_TRUE(filter.ResetAndPrepare() && filter.ParseHeader());
    filter.FCondition = "G0:AC值";
    ASSERT_TRUE(filter.ResetAndPrepare() && filter.ParseHeader());
    EXPECT_FALSE(filter.FSupWinOn);
    EXPECT_FALSE(filter.FErrOn);
}

TEST_F(SupFilter, StopCountingOnceTheOwnWindowIsBroken) {
    const struct {
        bool On;
        int Max, Count;
        bool Stop;
    } cases[] = {
        {false, 0, 0, false}, {false, 0, 1, true}, {true, 2, 2, false},
        {true, 2, 3, true},   {true, 0, 1, true},  {true, 0, 0, false},
    };
    for (const auto& c : cases) {
        TSupFilter filter(Session);
        filter.FErrOn = c.On;
        filter.FErrMax = c.Max;
        EXPECT_EQ(filter.StopCounting(c.Count), c.Stop) << c.On << " " << c.Max << " " << c.Count;
    }
}

TEST_F(SupFilter, BaseDefaultsAcceptEverything) {
    TSupFilter filter(Session);
    TDebugResult result;
    filter.Debug("01 02 03 04 05 06 07", true, result);
    EXPECT_EQ(filter.ErrorCount("01 02 03 04 05 06 07"), 0);
    EXPECT_TRUE(result.Items.empty());
    EXPECT_TRUE(filter.Prepare());
    EXPECT_TRUE(filter.Edit(TFilterEditors{}));
    EXPECT_EQ(BatchAideDoneText(3), "批量过滤助手完成，本次成功更新 3 条过滤条件的参数值！");
}
