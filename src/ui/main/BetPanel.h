#pragma once
// The bet side of the main window: the number panels ("标准选号" and "位势选号") and the bet
// modes with their settings. It fills the bet generator's settings from the controls and
// shows stored settings again.
#include <QString>
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace jdx {
class TChipBase;
}

namespace jdx::ui {

class TfrmMain;
class TfraBitChip;
class TfraChipCode;

class TBetPanel : public QWidget {
    Q_OBJECT
public:
    // Builds itself into the window's bet area.
    explicit TBetPanel(TfrmMain& main);

    // Fills chip from the controls (output: the working store) and answers its check.
    bool CollectBetSettings(TChipBase& chip);
    // Puts the settings of a plan or bet-setting file into the controls.
    void ShowBetSettings(const TChipBase& chip);
    // Follows the current lottery: number range, position rows, compound sizes.
    void ApplyLottery();
    // Enables exactly the setting controls of the checked mode.
    void UpdateModeControls();

    bool PositionPageActive() const;
    // The compound of the last collection.
    QString CurrentCompound() const { return FCurrentCompound; }
    TfraChipCode* ChipCode() const { return fraChipCode1; }
    TfraBitChip* BitChip() const { return fraBitChip1; }

private:
    struct TMode {
        QRadioButton* Radio;
        const char* Name;
        std::vector<QWidget*> Controls;
    };
    QWidget* BuildModes();
    QString ModeSetting(const QString& mode) const;
    void ChooseNumbers(QLineEdit* edit, bool fromCompound);

    TfrmMain& FMain;
    QTabWidget* pageCode;
    TfraChipCode* fraChipCode1;
    TfraBitChip* fraBitChip1;
    QRadioButton* rdbPTDT;
    QRadioButton* rdbWHDJ;
    QRadioButton* rdbFZDJ;
    QRadioButton* rdbBZSS;
    QRadioButton* rdbFSSS;
    QRadioButton* rdbQPL;
    QRadioButton* rdbStdImmit;
    QRadioButton* rdbCoolImmit;
    QLineEdit* edtPTDT;
    QLineEdit* edtWHDJ;
    QLineEdit* edtFZDJ;
    QLineEdit* edtJDSS;
    QLineEdit* edtCoolImmit;
    QComboBox* cbxBZSS;
    QComboBox* cbxFSSS;
    QComboBox* cbxFSSSCount;
    QComboBox* cbxShotMin;
    QComboBox* cbxShotMax;
    QCheckBox* chkJDSS;
    QPushButton* btnPTDT;
    QPushButton* btnWHDJ;
    QPushButton* btnFZDJ;
    QPushButton* btnJDSS;
    QPushButton* btnCoolImmit;
    std::vector<TMode> FModes;
    QString FCurrentCompound;
};

} // namespace jdx::ui
