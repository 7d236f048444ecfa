// The application's hooks after start-up: InstallExtensions fills every member except the
// slots whose service is not part of this build; the history condition generator opens on
// the page an editor names.
#include "MainFixture.h"

#include "ui/filters/advanced/frmGwType.h"
#include "ui/filters/advanced/frmHisCondBase.h"

#include <QTabWidget>

#include <string>
#include <vector>

namespace {

class AppHooksTest : public MainFixture {};

TEST_F(AppHooksTest, NoHookIsLeftEmptyAfterStart) {
    EXPECT_EQ(Hooks.Unset(), jdx::ui::PendingHooks());
    // The plug-in download from the data server is built later.
    EXPECT_EQ(jdx::ui::PendingHooks(), (std::vector<std::string>{"DownloadPlugin"}));
    EXPECT_EQ(jdx::ui::TAppHooks().Unset().size(), 19u); // every member counted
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

} // namespace
