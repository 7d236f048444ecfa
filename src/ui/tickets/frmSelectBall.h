#pragma once
// The number chooser: a number panel with OK and Cancel.
//
// Use: `TfrmSelectBall dlg(parent); dlg.ChipCode()->EnableOnly(offered, true);`
// (or SetRange/EnableOnly as needed), then `Execute(caption, text)`: the panel starts with
// text selected; true after OK with text = the chosen numbers in ticket form.
#include "ui/shell/frmBase.h"

namespace jdx::ui {

class TfraChipCode;

class TfrmSelectBall : public TfrmBase {
    Q_OBJECT
public:
    TfrmSelectBall(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    TfraChipCode* ChipCode() const { return fraNumbers; }
    bool Execute(const QString& caption, QString& text);
    QString GetSelected() const;

private:
    TfraChipCode* fraNumbers;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

} // namespace jdx::ui
