#include "MainFixture.h"

#include "ui/shell/ResultListPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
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

// The counts of a bet of 2,035,800 tickets (2036 pages) leave the panels where they were,
// also in the narrowest window.
TEST_F(MainLayoutTest, PanelsKeepTheirPlaceAfterALargeBet) {
    Main->resize(Main->minimumSize());
    QApplication::processEvents();
    auto* splitter = Find<QSplitter>("splMain");
    const QList<int> before = splitter->sizes();
    const QSize list = Main->ResultList()->size();
    Find<QLabel>("lblResultCount")->setText("2035800");
    Find<QLabel>("lblTotalPage")->setText("2036");
    Find<QLineEdit>("edtCurPage")->setText("2036");
    QApplication::processEvents();
    EXPECT_EQ(splitter->sizes(), before);
    EXPECT_EQ(Main->ResultList()->size(), list);
}

} // namespace
