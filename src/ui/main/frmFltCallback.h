#pragma once
// "过滤回收": the tickets the last filter run removed, ticked by hand or by a number query,
// and put back into the store.
#include "core/filters/FltRecover.h"
#include "ui/shell/frmBase.h"

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace jdx::ui {

class TfraChipCode;

class TfrmFltCallback : public TfrmFileBase {
    Q_OBJECT
public:
    TfrmFltCallback(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    void btnCallbackClick();
    void btnSortClick();
    void btnDeleteClick();
    void btnSaveClick();
    void btnQuerySelectClick();
    void btnClearSelectClick();

    TfraChipCode* ChipCode() const { return fraChipCode1; }
    QListWidget* List() const { return lstFilterTZ; }

    std::function<void()> StoreChanged; // the main list reloads

private:
    void ShowEntries();
    void UpdateCounts();
    void ItemChanged(QListWidgetItem* item);

    TFltRecover FRecover;
    QLabel* lblTotal;
    QLabel* lblSelect;
    QListWidget* lstFilterTZ;
    TfraChipCode* fraChipCode1;
    bool FFilling = false;
};

} // namespace jdx::ui
