#include "MainFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

using namespace jdx::ui;

namespace {

class MainLayoutTest : public MainFixture {};

// In the window's default size the common filter rows and buttons get their full height and
// stay inside the tab.
TEST_F(MainLayoutTest, CommonFilterTabFitsTheDefaultWindow) {
    ASSERT_EQ(Main->size(), QSize(1200, 760));
    auto* tabs = Find<QWidget>("frmCommFlt")->parentWidget();
    while (tabs && !qobject_cast<QTabWidget*>(tabs))
        tabs = tabs->parentWidget();
    ASSERT_NE(tabs, nullptr);
    static_cast<QTabWidget*>(tabs)->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* frame = Find<QWidget>("frmCommFlt");
    const QRect page = frame->parentWidget()->rect();
    std::vector<QWidget*> controls;
    for (auto* box : frame->findChildren<QComboBox*>())
        controls.push_back(box);
    for (auto* button : frame->findChildren<QPushButton*>())
        controls.push_back(button);
    ASSERT_EQ(controls.size(), 35u);
    for (QWidget* w : controls) {
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
        const QRect inPage(w->mapTo(frame->parentWidget(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(page.contains(inPage)) << w->objectName().toStdString();
    }
}

} // namespace
