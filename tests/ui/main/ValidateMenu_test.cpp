/*
 * Checks that the validation menu entries share one window and differ in the tab they bring to the
 * front, with the ticket store left as it was.
 */
#include "MainFixture.h"

#include "ui/filters/frmFltValidate.h"

#include <QAction>
#include <QTabWidget>

namespace {

TEST_F(MainFixture, TheValidationEntriesOpenOneWindowOnTheirTab) {
    for (const char* name : {"mnuFltValidate0", "mnuFltValidate1", "mnuFltValidate2",
                             "mnuFltValidate3", "actQueryWinResult"})
        EXPECT_TRUE(Main->Action(name)->isEnabled()) << name;
    WriteStore(Tickets(3));
    Trigger("mnuFltValidate1");
    auto* window = Main->findChild<jdx::ui::TfrmFltValidate*>("frmFltValidate");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QTabWidget*>("pageValidate")->currentIndex(), 1);
    // The window is still open here, so this entry has to reuse it: the search finds one window
    // and the earlier pointer shows the new tab.
    Trigger("mnuFltValidate0");
    EXPECT_EQ(Main->findChildren<jdx::ui::TfrmFltValidate*>().size(), 1);
    EXPECT_EQ(window->findChild<QTabWidget*>("pageValidate")->currentIndex(), 0);
    EXPECT_EQ(ReadStore(), Tickets(3));
}

} // namespace
