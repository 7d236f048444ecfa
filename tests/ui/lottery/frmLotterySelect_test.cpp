// The selection dialog and the shortcut menu, on the seed database.
#include "LotteryUiFixture.h"

#include "ui/lottery/ChipSelectMenu.h"
#include "ui/lottery/frmEditLot.h"
#include "ui/lottery/frmLotterySelect.h"

#include "core/lottery/LotteryEdit.h"
#include "core/lottery/LotteryMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTreeWidget>

using namespace jdx;
using namespace jdx::test;
using jdx::ui::TfrmLotterySelect;

namespace {

// Tree nodes carry their ID in the user role, and the tests find them by it instead of by
// position.
class LotterySelectTest : public LotteryUiTest {
protected:
    // Areas and lotteries are numbered separately, and ID 1 occurs as both, so the flag chooses
    // the level to search. Returns null when nothing matches.
    static QTreeWidgetItem* FindNode(QTreeWidget* tree, int id, bool lottery = true) {
        for (int a = 0; a < tree->topLevelItemCount(); ++a) {
            QTreeWidgetItem* area = tree->topLevelItem(a);
            if (!lottery && area->data(0, Qt::UserRole).toInt() == id)
                return area;
            // The flag in the loop condition skips the children when an area is wanted.
            for (int l = 0; lottery && l < area->childCount(); ++l)
                if (area->child(l)->data(0, Qt::UserRole).toInt() == id)
                    return area->child(l);
        }
        return nullptr;
    }
    // Setting the current item in code does not emit itemClicked, so the signal is sent as well to
    // reach the dialog's click handling.
    static void ClickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
        tree->setCurrentItem(node);
        emit tree->itemClicked(node, 0);
    }
};

TEST_F(LotterySelectTest, OpensOnTheCurrentLotteryWithItsRuleAndPrizes) {
    TfrmLotterySelect dialog(*Workspace, Workspace->CurrentLottery().LotteryID);
    EXPECT_EQ(dialog.windowTitle(), "选择彩票类型");
    auto* tree = Child<QTreeWidget>(&dialog, "tvwLottery");
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->data(0, Qt::UserRole).toInt(), SampleLotteryID);
    EXPECT_TRUE(tree->currentItem()->parent()->isExpanded());

    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtLtName")->text(), "30选7示例(随机数据)");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtArea")->text(), "示例数据");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtCodeCount")->text(), "7");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtCodeMin")->text(), "1");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtCodeMax")->text(), "30");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtKjCodeCount")->text(), "7+1");
    EXPECT_TRUE(Child<QCheckBox>(&dialog, "chkHaveSpecCode")->isChecked());
    auto* grades = Child<QTableWidget>(&dialog, "grdBonusGrade");
    ASSERT_EQ(grades->rowCount(), 7);
    EXPECT_EQ(grades->item(1, 1)->text(), "二等奖");
    EXPECT_EQ(grades->item(1, 2)->text(), "选中6个基本号码及特别号码");

    // Clicking an area selects its first lottery and shows it.
    QTreeWidgetItem* all = FindNode(tree, 1, false);
    ASSERT_NE(all, nullptr);
    ClickNode(tree, all);
    EXPECT_EQ(tree->currentItem(), all->child(0));
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtArea")->text(), all->text(0));

    ClickNode(tree, FindNode(tree, 5));
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtKjCodeCount")->text(), "5+0");
    Click(&dialog, "btnFilter");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedLotteryID(), 5);
    EXPECT_EQ(Workspace->CurrentLottery().LotteryID, SampleLotteryID); // the caller switches
}

TEST_F(LotterySelectTest, OkRefusesAnAreaAndAnEmptySelection) {
    TfrmLotterySelect dialog(*Workspace, Workspace->CurrentLottery().LotteryID);
    auto* tree = Child<QTreeWidget>(&dialog, "tvwLottery");
    dialog.show();

    // An area without lotteries stays selected as an area.
    auto* area = new QTreeWidgetItem(tree, {"空地区"});
    area->setData(0, Qt::UserRole, 77);
    tree->setCurrentItem(area);
    Click(&dialog, "btnFilter");
    EXPECT_EQ(Prompt.LastText(), msg::SelectLotteryNotArea);
    EXPECT_TRUE(dialog.isVisible());

    tree->clearSelection();
    Click(&dialog, "btnFilter");
    EXPECT_EQ(Prompt.LastText(), msg::SelectLottery);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.SelectedLotteryID(), 0);
}

TEST_F(LotterySelectTest, SystemLotteriesCanBeNeitherEditedNorDeleted) {
    TfrmLotterySelect dialog(*Workspace, 1);
    auto* tree = Child<QTreeWidget>(&dialog, "tvwLottery");
    ASSERT_EQ(tree->currentItem()->data(0, Qt::UserRole).toInt(), 1);
    Click(&dialog, "btnEdit");
    EXPECT_EQ(Prompt.LastText(), msg::CannotEditSystem);
    Click(&dialog, "btnDelete");
    EXPECT_EQ(Prompt.LastText(), msg::CannotDeleteSystem);
    EXPECT_NE(FindNode(tree, 1), nullptr);
    EXPECT_EQ(Prompt.Messages.size(), 2u); // no question was asked
}

TEST_F(LotterySelectTest, NewLotteryThroughTheEditorIsPreselectedAndCanBeDeleted) {
    TfrmLotterySelect dialog(*Workspace, Workspace->CurrentLottery().LotteryID);
    auto* tree = Child<QTreeWidget>(&dialog, "tvwLottery");

    // Cancelling a new lottery rebuilds the tree with nothing preselected.
    WhenModal<ui::TfrmEditLot>([](ui::TfrmEditLot* editor) { editor->reject(); });
    Click(&dialog, "btnNew");
    EXPECT_TRUE(tree->selectedItems().isEmpty());

    WhenModal<ui::TfrmEditLot>([](ui::TfrmEditLot* editor) {
        editor->findChild<QLineEdit*>("edtLotName")->setText("我的20选5");
        editor->findChild<QComboBox*>("cbxMaxCode")->setCurrentText("20");
        editor->findChild<QComboBox*>("cbxCodeCount")->setCurrentText("5");
        editor->findChild<QAbstractButton*>("btnSave")->click();
        editor->findChild<QAbstractButton*>("btnClose")->click();
    });
    Click(&dialog, "btnNew");
    EXPECT_EQ(Prompt.LastText(), msg::SaveDone);
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->data(0, Qt::UserRole).toInt(), FirstUserLotteryID);
    EXPECT_EQ(tree->currentItem()->parent()->text(0), "自定义玩法");
    EXPECT_EQ(Child<QLineEdit>(&dialog, "edtCodeMax")->text(), "20");
    EXPECT_EQ(Workspace->CurrentLottery().LotteryID, SampleLotteryID);

    Prompt.Answers = {TMsgButton::No};
    Click(&dialog, "btnDelete");
    EXPECT_EQ(Prompt.LastText(), msg::AskDeleteLottery);
    EXPECT_NE(FindNode(tree, FirstUserLotteryID), nullptr);

    Prompt.Answers = {TMsgButton::Yes};
    tree->setCurrentItem(FindNode(tree, FirstUserLotteryID));
    Click(&dialog, "btnDelete");
    EXPECT_EQ(Prompt.LastText(), msg::DeleteLotteryDone);
    EXPECT_EQ(FindNode(tree, FirstUserLotteryID), nullptr);
    EXPECT_EQ(Workspace->Lottery().GetLotteryID("我的20选5"), 0);
}

TEST_F(LotterySelectTest, ShortcutMenuSelectsRemovesAndLooksUpTheWholeCaptionFirst) {
    {
        TfrmLotterySelect dialog(*Workspace, Workspace->CurrentLottery().LotteryID);
        Click(&dialog, "btnShortcut"); // "30选7示例(随机数据)" = 99
        auto* tree = Child<QTreeWidget>(&dialog, "tvwLottery");
        auto* area = new QTreeWidgetItem(tree, {"空地区"});
        tree->setCurrentItem(area);
        Click(&dialog, "btnShortcut");
        EXPECT_EQ(Prompt.LastText(), msg::SelectLotteryNotArea);
    }
    EXPECT_EQ(Workspace->Settings().ReadInteger(ui::ShortcutSection, "空地区", -1), -1);
    Workspace->Settings().WriteInteger(ui::ShortcutSection, "36选7", 2);
    Workspace->Settings().WriteInteger(ui::ShortcutSection, "已删除", 123456);
    EXPECT_EQ(Workspace->Settings().ReadInteger(ui::ShortcutSection, "30选7示例(随机数据)", 0), 99);

    QWidget owner;
    std::vector<int> applied;
    ui::TChipSelectMenu menu(
        *Workspace, [&](const TLotteryInfo& info) { applied.push_back(info.LotteryID); }, &owner);
    EXPECT_EQ(menu.Menu()->objectName(), "popChipSelect");
    ASSERT_EQ(menu.Menu()->actions().size(), 3);
    EXPECT_EQ(menu.Menu()->actions()[1]->text(), "36选7");

    struct Case {
        std::string Caption;
        int Applied; // 0: the warning instead
    } cases[] = {
        {"36选7", 2},
        {"30选7示例(随机数据)", 99}, // the key as written, "(" and all
        {"已删除", 0},
    };
    for (const Case& c : cases) {
        applied.clear();
        Prompt.Messages.clear();
        // The sub-entry "选择" of the entry runs the selection.
        for (QAction* entry : menu.Menu()->actions())
            if (entry->text() == QString::fromStdString(c.Caption))
                entry->menu()->actions()[0]->trigger();
        if (c.Applied) {
            EXPECT_EQ(applied, std::vector<int>{c.Applied}) << c.Caption;
            EXPECT_TRUE(Prompt.Messages.empty()) << c.Caption;
        } else {
            EXPECT_TRUE(applied.empty()) << c.Caption;
            EXPECT_EQ(Prompt.LastText(), msg::LotteryMaybeDeleted) << c.Caption;
        }
    }

    // A key written under the text before the "(" is found too.
    applied.clear();
    menu.Select("36选7(旧)");
    EXPECT_EQ(applied, std::vector<int>{2});

    menu.Menu()->actions()[2]->menu()->actions()[1]->trigger(); // "已删除" → "删除"
    EXPECT_EQ(Workspace->Settings().ReadInteger(ui::ShortcutSection, "已删除", -1), -1);
    EXPECT_EQ(menu.Menu()->actions().size(), 2); // rebuilt without it
}

} // namespace

namespace {

// Before the user adds a shortcut, "玩法切换" lists every lottery instead of an empty menu.
TEST_F(LotterySelectTest, WithoutShortcutsTheMenuListsTheLotteries) {
    QWidget owner;
    std::vector<int> applied;
    ui::TChipSelectMenu menu(
        *Workspace, [&](const TLotteryInfo& info) { applied.push_back(info.LotteryID); }, &owner);
    QStringList captions;
    for (QAction* entry : menu.Menu()->actions())
        captions << entry->text();
    ASSERT_EQ(captions.size(), 7) << captions.join(" ").toStdString();
    EXPECT_EQ(captions.front(), "30选7");
    EXPECT_EQ(captions.back(), "30选7示例(随机数据)");
    menu.Menu()->actions().back()->trigger();
    EXPECT_EQ(applied, std::vector<int>{99});

    Workspace->Settings().WriteInteger(ui::ShortcutSection, "36选7", 2);
    menu.Rebuild();
    ASSERT_EQ(menu.Menu()->actions().size(), 1);
    EXPECT_NE(menu.Menu()->actions()[0]->menu(), nullptr); // a shortcut with its sub-entries
}

} // namespace
