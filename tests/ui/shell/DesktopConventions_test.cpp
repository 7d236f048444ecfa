// The keys and the remembered window place every desktop program has.
#include "ShellFixture.h"

#include "core/shell/ExtIniFile.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/WindowGeometry.h"
#include "ui/shell/WindowPlaces.h"
#include "ui/shell/frmBase.h"
#include "ui/shell/frmMain.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace jdx;
using namespace jdx::ui;

namespace {

class DesktopConventionsTest : public ShellFixture {
protected:
    TExtIniFile& Ini() { return Workspace->Settings(); }
    void WriteGeometry(const QRect& rect, bool maximized) {
        Ini().WriteInteger("frmMain", "Left", rect.left());
        Ini().WriteInteger("frmMain", "Top", rect.top());
        Ini().WriteInteger("frmMain", "Width", rect.width());
        Ini().WriteInteger("frmMain", "Height", rect.height());
        Ini().WriteBool("frmMain", "Maximized", maximized);
    }
};

TEST_F(DesktopConventionsTest, QuitAndHelpKeysJoinTheCommandsOwnShortcut) {
    TfrmMain main(*Workspace, Hooks, false);
    const QAction* exit = main.findChild<QAction*>("actExit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->shortcut(), QKeySequence("Ctrl+X")); // the one the menu shows
    EXPECT_TRUE(exit->shortcuts().contains(QKeySequence("Ctrl+Q")));
    const QAction* help = main.findChild<QAction*>("actHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->shortcuts(), QList<QKeySequence>{QKeySequence("F1")});
}

TEST_F(DesktopConventionsTest, CloseKeyDismissesADialogLikeEscape) {
    TfrmBase dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(DesktopConventionsTest, F1ClicksTheDialogsHelpButton) {
    TfrmBase dialog;
    auto* help = new QPushButton("帮助", &dialog);
    help->setObjectName("btnHelp");
    QSignalSpy clicks(help, &QPushButton::clicked);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(clicks.count(), 1);
    // A disabled button ignores the key, so the count stays at 1, and F1 must not close the dialog
    // either.
    help->setEnabled(false);
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DesktopConventionsTest, GeometryIsRestoredOnlyWhenItFitsAScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A small rectangle well within the primary screen; the refused cases below are derived from
    // it or from the screen itself.
    const QRect inside(screen.left() + 10, screen.top() + 20, 300, 200);
    struct Case {
        QRect Saved;
        bool Maximized;
        bool Restored;
    };
    // On a screen 1920 wide starting at 0, the third case begins at x = 1930, past the right edge.
    // The fourth starts in the screen's corner but is one pixel too wide, so a visible corner is
    // not enough: the whole rectangle has to fit.
    const Case cases[] = {
        {inside, false, true},
        {inside, true, true},
        {inside.translated(screen.width(), 0), false, false}, // the monitor is gone
        {QRect(screen.topLeft(), screen.size() + QSize(1, 0)), false, false},
        {QRect(inside.topLeft(), QSize(0, 0)), false, false}, // never saved
    };
    for (const Case& c : cases) {
        WriteGeometry(c.Saved, c.Maximized);
        QWidget window;
        // This start geometry differs from the saved ones, so a refused restore shows up as an
        // unchanged 1, 2, 100, 80.
        window.setGeometry(1, 2, 100, 80);
        EXPECT_EQ(TWindowGeometry::Restore(window, Ini(), "frmMain"), c.Restored) << c.Saved.x();
        EXPECT_EQ(window.geometry(), c.Restored ? c.Saved : QRect(1, 2, 100, 80));
        // The maximized state is applied together with an accepted rectangle and not on its own.
        EXPECT_EQ(window.windowState().testFlag(Qt::WindowMaximized), c.Restored && c.Maximized);
    }
}

TEST_F(DesktopConventionsTest, MainWindowSavesItsPlaceWhenItClosesAndStartsWhereItWas) {
    {
        TfrmMain main(*Workspace, Hooks, false);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        ASSERT_TRUE(main.close());
        EXPECT_EQ(Ini().ReadInteger("frmMain", "Width", 0), main.geometry().width());
        EXPECT_EQ(Ini().ReadInteger("frmMain", "Height", 0), main.geometry().height());
        EXPECT_FALSE(Ini().ReadBool("frmMain", "Maximized", true));
    }
    // Saved on a monitor unplugged since: the window opens at its default place.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    WriteGeometry(QRect(screen.right() + 100, 0, 1000, 700), true);
    TfrmMain elsewhere(*Workspace, Hooks, false);
    EXPECT_EQ(elsewhere.size(), QSize(1200, 760));
    EXPECT_FALSE(elsewhere.windowState().testFlag(Qt::WindowMaximized));
}

// Every resizable dialog opens where it was closed (section named after the window), and a
// place no screen shows, or a default size no screen holds, gives way to one that fits.
TEST_F(DesktopConventionsTest, DialogsKeepTheirPlaceAndOpenOnTheScreen) {
    TfrmMain main(*Workspace, Hooks, false); // watches the windows of the program
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect place(screen.left() + 40, screen.top() + 50, 520, 410);
    {
        TfrmBase dialog(&main);
        dialog.setObjectName("frmSample");
        dialog.resize(300, 200);
        dialog.show();
        dialog.setGeometry(place);
        dialog.hide();
    }
    EXPECT_EQ(Ini().ReadInteger("frmSample", "Width", 0), 520);
    EXPECT_EQ(Ini().ReadInteger("frmSample", "Top", 0), place.top());
    {
        TfrmBase dialog(&main);
        dialog.setObjectName("frmSample");
        dialog.show();
        EXPECT_EQ(dialog.geometry(), place);
    }
    // Saved on a screen unplugged since, and larger than any screen: the default size, fitted.
    Ini().WriteInteger("frmSample", "Left", screen.right() + 100);
    TfrmBase dialog(&main);
    dialog.setObjectName("frmSample");
    dialog.resize(screen.size() * 2);
    dialog.show();
    EXPECT_TRUE(screen.contains(dialog.frameGeometry())) << dialog.frameGeometry().width();
}

TEST_F(DesktopConventionsTest, PlacesAreKeptForResizableDialogsOfTheProgramOnly) {
    TfrmBase unnamed;
    EXPECT_EQ(TWindowPlaces::SectionOf(unnamed), "frmBase"); // by its class
    TfrmBase fixed;
    fixed.setObjectName("frmFixed");
    fixed.setFixedSize(200, 100);
    EXPECT_EQ(TWindowPlaces::SectionOf(fixed), "");
    QMessageBox box;
    EXPECT_EQ(TWindowPlaces::SectionOf(box), "");
    QDialog named;
    named.setObjectName("HelpWindow");
    EXPECT_EQ(TWindowPlaces::SectionOf(named), "HelpWindow");
    QWidget plain;
    plain.setObjectName("frmPlain"); // not a dialog
    EXPECT_EQ(TWindowPlaces::SectionOf(plain), "");
}

} // namespace
