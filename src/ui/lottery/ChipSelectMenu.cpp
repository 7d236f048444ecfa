#include "ui/lottery/ChipSelectMenu.h"

#include "core/lottery/LotteryEdit.h"
#include "core/lottery/LotteryMessages.h"
#include "core/lottery/SqlDb.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/workspace/Workspace.h"

#include <QMenu>

#include <exception>
#include <vector>

namespace jdx::ui {

namespace {
// The ID read for a key that is missing: no lottery has it, so the load fails.
constexpr int MissingShortcutID = 1000000;

// "&" would turn into a mnemonic in a menu caption.
QString MenuCaption(const std::string& text) {
    return QString::fromStdString(text).replace("&", "&&");
}
} // namespace

TChipSelectMenu::TChipSelectMenu(TWorkspace& workspace, TApplyLottery apply, QWidget* parent)
    : QObject(parent), popChipSelect(new QMenu(parent)), FApply(std::move(apply)),
      FWorkspace(workspace) {
    popChipSelect->setObjectName("popChipSelect");
    // Shortcuts added by the selection dialog show up the next time the menu opens.
    connect(popChipSelect, &QMenu::aboutToShow, this, &TChipSelectMenu::Rebuild);
    Rebuild();
}

void TChipSelectMenu::Rebuild() {
    // The entries may be rebuilt from one of their own handlers (after "删除", or when the
    // applied lottery rebuilds the menu): old sub-menus go only once control returned.
    for (QAction* entry : popChipSelect->actions()) {
        popChipSelect->removeAction(entry);
        if (QMenu* sub = entry->menu())
            sub->deleteLater();
    }
    std::vector<std::string> keys;
    FWorkspace.Settings().ReadSectionKeys(ShortcutSection, keys);
    if (keys.empty()) {
        AddLotteryList();
        return;
    }
    for (const std::string& key : keys) {
        QMenu* entry = popChipSelect->addMenu(MenuCaption(key));
        connect(entry->addAction("选择"), &QAction::triggered, this, [this, key] { Select(key); });
        connect(entry->addAction("删除"), &QAction::triggered, this, [this, key] { Remove(key); });
    }
}

// Until the user adds shortcuts, the menu offers every lottery of the database.
void TChipSelectMenu::AddLotteryList() {
    if (!FWorkspace.Lottery().IsOpen())
        return;
    for (const TLotteryInfo& info : TLotteryEdit(FWorkspace.Lottery()).ListLotteries()) {
        if (info.RuleA.RuleID <= 0)
            continue;
        connect(popChipSelect->addAction(MenuCaption(info.LotteryName)), &QAction::triggered, this,
                [this, info] { FApply(info); });
    }
}

void TChipSelectMenu::Select(const std::string& caption) {
    try {
        // The caption is the key the selection dialog wrote, "(" and all; a key written
        // under the text before the first "(" is found too.
        int id = FWorkspace.Settings().ReadInteger(ShortcutSection, caption, MissingShortcutID);
        if (id == MissingShortcutID)
            id = FWorkspace.Settings().ReadInteger(
                ShortcutSection, caption.substr(0, caption.find('(')), MissingShortcutID);
        TLotteryInfo info;
        FWorkspace.Lottery().GetLotteryInfo(id, info);
        // A lottery without its row loads as an empty record: it was deleted.
        if (info.RuleA.RuleID <= 0)
            throw std::runtime_error("lottery not found");
        FApply(info);
    } catch (const TSqlError& e) {
        // A busy or failing database says so; only a missing row means a deleted lottery.
        FWorkspace.Prompt().ShowWarning(e.UserText());
    } catch (const std::exception&) {
        FWorkspace.Prompt().ShowWarning(msg::LotteryMaybeDeleted);
    }
}

void TChipSelectMenu::Remove(const std::string& caption) {
    FWorkspace.Settings().DeleteKey(ShortcutSection, caption);
    Rebuild();
}

} // namespace jdx::ui
