#pragma once
// "冷号注水": cold numbers chosen outside the compound and the range of cold numbers a
// ticket may hold; the setting text is "numbers:minimum-maximum".
//
// Use: `TfrmCoolImmit dlg(compound, edtCoolImmit->text(), parent);
// if (dlg.exec() == QDialog::Accepted) edtCoolImmit->setText(dlg.SettingText());`
// OK is refused (with a message) while no cold number is chosen or the range is reversed.
#include "ui/shell/frmBase.h"

class QComboBox;

namespace jdx::ui {

class TfraChipCode;

class TfrmCoolImmit : public TfrmBase {
    Q_OBJECT
public:
    TfrmCoolImmit(TWorkspace& workspace, const TAppHooks& hooks, const QString& compound,
                  const QString& setting, QWidget* parent = nullptr);

    QString SettingText() const;
    void LoadSetting(const QString& setting);

    void accept() override;

private:
    TfraChipCode* fraNumbers;
    QComboBox* cbxMin;
    QComboBox* cbxMax;
    TWorkspace& FWorkspace;
    const TAppHooks& FHooks;
};

} // namespace jdx::ui
