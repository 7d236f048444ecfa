// "打印": the ticket store with a header of the lottery, the issue, the bet and the filters.
#include "ui/main/MainCommands.h"

#include "core/filters/Filter.h"
#include "core/shell/DataHome.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/FilterPanel.h"
#include "ui/main/BetPanel.h"
#include "ui/shell/TicketPrinter.h"
#include "ui/shell/frmMain.h"

namespace jdx::ui {
namespace {

QString Qs(const std::string& text) {
    return QString::fromStdString(text);
}

TPrintHeader StoreHeader(TMainCommands& commands) {
    TWorkspace& workspace = commands.Main.Workspace();
    TPrintHeader header;
    header.Title = Qs(workspace.CurrentLottery().LotteryName) + " 第" +
                   Qs(workspace.CurrentIssue()) + "期 投注单";
    TLtcChip chip(workspace);
    if (commands.Bet->CollectBetSettings(chip)) {
        header.Lines << "投注方式：" + Qs(chip.Mode) +
                            (chip.Setting.empty() ? "" : "  " + Qs(chip.Setting));
        header.Lines << "投注号码：" + Qs(chip.Compound);
    }
    QStringList filters;
    TFilterFactory& registry = commands.Filters->Registry();
    for (int i = 0; i < registry.Count(); ++i) {
        const TFilter* f = registry.Filters(i);
        const QString condition = Qs(ToOneLine(f->FCondition));
        // Whole: the filters are what a printed sheet is kept for; long lines wrap.
        filters << Qs(f->FName) + (condition.isEmpty() ? "" : "（" + condition + "）");
    }
    header.Lines << "过滤条件：" + (filters.isEmpty() ? QString("无") : filters.join("；"));
    TStoreHeader store;
    if (InspectStore(workspace.StorePath(), &store) == TStoreState::Ok)
        header.Lines << QString("投注总数：%1 注，金额 %2 元")
                            .arg(store.TicketCount)
                            .arg(static_cast<qint64>(store.TicketCount) * 2);
    return header;
}

} // namespace

void InstallPrintCommands(TMainCommands& commands) {
    commands.Main.RegisterCommand("actPrint", [&commands] {
        TTicketPrinter(commands.Main.Workspace().StorePath(), StoreHeader(commands))
            .Preview(&commands.Main, commands.Main.Workspace(), commands.Main.Hooks());
    });
}

} // namespace jdx::ui
