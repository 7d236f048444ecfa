#include "MainFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace jdx::ui;

namespace {

class MainLayoutTest : public MainFixture {
protected:
    // Shows the page of the tab widget that holds the widget named page.
    QWidget* ShowPage(const char* page) {
        auto* widget = Find<QWidget>(page);
        for (QWidget* w = widget; w && w->parentWidget(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
                if (tabs->indexOf(w) >= 0)
                    tabs->setCurrentWidget(w);
        QApplication::processEvents();
        return widget;
    }
    // Every control gets at least its minimum height.
    template <class... T> static void ExpectFullHeight(QWidget* frame, size_t expected) {
        std::vector<QWidget*> controls;
        (
            [&] {
                for (auto* w : frame->findChildren<T*>())
                    if (w->isVisibleTo(frame))
                        controls.push_back(w);
            }(),
            ...);
        EXPECT_EQ(controls.size(), expected);
        for (QWidget* w : controls)
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
    }
};

// In the window's default size the common filter rows and buttons keep their full height and
// stay inside the tab.
TEST_F(MainLayoutTest, CommonFilterTabFitsTheDefaultWindow) {
    ASSERT_EQ(Main->size(), QSize(1200, 760));
    QWidget* frame = ShowPage("frmCommFlt");
    ExpectFullHeight<QComboBox, QPushButton>(frame, 35u);
    const QRect page = frame->parentWidget()->rect();
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        const QRect inPage(w->mapTo(frame->parentWidget(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(page.contains(inPage)) << w->objectName().toStdString();
    }
}

// The seven position rows keep their height; the page scrolls instead.
TEST_F(MainLayoutTest, PositionRowsKeepTheirHeight) {
    ExpectFullHeight<QLineEdit, QPushButton>(ShowPage("fraBitChip1"), 21u);
}

} // namespace
