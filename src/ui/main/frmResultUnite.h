#pragma once
// The dialog of "合并投注": gathers tickets from the store and from files, shows how often
// each distinct ticket occurs (CountTickets) and hands a range to TUniteCommand.
#include "core/commands/UniteCommand.h"
#include "ui/shell/frmBase.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QListWidget;
class QSpinBox;
class QTableWidget;

namespace jdx::ui {

class TfrmResultUnite : public TfrmFileBase {
    Q_OBJECT
public:
    TfrmResultUnite(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    using TCounts = TTicketCounts;

    void btnResultClick(); // "投注结果"
    void btnAddClick();    // "添加"
    void btnClearClick();  // "清除"
    void btnUniteClick();  // "合并投注"
    void btnSaveClick();   // "保存"
    void btnReturnClick(); // "返回投注"

    const std::vector<std::string>& Tickets() const { return FTickets; }
    const TCounts& Counts() const { return FCounts; }

private:
    void AddTickets(const std::vector<std::string>& tickets);

    QListWidget* lstTickets;
    QTableWidget* grdResult;
    QSpinBox* edtMin;
    QSpinBox* edtMax;
    std::vector<std::string> FTickets;
    TCounts FCounts;
};

} // namespace jdx::ui
