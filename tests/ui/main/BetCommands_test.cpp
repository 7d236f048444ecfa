#include "MainFixture.h"

#include "core/tickets/ChipBase.h"
#include "core/tickets/LtcChip.h"
#include "core/workspace/Workspace.h"
#include "ui/lottery/frmLotteryData.h"
#include "ui/main/BetPanel.h"
#include "ui/tickets/fraBitChip.h"
#include "ui/tickets/fraChipCode.h"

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
    // An empty string leaves nothing selected, which the refusal test uses to get an invalid
    // compound.
    void Compound(const char* numbers) { Find<TfraChipCode>("fraChipCode1")->SetSelected(numbers); }
};

// Seven numbers make a ticket, so eight numbers in full expansion give 8 tickets, each leaving out
// one number.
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
    // Three known tickets make an unwanted write visible. The refresh brings the count label to 3,
    // the value it must still show at the end.
    WriteStore(Tickets(3));
    Main->RefreshResultList();
    // The position page refuses before anything is collected.
    Compound("01 02 03 04 05 06 07 08");
    // The compound is valid at this point, so the refusal comes from the open page alone.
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

// Each of the eight modes is checked against all nine controls, so a control wrongly left enabled
// fails as well as one wrongly disabled.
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
                    // Compared as strings, because equal literals in the two lists need not have
                    // the same address.
                    return std::string(e) == name;
                }) != c.Enabled.end();
            EXPECT_EQ(Find<QWidget>(name)->isEnabled(), expected) << c.Radio << " " << name;
        }
    }
    // This field belongs to a check box of its own: after all modes have been clicked it is still
    // disabled, and only chkJDSS enables it.
    EXPECT_FALSE(Find<QLineEdit>("edtJDSS")->isEnabled());
    Click("chkJDSS");
    EXPECT_TRUE(Find<QLineEdit>("edtJDSS")->isEnabled());
    // The window opens on the full expansion, with "复%d式" from one above a ticket to 10.
    Start();
    EXPECT_TRUE(Find<QRadioButton>("rdbQPL")->isChecked());
    auto* sizes = Find<QComboBox>("cbxFSSSCount");
    // A ticket has seven numbers, so the sizes run 8, 9, 10.
    ASSERT_EQ(sizes->count(), 3);
    EXPECT_EQ(sizes->itemText(0), "复8式");
    EXPECT_EQ(sizes->itemText(2), "复10式");
}

TEST_F(BetCommandsTest, ShownSettingsAreCollectedAgain) {
    struct Case {
        const char* Mode;
        const char* Setting;
    };
    const Case cases[] = {{"普通胆拖", "01 02"},
                          {"尾号叠加", "3 8:0-1"},
                          {"分组叠加", "03 09 15:1-2"},
                          {"标准缩水", "中5保4"},
                          {"标准缩水", "中7保6:20"},
                          {"复式缩水", "中7保7:复9式"},
                          {"复式缩水", "中6保5:复10式:20 21"},
                          {"标准注水", "2-5"},
                          {"冷号注水", "20 21:0-2"},
                          {"全排列", ""}};
    auto* panel = Main->findChild<TBetPanel*>("pnlBet");
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        Click("chkJDSS"); // a stale banker tick must not survive
        TLtcChip shown(*Workspace);
        shown.Compound = "01 02 03 04 05 06 07 08 09";
        shown.Mode = c.Mode;
        shown.Setting = c.Setting;
        panel->ShowBetSettings(shown);
        TLtcChip collected(*Workspace);
        panel->CollectBetSettings(collected);
        EXPECT_EQ(collected.Mode, c.Mode);
        EXPECT_EQ(collected.Setting, c.Setting) << c.Mode;
        EXPECT_EQ(collected.Compound, shown.Compound);
    }
    // The old name of the group overlay shows as "分组叠加".
    TLtcChip old(*Workspace);
    old.Mode = "标准叠加";
    old.Setting = "01 02:1-2";
    panel->ShowBetSettings(old);
    EXPECT_TRUE(Find<QRadioButton>("rdbFZDJ")->isChecked());
}

TEST_F(BetCommandsTest, FilterRunRegeneratesTheStoreWithPositionSelection) {
    WriteStore(Tickets(3));
    // Commas separate the seven positions and each offers two numbers, which gives 2^7 = 128
    // tickets.
    Find<TfraBitChip>("fraBitChip1")->SetPositionText("01 02,03 04,05 06,07 08,09 10,11 12,13 14");
    Find<QTabWidget>("pageCode")->setCurrentIndex(1);
    // With this box ticked the run builds the tickets anew from the selection; the three tickets
    // written above must not be what it filters.
    ASSERT_TRUE(Find<QCheckBox>("chkDoChip")->isChecked());
    Trigger("actFilter");
    // One number from each of the seven pairs.
    EXPECT_EQ(ReadStore().size(), 128u);
    EXPECT_TRUE(Main->Action("actUnDo")->isEnabled());
}

TEST_F(BetCommandsTest, NumberClicksMarkThePlanModified) {
    ASSERT_FALSE(Workspace->ProjectModified);
    Find<TfraChipCode>("fraChipCode1")->ClickNumber(5);
    EXPECT_TRUE(Workspace->ProjectModified);
}

} // namespace

// Checks only that the two commands are enabled, without running them.
TEST_F(BetCommandsTest, StatisticsCommandsAreInstalled) {
    for (const char* name : {"actDataStat", "actDataStatView"})
        EXPECT_TRUE(Main->Action(name)->isEnabled()) << name;
}

TEST_F(BetCommandsTest, DrawDataCommandsOpenTheDialogOnTheirPage) {
    ASSERT_TRUE(Workspace->OpenDatabase());
    for (const auto& [name, page] : {std::pair{"actDataBouns", 0}, {"actDataBounsMedia", 1}}) {
        ASSERT_TRUE(Main->Action(name)->isEnabled()) << name;
        int shownPage = -1;
        OnDialog<TfrmLotteryData>([&shownPage](TfrmLotteryData* dialog) {
            shownPage = dialog->findChild<QTabWidget*>("pageData")->currentIndex();
            dialog->reject();
        });
        Trigger(name);
        EXPECT_EQ(shownPage, page) << name;
    }
    Workspace->CloseDatabase();
}
