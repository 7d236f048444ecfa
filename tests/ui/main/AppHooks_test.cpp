// The application's hooks after start-up: InstallExtensions fills every member except the
// slots whose windows are not part of this build, and every command of the menus has a
// handler except the online services.
#include "MainFixture.h"

#include "ui/filters/advanced/frmGwType.h"
#include "ui/filters/advanced/frmHisCondBase.h"
#include "ui/tickets/fraChipCode.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class AppHooksTest : public MainFixture {};

TEST_F(AppHooksTest, NoHookIsLeftEmptyAfterStart) {
    EXPECT_EQ(Hooks.Unset(), jdx::ui::PendingHooks());
    // The statistics window's line assistant and the plug-in download are built later.
    EXPECT_EQ(jdx::ui::PendingHooks(),
              (std::vector<std::string>{"DownloadPlugin", "LineAssistants.Filter"}));
    EXPECT_EQ(jdx::ui::TAppHooks().Unset().size(), 18u); // every member counted
}

TEST_F(AppHooksTest, EveryMenuCommandHasAHandler) {
    std::vector<std::string> disabled;
    for (QAction* action : Main->findChildren<QAction*>())
        if (!action->objectName().isEmpty() && !action->menu() && !action->isEnabled())
            disabled.push_back(action->objectName().toStdString());
    std::sort(disabled.begin(), disabled.end());
    // "过滤恢复" waits for a step of the undo ring; the online services have no server side.
    EXPECT_EQ(disabled, (std::vector<std::string>{"actBroadcast", "actLogin", "actProxyBuy",
                                                  "actUnDo", "actUnionBuy"}));
}

TEST_F(AppHooksTest, HomePageOpensTheMakersPage) {
    std::string opened;
    Workspace->SetUrlOpener([&opened](const std::string& address) {
        opened = address;
        return true;
    });
    Trigger("actHomePage");
    EXPECT_EQ(opened, "http://localhost/jdx/");
}

TEST_F(AppHooksTest, HistoryConditionsOpenOnTheNamedPage) {
    jdx::ui::TfrmGwType editor(*Workspace, Hooks);
    int page = -1;
    OnDialog<jdx::ui::TfrmHisCondFace>([&page](jdx::ui::TfrmHisCondFace* dialog) {
        page = dialog->findChild<QTabWidget*>("cxPageControl1")->currentIndex();
        dialog->reject();
    });
    EXPECT_TRUE(
        Hooks.LineAssistants.HisCond(&editor, editor, "类型组合", {"a", "b"}, {"x"}).isEmpty());
    EXPECT_EQ(page, 2);
}

TEST_F(AppHooksTest, BetNumbersAreThoseOfTheNumberPanel) {
    Find<jdx::ui::TfraChipCode>("fraChipCode1")->SetSelected("03 05 07");
    EXPECT_EQ(Hooks.LineAssistants.BetNumbers(), "03 05 07");
}

} // namespace
