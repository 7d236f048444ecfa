#pragma once
// The main window: the lottery strip (lottery, issue, draw date), the bet area and the
// filter area beside the ticket list. The bet and filter sides are built by their own
// subsystems into the named containers below.
#include "core/lottery/LotteryDef.h"
#include "ui/shell/frmMainBase.h"

#include <QGroupBox>
#include <QTabWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace jdx::ui {

class TfrmMain : public TfrmMainBase {
    Q_OBJECT
public:
    // openDatabase: open the lottery database module (tests of the window leave it shut).
    TfrmMain(TWorkspace& workspace, TAppHooks& hooks, bool openDatabase = true,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    // "pnlBetArea": the number panels ("pageCode") and the bet-mode settings go here.
    QWidget* BetArea() const { return pnlBetArea; }
    // "RzPageControl3": the filter tabs ("原单处理", "常用过滤", "高级A", ...).
    QTabWidget* FilterTabs() const { return FFilterTabs; }
    // "pnlFilterFooter": the total error window, "处理" and the model buttons.
    QWidget* FilterFooter() const { return pnlFilterFooter; }

    // Installs info as the current lottery, makes its issue on sale current and shows it.
    void SwitchToLottery(const TLotteryInfo& info);
    // Loads the lottery by ID through the database module; false when it does not exist.
    bool LoadLottery(int lotteryId);
    // Shows the current lottery: name, issues newest first with the issue on sale selected,
    // its draw date; then lotteryApplied() lets the panels follow the rule.
    void ApplyLottery();
    // Replaces the placeholder "玩法切换" menu by the lottery shortcut menu.
    void SetLotterySwitchMenu(QMenu* menu);

    QComboBox* IssueBox() const { return cbxIssue; }

signals:
    void lotteryApplied();

protected:
    void FormShow() override;
    void LoadCurrentLottery() override;
    void FormClose() override;

private:
    void cbxIssueChange();
    QWidget* BuildLotteryStrip();

    QLabel* lblLotteryName;
    QComboBox* cbxIssue;
    QLabel* lblIssueTime;
    QToolButton* btnChipSelect;
    QGroupBox* pnlBetArea;
    QGroupBox* pnlFilter;
    QTabWidget* FFilterTabs;
    QWidget* pnlFilterFooter;
    bool FDatabaseOpen = false;
};

} // namespace jdx::ui
