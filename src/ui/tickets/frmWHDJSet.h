#pragma once
// "尾号叠加投注": conditions "digits:minimum-maximum" on the last digits of the numbers.
//
// Use: `TfrmWHDJSet dlg(edtWHDJ->text(), parent); if (dlg.exec() == QDialog::Accepted)
// edtWHDJ->setText(dlg.SettingText());` — SettingText() is Lines() joined by ";".
#include "ui/shell/frmBase.h"

#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;

namespace jdx::ui {

class TConditionListBox;

class TfrmWHDJSet : public TfrmBase {
    Q_OBJECT
public:
    TfrmWHDJSet(TWorkspace& workspace, const TAppHooks& hooks, const QString& setting,
                QWidget* parent = nullptr);

    QStringList Lines() const;
    QString SettingText() const { return Lines().join(';'); }

    QString BuildLine() const;
    void LoadLine(const QString& line);
    void TickAll(bool on);

private:
    std::array<QCheckBox*, 10> FTails{};
    QComboBox* cbxMin;
    QComboBox* cbxMax;
    TConditionListBox* FList;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

} // namespace jdx::ui
