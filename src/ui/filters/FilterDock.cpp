#include "ui/filters/FilterDock.h"

#include "core/lottery/CurLottery.h"
#include "ui/filters/FilterPanel.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmMain.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>

namespace jdx::ui {

TFilterPanel* DockFilterPanel(TfrmMain& main, std::function<bool()> takeSnapshot) {
    auto* panel = new TFilterPanel(main.FilterTabs(), main.FilterFooter(), &main);
    TfrmMain* window = &main;
    panel->Run().TakeSnapshot = std::move(takeSnapshot);
    panel->ResultCountText = [window] {
        auto* label = window->findChild<QLabel*>("lblResultCount");
        return label ? label->text() : QString("0");
    };
    panel->ResultListEmpty = [window] {
        const QTableWidget* list = window->ResultList()->List();
        const QTableWidgetItem* cell = list->rowCount() > 0 ? list->item(0, 0) : nullptr;
        return !cell || cell->text().trimmed().isEmpty();
    };
    panel->ReloadList = [window] { window->RefreshResultList(); };
    panel->UndoAvailable = [window] {
        if (QAction* undo = window->Action("actUnDo"))
            undo->setEnabled(true);
    };
    panel->SettingsChanged = [] { ProjectModified = true; };
    panel->SettingsCleared = [] { ProjectModified = false; };
    QObject::connect(window, &TfrmMain::lotteryApplied, panel, &TFilterPanel::ApplyLottery);
    panel->ApplyLottery();
    main.RegisterCommand("actFilter", [panel] { panel->actFilterExecute(); });
    main.RegisterCommand("N48", [panel] { panel->ClearFilterConditions(); });
    main.RegisterCommand("actFileLoadFltSet",
                         [panel, window] { panel->actFileLoadFltSetExecute(window); });
    main.RegisterCommand("actFileSaveFltSet", [panel, window] {
        const QString name =
            QString::fromStdString(CurrentIssue() + " " + CurrentLottery().LotteryName) +
            "过滤方案";
        panel->actFileSaveFltSetExecute(window, name);
    });
    return panel;
}

} // namespace jdx::ui
