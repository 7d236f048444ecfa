// Pictures of the two media filter editors for the documentation, written only on request:
//   QT_QPA_PLATFORM=offscreen test_ui_advanced --gtest_also_run_disabled_tests
//     --gtest_filter='*MediaScreenshot*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
#include "AdvancedUiFixture.h"

#include "support/WidgetShot.h"
#include "ui/filters/advanced/MediaSettingsEditor.h"
#include "ui/filters/advanced/frmFltHitFB.h"
#include "ui/filters/advanced/frmFltSupMt.h"

#include <QTreeWidget>

using namespace jdx;
using namespace jdx::ui;
using jdx::testing::ShootWidget;

namespace {

class DISABLED_MediaScreenshot : public test::AdvancedUiTest {};

TEST_F(DISABLED_MediaScreenshot, Editors) {
    TfrmFltSupMt super(*Workspace, Hooks);
    super.LoadFromDatabase();
    super.ApplyTemplate("样例模板(随机数据)");
    super.Item(1)->setCheckState(TfrmFltSupMt::colUse, Qt::Unchecked);
    super.Item(0)->setSelected(true);
    ShootWidget(super, "editor-supmt");

    TfrmFltHitFB grouped(*Workspace, Hooks);
    grouped.SetCondition("01 02 03 04 05 06 07 08|#11 12 13 14 15 16 17 18 19|#05 09 13 17 21 25 "
                         "29 30|#;nnnnYYYY:5.0~20.0|0.0~30.0\r\nYYnnnnnn:10.0~60.0|0.0~80.0");
    grouped.LoadLine("nnnnYYYY:5.0~20.0|0.0~30.0");
    ShootWidget(grouped, "editor-hitfb");

    TMediaSettingsEditor picker(*Workspace, TMediaTemplates::DefaultFile(*Workspace));
    ShootWidget(picker, "editor-media-templates");
}

} // namespace
