#pragma once
// The lottery shortcut menu of the main window: one entry per key of the settings section
// "玩法切换" with the sub-entries "选择" (load and apply that lottery) and "删除"; while there
// are no shortcuts, one entry per lottery of the database that applies it.
#include "core/lottery/LotteryDef.h"

#include <QObject>

#include <functional>
#include <string>

class QMenu;
class QWidget;

namespace jdx {
class TWorkspace;
}

namespace jdx::ui {

// The settings section of the shortcuts: key = caption, value = LotteryID.
inline constexpr const char* ShortcutSection = "玩法切换";

class TChipSelectMenu : public QObject {
    Q_OBJECT
public:
    // apply receives the freshly loaded lottery; the main window installs it as the
    // current lottery and shows it.
    using TApplyLottery = std::function<void(const TLotteryInfo&)>;

    TChipSelectMenu(TWorkspace& workspace, TApplyLottery apply, QWidget* parent);

    // The menu to attach to a button or a menu bar entry (object name "popChipSelect").
    QMenu* Menu() const { return popChipSelect; }
    // Rebuilds the entries from the settings (after a shortcut was added elsewhere).
    void Rebuild();

    // The handlers of the sub-entries, by the entry's caption.
    void Select(const std::string& caption);
    void Remove(const std::string& caption);

private:
    void AddLotteryList();

    QMenu* popChipSelect;
    TApplyLottery FApply;
    TWorkspace& FWorkspace;
};

} // namespace jdx::ui
