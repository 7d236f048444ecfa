// Pictures for the README, written only on request:
//   xvfb-run -a -s "-screen 0 2560x1600x24" env QT_QPA_PLATFORM=xcb test_ui_main
//       --gtest_also_run_disabled_tests --gtest_filter='DISABLED_DocScreenshot.*'
// with JDX_SHOT_DIR naming the folder (default: the current folder). The main window is
// written only under QT_SCALE_FACTOR=2, as main-window-2x.png.
#include "MainFixture.h"

#include "ui/tickets/fraChipCode.h"

#include <QPrintPreviewDialog>

#include <QTest>
#include <QTextBrowser>
#include <QUrl>

using namespace jdx;
using namespace jdx::ui;

namespace {

class DISABLED_DocScreenshot : public MainFixture {
protected:
    static void Save(QWidget& widget, const QString& name) {
        QTest::qWait(300);
        const QString dir = qEnvironmentVariableIsEmpty("JDX_SHOT_DIR")
                                ? QString(".")
                                : qEnvironmentVariable("JDX_SHOT_DIR");
        EXPECT_TRUE(widget.grab().save(dir + "/" + name)) << name.toStdString();
    }
    static constexpr const char* Numbers[] = {"02", "05", "08", "11", "14",
                                              "17", "20", "23", "26", "29"};
    // The ten numbers ticked in the number panel and every seven of them in the store, as a
    // bet in full expansion leaves them: 120 tickets.
    void BetSevenOfTen() {
        Workspace->SetCurrentIssue("2026152");
        QStringList compound;
        for (const char* number : Numbers)
            compound << number;
        Find<TfraChipCode>("fraChipCode1")->SetSelected(compound.join(' '));
        WriteStore(SevenOfTen());
        Main->RefreshResultList();
    }
    static std::vector<std::string> SevenOfTen() {
        std::vector<std::string> tickets;
        for (int mask = 0; mask < 1 << 10; ++mask) {
            if (__builtin_popcount(static_cast<unsigned>(mask)) != 7)
                continue;
            std::string ticket;
            for (int i = 0; i < 10; ++i)
                if (mask >> i & 1)
                    ticket += (ticket.empty() ? "" : " ") + std::string(Numbers[i]);
            tickets.push_back(ticket);
        }
        return tickets;
    }
};

TEST_F(DISABLED_DocScreenshot, PrintPreview) {
    BetSevenOfTen();
    OnDialog<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) {
        preview->resize(1000, 760);
        Save(*preview, "print-preview.png");
        preview->reject();
    });
    Trigger("actPrint");
}

TEST_F(DISABLED_DocScreenshot, HelpPage) {
    const auto page = std::filesystem::path(JDX_TEST_DATA_DIR).parent_path().parent_path() /
                      "data" / "help" / "444.htm";
    QTextBrowser browser;
    browser.resize(760, 620);
    browser.setSource(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    browser.show();
    Save(browser, "help-page.png");
}

TEST_F(DISABLED_DocScreenshot, MainWindowAt2x) {
    if (qgetenv("QT_SCALE_FACTOR") != "2")
        GTEST_SKIP() << "run with QT_SCALE_FACTOR=2";
    BetSevenOfTen();
    Main->resize(1200, 760);
    Save(*Main, "main-window-2x.png");
}

} // namespace
