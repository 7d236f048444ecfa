// The assistants reached from the assembled main window: "总容错助手" hands its range to the
// total error window; the editors' and the number panels' hooks are installed.
#include "MainFixture.h"

#include "core/workspace/Workspace.h"

#include "ui/filters/advanced/LineAssistants.h"
#include "ui/filters/advanced/frmSupFltBase.h"
#include "ui/filters/frmCommFlt.h"
#include "ui/filters/frmFltBase.h"
#include "ui/shell/AppHooks.h"
#include "ui/stats/frmFltAssistant.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

class StatAssistants : public MainFixture {
protected:
    void TearDown() override {
        MainFixture::TearDown();
        Workspace->CloseDatabase();
    }
};

TEST_F(StatAssistants, TotalErrorAssistantSetsTheTotalWindow) {
    std::string error;
    ASSERT_TRUE(Workspace->OpenDatabase(&error)) << error;
    ASSERT_TRUE(Main->LoadLottery(99)); // the sample lottery with its generated history
    Main->ApplyLottery();
    auto* comm = Main->findChild<jdx::ui::TfrmCommFlt*>();
    ASSERT_NE(comm, nullptr);
    comm->SetConditionText("奇号个数:3-4;大号个数:3-4;");
    QString shown;
    OnDialog<jdx::ui::TfrmFltErrAssistant>([&shown](jdx::ui::TfrmFltErrAssistant* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "容错助手");
        EXPECT_FALSE(dialog->Result().Values.empty());
        shown = dialog->RangeText();
        dialog->findChild<QAbstractButton*>("btnOneFltOk")->click();
    });
    Trigger("N51");
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(Find<QCheckBox>("chkTotalErr")->isChecked());
    EXPECT_EQ(Find<QComboBox>("cbxTotalErr1")->currentText(), shown.section('-', 0, 0));
    EXPECT_EQ(Find<QComboBox>("cbxTotalErr2")->currentText(), shown.section('-', 1, 1));
    // The bounds can be changed at once, as after a click on the box.
    EXPECT_TRUE(Find<QComboBox>("cbxTotalErr1")->isEnabled());
    EXPECT_TRUE(Find<QComboBox>("cbxTotalErr2")->isEnabled());
}

TEST_F(StatAssistants, HooksAndMenuEntriesAreInstalled) {
    EXPECT_TRUE(static_cast<bool>(Hooks.EditorAssistants.Attribute));
    EXPECT_TRUE(static_cast<bool>(Hooks.EditorAssistants.Error));
    const jdx::ui::TLineAssistants& line = Hooks.LineAssistants;
    EXPECT_TRUE(line.Filter && line.Match && line.HisCond && line.BetNumbers);
    EXPECT_TRUE(static_cast<bool>(Hooks.PickDraw));
    EXPECT_TRUE(static_cast<bool>(Hooks.FilterAssistant));
    EXPECT_TRUE(static_cast<bool>(Hooks.BetAssistant));
    for (const char* action :
         {"N51", "actResultStat", "actResultStat2", "actStatSet", "actDataStatView"})
        EXPECT_TRUE(Main->Action(action)->isEnabled()) << action;
}

} // namespace
