#include "MainFixture.h"

#include "core/tickets/unt_Chip_Base.h"
#include "ui/tickets/ChipCodeFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace jdx;
using namespace jdx::ui;

namespace {

class BetCommandsTest : public MainFixture {
protected:
    void Compound(const char* numbers) { Find<TfraChipCode>("fraChipCode1")->SetSelected(numbers); }
};

TEST_F(BetCommandsTest, FullBetWritesTheStoreAndReportsIt) {
    Compound("01 02 03 04 05 06 07 08");
    Trigger("actChip");
    EXPECT_EQ(ReadStore().size(), 8u);
    EXPECT_EQ(Find<QLabel>("lblResultCount")->text(), "8");
    EXPECT_TRUE(Main->Action("actUnDo")->isEnabled());
    ASSERT_FALSE(Prompt.Messages.empty());
    EXPECT_EQ(Prompt.Messages.back().MessageKind, TScriptedPrompt::TMessage::Info);
    EXPECT_NE(Prompt.LastText().find("处理后为: 8 注"), std::string::npos) << Prompt.LastText();
}

TEST_F(BetCommandsTest, RefusedBetsLeaveTheStore) {
    WriteStore(Tickets(3));
    Main->RefreshResultList();
    // The position page refuses before anything is collected.
    Compound("01 02 03 04 05 06 07 08");
    Find<QTabWidget>("pageCode")->setCurrentIndex(1);
    Trigger("actChip");
    EXPECT_EQ(Prompt.LastText(), "对不起，位势选号不能跟缩水投注组合使用！");
    // An empty compound fails the check.
    Find<QTabWidget>("pageCode")->setCurrentIndex(0);
    Compound("");
    Trigger("actChip");
    EXPECT_EQ(Prompt.LastText(), BetText::CompoundError);
    EXPECT_EQ(ReadStore(), Tickets(3));
    EXPECT_EQ(Find<QLabel>("lblResultCount")->text(), "3");
}

TEST_F(BetCommandsTest, ModeButtonsEnableExactlyTheirControls) {
    struct Case {
        const char* Radio;
        std::vector<const char*> Enabled;
    };
    const std::vector<const char*> all = {"edtPTDT",    "edtWHDJ",    "edtFZDJ",
                                          "cbxBZSS",    "cbxFSSS",    "cbxFSSSCount",
                                          "cbxShotMin", "cbxShotMax", "edtCoolImmit"};
    const Case cases[] = {{"rdbPTDT", {"edtPTDT"}},
                          {"rdbWHDJ", {"edtWHDJ"}},
                          {"rdbFZDJ", {"edtFZDJ"}},
                          {"rdbBZSS", {"cbxBZSS"}},
                          {"rdbFSSS", {"cbxFSSS", "cbxFSSSCount"}},
                          {"rdbQPL", {}},
                          {"rdbStdImmit", {"cbxShotMin", "cbxShotMax"}},
                          {"rdbCoolImmit", {"edtCoolImmit"}}};
    for (const Case& c : cases) {
        Click(c.Radio);
        for (const char* name : all) {
            const bool expected =
                std::find_if(c.Enabled.begin(), c.Enabled.end(), [name](const char* e) {
                    return std::string(e) == name;
                }) != c.Enabled.end();
            EXPECT_EQ(Find<QWidget>(name)->isEnabled(), expected) << c.Radio << " " << name;
        }
    }
    EXPECT_FALSE(Find<QLineEdit>("edtJDSS")->isEnabled());
    Click("chkJDSS");
    EXPECT_TRUE(Find<QLineEdit>("edtJDSS")->isEnabled());
    // The window opens on the full expansion, with "复%d式" from one above a ticket to 10.
    Start();
    EXPECT_TRUE(Find<QRadioButton>("rdbQPL")->isChecked());
    auto* sizes = Find<QComboBox>("cbxFSSSCount");
    ASSERT_EQ(sizes->count(), 3);
    EXPECT_EQ(sizes->itemText(0), "复8式");
    EXPECT_EQ(sizes->itemText(2), "复10式");
}

TEST_F(BetCommandsTest, NumberClicksMarkThePlanModified) {
    ASSERT_FALSE(ProjectModified);
    Find<TfraChipCode>("fraChipCode1")->ClickNumber(5);
    EXPECT_TRUE(ProjectModified);
}

} // namespace
