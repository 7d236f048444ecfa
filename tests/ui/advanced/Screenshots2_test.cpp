// Pictures of two editors for the documentation, written only on request:
//   QT_QPA_PLATFORM=offscreen test_ui_advanced --gtest_also_run_disabled_tests
//     --gtest_filter='*Screenshot2*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
#include "AdvancedUiFixture.h"

#include "support/WidgetShot.h"
#include "ui/filters/advanced/frmFltHMDP.h"
#include "ui/filters/advanced/frmFltSub.h"
#include "ui/tickets/fraChipCode.h"

#include <QListWidget>

using namespace jdx;
using namespace jdx::ui;
using jdx::testing::ShootWidget;

namespace {

class DISABLED_Screenshot2 : public test::AdvancedUiTest {};

TEST_F(DISABLED_Screenshot2, Editors) {
    TfrmFltHMDP companion(*Workspace, Hooks);
    companion.SetCondition("05|01 12 23:1,2\r\n07|02 13:0,1");
    companion.LoadLine("05|01 12 23:1,2");
    ShootWidget(companion, "editor-hmdp");

    TfrmFltSub sums(*Workspace, Hooks);
    sums.setWindowTitle("和值组合过滤");
    sums.SetCondition("D|nnnnnYY:VAL=55,57\r\nK|YYnnnnn:VAL=03,04,05");
    sums.SetMode(1);
    sums.LoadLine("D|nnnnnYY:VAL=55,57");
    ShootWidget(sums, "editor-sumcomb");
}

} // namespace
