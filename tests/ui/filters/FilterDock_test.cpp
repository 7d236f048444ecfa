#include "FiltersUiFixture.h"

#include "core/filters/UnDoList.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/FilterDock.h"
#include "ui/filters/FilterPanel.h"
#include "ui/shell/frmBase.h"
#include "ui/shell/frmMain.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>

using namespace jdx;
using namespace jdx::ui;

class FilterDock : public jdx::ui::test::TFiltersUi {};

TEST_F(FilterDock, FillsTheMainWindowsFilterArea) {
    TfrmMain main(*Workspace, Hooks, false);
    TFilterPanel* panel = DockFilterPanel(main);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(main.FilterTabs()->count(), 5);
    EXPECT_EQ(main.FilterTabs()->tabText(2), "高级A");
    EXPECT_NE(main.FilterFooter()->findChild<QPushButton*>("btnFilter"), nullptr);
    for (const char* action : {"actFilter", "N48", "actFileLoadFltSet", "actFileSaveFltSet"})
        EXPECT_TRUE(main.Action(action)->isEnabled()) << action;

    // "清空过滤条件" through the menu clears the rows and the settings-changed flag.
    main.FilterTabs()->findChild<QCheckBox*>("chkSupFlt1")->click();
    EXPECT_TRUE(Workspace->ProjectModified);
    main.Action("N48")->trigger();
    EXPECT_FALSE(main.FilterTabs()->findChild<QCheckBox*>("chkSupFlt1")->isChecked());
    EXPECT_FALSE(Workspace->ProjectModified);
    EXPECT_EQ(StoredUndoSteps(*Workspace), 0);
}

// Docked, the panel follows the lottery in use: the common filter's defaults fit its rule and
// the proposed file name keeps issue and lottery apart.
TEST_F(FilterDock, FollowsTheLotteryInUse) {
    TfrmMain main(*Workspace, Hooks, false);
    DockFilterPanel(main);
    auto* frame = main.FilterTabs()->findChild<QWidget*>("frmCommFlt");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->findChild<QComboBox*>("cbxMax4")->currentText(), "30"); // 最大号码
    EXPECT_EQ(frame->findChild<QComboBox*>("cbxMax9")->currentText(), "29"); // 极号间距

    Workspace->SetCurrentIssue("2026152");
    TFileDialogRequest asked;
    Hooks.FileDialog = [&](QWidget*, const TFileDialogRequest& request) {
        asked = request;
        return TFileDialogAnswer{};
    };
    main.Action("actFileSaveFltSet")->trigger();
    Hooks.FileDialog = nullptr;
    EXPECT_EQ(asked.FileName, "202615230选7过滤方案");
}
