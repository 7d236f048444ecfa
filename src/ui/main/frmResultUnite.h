#pragma once
// "合并投注": collects tickets from the store and from files, counts how often each distinct
// ticket occurs, and returns those whose count lies in a range as the new store.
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
    explicit TfrmResultUnite(QWidget* parent = nullptr);

    // Distinct tickets in text order with their counts.
    using TCounts = std::vector<std::pair<std::string, int64_t>>;
    static TCounts CountTickets(std::vector<std::string> tickets);

    void btnResultClick(); // "投注结果"
    void btnAddClick();    // "添加"
    void btnClearClick();  // "清除"
    void btnUniteClick();  // "合并投注"
    void btnSaveClick();   // "保存"
    void btnReturnClick(); // "返回投注"

    const std::vector<std::string>& Tickets() const { return FTickets; }
    const TCounts& Counts() const { return FCounts; }

    std::function<void()> BeforeWrite; // before the store is rewritten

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
