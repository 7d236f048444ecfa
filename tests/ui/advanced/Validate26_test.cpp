// The pairwise match selection dialog on the sample lottery: its pages, the three
// selections through the store, both statistics and the settings it keeps.
#include "AdvancedUiFixture.h"

#include "core/shell/ExtIniFile.h"
#include "core/tickets/StoreFile.h"
#include "ui/filters/advanced/frmValidate26.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace jdx::test {
namespace {

// Two of the tickets share six numbers, 01 to 06, while the third has no number in common with
// either. Counted against the others, the six-number matches are therefore 1, 0 and 1 in store
// order, and the expected results below rest on that.
constexpr const char* A = "01 02 03 04 05 06 07";
constexpr const char* SixOfA = "01 02 03 04 05 06 08";
constexpr const char* D = "19 20 21 22 23 24 25";

class Validate26 : public AdvancedUiTest {
protected:
    void SetUp() override {
        AdvancedUiTest::SetUp();
        WriteStore({A, D, SixOfA});
    }
    std::filesystem::path StorePath() const { return Workspace->StorePath(); }
    void WriteStore(const std::vector<std::string>& tickets) {
        TStoreWriter writer(StorePath());
        ASSERT_TRUE(writer.Open());
        for (const std::string& t : tickets)
            writer.WriteRecord(t);
        ASSERT_TRUE(writer.Commit());
    }
    std::vector<std::string> StoreTickets() const {
        std::vector<std::string> tickets;
        TStoreReader reader;
        if (reader.Open(StorePath()) == TStoreState::Ok)
            for (std::string_view record; reader.Next(record);)
                tickets.emplace_back(record);
        return tickets;
    }
    ui::TValidate26Hooks StoreHooks() {
        return {[this] { ++Refreshes; }};
    }
    static QTabWidget* Pages(QWidget* dialog) { return Child<QTabWidget>(dialog, "pageFlt"); }
    static void Spin(QWidget* dialog, const char* name, int value) {
        if (auto* spin = Child<QSpinBox>(dialog, name))
            spin->setValue(value);
    }

    int Refreshes = 0;
};

TEST_F(Validate26, PagesCaptionsAndEnabling) {
    ui::TfrmValidate26 dialog(*Workspace, Hooks, StoreHooks());
    dialog.show();
    QTabWidget* pages = Pages(&dialog);
    const QStringList captions = {" 标准150注校验选注 ", " 分组162注校验选注 ", " 模拟过滤 ",
                                  " 快速二奖校验选注",   "校验结果统计",        "历史命中统计"};
    ASSERT_EQ(pages->count(), captions.size());
    for (int i = 0; i < pages->count(); ++i)
        EXPECT_EQ(pages->tabText(i), captions[i]);
    EXPECT_EQ(dialog.windowTitle(), "类162注校验选注");
    EXPECT_EQ(pages->currentIndex(), 4);
    EXPECT_EQ(Child<QPushButton>(&dialog, "btnOK")->text(), "开始校验选注");
    auto* comb = Child<QComboBox>(&dialog, "CombCount");
    ASSERT_EQ(comb->count(), 6);
    EXPECT_EQ(comb->itemText(0), "6");
    EXPECT_EQ(comb->itemText(5), "1");
    EXPECT_EQ(Child<QLabel>(&dialog, "lblFastRange")->text(), "命中6个号码范围：");
    EXPECT_EQ(Child<QLabel>(&dialog, "lblFastInfo")->text(),
              "在全部投注结果中，如果存在一等奖注（猜中7号码），则其对应的猜中7-1个号码的投注结果"
              "个数范围为：");
    comb->setCurrentIndex(2);
    EXPECT_EQ(Child<QLabel>(&dialog, "lblFastRange")->text(), "命中4个号码范围：");
    EXPECT_EQ(Child<QTableView>(&dialog, "lstStat")->model()->headerData(1, Qt::Horizontal),
              "[ 匹配4号码个数 ]");

    for (int page : {0, 1, 3}) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(Child<QPushButton>(&dialog, "btnLoad")->isEnabled(), page == 1);
        EXPECT_EQ(Child<QPushButton>(&dialog, "btnSave")->isEnabled(), page == 1);
        EXPECT_EQ(Child<QCheckBox>(&dialog, "chkCanErr")->isEnabled(), page != 3);
    }
    auto* row2 = Child<QCheckBox>(&dialog, "chkShot2");
    EXPECT_FALSE(Child<QSpinBox>(&dialog, "edtShot2a")->isEnabled());
    row2->setChecked(true);
    EXPECT_TRUE(Child<QSpinBox>(&dialog, "edtShot2b")->isEnabled());
    EXPECT_EQ(row2->text(), "匹配  2 个前区号码的投注结果个数：");
}

TEST_F(Validate26, GroupedCheckFromTheListEditor) {
    ui::TfrmValidate26 dialog(*Workspace, Hooks, StoreHooks());
    dialog.show();
    Pages(&dialog)->setCurrentIndex(1);
    Click(&dialog, "btnOK");
    EXPECT_EQ(Prompt.LastText(), "校验条件为空，请先设置校验条件！");
    EXPECT_EQ(StoreTickets().size(), 3u);

    for (int k = 1; k <= 7; ++k)
        Tick(&dialog, ("chkTeam" + std::to_string(k)).c_str());
    Child<QComboBox>(&dialog, "cbxMin")->setCurrentText("x");
    Click(&dialog, "btnAdd");
    EXPECT_EQ(Prompt.LastText(), "对不起，请正确设置条件参数！");
    EXPECT_TRUE(Lines(&dialog).isEmpty());
    Select(&dialog, "cbxMin", "1");
    Select(&dialog, "cbxMax", "3");
    Click(&dialog, "btnAdd");
    EXPECT_EQ(Lines(&dialog), QStringList{"YYYYYYY:1~3"});
    EXPECT_EQ(StoredUndoSteps(*Workspace), 0);
    Click(&dialog, "btnOK");
    EXPECT_EQ(Prompt.LastText(), "处理后总投注数为：2注");
    EXPECT_EQ(StoreTickets(), (std::vector<std::string>{A, SixOfA}));
    EXPECT_EQ(StoredUndoSteps(*Workspace), 1);
    EXPECT_EQ(Refreshes, 1);
}

TEST_F(Validate26, StandardAndFastChecks) {
    ui::TfrmValidate26 dialog(*Workspace, Hooks, StoreHooks());
    dialog.show();
    // Standard: row 1 at [0, 0] breaks nobody; with the allowance 1-2 the clean ones go.
    Pages(&dialog)->setCurrentIndex(0);
    Tick(&dialog, "chkShot1");
    Click(&dialog, "btnOK");
    EXPECT_EQ(Prompt.LastText(), "处理后总投注数为：3注");
    Tick(&dialog, "chkCanErr");
    Spin(&dialog, "edtCanErr1", 1);
    Spin(&dialog, "edtCanErr2", 2);
    Click(&dialog, "btnOK");
    EXPECT_EQ(Prompt.LastText(), "处理后总投注数为：0注");
    EXPECT_TRUE(StoreTickets().empty());

    WriteStore({A, D, SixOfA});
    Pages(&dialog)->setCurrentIndex(3);
    Spin(&dialog, "edtFastMin", 1);
    Spin(&dialog, "edtFastMax", 1);
    Click(&dialog, "btnOK");
    EXPECT_EQ(Prompt.LastText(), "处理后总投注数为：2注");
    EXPECT_EQ(StoredUndoSteps(*Workspace), 3);
}

TEST_F(Validate26, StatisticsLeaveTheStore) {
    ui::TfrmValidate26 dialog(*Workspace, Hooks, StoreHooks());
    dialog.show();
    Click(&dialog, "btnStat");
    EXPECT_EQ(dialog.StatRowCount(), 3);
    EXPECT_EQ(Child<QLabel>(&dialog, "lblResultCount")->text(), "结果注数：3注");
    const QAbstractItemModel* model = Child<QTableView>(&dialog, "lstStat")->model();
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), A);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "1");
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), "0");

    // Hits: a row per run, gone with "清空数据".
    auto* issue = Child<QComboBox>(&dialog, "cbxIssue");
    ASSERT_GT(issue->count(), 0);
    EXPECT_EQ(issue->currentIndex(),
              std::min(static_cast<int>(
                           issue->findText(QString::fromStdString(Workspace->CurrentIssue()))) +
                           1,
                       issue->count() - 1));
    auto* hits = Child<QTreeWidget>(&dialog, "lstHits");
    Click(&dialog, "btnHitStat");
    Click(&dialog, "btnHitStat");
    ASSERT_EQ(hits->topLevelItemCount(), 2);
    int64_t total = 0;
    for (int c = 0; c < 8; ++c)
        total += hits->topLevelItem(0)->text(c).toLongLong();
    EXPECT_EQ(total, 3);
    Trigger(&dialog, "mnuClearHits");
    EXPECT_EQ(hits->topLevelItemCount(), 0);
    EXPECT_EQ(StoreTickets().size(), 3u);
    EXPECT_EQ(StoredUndoSteps(*Workspace), 0);
}

TEST_F(Validate26, SettingsWrittenOnCloseAndThePageReadBack) {
    {
        ui::TfrmValidate26 dialog(*Workspace, Hooks, StoreHooks());
        dialog.show();
        Pages(&dialog)->setCurrentIndex(3);
        Spin(&dialog, "edtFastMin", 2);
        Tick(&dialog, "chkShot3");
        Spin(&dialog, "edtShot3b", 9);
        Click(&dialog, "btnClose");
    }
    EXPECT_EQ(Workspace->Settings().ReadInteger("TfrmValidate26", "pageFlt", -1), 3);
    EXPECT_EQ(Workspace->Settings().ReadString("TfrmValidate26", "edtFastMin", ""), "2");
    EXPECT_TRUE(Workspace->Settings().ReadBool("TfrmValidate26", "chkShot3", false));
    EXPECT_FALSE(Workspace->Settings().ReadBool("TfrmValidate26", "chkShot1", true));
    EXPECT_EQ(Workspace->Settings().ReadString("TfrmValidate26", "edtShot3b", ""), "9");
    ui::TfrmValidate26 again(*Workspace, Hooks, StoreHooks());
    again.show();
    EXPECT_EQ(Pages(&again)->currentIndex(), 3);
    EXPECT_EQ(Child<QSpinBox>(&again, "edtFastMin")->value(), 0); // only the page comes back
}

// The picture for the documentation, written only on request:
//   test_ui_advanced --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'
// with JDX_SHOT_DIR naming the folder (default: the current folder).
TEST_F(Validate26, DISABLED_Screenshot) {
    ui::TfrmValidate26 dialog(*Workspace, Hooks, StoreHooks());
    dialog.resize(720, 480);
    dialog.show();
    Click(&dialog, "btnStat");
    QTest::qWait(200);
    const QString dir = qEnvironmentVariableIsEmpty("JDX_SHOT_DIR")
                            ? QString(".")
                            : qEnvironmentVariable("JDX_SHOT_DIR");
    EXPECT_TRUE(dialog.grab().save(dir + "/pairs-validate26.png"));
    Pages(&dialog)->setCurrentIndex(0);
    Tick(&dialog, "chkShot1");
    QTest::qWait(100);
    EXPECT_TRUE(dialog.grab().save(dir + "/pairs-validate26-standard.png"));
    Pages(&dialog)->setCurrentIndex(1);
    for (int k = 1; k <= 7; ++k)
        Tick(&dialog, ("chkTeam" + std::to_string(k)).c_str());
    Select(&dialog, "cbxMin", "1");
    Select(&dialog, "cbxMax", "3");
    Click(&dialog, "btnAdd");
    QTest::qWait(100);
    EXPECT_TRUE(dialog.grab().save(dir + "/pairs-validate26-grouped.png"));
}

} // namespace
} // namespace jdx::test
