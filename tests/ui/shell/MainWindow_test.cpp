#include "ShellFixture.h"

#include "core/shell/ExtIniFile.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <fstream>

using namespace jdx;
using namespace jdx::ui;

namespace {

class MainWindowTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Workspace->ProjectModified = false;
        Main = std::make_unique<TfrmMain>(*Workspace, Hooks, false);
    }
    void TearDown() override {
        Workspace->ProjectModified = false;
        Main.reset();
        ShellFixture::TearDown();
    }

    template <class T> T* Find(const char* name) const {
        T* widget = Main->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString PageText() const { return Find<QLineEdit>("edtCurPage")->text(); }
    QString TotalPages() const { return Find<QLabel>("lblTotalPage")->text(); }
    // The first column holds the record number with a blank in front, such as " 1001".
    QString FirstKey() const { return Find<QTableWidget>("lstResult")->item(0, 0)->text(); }
    int Rows() const { return Find<QTableWidget>("lstResult")->rowCount(); }
    void TypePage(const QString& text) { Find<QLineEdit>("edtCurPage")->setText(text); }

    std::unique_ptr<TfrmMain> Main;
};

TEST_F(MainWindowTest, PageCountFollowsTheRecordCount) {
    struct Case {
        int Records;
        const char* Pages;
    };
    // A page holds 1000 tickets and a started page counts: 1000 tickets give 1 page, 1001 give 2,
    // and none give 0.
    for (const Case c : {Case{0, "0"}, Case{1, "1"}, Case{1000, "1"}, Case{1001, "2"}}) {
        WriteStore(c.Records);
        Main->RefreshResultList();
        EXPECT_EQ(TotalPages(), c.Pages) << c.Records;
        EXPECT_EQ(Find<QLabel>("lblResultCount")->text(), QString::number(c.Records));
    }
}

TEST_F(MainWindowTest, PageButtonsClampTheTargetPage) {
    WriteStore(2500); // pages 1000, 1000, 500
    Main->RefreshResultList();
    struct Case {
        const char* Typed;
        const char* Button;
        const char* Page;
        const char* FirstKey;
    };
    // The buttons start from the typed number, not from the page on display: 2 with Next gives 3,
    // 9 with Jump is cut to 3, and 1 with Prior stays at 1. Zero and negative numbers end on page
    // 1. The first key, (page - 1) * 1000 + 1, shows that the list really moved.
    const Case cases[] = {
        {"0", "btnJumpPage", "1", " 1"},    {"-4", "btnJumpPage", "1", " 1"},
        {"2", "btnJumpPage", "2", " 1001"}, {"9", "btnJumpPage", "3", " 2001"},
        {"3", "btnNextPage", "3", " 2001"}, {"1", "btnPriorPage", "1", " 1"},
        {"2", "btnNextPage", "3", " 2001"}, {"3", "btnPriorPage", "2", " 1001"},
    };
    for (const Case& c : cases) {
        TypePage(c.Typed);
        QTest::mouseClick(Find<QPushButton>(c.Button), Qt::LeftButton);
        EXPECT_EQ(PageText(), c.Page) << c.Typed << " " << c.Button;
        EXPECT_EQ(FirstKey(), c.FirstKey) << c.Typed << " " << c.Button;
    }
    // The last case ends on page 2, which is full; the last page would have 500 rows.
    EXPECT_EQ(Rows(), 1000);
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(MainWindowTest, EnterInThePageFieldJumpsAndOnlyDigitsGetIn) {
    WriteStore(1001);
    Main->RefreshResultList();
    auto* page = Find<QLineEdit>("edtCurPage");
    page->clear();
    // Real key presses pass the digit filter, which drops both letters; setText, used by TypePage,
    // does not go through it.
    QTest::keyClicks(page, "a2x");
    EXPECT_EQ(page->text(), "2");
    QTest::keyClick(page, Qt::Key_Return);
    EXPECT_EQ(FirstKey(), " 1001");
    // The second page of 1001 tickets holds the one left over.
    EXPECT_EQ(Rows(), 1);

    page->setText("12");
    // Keys that carry no digit must still get past the filter, or the field could not be edited.
    QTest::keyClick(page, Qt::Key_End);
    QTest::keyClick(page, Qt::Key_Backspace);
    EXPECT_EQ(page->text(), "1");
}

TEST_F(MainWindowTest, NonNumericPageIsRefusedAndNothingChanges) {
    WriteStore(1001);
    // Starts on page 2 so that a wrong jump to page 1 or a cleared list would show.
    Main->RefreshResultList(QString(), 2);
    // Set by code, this text gets past the digit filter, so the button has to check the number
    // itself. It refuses and leaves both the typed text and the list alone.
    TypePage("二");
    QTest::mouseClick(Find<QPushButton>("btnNextPage"), Qt::LeftButton);
    EXPECT_EQ(Prompt.LastText(), "对不起，请输入正确的页码！");
    EXPECT_EQ(PageText(), "二");
    EXPECT_EQ(FirstKey(), " 1001");
}

TEST_F(MainWindowTest, EmptyOrMissingStoreShowsTheEmptyRow) {
    // No store: refreshing is a no-op and the list keeps its single empty row.
    // An empty list is page 0 of 0, never page 1 of 0.
    Main->RefreshResultList();
    EXPECT_TRUE(Main->ResultList()->IsEmptyList());
    EXPECT_EQ(TotalPages(), "0");
    EXPECT_EQ(PageText(), "0");

    WriteStore(3);
    Main->RefreshResultList();
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(PageText(), "1");
    // A store file without records must look the same as no store at all.
    WriteStore(0);
    Main->RefreshResultList();
    EXPECT_EQ(PageText(), "0");
    // With no pages the usual lower limit of 1 does not apply, and all three buttons have to stay
    // on page 0.
    for (const char* button : {"btnJumpPage", "btnNextPage", "btnPriorPage"}) {
        QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
        EXPECT_TRUE(Main->ResultList()->IsEmptyList()) << button;
        EXPECT_EQ(PageText(), "0") << button;
    }
    // Back from page 0 when tickets arrive.
    WriteStore(3);
    // CurrentPage() is 0 here, so the refresh is asked for page 0 and must raise it to 1 now that
    // there is a page.
    Main->RefreshResultList(QString(), Main->ResultList()->CurrentPage());
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(PageText(), "1");
}

// "是" closes once the plan was saved; a save the user cancelled keeps the window and the
// changes.
TEST_F(MainWindowTest, CloseQueryFollowsTheAnswer) {
    struct Case {
        bool Modified;
        TMsgButton Answer;
        bool SaveDone;
        bool Closes;
        bool Asked;
    };
    const Case cases[] = {{false, TMsgButton::Cancel, true, true, false},
                          {true, TMsgButton::Cancel, true, false, true},
                          {true, TMsgButton::No, true, true, true},
                          {true, TMsgButton::Yes, true, true, true},
                          {true, TMsgButton::Yes, false, false, true}};
    for (const Case& c : cases) {
        Main = std::make_unique<TfrmMain>(*Workspace, Hooks, false);
        QSignalSpy saved(Main.get(), &TfrmMainBase::autoSaveProject);
        QSignalSpy closing(Main.get(), &TfrmMainBase::formClosing);
        int planSaves = 0;
        Main->RegisterCommand("actFileSaveProj", [this, &planSaves, &c] {
            ++planSaves;
            if (c.SaveDone)
                Workspace->ProjectModified = false;
        });
        Main->show();
        Workspace->ProjectModified = c.Modified;
        Prompt.Messages.clear();
        Prompt.Answers = {c.Answer};
        EXPECT_EQ(Main->close(), c.Closes);
        EXPECT_EQ(Main->isVisible(), !c.Closes);
        EXPECT_EQ(!Prompt.Messages.empty(), c.Asked);
        if (c.Asked) {
            EXPECT_TRUE(Prompt.LastText().starts_with("当前投注方案被修改"));
        }
        EXPECT_EQ(planSaves, c.Answer == TMsgButton::Yes && c.Modified ? 1 : 0);
        EXPECT_EQ(saved.count(), c.Closes ? 1 : 0);
        EXPECT_EQ(closing.count(), c.Closes ? 1 : 0);
    }
}

TEST_F(MainWindowTest, AutoLoadProjectOnlyWhenEnabledAndPresent) {
    std::ofstream(Workspace->Home().Work(LastProjName)) << "[投注]\n";
    for (const bool enabled : {true, false}) {
        Workspace->Settings().WriteBool(SysSection, "AutoLoadProj", enabled);
        Main = std::make_unique<TfrmMain>(*Workspace, Hooks, false);
        QSignalSpy loads(Main.get(), &TfrmMainBase::autoLoadProject);
        Main->show();
        EXPECT_EQ(loads.count(), enabled ? 1 : 0);
        Main->show(); // a second show restores nothing
        EXPECT_EQ(loads.count(), enabled ? 1 : 0);
    }
}

TEST_F(MainWindowTest, DestroyRemovesTemporaryFilesOfTheProgramFolderOnly) {
    const auto programTemp = Workspace->AppPath("~号码和值.mod");
    const auto workStore = Workspace->Home().Work(CurStoreName);
    std::ofstream(programTemp) << "x";
    WriteStore(1);
    Main.reset();
    EXPECT_FALSE(std::filesystem::exists(programTemp));
    EXPECT_TRUE(std::filesystem::exists(workStore));
}

TEST_F(MainWindowTest, CaptionCarriesTheDealerFromTheBrandingFile) {
    // "[*]" is where the title marks unsaved changes.
    EXPECT_EQ(Main->windowTitle(), "博远网金鼎星过滤软件 1.4[*]");
    struct Case {
        const char* Dealer;
        const char* Caption;
    };
    for (const Case c : {Case{"城东彩站", "博远网金鼎星过滤软件【城东彩站】 1.4"},
                         Case{"彩站(东)", "博远网金鼎星过滤软件彩站(东) 1.4"},
                         Case{"【彩站】", "博远网金鼎星过滤软件【彩站】 1.4"}}) {
        TExtIniFile branding(Workspace->AppPath("user.dat"));
        branding.WriteString(SysSection, "Dealer", TfrmMainBase::ScrambleDealer(c.Dealer));
        EXPECT_EQ(TfrmMainBase::UnscrambleDealer(TfrmMainBase::ScrambleDealer(c.Dealer)), c.Dealer);
        EXPECT_EQ(TfrmMain(*Workspace, Hooks, false).windowTitle(),
                  QString::fromUtf8(c.Caption) + "[*]");
    }
}

TEST_F(MainWindowTest, UnregisteredCommandsAreDisabledAndRefusalsAreSwallowed) {
    for (const char* name : {"actChip", "actFilter", "actUnDo", "actQueryWinResult"})
        EXPECT_FALSE(Main->Action(name)->isEnabled()) << name;
    EXPECT_EQ(Main->Action("actChip")->shortcut(), QKeySequence("F5"));
    EXPECT_EQ(Main->Action("actExit")->shortcut(), QKeySequence("Ctrl+X"));

    int tag = -1;
    Main->RegisterTaggedCommand("actResultShrink2", [this, &tag](int t) {
        tag = t;
        Refuse(Workspace->Prompt(), "对不起，投注结果为空，请先进行投注操作！");
    });
    ASSERT_TRUE(Main->Action("actResultShrink2")->isEnabled());
    Main->Action("actResultShrink2")->trigger(); // must not throw out of the slot
    EXPECT_EQ(tag, 2);
    EXPECT_EQ(Prompt.LastText(), "对不起，投注结果为空，请先进行投注操作！");
}

} // namespace

namespace {

TEST_F(MainWindowTest, UndoRestoresTheSnapshotAndStaysAvailableWhileOneRemains) {
    Workspace->Settings().WriteInteger(SysSection, "RecordEdit", 3); // two snapshots kept
    QAction* undo = Main->Action("actUnDo");
    EXPECT_FALSE(undo->isEnabled());
    WriteStore(5);
    for (int next : {7, 9}) { // each store replaced with its undo step
        TStoredUndoStep step(*Workspace);
        ASSERT_EQ(step.Begin(), TSnapshotResult::Taken);
        WriteStore(next);
    }
    Main->UpdateUndoAction();
    EXPECT_TRUE(undo->isEnabled());

    undo->trigger();
    EXPECT_EQ(Find<QLabel>("lblResultCount")->text(), "7");
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(Find<QLabel>("lblResultCount")->text(), "5");
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(MainWindowTest, RightClickOffersEditOnlyOnTicketsAndMovesASingleSelection) {
    // Registered for editing but not for deleting, so the two menu entries must differ even on the
    // same ticket.
    Main->RegisterCommand("actChipEdit", [] {});
    auto* list = Find<QTableWidget>("lstResult");
    QMenu* pop = Main->ResultList()->PopupMenu();
    auto* edit = Main->findChild<QAction*>("mnuEditResult");
    auto* remove = Main->findChild<QAction*>("mnuDeleteResult");
    Main->show();
    auto rightClick = [list](int row) {
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the table.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                          list->visualItemRect(list->item(row, 1)).center());
    };

    rightClick(0); // the empty list offers nothing
    EXPECT_FALSE(pop->isVisible());

    WriteStore(10);
    Main->RefreshResultList();
    rightClick(4);
    EXPECT_TRUE(pop->isVisible());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled()); // its command is not registered
    EXPECT_EQ(list->currentRow(), 4);
    // An open popup takes the mouse, so it has to go before the next click on the list.
    pop->hide();

    list->clearSelection();
    // Rows 1 to 3 count from 0 and are records 2 to 4. The click on row 6 lies outside them and
    // still must not replace the range.
    list->setRangeSelected(QTableWidgetSelectionRange(1, 0, 3, 1), true);
    rightClick(6); // a range stays selected
    EXPECT_EQ(Main->ResultList()->SelectedRecordRange(), std::make_pair(2, 4));
    pop->hide();
}

} // namespace

namespace {

TEST_F(MainWindowTest, TabReachesTheTicketListAfterTheLeftSide) {
    Main->show();
    std::vector<QString> chain;
    // The focus chain is a ring, so the walk ends when it comes back to the window.
    for (QWidget* w = Main->nextInFocusChain(); w != Main.get(); w = w->nextInFocusChain())
        chain.push_back(w->objectName());
    auto at = [&chain](const char* name) {
        return std::find(chain.begin(), chain.end(), name) - chain.begin();
    };
    EXPECT_LT(at("cbxIssue"), at("lstResult"));
    EXPECT_LT(at("lstResult"), at("edtCurPage"));
    // A missing name yields the length of the chain. Together with the two checks above, this one
    // proves that all three widgets were found.
    EXPECT_LT(at("edtCurPage"), static_cast<long>(chain.size()));
}

} // namespace
