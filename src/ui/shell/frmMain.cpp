// The derived part of the main window: its layout and the current lottery.
#include "ui/shell/frmMain.h"

#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/WrapRow.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <ctime>

namespace jdx::ui {
namespace {

// "yyyy-mm-dd 开奖" of a closing time; empty for an issue without one.
QString DrawDateText(std::time_t endTime) {
    if (endTime == 0)
        return QString();
    std::tm local{};
    // The day shown is the one in the local time zone of the process; the ten characters and
    // terminator of a date fit the buffer.
    localtime_r(&endTime, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return QString(text) + " 开奖";
}

} // namespace

TfrmMain::TfrmMain(TWorkspace& workspace, TAppHooks& hooks, bool openDatabase, QWidget* parent)
    : TfrmMainBase(workspace, hooks, parent) {
    auto* work = static_cast<QVBoxLayout*>(WorkArea()->layout());
    work->setContentsMargins(0, 0, 0, 0);
    work->addWidget(BuildLotteryStrip());

    pnlBetArea = new QGroupBox("投注选号", WorkArea());
    pnlBetArea->setObjectName("pnlBetArea");
    new QVBoxLayout(pnlBetArea);
    // The bet area keeps the height it needs; the filter area takes the rest.
    work->addWidget(pnlBetArea);

    pnlFilter = new QGroupBox("条件过滤", WorkArea());
    pnlFilter->setObjectName("pnlFilter");
    auto* filter = new QVBoxLayout(pnlFilter);
    FFilterTabs = new QTabWidget(pnlFilter);
    FFilterTabs->setObjectName("RzPageControl3");
    pnlFilterFooter = new QWidget(pnlFilter);
    pnlFilterFooter->setObjectName("pnlFilterFooter");
    auto* footer = new QHBoxLayout(pnlFilterFooter);
    footer->setContentsMargins(0, 0, 0, 0);
    filter->addWidget(FFilterTabs, 1);
    filter->addWidget(pnlFilterFooter);
    work->addWidget(pnlFilter, 1);

    if (openDatabase) {
        std::string error;
        FDatabaseOpen = workspace.OpenDatabase(&error);
        if (!FDatabaseOpen)
            workspace.Prompt().ShowWarning("对不起，打开彩票数据库失败！\r\n" + error);
    }
}

TfrmMain::~TfrmMain() = default;

QWidget* TfrmMain::BuildLotteryStrip() {
    // The lottery on the left, the issue with its draw date and the shortcut menu on the
    // right; in a narrow window the issue goes under the lottery.
    auto* lottery = new QWidget;
    auto* lotteryLayout = new QHBoxLayout(lottery);
    lotteryLayout->setContentsMargins(0, 0, 0, 0);
    auto* lotteryCaption = new QLabel("当前彩票：", lottery);
    lblLotteryName = new QLabel(lottery);
    lblLotteryName->setObjectName("lblLotteryName");
    QFont bold = lblLotteryName->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblLotteryName->setFont(bold);
    lotteryLayout->addWidget(lotteryCaption);
    lotteryLayout->addWidget(lblLotteryName);
    lotteryLayout->addStretch();

    auto* issue = new QWidget;
    auto* issueLayout = new QHBoxLayout(issue);
    issueLayout->setContentsMargins(0, 0, 0, 0);
    cbxIssue = new QComboBox(issue);
    cbxIssue->setObjectName("cbxIssue");
    cbxIssue->setMinimumContentsLength(9);
    cbxIssue->setMaxVisibleItems(20);
    auto* issueCaption = new QLabel("投注期号(&I)：", issue);
    issueCaption->setBuddy(cbxIssue);
    connect(cbxIssue, &QComboBox::currentIndexChanged, this, [this] { cbxIssueChange(); });
    lblIssueTime = new QLabel(issue);
    lblIssueTime->setObjectName("lblIssueTime");
    btnChipSelect = new QToolButton(issue);
    btnChipSelect->setObjectName("btnChipSelect");
    btnChipSelect->setText("玩法切换");
    btnChipSelect->setPopupMode(QToolButton::InstantPopup);
    btnChipSelect->setStyleSheet("QToolButton { padding-right: 14px; }"); // room for the arrow
    btnChipSelect->setMenu(Menu("popChipSelect"));
    issueLayout->addWidget(issueCaption);
    issueLayout->addWidget(cbxIssue);
    issueLayout->addWidget(lblIssueTime);
    issueLayout->addStretch();
    issueLayout->addWidget(btnChipSelect);

    auto* strip = new TWrapRow(lottery, issue, WorkArea());
    strip->setObjectName("pnlLottery");
    strip->layout()->setContentsMargins(4, 2, 4, 2);
    strip->layout()->setSpacing(16);
    return strip;
}

void TfrmMain::SetLotterySwitchMenu(QMenu* menu) {
    QMenu* placeholder = Menu("popChipSelect");
    QMenu* data = Menu("mnuData");
    if (placeholder && data && placeholder != menu) {
        // The new menu goes in before the placeholder is removed, because the placeholder's action
        // marks the position. Passing the placeholder itself skips this step, as it would
        // otherwise be taken out of its own menu.
        data->insertMenu(placeholder->menuAction(), menu);
        data->removeAction(placeholder->menuAction());
    }
    menu->setTitle("玩法切换");
    btnChipSelect->setMenu(menu);
}

bool TfrmMain::LoadLottery(int lotteryId) {
    return Workspace().DatabaseOpen() && Workspace().SwitchLottery(lotteryId);
}

void TfrmMain::SwitchToLottery(const TLotteryInfo& info) {
    TWorkspace& workspace = Workspace();
    workspace.SetCurrentLottery(info);
    workspace.MarkLotteryChosen();
    workspace.SetCurrentIssue(
        workspace.DatabaseOpen()
            ? workspace.Lottery().GetCurrentIssue(info.LotteryID, workspace.Clock().Today())
            : "");
    ApplyLottery();
}

void TfrmMain::ApplyLottery() {
    TWorkspace& workspace = Workspace();
    const TLotteryInfo& lottery = workspace.CurrentLottery();
    lblLotteryName->setText(QString::fromStdString(lottery.LotteryName));
    const std::string onSale = workspace.CurrentIssue();
    QStringList issues;
    if (workspace.DatabaseOpen())
        for (const std::string& line :
             Split(workspace.Lottery().GetIssueList(lottery.LotteryID), '\n'))
            if (const std::string issue = Trim(line); !issue.empty())
                issues << QString::fromStdString(issue);
    {
        const QSignalBlocker quiet(cbxIssue);
        cbxIssue->clear();
        cbxIssue->addItems(issues);
        const int index = static_cast<int>(issues.indexOf(QString::fromStdString(onSale)));
        cbxIssue->setCurrentIndex(index >= 0 ? index : (issues.isEmpty() ? -1 : 0));
    }
    cbxIssueChange();
    emit lotteryApplied();
}

void TfrmMain::cbxIssueChange() {
    const std::string issue = cbxIssue->currentText().toStdString();
    TWorkspace& workspace = Workspace();
    workspace.SetCurrentIssue(issue);
    const std::time_t end =
        workspace.DatabaseOpen() && !issue.empty()
            ? workspace.Lottery().GetIssueEndTime(workspace.CurrentLottery().LotteryID, issue)
            : 0;
    lblIssueTime->setText(DrawDateText(end));
}

void TfrmMain::LoadCurrentLottery() {
    // The result is not checked: ApplyLottery follows either way, so the window shows whichever
    // lottery is current even when the stored ID could not be loaded. Without a stored ID, 1 is
    // used.
    LoadLottery(Workspace().Settings().ReadInteger(SysSection, "CurLotteryID", 1));
    ApplyLottery();
}

void TfrmMain::FormShow() {
    TfrmMainBase::FormShow();
    // Focus comes last, after the base has set the tab order, filled the issue box through
    // LoadCurrentLottery and announced a project to load.
    cbxIssue->setFocus();
}

void TfrmMain::FormClose() {
    TfrmMainBase::FormClose();
    if (FDatabaseOpen)
        Workspace().CloseDatabase();
}

} // namespace jdx::ui
