/*
 * Covers the creation, change and deletion of the user's own lotteries and their prize tables, and
 * the short codes for winning conditions. A prize table can be built before its lottery:
 * InsertGrade hands out the table's ID, which then goes into the edit data as ResultID.
 * SaveLottery inserts a new lottery and writes the new IDs back into the edit data; data with a
 * known ID updates the lottery. Lotteries with IDs up to 99999 belong to the system and are
 * refused.
 */
#include "LotteryFixture.h"

#include "core/lottery/LotteryEdit.h"

namespace jdx::test {
namespace {

class TEditLottery : public TLotteryDbTest {
protected:
    // LotteryID and RuleIDA keep their defaults, which makes SaveLottery treat the data as a new
    // lottery.
    TLotteryEditData NewLottery(const std::string& name) {
        TLotteryEditData d;
        d.LotteryName = name;
        d.CodeMin = 1;
        d.CodeMax = 35;
        d.CodeCount = 6;
        d.HasSpecCode = true;
        return d;
    }
    TLotteryEdit Edit{Db};
};

TEST(LotteryEditRules, SystemLotteriesCannotBeChanged) {
    EXPECT_FALSE(CanEditLottery(99999));
    EXPECT_TRUE(CanEditLottery(100000));
    EXPECT_FALSE(CanDeleteLottery(99999));
    EXPECT_TRUE(CanDeleteLottery(100000));
    // The next ID is the larger of the two arguments plus one, so user lotteries start at 100001
    // even while the largest ID in use is 99.
    EXPECT_EQ(TLotteryEdit::NextID(99, FirstUserLotteryID), 100001);
    EXPECT_EQ(TLotteryEdit::NextID(100000, FirstUserLotteryID), 100001);
    EXPECT_EQ(TLotteryEdit::NextID(100005, FirstUserLotteryID), 100006);
}

TEST_F(TEditLottery, NewLotteryTakesTheFirstUserIds) {
    TLotteryEditData d = NewLottery("我的'玩法;");
    // The argument is changed by the call: the lottery ID and the rule ID chosen on saving are
    // read from it below.
    ASSERT_EQ(Edit.SaveLottery(d), TLotteryEdit::TSaveResult::Saved);
    EXPECT_EQ(d.LotteryID, 100001);
    EXPECT_EQ(d.RuleIDA, 1001);

    TLotteryInfo info;
    Db.GetLotteryInfo(100001, info);
    EXPECT_EQ(info.LotteryName, "我的'玩法;");
    EXPECT_EQ(info.RuleA.CodeMax, 35);
    EXPECT_EQ(info.RuleA.KjBaseCodeCount, 6);
    EXPECT_EQ(info.RuleA.KjSpecCodeCount, 1);
    // No prize table was assigned, which is reported as -1.
    EXPECT_EQ(Db.GetResultID(100001), -1);
    EXPECT_EQ(Db.QueryInt("SELECT AreaID FROM LotteryArea WHERE LotteryID = 100001", 0), 36);

    // The next one follows the largest ID.
    ASSERT_TRUE(Db.ExecSQL("UPDATE LotteryInfo SET LotteryID = 100005 WHERE LotteryID = 100001"));
    TLotteryEditData second = NewLottery("second");
    ASSERT_EQ(Edit.SaveLottery(second), TLotteryEdit::TSaveResult::Saved);
    EXPECT_EQ(second.LotteryID, 100006);
    EXPECT_EQ(second.RuleIDA, 1002);
}

TEST_F(TEditLottery, PrizeTableTakesItsIdOnFirstLevel) {
    int resultId = -1;
    TGradeCondition c{6, true, false, 0, false};
    // The ID is passed by reference. A value of -1 asks for a new table and receives 1001, and the
    // second call finds that ID and adds its level to the same table.
    ASSERT_TRUE(Edit.InsertGrade(resultId, 1, "一等奖", c, true, 0));
    EXPECT_EQ(resultId, 1001);
    ASSERT_TRUE(Edit.InsertGrade(resultId, 2, "二等奖", {5, true, true, 6, false}, true, 300));
    EXPECT_EQ(resultId, 1001);

    TLotteryEditData d = NewLottery("with prizes");
    d.ResultID = resultId;
    ASSERT_EQ(Edit.SaveLottery(d), TLotteryEdit::TSaveResult::Saved);
    auto grades = Edit.ListLotteryGrades(d.LotteryID);
    ASSERT_EQ(grades.size(), 2u);
    // The condition {5, true, true, 6, false} reads as five basic numbers with the special one, or
    // six without it, hence "5+1|6+0".
    EXPECT_EQ(grades[1].GradeMemo, "选中5个基本号码及特别号码或选中6个基本号码");
    EXPECT_EQ(grades[1].ShotTypeA, "5+1|6+0");
    EXPECT_EQ(grades[1].GradeBounsMemo, "固定奖金300元");

    ASSERT_TRUE(Edit.UpdateGrade(grades[1].ID, 2, "二等奖", {5, false, false, 0, false}, true, 0));
    EXPECT_EQ(Edit.ListGrades(resultId)[1].ShotTypeA, "5+0");
    // A bonus of 0 means a floating prize, while a positive amount is fixed and named in the text.
    EXPECT_EQ(Edit.ListGrades(resultId)[1].GradeBounsMemo, "浮动奖金");
    ASSERT_TRUE(Edit.DeleteGrade(grades[0].ID));
    EXPECT_EQ(Edit.ListGrades(resultId).size(), 1u);

    int another = 0;
    // Zero asks for a new table just as -1 does, and it must not join the existing table 1001.
    ASSERT_TRUE(Edit.InsertGrade(another, 1, "x", c, true, 0));
    EXPECT_EQ(another, 1002);
}

TEST_F(TEditLottery, ExistingLotteryLoadsAndSaves) {
    TLotteryEditData d = NewLottery("edit me");
    ASSERT_EQ(Edit.SaveLottery(d), TLotteryEdit::TSaveResult::Saved);
    TLotteryEditData loaded;
    ASSERT_TRUE(Edit.LoadLottery(d.LotteryID, loaded));
    EXPECT_EQ(loaded.LotteryName, "edit me");
    EXPECT_EQ(loaded.CodeMax, 35);
    EXPECT_TRUE(loaded.HasSpecCode);
    loaded.CodeCount = 5;
    loaded.HasSpecCode = false;
    loaded.Active = false;
    loaded.TypeID = 0;
    // The loaded data carries its IDs, so this save changes the stored lottery instead of adding a
    // second one.
    ASSERT_EQ(Edit.SaveLottery(loaded), TLotteryEdit::TSaveResult::Saved);
    TLotteryInfo info;
    Db.GetLotteryInfo(d.LotteryID, info);
    EXPECT_EQ(info.CodeCountA, 5);
    EXPECT_EQ(info.TypeID, 0);
    EXPECT_FALSE(info.RuleA.HasSpecCode);
    EXPECT_FALSE(Edit.LoadLottery(424242, loaded));
    // Inactive lotteries leave the selection tree.
    for (const auto& row : Edit.ListLotteryTree())
        EXPECT_NE(row.LotteryID, d.LotteryID);
}

TEST_F(TEditLottery, DeleteRemovesTheLotteryButKeepsItsDraws) {
    EXPECT_EQ(Edit.DeleteLottery(99999), TLotteryEdit::TDeleteResult::Refused);
    // Lottery 1 exists, so the refusal comes from its ID in the system range.
    EXPECT_EQ(Edit.DeleteLottery(1), TLotteryEdit::TDeleteResult::Refused);

    int resultId = 0;
    ASSERT_TRUE(Edit.InsertGrade(resultId, 1, "一等奖", {6, false, false, 0, false}, true, 0));
    TLotteryEditData d = NewLottery("to delete");
    d.ResultID = resultId;
    ASSERT_EQ(Edit.SaveLottery(d), TLotteryEdit::TSaveResult::Saved);
    AddIssue(d.LotteryID, "2004001", -1, "01 02 03 04 05 06");

    EXPECT_EQ(Edit.DeleteLottery(d.LotteryID), TLotteryEdit::TDeleteResult::Deleted);
    EXPECT_EQ(Db.QueryInt("SELECT COUNT(*) FROM LotteryInfo WHERE LotteryID = ?", -1,
                          {int64_t{d.LotteryID}}),
              0);
    EXPECT_EQ(Db.QueryInt("SELECT COUNT(*) FROM LotteryArea WHERE LotteryID = ?", -1,
                          {int64_t{d.LotteryID}}),
              0);
    // The rule and the prize table belong to the lottery and go with it, while the draws stay and
    // can still be listed under the old ID.
    EXPECT_EQ(
        Db.QueryInt("SELECT COUNT(*) FROM LotteryRule WHERE RuleID = ?", -1, {int64_t{d.RuleIDA}}),
        0);
    EXPECT_TRUE(Edit.ListGrades(resultId).empty());
    EXPECT_EQ(Db.GetIssueList(d.LotteryID), "2004001");
    EXPECT_FALSE(Edit.ListGrades(1).empty()); // other tables untouched
}

TEST_F(TEditLottery, TreeListsALotteryOnceForEachArea) {
    ASSERT_TRUE(Db.ExecSQL("INSERT INTO LotteryArea (AreaID, LotteryID) VALUES (5, 1)"));
    // Lottery 1 is already in one area; the row inserted above adds a second, so it appears twice.
    int seen = 0;
    for (const auto& row : Edit.ListLotteryTree())
        if (row.LotteryID == 1) {
            ++seen;
            EXPECT_EQ(row.LotteryName, "30选7");
        }
    EXPECT_EQ(seen, 2);
}

TEST(LotteryEditTexts, ConditionCodesAndWords) {
    const struct {
        TGradeCondition Condition;
        bool HasSpecial;
        const char* Shot;
        const char* Memo;
    } cases[] = {
        {{7, false, false, 0, false}, true, "7+0", "选中7个基本号码"},
        {{6, true, false, 0, false}, true, "6+1", "选中6个基本号码及特别号码"},
        {{5, true, true, 6, false}, true, "5+1|6+0", "选中5个基本号码及特别号码或选中6个基本号码"},
        {{4, false, true, 3, true}, true, "4+0|3+1", "选中4个基本号码或选中3个基本号码及特别号码"},
        {{5, true, true, 4, true}, false, "5", "选中5个基本号码"}, // no special: one condition
    };
    // Without a special number the code is just the basic count, and the second condition is
    // dropped: {5, true, true, 4, true} becomes "5".
    for (const auto& c : cases) {
        EXPECT_EQ(TLotteryEdit::ShotTypeText(c.Condition, c.HasSpecial), c.Shot);
        EXPECT_EQ(TLotteryEdit::GradeMemoText(c.Condition, c.HasSpecial), c.Memo);
        // The way back is tested only with a special number, since the short code has lost part of
        // the condition.
        if (c.HasSpecial) {
            TGradeCondition back = TLotteryEdit::ParseShotType(c.Shot);
            EXPECT_EQ(TLotteryEdit::ShotTypeText(back, true), c.Shot);
        }
    }
    // A code without a plus sign is read as a basic count with no alternative.
    EXPECT_EQ(TLotteryEdit::ParseShotType("7").Basic1, 7);
    EXPECT_FALSE(TLotteryEdit::ParseShotType("7").HasOr);
    EXPECT_EQ(TLotteryEdit::BonusMemoText(200), "固定奖金200元");
    EXPECT_EQ(TLotteryEdit::BonusMemoText(0), "浮动奖金");
}

} // namespace
} // namespace jdx::test
