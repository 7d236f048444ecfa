#pragma once
// The commands of the assembled main window that span the bet panel, the ticket store and
// the filter panel. One object per window owns the bet generator and the parts the
// commands share; each topic installs its commands from its own file.
#include "core/commands/CommandResult.h"
#include "core/tickets/LtcChip.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace jdx::ui {

class TBetPanel;
class TFilterPanel;
class TfrmMain;

class TMainCommands : public QObject {
    Q_OBJECT
public:
    TMainCommands(TfrmMain& main, TBetPanel* bet, TFilterPanel* filters);

    // "投注" with the window's settings (TBetCommand); the list shows the store after it.
    TCommandResult RunBet();
    // The store was rewritten: page 1 with fresh counts.
    void ShowStore();
    // Proposed file names: issue + lottery name + what, or lottery name first.
    QString IssueName(const char* what) const;

    TfrmMain& Main;
    TBetPanel* Bet;
    TFilterPanel* Filters;
    TLtcChip Chip;
};

void InstallBetCommands(TMainCommands& commands);
void InstallResultCommands(TMainCommands& commands);
void InstallPlanCommands(TMainCommands& commands);
void InstallPrintCommands(TMainCommands& commands);

} // namespace jdx::ui
