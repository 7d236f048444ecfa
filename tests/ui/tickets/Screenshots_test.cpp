// Pictures of the bet-setting dialogs for the documentation, written only on request:
//   xvfb-run test_ui_tickets --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
#include "PanelFixture.h"

#include "support/WidgetShot.h"
#include "ui/tickets/fraBitChip.h"
#include "ui/tickets/fraChipCode.h"
#include "ui/tickets/frmCoolImmit.h"
#include "ui/tickets/frmFZDJSet.h"
#include "ui/tickets/frmSelectBall.h"
#include "ui/tickets/frmSmartChip.h"
#include "ui/tickets/frmWHDJSet.h"

#include <QCheckBox>
#include <QListWidget>

using namespace jdx;
using namespace jdx::ui;
using jdx::testing::ShootWidget;

namespace {

// GoogleTest skips a suite whose name starts with DISABLED_ unless asked, so a normal run writes
// no pictures.
class DISABLED_Screenshot : public PanelFixture {};

// The groups passed to TfrmFZDJSet are parts of this compound; the cold numbers 01 08 29 lie
// outside it.
constexpr const char* Compound = "03 05 09 12 15 18 20 21 24 27";

TEST_F(DISABLED_Screenshot, Dialogs) {
    TfrmFZDJSet groups(*Workspace, Hooks, Compound, "03 09 15:1-2;20 21 24:0-2");
    groups.findChild<QListWidget*>("lstFilter")->setCurrentRow(0);
    ShootWidget(groups, "bet-dialog-fzdj");

    TfrmWHDJSet tails(*Workspace, Hooks, "38:0-1;15:1-3");
    tails.findChild<QListWidget*>("lstFilter")->setCurrentRow(0);
    ShootWidget(tails, "bet-dialog-whdj");

    TfrmCoolImmit cold(*Workspace, Hooks, Compound, "01 08 29:1-2");
    ShootWidget(cold, "bet-dialog-coolimmit");

    TfrmSelectBall chooser(*Workspace, Hooks);
    chooser.setWindowTitle("选择号码");
    chooser.ChipCode()->EnableOnly(Compound, true);
    chooser.ChipCode()->SetSelected("05 12");
    ShootWidget(chooser, "bet-dialog-selectball");

    TfrmSmartChip smart(*Workspace, Hooks);
    ShootWidget(smart, "bet-dialog-smartchip");

    TfraChipCode panel(*Workspace, Hooks);
    panel.SetSelected(Compound);
    ShootWidget(panel, "bet-dialog-chipcode");

    TfraBitChip positions(*Workspace, Hooks);
    positions.SetPositionText("01 02 03,04 05,06 07 08,09,10 11,12 13,14");
    ShootWidget(positions, "bet-dialog-bitchip");
}

} // namespace
