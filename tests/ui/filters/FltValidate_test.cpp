#include "ui/lottery/LotteryUiFixture.h"

#include "core/filters/FilterFactory.h"
#include "core/tickets/LtcResult.h"
#include "core/tickets/StoreFile.h"
#include "ui/filters/frmFltValidate.h"
#include "ui/lottery/frmLotteryData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

using namespace jdx;
using namespace jdx::ui;

namespace {

class FltValidate : public test::LotteryUiTest {
protected:
    void SetUp() override {
        LotteryUiTest::SetUp();
        Registry.FilterByName("常用过滤")->FCondition = "号码和值:80-130;奇号个数:2-5";
        TStoreWriter writer(Workspace->Home().Work(CurStoreName));
        ASSERT_TRUE(writer.Open());
        for (const char* ticket : {"01 02 03 04 05 06 07", "05 09 14 18 22 26 30"})
            ASSERT_TRUE(writer.WriteRecord(ticket));
        ASSERT_TRUE(writer.Commit());
    }
    static QString Shown(TfrmFltValidate& form) {
        return form.findChild<QTextBrowser*>("web1")->toPlainText();
    }
    TFilterFactory Registry{*Workspace, Workspace->FilterClasses()};
};

TEST_F(FltValidate, TheTicketSettingAndTheHistoryRangeStartAsTheWindowWasLeft) {
    Workspace->Settings().WriteString("frmFltValidate", "edtAChip", "01 02 03");
    {
        TfrmFltValidate form(*Workspace, Hooks);
        auto* chip = Child<QLineEdit>(&form, "edtAChip");
        EXPECT_EQ(chip->text(), "01 02 03 04 05 06 07"); // too short: the default
        EXPECT_EQ(chip->maxLength(), 20);
        EXPECT_TRUE(Child<QCheckBox>(&form, "chkValidateAll")->isChecked());
        auto* from = Child<QComboBox>(&form, "cbxFrom");
        auto* to = Child<QComboBox>(&form, "cbxTo");
        EXPECT_EQ(to->currentIndex(),
                  to->findText(QString::fromStdString(Workspace->CurrentIssue())) + 1);
        EXPECT_EQ(from->currentIndex(), to->currentIndex() + 29);
        chip->setText("03 06 09 12 15 18 21 24 27"); // cut to the length of one ticket
        form.reject();
    }
    EXPECT_EQ(Workspace->Settings().ReadString("frmFltValidate", "edtAChip", ""),
              "03 06 09 12 15 18 21");
}

TEST_F(FltValidate, HistoryPutsTheChosenDrawIntoTheTicket) {
    TfrmFltValidate form(*Workspace, Hooks);
    form.show();
    std::string chosen;
    QTimer::singleShot(0, [&chosen] {
        auto* dialog = qobject_cast<TfrmLotteryData*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* grid = dialog->findChild<QTableView*>("grdIssue");
        for (int r = 0; r < grid->model()->rowCount() && chosen.empty(); ++r) {
            grid->selectRow(r);
            chosen = dialog->SelectedDraw(); // the first drawn issue
        }
        dialog->findChild<QPushButton*>("btnOK")->click();
    });
    Click(&form, "btnComplexInput");
    ASSERT_GT(chosen.size(), 20u); // basic numbers, " + " and the special number
    EXPECT_EQ(Child<QLineEdit>(&form, "edtAChip")->text().toStdString(), chosen.substr(0, 20));
}

TEST_F(FltValidate, EachModeShowsItsTabAndItsReport) {
    TfrmFltValidate form(*Workspace, Hooks);
    form.SetRegistry(&Registry);
    form.show();
    auto* tabs = Child<QTabWidget>(&form, "pageValidate");
    Child<QLineEdit>(&form, "edtAChip")->setText("01 02 03 04 05");
    form.RunValidation(0);
    ASSERT_FALSE(Prompt.Messages.empty());
    EXPECT_EQ(Prompt.Messages.back().Text, "请录入完整的单式投注结果后执行单注校验！");
    Child<QLineEdit>(&form, "edtAChip")->setText("01 02 03 04 05 06 07");
    form.RunValidation(0);
    EXPECT_TRUE(Shown(form).contains("号码和值:80-130"));
    EXPECT_TRUE(Shown(form).contains("错"));

    form.RunValidation(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(Shown(form).contains("05 09 14 18 22 26 30"));
    form.RunValidation(2);
    EXPECT_EQ(Prompt.Messages.back().Text, "过滤结果为空，请先进行投注和过滤操作！");

    form.RunValidation(3);
    EXPECT_EQ(tabs->currentIndex(), 3);
    auto* to = Child<QComboBox>(&form, "cbxTo");
    const std::string last = Workspace->Lottery().GetResultBefore(
        Workspace->CurrentLottery().LotteryID, to->currentText().toStdString(), 0, false);
    EXPECT_TRUE(Shown(form).contains(QString::fromStdString(last)));
    EXPECT_TRUE(Shown(form).contains("过滤效率"));
    auto* efficiency = Child<QTableWidget>(&form, "grdEfficiency");
    EXPECT_FALSE(efficiency->isHidden());
    ASSERT_EQ(efficiency->rowCount(), 1);
    EXPECT_EQ(efficiency->item(0, 0)->text(), "常用过滤");
    EXPECT_EQ(efficiency->item(0, 2)->text(), "30");

    EXPECT_TRUE(std::filesystem::exists(Workspace->Home().Work(FltCheckName)));
    form.reject();
    EXPECT_FALSE(std::filesystem::exists(Workspace->Home().Work(FltCheckName)));
}

// A filter whose condition cannot be prepared: the report goes on with the others, names it
// in a line of its own, and the window says so after showing it.
TEST_F(FltValidate, AFilterThatCannotBePreparedIsNamed) {
    Registry.FilterByName("未知插件")->FCondition = "1-2";
    TfrmFltValidate form(*Workspace, Hooks);
    form.SetRegistry(&Registry);
    form.show();
    const std::string note = "未知插件 过滤条件设置错误，未参加本次校验！";
    for (const int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        Prompt.Messages.clear();
        form.RunValidation(mode);
        EXPECT_TRUE(Shown(form).contains(QString::fromStdString(note)));
        EXPECT_TRUE(Shown(form).contains("号码和值:80-130"));
        ASSERT_FALSE(Prompt.Messages.empty());
        EXPECT_EQ(Prompt.Messages.back().MessageKind, TScriptedPrompt::TMessage::Warning);
        EXPECT_EQ(Prompt.Messages.back().Text, note);
    }
    // The efficiency lists the filters that took part.
    auto* efficiency = Child<QTableWidget>(&form, "grdEfficiency");
    ASSERT_EQ(efficiency->rowCount(), 1);
    EXPECT_EQ(efficiency->item(0, 0)->text(), "常用过滤");
    form.reject();
}

TEST_F(FltValidate, ALargeReportIsShownPageByPage) {
    TStoreWriter writer(Workspace->Home().Work(CurStoreName));
    ASSERT_TRUE(writer.Open());
    std::string lastTicket;
    for (int a = 1; a <= 20; ++a)
        for (int b = a + 1; b <= 20; ++b)
            for (int c = b + 1; c <= 20; ++c) { // 1140 tickets, each with rows
                lastTicket = TLtcResult::RangeText(a, a) + " " + TLtcResult::RangeText(b, b) + " " +
                             TLtcResult::RangeText(c, c) + " 25 26 27 28";
                ASSERT_TRUE(writer.WriteRecord(lastTicket));
            }
    ASSERT_TRUE(writer.Commit());
    TfrmFltValidate form(*Workspace, Hooks);
    form.SetRegistry(&Registry);
    form.show();
    form.RunValidation(1);
    ASSERT_EQ(form.PageCount(), 4); // 300 tickets a page
    EXPECT_TRUE(Shown(form).contains("01 02 03 25 26 27 28"));
    EXPECT_FALSE(Shown(form).contains(QString::fromStdString(lastTicket)));
    Click(&form, "btnNextPage");
    EXPECT_EQ(form.CurrentPage(), 1);
    form.ShowPage(3);
    EXPECT_TRUE(Shown(form).contains(QString::fromStdString(lastTicket)));
    EXPECT_FALSE(Child<QWidget>(&form, "btnNextPage")->isEnabled());
}

// Written only on request:
//   test_ui_filters --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
class DISABLED_FltValidateScreenshot : public FltValidate {};

TEST_F(DISABLED_FltValidateScreenshot, HistoryReport) {
    TfrmFltValidate form(*Workspace, Hooks);
    form.SetRegistry(&Registry);
    form.show();
    form.RunValidation(3);
    QTest::qWait(200);
    const QString dir = qEnvironmentVariableIsEmpty("JDX_SHOT_DIR")
                            ? QString(".")
                            : qEnvironmentVariable("JDX_SHOT_DIR");
    EXPECT_TRUE(form.grab().save(dir + "/validate-history.png"));
}

} // namespace
