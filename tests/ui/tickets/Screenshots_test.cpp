// Pictures of the bet-setting dialogs for the documentation, written only on request:
//   xvfb-run test_ui_tickets --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
#include "PanelFixture.h"

#include "ui/tickets/fraBitChip.h"
#include "ui/tickets/fraChipCode.h"
#include "ui/tickets/frmCoolImmit.h"
#include "ui/tickets/frmFZDJSet.h"
#include "ui/tickets/frmSelectBall.h"
#include "ui/tickets/frmSmartChip.h"
#include "ui/tickets/frmWHDJSet.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPixmap>
#include <QTest>

using namespace jdx;
using namespace jdx::ui;

namespace {

class DISABLED_Screenshot : public PanelFixture {
protected:
    static void Shoot(QWidget& widget, const char* name) {
        widget.show();
        QTest::qWait(200);
        const QString dir = qEnvironmentVariableIsEmpty("JDX_SHOT_DIR")
                                ? QString(".")
                                : qEnvironmentVariable("JDX_SHOT_DIR");
        EXPECT_TRUE(widget.grab().save(dir + "/bet-dialog-" + name + ".png")) << name;
    }
};

constexpr const char* Compound = "03 05 09 12 15 18 20 21 24 27";

TEST_F(DISABLED_Screenshot, Dialogs) {
    TfrmFZDJSet groups(Compound, "03 09 15:1-2;20 21 24:0-2");
    groups.findChild<QListWidget*>("lstFilter")->setCurrentRow(0);
    Shoot(groups, "fzdj");

    TfrmWHDJSet tails("38:0-1;15:1-3");
    tails.findChild<QListWidget*>("lstFilter")->setCurrentRow(0);
    Shoot(tails, "whdj");

    TfrmCoolImmit cold(Compound, "01 08 29:1-2");
    Shoot(cold, "coolimmit");

    TfrmSelectBall chooser;
    chooser.setWindowTitle("选择号码");
    chooser.ChipCode()->EnableOnly(Compound, true);
    chooser.ChipCode()->SetSelected("05 12");
    Shoot(chooser, "selectball");

    TfrmSmartChip smart;
    Shoot(smart, "smartchip");

    TfraChipCode panel;
    panel.SetSelected(Compound);
    Shoot(panel, "chipcode");

    TfraBitChip positions;
    positions.SetPositionText("01 02 03,04 05,06 07 08,09,10 11,12 13,14");
    Shoot(positions, "bitchip");
}

} // namespace
