#pragma once
// The smart pick: the golden-section pick over recent draws, or the numbers sharing a
// crowded spiral line with the previous draw (with or without its special number).
//
// Use: `TfrmSmartChip dlg(workspace, hooks, parent); QString pick;
// if (dlg.Execute(pick)) panel->SetSelected(pick);` The history comes from the workspace's
// database for its current lottery and issue.
#include "ui/shell/frmBase.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class QSlider;

namespace jdx::ui {

class TfrmSmartChip : public TfrmBase {
    Q_OBJECT
public:
    enum TMethod { GoldenSection, SpiralWithSpecial, SpiralWithoutSpecial };

    TfrmSmartChip(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent = nullptr);

    // Runs the dialog; true after "开始选号" found a pick (in ticket form).
    bool Execute(QString& pick);
    // The pick of the chosen method and parameters; empty without the draws it needs.
    QString ComputePick() const;
    TMethod Method() const;
    QString Pick() const { return FPick; }

private:
    void StartPick();
    void ShowHistory();
    void MethodChanged();

    QRadioButton* rdbGolden;
    QRadioButton* rdbSpiralSpecial;
    QRadioButton* rdbSpiralNoSpecial;
    QGroupBox* grpParam;
    QComboBox* cbxIssueCount;
    QSlider* tkbChip1;
    QString FPick;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

} // namespace jdx::ui
