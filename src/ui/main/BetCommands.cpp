// "投注" and the regeneration before a filter run ("原单处理"): the window collects the bet
// settings from its panels; the bet itself is TBetCommand.
#include "core/commands/BetCommands.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/FilterPanel.h"
#include "ui/main/BetPanel.h"
#include "ui/main/MainCommands.h"
#include "ui/shell/frmMain.h"
#include "ui/tickets/fraChipCode.h"

#include <QApplication>
#include <QPushButton>

namespace jdx::ui {

TMainCommands::TMainCommands(TfrmMain& main, TBetPanel* bet, TFilterPanel* filters)
    : QObject(&main), Main(main), Bet(bet), Filters(filters), Chip(main.Workspace()) {}

void TMainCommands::ShowStore() {
    Main.RefreshResultList();
}

QString TMainCommands::IssueName(const char* what) const {
    const TWorkspace& workspace = Main.Workspace();
    return QString::fromStdString(workspace.CurrentIssue() +
                                  workspace.CurrentLottery().LotteryName) +
           QString::fromUtf8(what);
}

TCommandResult TMainCommands::RunBet() {
    TWorkspace& workspace = Main.Workspace();
    // The panel's own check runs again inside the command, which gives its message.
    Bet->CollectBetSettings(Chip);
    TBetCommand bet(Chip);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TCommandResult result = bet.Execute(workspace);
    QApplication::restoreOverrideCursor();
    if (result.Outcome != TOutcome::Refused)
        ShowStore();
    if (auto* filter = Main.findChild<QPushButton*>("btnFilter"))
        filter->setEnabled(true);
    return result;
}

void InstallBetCommands(TMainCommands& commands) {
    TMainCommands* c = &commands;
    // The position page collects BetType 1, which the bet refuses.
    c->Main.RegisterCommand("actChip",
                            [c] { RenderResult(c->RunBet(), c->Main.Workspace().Prompt()); });
    c->Filters->Regenerate = [c]() -> TLtcChip* {
        c->Bet->CollectBetSettings(c->Chip);
        return &c->Chip;
    };
    c->Filters->StoreBetSelection = [c] { c->Bet->CollectBetSettings(c->Chip); };
    // "投注助手": the bet panel's smart pick, whose "历史命中" charts the pick methods.
    c->Main.RegisterCommand("actChipAssistant", [c] { c->Bet->ChipCode()->SmartNumbers(); });
    QObject::connect(&c->Main, &TfrmMain::lotteryApplied, c->Bet, &TBetPanel::ApplyLottery);
}

} // namespace jdx::ui
