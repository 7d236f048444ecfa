#pragma once
// "投注编辑": a number panel with "号码全选" and "号码全清" to edit or add a ticket.
#include "ui/shell/frmBase.h"

namespace jdx::ui {

class TfraChipCode;

class TfrmChipEdit : public TfrmBase {
    Q_OBJECT
public:
    TfrmChipEdit(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    TfraChipCode* ChipCode() const { return fraChipCode1; }
    // Starts with text's numbers; true after "确 定" with the chosen numbers in ticket form.
    bool Execute(QString& text);

private:
    TfraChipCode* fraChipCode1;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

} // namespace jdx::ui
