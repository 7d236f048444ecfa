#include "FiltersUiFixture.h"

#include "core/filters/UnDoList.h"
#include "ui/filters/FilterDock.h"
#include "ui/filters/FilterPanel.h"
#include "ui/shell/frmMain.h"

#include <QAction>
#include <QTabWidget>

using namespace jdx;
using namespace jdx::ui;

class FilterDock : public jdx::ui::test::TFiltersUi {};

TEST_F(FilterDock, FillsTheMainWindowsFilterArea) {
    TfrmMain main(false);
    TFilterPanel* panel = DockFilterPanel(main);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(main.FilterTabs()->count(), 5);
    EXPECT_EQ(main.FilterTabs()->tabText(2), "高级A");
    EXPECT_NE(main.FilterFooter()->findChild<QPushButton*>("btnFilter"), nullptr);
    for (const char* action : {"actFilter", "N48", "actFileLoadFltSet", "actFileSaveFltSet"})
        EXPECT_TRUE(main.Action(action)->isEnabled()) << action;

    // "清空过滤条件" through the menu clears the rows and the settings-changed flag.
    main.FilterTabs()->findChild<QCheckBox*>("chkSupFlt1")->click();
    EXPECT_TRUE(TWorkspace::Current().ProjectModified);
    main.Action("N48")->trigger();
    EXPECT_FALSE(main.FilterTabs()->findChild<QCheckBox*>("chkSupFlt1")->isChecked());
    EXPECT_FALSE(TWorkspace::Current().ProjectModified);
    EXPECT_EQ(StoredUndoSteps(), 0);
}
