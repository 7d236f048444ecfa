// Help without a browser: the page opens in the program's help window, with its links,
// back and the index; from a modal dialog the window belongs to the dialog, so it takes
// input while the dialog runs.
#include "ShellFixture.h"

#include "ui/shell/HelpWindow.h"
#include "ui/shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

using namespace jdx;
using namespace jdx::ui;

namespace {

class HelpWindowTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Workspace->SetUrlOpener(HelpOpener([this](const std::string& address) {
            Tried.push_back(address);
            return BrowserWorks;
        }));
    }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<THelpWindow*>(window))
                delete window;
        ShellFixture::TearDown();
    }
    static void Click(QWidget* window, const char* button) {
        auto* found = window->findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    QUrl Page(const char* name) const {
        return QUrl::fromLocalFile(QString::fromStdString((Home / "help" / name).string()));
    }

    bool BrowserWorks = false;
    std::vector<std::string> Tried;
};

TEST_F(HelpWindowTest, PageOpensInTheProgramWhenNoBrowserTakesIt) {
    TfrmMain main(*Workspace, Hooks, false);
    main.findChild<QAction*>("actHelp")->trigger();
    ASSERT_EQ(Tried.size(), 1u); // the desktop was asked first
    THelpWindow* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<THelpWindow*>(top); help && help->isVisible())
            window = help;
    if (!window) // a child of the main window when that was the active one
        window = main.findChild<THelpWindow*>();
    ASSERT_NE(window, nullptr);
    QTextBrowser* browser = window->Browser();
    EXPECT_EQ(browser->source(), Page("101.htm"));
    EXPECT_EQ(window->windowTitle(), "金鼎星 使用帮助");
    EXPECT_FALSE(browser->toPlainText().isEmpty());

    browser->setSource(browser->source().resolved(QUrl("444.htm"))); // a link of the index
    EXPECT_TRUE(window->windowTitle().startsWith("号码和值过滤"))
        << window->windowTitle().toStdString();
    Click(window, "btnBack");
    EXPECT_EQ(browser->source(), Page("101.htm"));
    Click(window, "btnForward");
    EXPECT_EQ(browser->source(), Page("444.htm"));
    Click(window, "btnIndex");
    EXPECT_EQ(browser->source(), Page("101.htm"));
}

TEST_F(HelpWindowTest, FromAModalDialogTheWindowIsTheDialogs) {
    QDialog dialog;
    THelpWindow* window = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        Workspace->OpenHelp(444);
        window = dialog.findChild<THelpWindow*>();
        dialog.reject();
    });
    dialog.exec();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Browser()->source(), Page("444.htm"));
}

TEST_F(HelpWindowTest, NoWindowWhenTheBrowserTakesThePage) {
    BrowserWorks = true;
    EXPECT_TRUE(Workspace->OpenHelp(0));
    EXPECT_EQ(Tried, std::vector<std::string>{Page("101.htm").toString().toStdString()});
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<THelpWindow*>(top), nullptr);
}

} // namespace
