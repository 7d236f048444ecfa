// "投注" and the regeneration before a filter run ("原单处理").
#include "core/lottery/CurLottery.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/Progress.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"
#include "ui/filters/FilterPanel.h"
#include "ui/main/BetPanel.h"
#include "ui/main/MainCommands.h"
#include "ui/shell/frmMain.h"
#include "ui/shell/ResultListPanel.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace jdx::ui {
namespace {

constexpr const char* PositionRefused = "对不起，位势选号不能跟缩水投注组合使用！";
constexpr const char* BetSettingFailed = "对不起，投注条件设置错误！";
constexpr const char* RegenerateSettingFailed = "对不起，原单处理条件设置错误！";
constexpr const char* BetRunning = "正在进行投注操作，请稍等...";

} // namespace

TMainCommands::TMainCommands(TfrmMain& main, TBetPanel* bet, TFilterPanel* filters)
    : QObject(&main), Main(main), Bet(bet), Filters(filters) {}

void TMainCommands::ShowStore() {
    Main.RefreshResultList();
}

QString TMainCommands::ResultCountText() const {
    const auto* label = Main.findChild<QLabel*>("lblResultCount");
    return label ? label->text() : QString("0");
}

QString TMainCommands::IssueName(const char* what) {
    return QString::fromStdString(CurrentIssue() + " " + CurrentLottery().LotteryName) +
           QString::fromUtf8(what);
}

int64_t TMainCommands::RunBet(const char* failureText) {
    if (!Bet->CollectBetSettings(Chip)) {
        TShareFunc::ShowWarning(Chip.BetError.empty() ? failureText : Chip.BetError);
        return -2;
    }
    Progress().SetMessage(BetRunning);
    Progress().SetBusy(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Main.TakeUndoSnapshot();
    int64_t result = -1;
    try {
        result = Chip.Execute();
    } catch (const std::exception& error) {
        Chip.BetError = error.what();
        result = 0;
    }
    if (result != -1)
        ShowStore();
    if (auto* filter = Main.findChild<QPushButton*>("btnFilter"))
        filter->setEnabled(true);
    Progress().SetBusy(false);
    Progress().Close();
    QApplication::restoreOverrideCursor();
    return result;
}

void InstallBetCommands(TMainCommands& commands) {
    TMainCommands* c = &commands;
    c->Main.RegisterCommand("actChip", [c] {
        if (c->Bet->PositionPageActive())
            TShareFunc::Refuse(PositionRefused);
        const int64_t result = c->RunBet(BetSettingFailed);
        if (result == -2)
            return;
        if (result <= 0) {
            TShareFunc::ShowWarning(c->Chip.BetError);
            return;
        }
        if (SystemOptions().ShowChipInfo)
            TShareFunc::ShowInfo(
                "投注原式: " +
                TLtcResult::CompoundSummary(c->Bet->CurrentCompound().toStdString()) + "\r\n" +
                "处理后为: " + std::to_string(result) + " 注" + "\r\n\r\n" +
                "您可以使用条件过滤对投注结果进行进一步优化。");
    });
    c->Filters->Regenerate = [c] {
        const int64_t result = c->RunBet(RegenerateSettingFailed);
        if (result == -2)
            return false;
        if (result <= 0)
            TShareFunc::ShowWarning(c->Chip.BetError);
        return result > 0;
    };
    c->Filters->StoreBetSelection = [c] { c->Bet->CollectBetSettings(c->Chip); };
    QObject::connect(&c->Main, &TfrmMain::lotteryApplied, c->Bet, &TBetPanel::ApplyLottery);
}

} // namespace jdx::ui
