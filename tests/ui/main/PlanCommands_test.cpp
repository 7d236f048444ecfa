#include "MainFixture.h"

#include "core/shell/ExtIniFile.h"
#include "ui/tickets/fraBitChip.h"
#include "ui/tickets/fraChipCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <fstream>

using namespace jdx;
using namespace jdx::ui;

namespace {

class PlanCommandsTest : public MainFixture {
protected:
    TfraChipCode* Chips() { return Find<TfraChipCode>("fraChipCode1"); }
    void SavePlan(const std::filesystem::path& file) {
        // Assigning replaces the whole queue, so an answer left over from an earlier step cannot
        // be taken for this file.
        Files = {file};
        Trigger("actFileSaveProj");
    }
    void LoadPlan(const std::filesystem::path& file) {
        Files = {file};
        Trigger("actFileLoadProj");
    }
    // A shrink with bankers, and a total error window for the filter part.
    void SetShrinkPlan() {
        Chips()->SetSelected("01 02 03 04 05 06 07 08 09 10");
        Click("rdbBZSS");
        Find<QComboBox>("cbxBZSS")->setCurrentText("中7保6");
        Find<QCheckBox>("chkJDSS")->setChecked(true);
        Find<QLineEdit>("edtJDSS")->setText("20");
        Find<QCheckBox>("chkTotalErr")->setChecked(true);
        // The two ends get different indexes, so a plan that swapped them would fail the check.
        Find<QComboBox>("cbxTotalErr1")->setCurrentIndex(1);
        Find<QComboBox>("cbxTotalErr2")->setCurrentIndex(3);
    }
    // Mirrors SetShrinkPlan value by value; a change to one needs the same change in the other.
    void ExpectShrinkPlan() {
        EXPECT_EQ(Chips()->GetSelected(), "01 02 03 04 05 06 07 08 09 10");
        EXPECT_TRUE(Find<QRadioButton>("rdbBZSS")->isChecked());
        EXPECT_EQ(Find<QComboBox>("cbxBZSS")->currentText(), "中7保6");
        EXPECT_TRUE(Find<QCheckBox>("chkJDSS")->isChecked());
        EXPECT_EQ(Find<QLineEdit>("edtJDSS")->text(), "20");
        EXPECT_TRUE(Find<QCheckBox>("chkTotalErr")->isChecked());
        EXPECT_EQ(Find<QComboBox>("cbxTotalErr1")->currentIndex(), 1);
        EXPECT_EQ(Find<QComboBox>("cbxTotalErr2")->currentIndex(), 3);
    }
    // Moves the controls away from the saved plan, so that a later match has to come from the
    // file. The numbers and the total error box are not touched by hand here; the new plan command
    // is expected to clear them.
    void ResetWindow() {
        Click("rdbQPL");
        Find<QCheckBox>("chkJDSS")->setChecked(false);
        Find<QLineEdit>("edtJDSS")->clear();
        Trigger("actFileNewProj");
    }
};

TEST_F(PlanCommandsTest, ShrinkPlanWithBankersRoundTrips) {
    SetShrinkPlan();
    Workspace->ProjectModified = true;
    const auto file = Home / "plan.byp";
    SavePlan(file);
    EXPECT_EQ(Prompt.LastText(), "保存投注方案成功！");
    EXPECT_FALSE(Workspace->ProjectModified);
    TExtIniFile ini(file);
    EXPECT_EQ(ini.ReadString("投注", "投注方式", ""), "标准缩水");
    EXPECT_EQ(ini.ReadString("投注", "投注设置", ""), "中7保6:20");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));

    ResetWindow();
    EXPECT_FALSE(Find<QCheckBox>("chkTotalErr")->isChecked());
    EXPECT_TRUE(Chips()->GetSelected().isEmpty());
    Workspace->ProjectModified = true;
    LoadPlan(file);
    ExpectShrinkPlan();
    EXPECT_FALSE(Workspace->ProjectModified);
}

TEST_F(PlanCommandsTest, PositionPageRoundTrips) {
    // Seven groups parted by commas, one for each position of the seven-number game.
    const QString groups = "01 02,03 04,05 06,07 08,09 10,11 12,13 14";
    Find<TfraBitChip>("fraBitChip1")->SetPositionText(groups);
    Find<QTabWidget>("pageCode")->setCurrentIndex(1);
    const auto file = Home / "position.byp";
    SavePlan(file);
    // Both the page and the text are changed before loading, so both have to be restored from the
    // file.
    Find<QTabWidget>("pageCode")->setCurrentIndex(0);
    Find<TfraBitChip>("fraBitChip1")->SetPositionText("");
    LoadPlan(file);
    EXPECT_EQ(Find<QTabWidget>("pageCode")->currentIndex(), 1);
    EXPECT_EQ(Find<TfraBitChip>("fraBitChip1")->GetPositionText(), groups);
}

TEST_F(PlanCommandsTest, FailedCheckLeavesNoNewFileAndKeepsTheOldOne) {
    Chips()->SetSelected("01 02 03 04 05 06 07 08");
    Click("rdbFZDJ"); // with an empty setting
    const auto fresh = Home / "fresh.byp";
    SavePlan(fresh);
    EXPECT_EQ(Prompt.LastText(), "保存投注方案失败，请检查设置条件是否正确！");
    EXPECT_FALSE(std::filesystem::exists(fresh));

    const auto old = Home / "old.byp";
    std::ofstream(old) << "[投注]\n投注方式=全排列\n";
    Prompt.Answers = {TMsgButton::Yes}; // replace it
    SavePlan(old);
    // The text written above is still there although the replacement was agreed to, because the
    // check of the settings failed.
    EXPECT_EQ(TExtIniFile(old).ReadString("投注", "投注方式", ""), "全排列");
}

TEST_F(PlanCommandsTest, BetSettingFileLeavesTheFilters) {
    Chips()->SetSelected("01 02 03 04 05 06 07 08");
    const auto file = Home / "bet.byp";
    Files = {file};
    Trigger("actFileSaveChipSet");
    TExtIniFile ini(file);
    EXPECT_EQ(ini.ReadString("投注", "投注复式", ""), "01 02 03 04 05 06 07 08");
    std::vector<std::string> keys;
    // No keys in this section means that the filter part was not written to the file.
    ini.ReadSectionKeys("容错", keys);
    EXPECT_TRUE(keys.empty());

    Chips()->SetSelected("");
    // Ticked after saving, so a load that reset the filters would untick it.
    Find<QCheckBox>("chkTotalErr")->setChecked(true);
    Files = {file};
    Trigger("actFileLoadChipSet");
    EXPECT_EQ(Chips()->GetSelected(), "01 02 03 04 05 06 07 08");
    EXPECT_TRUE(Find<QCheckBox>("chkTotalErr")->isChecked());
}

TEST_F(PlanCommandsTest, LastPlanIsRestoredAtTheNextStart) {
    SetShrinkPlan();
    Restart();
    EXPECT_TRUE(std::filesystem::exists(Workspace->Home().Work(LastProjName)));
    ExpectShrinkPlan();
    // Switched off, nothing is restored.
    Workspace->Settings().WriteBool(SysSection, "AutoLoadProj", false);
    Restart();
    EXPECT_TRUE(Chips()->GetSelected().isEmpty());
}

TEST_F(PlanCommandsTest, MissingPlanFailsToLoad) {
    LoadPlan(Home / "none.byp");
    EXPECT_EQ(Prompt.LastText(), "投注方案调出失败，请检查文件是否正确！");
}

} // namespace
