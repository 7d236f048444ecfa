#pragma once
// "分组叠加投注": group conditions "numbers:minimum-maximum", each group's numbers chosen
// among the compound's.
//
// Use: `TfrmFZDJSet dlg(compound, edtFZDJ->text(), parent); if (dlg.exec() == QDialog::Accepted)
// edtFZDJ->setText(dlg.SettingText());` — SettingText() is Lines() joined by ";".
#include "ui/shell/frmBase.h"

#include <QStringList>

class QComboBox;

namespace jdx::ui {

class TConditionListBox;
class TfraChipCode;

class TfrmFZDJSet : public TfrmBase {
    Q_OBJECT
public:
    // setting: the groups joined by ";" (as the main window keeps them).
    TfrmFZDJSet(TWorkspace& workspace, const TAppHooks& hooks, const QString& compound,
                const QString& setting, QWidget* parent = nullptr);

    QStringList Lines() const;
    QString SettingText() const { return Lines().join(';'); }

    // The condition of the controls; empty (after a message) when they make none.
    QString BuildLine() const;
    void LoadLine(const QString& line);

private:
    TfraChipCode* fraNumbers;
    QComboBox* cbxMin;
    QComboBox* cbxMax;
    TConditionListBox* FList;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

} // namespace jdx::ui
