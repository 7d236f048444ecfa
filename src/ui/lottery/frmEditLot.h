#pragma once
// The lottery edit dialog: the rule of a user lottery and its prize levels.
#include "core/lottery/LotteryEdit.h"

#include "ui/shell/frmBase.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace jdx::ui {

class TfrmEditLot : public TfrmBase {
    Q_OBJECT
public:
    // lotteryID: an existing user lottery, or -1 for a new one.
    TfrmEditLot(TWorkspace& workspace, int lotteryID, QWidget* parent = nullptr);

    // The lottery's ID: the new one after a new lottery was saved, else the one opened with.
    int LotteryID() const { return FData.LotteryID; }

private:
    QWidget* BuildRulePage();
    QWidget* BuildGradePage();
    void ShowLottery();
    void ReadRuleControls();
    void SpecialToggled();
    void ListGrades(int selectGradeRow);
    void GradeSelected();
    TGradeCondition ConditionFromControls() const;
    void ReadGradeControls(int& gradeId, int64_t& bonus) const;

    void SaveClicked();
    void InsertGradeClicked();
    void SaveGradeClicked();
    void DeleteGradeClicked();

    TLotteryEditData FData;
    std::vector<TBonusGrade> FGrades;

    QLineEdit* edtLotName;
    QRadioButton* rdbWelfare;
    QRadioButton* rdbSports;
    QComboBox* cbxMinCode;
    QComboBox* cbxMaxCode;
    QComboBox* cbxCodeCount;
    QCheckBox* chkHaveTM;
    QCheckBox* chkActive;

    QTableWidget* grdGrade;
    QSpinBox* edtGrade;
    QLineEdit* edtBonusName;
    QComboBox* cbxShotBase1;
    QCheckBox* chkShotTM1;
    QCheckBox* chkORShot;
    QComboBox* cbxShotBase2;
    QCheckBox* chkShotTM2;
    QLineEdit* edtBonus;
    QPushButton* btnGradeSave;
    TWorkspace& FWorkspace;
};

} // namespace jdx::ui
