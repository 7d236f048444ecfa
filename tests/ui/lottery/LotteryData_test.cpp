// The draw data dialog: browsing, editing, selection mode, export and import through the
// dialog's commands, and the media recommendations page.
#include "LotteryUiFixture.h"

#include "ui/lottery/frmLotteryData.h"
#include "ui/lottery/frmMediaEdit.h"

#include "core/lottery/DrawDate.h"
#include "core/lottery/LotteryData.h"
#include "core/lottery/LotteryMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <tuple>

using namespace jdx;
using namespace jdx::test;
using jdx::ui::TfrmLotteryData;

namespace {

// The file dialogs of the hooks answer from the test.
class ScriptedFiles {
public:
    explicit ScriptedFiles(ui::TAppHooks& hooks) : Hooks(hooks) {
        Hooks.FileDialog = [this](QWidget*, const ui::TFileDialogRequest& r) {
            ProposedName = r.FileName.toStdString();
            return ui::TFileDialogAnswer{QString::fromStdString(NextFile), 1};
        };
    }
    ~ScriptedFiles() { Hooks.FileDialog = nullptr; }
    ui::TAppHooks& Hooks;
    std::string NextFile;
    std::string ProposedName;
};

class LotteryDataTest : public LotteryUiTest {
protected:
    static QTableView* Grid(QWidget* d) { return Child<QTableView>(d, "grdIssue"); }
    static QString Cell(QWidget* d, int row, int col) {
        return Grid(d)->model()->index(row, col).data().toString();
    }
    static int RowOf(QWidget* d, const std::string& issue) {
        for (int r = 0; r < Grid(d)->model()->rowCount(); ++r)
            if (Cell(d, r, 0) == QString::fromStdString(issue))
                return r;
        return -1;
    }
    static void EnterIssue(QWidget* d, const char* year, const char* seq, const char* a1,
                           const char* a2, const char* sale) {
        Child<QComboBox>(d, "cbxYear")->setCurrentText(year);
        Child<QComboBox>(d, "cbxSeq")->setCurrentText(seq);
        Child<QLineEdit>(d, "edtResultA1")->setText(a1);
        Child<QLineEdit>(d, "edtResultA2")->setText(a2);
        Child<QLineEdit>(d, "edtSale")->setText(sale);
    }
    TArrIssue Issues() { return Workspace->Lottery().LoadAllIssues(SampleLotteryID); }
};

TEST_F(LotteryDataTest, ShowsTheHistoryNewestFirstAndFillsTheControlsFromTheRow) {
    TfrmLotteryData dialog(*Workspace, Hooks, TfrmLotteryData::IssuePage, false);
    EXPECT_EQ(dialog.windowTitle(), "彩票数据维护");
    EXPECT_EQ(Child<QLabel>(&dialog, "lblLotteryName")->text(), "30选7示例(随机数据)");
    EXPECT_FALSE(Child<QWidget>(&dialog, "btnOK")->isVisibleTo(&dialog));
    auto* tabs = Child<QTabWidget>(&dialog, "pageData");
    EXPECT_EQ(tabs->tabText(0), " 期号与开奖结果 ");
    EXPECT_EQ(tabs->tabText(1), " 媒体推荐投注 ");
    EXPECT_EQ(tabs->currentIndex(), 0);

    const TArrIssue all = Issues();
    ASSERT_GT(all.size(), 10u);
    ASSERT_EQ(Grid(&dialog)->model()->rowCount(), static_cast<int>(all.size()));
    EXPECT_EQ(Cell(&dialog, 0, 0).toStdString(), all.front().Issue);
    EXPECT_GT(Cell(&dialog, 0, 0), Cell(&dialog, 1, 0));
    if (!Workspace->CurrentIssue().empty()) {
        EXPECT_EQ(Grid(&dialog)->currentIndex().row(), RowOf(&dialog, Workspace->CurrentIssue()));
    }

    Grid(&dialog)->selectRow(3);
    const TLotIssueInfo& row = all[3];
    EXPECT_EQ(Child<QComboBox>(&dialog, "cbxYear")->currentText().toStdString(),
              row.Issue.substr(0, 4));
    EXPECT_EQ(Child<QComboBox>(&dialog, "cbxSeq")->currentText().toStdString(),
              row.Issue.substr(4, 3));
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtResultA1")->text().toStdString(), row.ResultA1);
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtResultA2")->text().toStdString(), row.ResultA2);
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtSale")->text().toLongLong(), row.Sale);
    EXPECT_EQ(Child<QDateEdit>(&dialog, "dtpEndTime")->date().toString("yyyy-MM-dd").toStdString(),
              FormatDate(row.EndTime));

    TfrmLotteryData media(*Workspace, Hooks, TfrmLotteryData::MediaPage, false);
    EXPECT_EQ(Child<QTabWidget>(&media, "pageData")->currentIndex(), 1);
}

TEST_F(LotteryDataTest, SelectionModeAcceptsTheDrawOfTheChosenRow) {
    const TArrIssue all = Issues();
    const auto drawn = std::find_if(all.begin(), all.end(),
                                    [](const TLotIssueInfo& r) { return !r.ResultA2.empty(); });
    ASSERT_NE(drawn, all.end());
    const int row = static_cast<int>(drawn - all.begin());
    const std::string expected = drawn->ResultA1 + " + " + drawn->ResultA2;

    TfrmLotteryData dialog(*Workspace, Hooks, TfrmLotteryData::IssuePage, true);
    EXPECT_TRUE(Child<QWidget>(&dialog, "btnOK")->isVisibleTo(&dialog));
    Grid(&dialog)->selectRow(row);
    Click(&dialog, "btnOK");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedDraw(), expected);

    TfrmLotteryData twice(*Workspace, Hooks, TfrmLotteryData::IssuePage, true);
    Grid(&twice)->selectRow(row);
    emit Grid(&twice)->doubleClicked(Grid(&twice)->model()->index(row, 1));
    EXPECT_EQ(twice.result(), QDialog::Accepted);
    EXPECT_EQ(twice.SelectedDraw(), expected);
}

TEST_F(LotteryDataTest, AddSaveAndDeleteAnIssue) {
    TfrmLotteryData dialog(*Workspace, Hooks, TfrmLotteryData::IssuePage, false);
    const int before = Grid(&dialog)->model()->rowCount();

    EnterIssue(&dialog, "2027", "900", "30 01 05 12 18 22 27", "08", "12万");
    Click(&dialog, "btnAdd");
    EXPECT_EQ(Prompt.LastText(), msg::SaleNotInteger);
    EXPECT_EQ(Grid(&dialog)->model()->rowCount(), before);

    EnterIssue(&dialog, "2027", "900", "30 01 05 12 18 22 27", "8", "120000");
    Click(&dialog, "btnAdd");
    ASSERT_EQ(Grid(&dialog)->model()->rowCount(), before + 1);
    const int row = RowOf(&dialog, "2027900");
    ASSERT_GE(row, 0);
    EXPECT_EQ(Cell(&dialog, row, 2), "01 05 12 18 22 27 30"); // stored ascending
    EXPECT_EQ(Cell(&dialog, row, 3), "08");

    // The same issue again: refused, the stored row keeps its values.
    Prompt.Messages.clear();
    EnterIssue(&dialog, "2027", "900", "02 03 04 06 07 09 10", "11", "5");
    Click(&dialog, "btnAdd");
    EXPECT_EQ(Prompt.LastText(), msg::AddIssueFailed);
    EXPECT_EQ(Cell(&dialog, RowOf(&dialog, "2027900"), 4), "120000");

    // The refresh after the refusal showed the current row again; enter the changes anew.
    EnterIssue(&dialog, "2027", "900", "02 03 04 06 07 09 10", "11", "5");
    Click(&dialog, "btnSave");
    EXPECT_EQ(Cell(&dialog, RowOf(&dialog, "2027900"), 2), "02 03 04 06 07 09 10");
    EXPECT_EQ(Cell(&dialog, RowOf(&dialog, "2027900"), 4), "5");

    // A draw that is no draw of the game is refused with its reason, the row unchanged.
    const struct {
        const char* Basic;
        const char* Special;
    } refused[] = {{"01 02 03 04 05 06 31", "08"},
                   {"01 02 03 04 05 06", "08"},
                   {"01 01 02 03 04 05 06", "08"},
                   {"01 02 03 04 05 06 07", "07"},
                   {"00 02 03 04 05 06 07", "08"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Basic);
        EnterIssue(&dialog, "2027", "900", c.Basic, c.Special, "5");
        Click(&dialog, "btnSave");
        EXPECT_NE(Prompt.LastText().find("开奖数据输入错误"), std::string::npos);
        EXPECT_EQ(Cell(&dialog, RowOf(&dialog, "2027900"), 2), "02 03 04 06 07 09 10");
    }

    // "删除" asks first: No keeps the issue, Yes deletes it and tells the main window.
    int changed = 0;
    QObject::connect(&dialog, &TfrmLotteryData::IssuesChanged, [&changed] { ++changed; });
    Grid(&dialog)->selectRow(RowOf(&dialog, "2027900"));
    Prompt.Answers = {TMsgButton::No};
    Click(&dialog, "btnDelete");
    EXPECT_EQ(Prompt.LastText(), msg::AskDeleteIssue("2027900"));
    EXPECT_GE(RowOf(&dialog, "2027900"), 0);
    EXPECT_EQ(changed, 0);
    Grid(&dialog)->selectRow(RowOf(&dialog, "2027900"));
    Prompt.Answers = {TMsgButton::Yes};
    Click(&dialog, "btnDelete");
    EXPECT_EQ(RowOf(&dialog, "2027900"), -1);
    EXPECT_EQ(Grid(&dialog)->model()->rowCount(), before);
    EXPECT_EQ(changed, 1);
}

TEST_F(LotteryDataTest, ExportClearAndImportRestoreEveryField) {
    const TArrIssue original = Issues();
    const std::filesystem::path file = Home() / "User" / "draws.txt";
    TfrmLotteryData dialog(*Workspace, Hooks, TfrmLotteryData::IssuePage, false);
    ScriptedFiles files(Hooks);

    files.NextFile = file.string();
    Trigger(&dialog, "actExportResult");
    EXPECT_EQ(files.ProposedName, "30选7示例(随机数据)开奖记录.txt");
    EXPECT_EQ(Prompt.LastText(), msg::ExportDone(static_cast<int>(original.size())));

    const std::filesystem::path tails = Home() / "User" / "tails.txt";
    files.NextFile = tails.string();
    Trigger(&dialog, "actExportTail");
    EXPECT_EQ(files.ProposedName, "30选7示例(随机数据)开奖尾数记录.txt");
    EXPECT_TRUE(std::filesystem::file_size(tails) > 0);

    Prompt.Answers = {TMsgButton::No};
    Click(&dialog, "btnClear");
    EXPECT_EQ(Prompt.LastText(), msg::AskClearIssues("30选7示例(随机数据)"));
    EXPECT_EQ(Grid(&dialog)->model()->rowCount(), static_cast<int>(original.size()));
    Prompt.Answers = {TMsgButton::Yes};
    Click(&dialog, "btnClear");
    EXPECT_EQ(Grid(&dialog)->model()->rowCount(), 0);

    files.NextFile = file.string();
    Trigger(&dialog, "actImportAll");
    EXPECT_EQ(Prompt.LastText(), msg::ImportDone(static_cast<int>(original.size())));
    EXPECT_EQ(Grid(&dialog)->model()->rowCount(), static_cast<int>(original.size()));
    const TArrIssue restored = Issues();
    ASSERT_EQ(restored.size(), original.size());
    for (size_t i = 0; i < original.size(); ++i) {
        const TLotIssueInfo &a = original[i], &b = restored[i];
        EXPECT_EQ(b.Issue, a.Issue);
        EXPECT_EQ(FormatDate(b.EndTime), FormatDate(a.EndTime)) << a.Issue;
        EXPECT_EQ(b.ResultA1, a.ResultA1) << a.Issue;
        EXPECT_EQ(b.ResultA2, a.ResultA2) << a.Issue;
        EXPECT_EQ(std::tie(b.Sale, b.Count1, b.Bonus1, b.Count2, b.Bonus2, b.Count3, b.Bonus3),
                  std::tie(a.Sale, a.Count1, a.Bonus1, a.Count2, a.Bonus2, a.Count3, a.Bonus3))
            << a.Issue;
    }

    // "不导入特码" leaves the special numbers out; a cancelled picker changes nothing.
    Prompt.Answers = {TMsgButton::Yes};
    Click(&dialog, "btnClear");
    Trigger(&dialog, "actImportNoSpecial");
    ASSERT_EQ(Issues().size(), original.size());
    EXPECT_EQ(Issues().front().ResultA2, "");
    EXPECT_EQ(Issues().front().ResultA1, original.front().ResultA1);
    files.NextFile.clear();
    Prompt.Messages.clear();
    Trigger(&dialog, "actImportAll");
    EXPECT_TRUE(Prompt.Messages.empty());
}

TEST_F(LotteryDataTest, MediaRecommendationsOfAnIssue) {
    TfrmLotteryData dialog(*Workspace, Hooks, TfrmLotteryData::MediaPage, false);
    auto* issues = Child<QListWidget>(&dialog, "lstIssueMT");
    auto* grid = Child<QTableWidget>(&dialog, "grdMedia");
    ASSERT_GT(issues->count(), 0);
    EXPECT_EQ(issues->item(0)->text().toStdString(), Issues().front().Issue);

    // The issue on sale is chosen at the start.
    if (!Workspace->CurrentIssue().empty()) {
        EXPECT_EQ(Child<QLineEdit>(&dialog, "edtIssueMT")->text().toStdString(),
                  Workspace->CurrentIssue());
    }
    issues->setCurrentRow(1);
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtIssueMT")->text(), issues->item(1)->text());

    auto add = [&](const char* name, const char* numbers, bool count) {
        WhenModal<ui::TfrmMediaEdit>([=](ui::TfrmMediaEdit* editor) {
            editor->findChild<QComboBox*>("cbxMediaName")->setCurrentText(name);
            editor->findChild<QLineEdit*>("edtCommend")->setText(numbers);
            editor->findChild<QCheckBox*>("chkAutoCount")->setChecked(count);
            editor->accept();
        });
        Click(&dialog, "btnMTAdd");
    };
    add("晚报", "10 01 02 03 04 05 06 07 08 09", true);
    add("日报", "01 02 03 04 05 06 07", false);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "日报"); // ordered by name
    EXPECT_EQ(grid->item(1, 0)->text(), "晚报_120");
    EXPECT_EQ(grid->item(1, 1)->text(), "01 02 03 04 05 06 07 08 09 10");
    EXPECT_EQ(grid->item(1, 2)->text(), "120");

    add("日报", "01 02 03 04 05 06 08", false);
    EXPECT_EQ(Prompt.LastText(), msg::AddMediaFailed);
    EXPECT_EQ(grid->rowCount(), 2);

    grid->selectRow(0);
    WhenModal<ui::TfrmMediaEdit>([](ui::TfrmMediaEdit* editor) {
        EXPECT_FALSE(editor->findChild<QComboBox*>("cbxMediaName")->isEnabled());
        editor->findChild<QLineEdit*>("edtCommend")->setText("01 02 03 04 05 06 07 08");
        editor->accept();
    });
    Click(&dialog, "btnMTEdit");
    EXPECT_EQ(grid->item(0, 2)->text(), "8");

    Prompt.Answers = {TMsgButton::Yes};
    Click(&dialog, "btnMTClear");
    EXPECT_EQ(Prompt.LastText(), msg::AskClearMedia);
    EXPECT_EQ(grid->rowCount(), 0);
}

// Needs neither the fixture nor a database, because the count depends on the text and the ticket
// size alone.
TEST(MediaCompoundCount, CountsSingleTicketsOfARecommendation) {
    struct Case {
        const char* Text;
        // How many basic numbers a single ticket holds.
        int CodeCount;
        int64_t Count;
    } cases[] = {
        {"01 02 03 04 05 06 07", 7, 1},
        {"01 02 03 04 05 06 07 08 09 10", 7, 120},
        {"01 02 03", 7, 0},
        {"01 02 03 04 05 06 + 01 02 03", 6, 3},
        {"01 02 03 04 05 06 + 01", 6, 1},
        {"", 7, 0},
    };
    // The numbers before the plus sign are combined by CodeCount, and the result is multiplied by
    // how many follow it. Six numbers for tickets of six give 1, times three specials is 3. Too
    // few numbers or an empty text give 0.
    for (const Case& c : cases)
        EXPECT_EQ(ui::TfrmMediaEdit::CompoundCount(c.Text, c.CodeCount), c.Count) << c.Text;
}

} // namespace
