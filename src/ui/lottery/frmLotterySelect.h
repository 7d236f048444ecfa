#pragma once
// The lottery selection dialog: the active lotteries by issuing area, the rule and prize
// levels of the selected one, and the commands that add, edit, delete and bookmark lotteries.
#include "ui/shell/frmBase.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace jdx::ui {

class TfrmLotterySelect : public TfrmBase {
    Q_OBJECT
public:
    // preselectID: the lottery selected when the dialog opens (usually the current one).
    TfrmLotterySelect(TWorkspace& workspace, int preselectID, QWidget* parent = nullptr);

    // The LotteryID of the accepted node; valid when exec() answered Accepted.
    int SelectedLotteryID() const { return FSelectedID; }

private:
    void BuildTree(int preselectID);
    // Expands the selected node and moves into an area's first lottery.
    void ShowSelected();
    void ShowNode(QTreeWidgetItem* node);
    void ShowLottery(int lotteryID, const QString& areaName);
    void ClearInfo();
    QTreeWidgetItem* CurrentNode() const;
    static bool IsLotteryNode(const QTreeWidgetItem* node);
    static int NodeID(const QTreeWidgetItem* node);

    void OkClicked();
    void CollapseAllClicked();
    void AddShortcutClicked();
    void NewClicked();
    void EditClicked();
    void DeleteClicked();
    void OpenEditor(int lotteryID);

    QTreeWidget* tvwLottery;
    QTabWidget* pageLotInfo;
    QLineEdit* edtLtName;
    QLineEdit* edtArea;
    QLineEdit* edtCodeCount;
    QLineEdit* edtCodeMin;
    QLineEdit* edtCodeMax;
    QLineEdit* edtKjCodeCount;
    QCheckBox* chkHaveSpecCode;
    QTableWidget* grdBonusGrade;
    QPushButton* btnFilter;
    int FSelectedID = 0;
    TWorkspace& FWorkspace;
};

} // namespace jdx::ui
