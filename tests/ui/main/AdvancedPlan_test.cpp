// The advanced filter rows through a whole plan cycle: conditions built in their editors from
// the row buttons, saved with the plan, cleared, loaded again and run over a store.
#include "MainFixture.h"

#include "core/filters/Filter.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/FilterPanel.h"
#include "ui/filters/frmFltBase.h"
#include "ui/tickets/fraChipCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace jdx;
using namespace jdx::ui;

namespace {

constexpr int SampleLotteryID = 99; // 30 numbers, seven drawn, with generated history

// One row: how its editor builds the condition, and whether it takes part in the total error.
struct TRowCase {
    int Row;
    std::function<void(TfrmFltBase*)> Build;
    bool InTotalErr;
};

class AdvancedPlanTest : public MainFixture {
protected:
    void SetUp() override {
        RegisterAdvancedFilters(Workspace->FilterClasses()); // as the program does at start
        MainFixture::SetUp();
        // The history filters need draws: switch to the sample lottery with its database.
        Workspace->Settings().WriteInteger(SysSection, "CurLotteryID", SampleLotteryID);
        std::string error;
        ASSERT_TRUE(Workspace->OpenDatabase(&error)) << error;
        Restart();
        ASSERT_EQ(Workspace->CurrentLottery().LotteryID, SampleLotteryID);
        ASSERT_FALSE(Workspace->CurrentIssue().empty());
    }
    void TearDown() override {
        Main.reset();
        Workspace->CloseDatabase();
        MainFixture::TearDown();
    }

    QCheckBox* Flt(int k) { return Find<QCheckBox>(Name("chkSupFlt", k).c_str()); }
    QLineEdit* Edit(int k) { return Find<QLineEdit>(Name("edtSupFlt", k).c_str()); }
    QCheckBox* Err(int k) { return Find<QCheckBox>(Name("chkSupErr", k).c_str()); }
    static std::string Name(const char* prefix, int k) { return prefix + std::to_string(k); }

    // Opens the row's editor from its button, lets build drive it and confirms it.
    void EditRow(int k, const std::function<void(TfrmFltBase*)>& build) {
        OnDialog<TfrmFltBase>([build](TfrmFltBase* editor) {
            build(editor);
            Press(editor, "btnOK");
        });
        Click(Name("btnSupFlt", k).c_str());
    }
    static void Press(QWidget* editor, const char* button) {
        auto* b = editor->findChild<QAbstractButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    static void Select(QWidget* editor, const char* box, const char* text) {
        auto* combo = editor->findChild<QComboBox*>(box);
        ASSERT_NE(combo, nullptr) << box;
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << box << " " << text;
        combo->setCurrentIndex(index);
    }
    // A line over all positions: attribute (nullptr keeps the editor's), range, keep or delete.
    static std::function<void(TfrmFltBase*)> PositionLine(const char* type, const char* min,
                                                          const char* max, bool remove = false) {
        return [=](TfrmFltBase* e) {
            Press(e, "btnSelectFirst");
            if (type)
                Select(e, "cbxFzType", type);
            Select(e, "cbxMin", min);
            Select(e, "cbxMax", max);
            if (remove)
                Press(e, "radDelete");
            Press(e, "btnAdd");
        };
    }

    // The latest draw as a ticket, numbers in ascending order.
    std::string LatestDraw() {
        const std::string draws = Workspace->Lottery().ListResultsBefore(
            Workspace->CurrentLottery().LotteryID, Workspace->CurrentIssue());
        const std::string first = Trim(draws.substr(0, draws.find('\r')));
        std::vector<std::string> numbers;
        for (const std::string& n : Split(first, ' '))
            if (!Trim(n).empty())
                numbers.push_back(Trim(n));
        std::sort(numbers.begin(), numbers.end());
        std::string ticket;
        for (const std::string& n : numbers)
            ticket += (ticket.empty() ? "" : " ") + n;
        return ticket;
    }

    // Every row as "k tick error: condition", so that a difference shows which row it is. The
    // condition is taken in the one-line form of the file: a reload shows the editor's ";"
    // separators as the line ends they stand for.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int k = 1; k <= SupFltRowCount; ++k)
            rows.push_back(std::to_string(k) + (Flt(k)->isChecked() ? " Y" : " n") +
                           (Err(k)->isChecked() ? "Y: " : "n: ") +
                           ToOneLine(Edit(k)->text().toStdString()));
        return rows;
    }
};

// The rows tolerated by the total error may fail for any ticket without removing it (five
// of them in a window up to 9); the others keep every ticket but the one they aim at.
TEST_F(AdvancedPlanTest, NineAdvancedRowsSurviveAPlanAndFilterAfterTheReload) {
    const TRowCase cases[] = {
        {1, PositionLine("奇号个数", "2", "5"), true},            // 号码个数过滤
        {2, PositionLine("最大升序连号", "7", "7", true), false}, // 连续号码过滤
        {3, PositionLine("号码和值", "18", "180"), false},        // 号码和值过滤
        {12, PositionLine(nullptr, "30", "80"), true},            // 遗漏总值过滤
        {24, PositionLine("号码散度", "0", "30"), false},         // 散度偏度过滤
        {25,                                                      // 历史排除过滤
         [](TfrmFltBase* e) {
             Select(e, "cbxFzType", "AC值");
             Press(e, "btnAdd");
         },
         true},
        {10, [](TfrmFltBase* e) { Press(e, "chkDis0"); }, false}, // 开奖记录过滤
        {11, [](TfrmFltBase* e) { Press(e, "chkCode1"); }, true}, // 冷温热号过滤
        {13, PositionLine(nullptr, "1", "3"), true},              // 遗传号码过滤
    };
    Find<TfraChipCode>("fraChipCode1")->SetSelected("01 02 03 04 05 06 07 08 09 10");
    Click("chkTotalErr");
    Find<QComboBox>("cbxTotalErr2")->setCurrentIndex(9);
    for (const TRowCase& c : cases) {
        SCOPED_TRACE(c.Row);
        EditRow(c.Row, c.Build);
        EXPECT_FALSE(Edit(c.Row)->text().isEmpty());
        EXPECT_TRUE(Flt(c.Row)->isChecked()); // "确定" ticks the row it edited
        if (c.InTotalErr)
            Err(c.Row)->click(); // enabled only now that the row and the window are on
        EXPECT_EQ(Err(c.Row)->isChecked(), c.InTotalErr);
    }
    const std::vector<std::string> set = Rows();

    const auto file = Home / "advanced.byp";
    Files = {file};
    Trigger("actFileSaveProj");
    EXPECT_EQ(Prompt.LastText(), "保存投注方案成功！");

    Trigger("N48");
    for (const TRowCase& c : cases) {
        EXPECT_TRUE(Edit(c.Row)->text().isEmpty());
        EXPECT_FALSE(Flt(c.Row)->isChecked());
        EXPECT_FALSE(Err(c.Row)->isChecked());
    }
    EXPECT_FALSE(Find<QCheckBox>("chkTotalErr")->isChecked());

    Files = {file};
    Trigger("actFileLoadProj");
    EXPECT_EQ(Rows(), set);
    EXPECT_TRUE(Find<QCheckBox>("chkTotalErr")->isChecked());
    EXPECT_EQ(Find<QComboBox>("cbxTotalErr2")->currentIndex(), 9);
    // Saved again, the plan is the same file.
    const auto again = Home / "again.byp";
    Files = {again};
    Trigger("actFileSaveProj");
    EXPECT_EQ(TShareFunc::ReadTextFile(again), TShareFunc::ReadTextFile(file));
    for (const TRowCase& c : cases) {
        SCOPED_TRACE(c.Row);
        EXPECT_TRUE(Edit(c.Row)->isEnabled());
        EXPECT_TRUE(Err(c.Row)->isEnabled());
    }

    const std::string draw = LatestDraw();
    const std::vector<std::string> kept = {"01 05 09 13 17 21 25", "02 06 10 14 18 22 26"};
    const std::vector<std::string> removed = {
        "11 12 13 14 15 16 17", // a run of seven
        "23 25 26 27 28 29 30", // sum 188
        draw,                   // drawn before
    };
    std::vector<std::string> store = kept;
    store.insert(store.end(), removed.begin(), removed.end());
    WriteStore(store);
    Main->RefreshResultList();
    Find<QCheckBox>("chkDoChip")->setChecked(false);
    Prompt.Messages.clear();
    Trigger("actFilter");
    for (const auto& message : Prompt.Messages)
        EXPECT_NE(message.MessageKind, TScriptedPrompt::TMessage::Question) << message.Text;
    EXPECT_NE(Prompt.LastText().find("过滤后为：2 注。"), std::string::npos) << Prompt.LastText();
    EXPECT_EQ(ReadStore(), kept);
    EXPECT_EQ(ReadStore(Workspace->Home().Work(FltStoreName)), removed);
}

} // namespace
