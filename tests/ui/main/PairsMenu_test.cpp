// "二奖缩水校验(类似双色162)" from the menu: the dialog's fast check rewrites the store, the
// list shows the new count and "过滤恢复" brings the old store back.
#include "MainFixture.h"

#include "ui/filters/advanced/frmValidate26.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The test writes the store, queues the dialog steps, fires the menu action and then reads the
// file again.
class PairsMenu : public MainFixture {};

TEST_F(PairsMenu, FastCheckRewritesTheStoreWithAnUndoStep) {
    const std::vector<std::string> tickets = {"01 02 03 04 05 06 07", "19 20 21 22 23 24 25",
                                              "01 02 03 04 05 06 08"};
    WriteStore(tickets);
    Main->RefreshResultList();
    ASSERT_TRUE(Main->Action("actSecondPrizeCheck")->isEnabled());
    OnDialog<jdx::ui::TfrmValidate26>([](jdx::ui::TfrmValidate26* dialog) {
        dialog->findChild<QTabWidget*>("pageFlt")->setCurrentIndex(3);
        dialog->findChild<QSpinBox*>("edtFastMin")->setValue(1);
        dialog->findChild<QSpinBox*>("edtFastMax")->setValue(1);
        dialog->findChild<QPushButton*>("btnOK")->click();
        // Closing ends the modal loop, so that the trigger below can return.
        dialog->findChild<QPushButton*>("btnClose")->click();
    });
    Trigger("actSecondPrizeCheck");
    // The first and third ticket share the six numbers 01 to 06, while the second shares none with
    // either. With both limits at 1, only the two that have one such partner stay.
    EXPECT_EQ(ReadStore(), (std::vector<std::string>{tickets[0], tickets[2]}));
    EXPECT_EQ(Find<QLabel>("lblResultCount")->text(), "2");
    ASSERT_TRUE(Main->Action("actUnDo")->isEnabled());
    Trigger("actUnDo");
    EXPECT_EQ(ReadStore(), tickets);
}

} // namespace
