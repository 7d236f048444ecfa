#include "ui/lottery/frmEditLot.h"

#include "ui/lottery/LotteryWidgets.h"

#include "core/lottery/LotteryMessages.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr const char* NameMissingText = "对不起，请输入玩法名称！";
constexpr const char* RangeTooSmallText =
    "对不起，最大号码与最小号码之间的号码个数少于投注号码个数！";

// Each entry carries its number as item data, so readers need not know where the range starts: in
// a 1 to 49 box the number 7 is at index 6, in a 0 to 8 box at index 7.
QComboBox* NumberBox(const char* name, int low, int high) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (int n = low; n <= high; ++n)
        box->addItem(QString::number(n), n);
    return box;
}

// A number outside the box's range selects the first entry: 50 in a 1 to 49 box shows 1.
void SelectNumber(QComboBox* box, int n) {
    const int index = box->findData(n);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

TfrmEditLot::TfrmEditLot(TWorkspace& workspace, int lotteryID, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace) {
    setObjectName("frmEditLot");
    setWindowTitle("玩法编辑");
    setSizeGripEnabled(true);

    auto* btnClose = NamedButton("btnClose", "关 闭");
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildRulePage());
    layout->addWidget(BuildGradePage(), 1);
    layout->addLayout(bottom);
    resize(680, 560);

    if (lotteryID > 0 && TLotteryEdit(FWorkspace.Lottery()).LoadLottery(lotteryID, FData))
        FData.LotteryID = lotteryID;
    else
        FData.LotteryID = lotteryID > 0 ? lotteryID : -1;
    ShowLottery();
    ListGrades(0);
    SetTabChain({edtLotName,
                 rdbWelfare,
                 rdbSports,
                 cbxMinCode,
                 cbxMaxCode,
                 cbxCodeCount,
                 chkHaveTM,
                 chkActive,
                 findChild<QWidget*>("btnSave"),
                 grdGrade,
                 edtGrade,
                 edtBonusName,
                 cbxShotBase1,
                 chkShotTM1,
                 chkORShot,
                 cbxShotBase2,
                 chkShotTM2,
                 edtBonus,
                 findChild<QWidget*>("btnGradeInsert"),
                 btnGradeSave,
                 findChild<QWidget*>("btnGradeDelete"),
                 btnClose});
    edtLotName->setFocus();
}

QWidget* TfrmEditLot::BuildRulePage() {
    edtLotName = NamedEdit("edtLotName");
    rdbWelfare = new QRadioButton("福彩");
    rdbWelfare->setObjectName("rdbWelfare");
    rdbSports = new QRadioButton("体彩");
    rdbSports->setObjectName("rdbSports");
    cbxMinCode = NumberBox("cbxMinCode", 1, 49);
    cbxMaxCode = NumberBox("cbxMaxCode", 1, 49);
    cbxCodeCount = NumberBox("cbxCodeCount", 1, 8);
    chkHaveTM = NamedCheckBox("chkHaveTM", "是否包含特码");
    chkActive = NamedCheckBox("chkActive", "是否启用");
    auto* btnSave = NamedButton("btnSave", "保 存");

    auto* issuer = new QHBoxLayout;
    issuer->addWidget(rdbWelfare);
    issuer->addWidget(rdbSports);
    issuer->addStretch(1);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel("玩法名称："), 0, 0);
    form->addWidget(edtLotName, 0, 1, 1, 3);
    form->addWidget(new QLabel("发行机构："), 1, 0);
    form->addLayout(issuer, 1, 1, 1, 3);
    form->addWidget(new QLabel("最小号码："), 2, 0);
    form->addWidget(cbxMinCode, 2, 1);
    form->addWidget(new QLabel("最大号码："), 2, 2);
    form->addWidget(cbxMaxCode, 2, 3);
    form->addWidget(new QLabel("投注号码个数："), 3, 0);
    form->addWidget(cbxCodeCount, 3, 1);
    form->addWidget(chkHaveTM, 3, 2);
    form->addWidget(chkActive, 3, 3);
    form->addWidget(btnSave, 4, 3, Qt::AlignRight);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto* group = new QGroupBox("编辑玩法规则");
    group->setLayout(form);
    // Connected before any data is shown, so ticking the box from ShowLottery already updates the
    // grade controls.
    connect(chkHaveTM, &QCheckBox::toggled, this, &TfrmEditLot::SpecialToggled);
    connect(btnSave, &QPushButton::clicked, this, &TfrmEditLot::SaveClicked);
    return group;
}

QWidget* TfrmEditLot::BuildGradePage() {
    grdGrade = new QTableWidget(0, 5);
    grdGrade->setObjectName("grdGrade");
    grdGrade->setHorizontalHeaderLabels({"等级", "奖项名称", "中奖条件", "条件代码", "奖金说明"});
    grdGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Single whole-row selection lets the handlers take the current row as the one grade to edit.
    grdGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGrade->verticalHeader()->hide();
    grdGrade->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

    edtGrade = new QSpinBox;
    edtGrade->setObjectName("edtGrade");
    // The spin box clamps what it is given: a stored grade of 0 would show as 1.
    edtGrade->setRange(1, 99);
    edtBonusName = NamedEdit("edtBonusName");
    cbxShotBase1 = NumberBox("cbxShotBase1", 0, 8);
    chkShotTM1 = NamedCheckBox("chkShotTM1", "命中特码");
    chkORShot = NamedCheckBox("chkORShot", "或者");
    cbxShotBase2 = NumberBox("cbxShotBase2", 0, 8);
    chkShotTM2 = NamedCheckBox("chkShotTM2", "命中特码");
    edtBonus = NamedEdit("edtBonus");
    edtBonus->setText("0");
    // At most twelve digits can be typed, which exceeds 32 bits but fits the 64-bit amount that
    // ReadGradeControls returns.
    edtBonus->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,12}"), edtBonus));

    auto* btnGradeInsert = NamedButton("btnGradeInsert", "插入(&I)");
    btnGradeSave = NamedButton("btnGradeSave", "保存(&S)");
    auto* btnGradeDelete = NamedButton("btnGradeDelete", "删除(&D)");

    auto* condition = new QHBoxLayout;
    condition->addWidget(new QLabel("选中基本号码"));
    condition->addWidget(cbxShotBase1);
    condition->addWidget(chkShotTM1);
    condition->addWidget(chkORShot);
    condition->addWidget(new QLabel("选中基本号码"));
    condition->addWidget(cbxShotBase2);
    condition->addWidget(chkShotTM2);
    condition->addStretch(1);

    auto* bonus = new QHBoxLayout;
    bonus->addWidget(edtBonus, 1);
    bonus->addWidget(new QLabel("元(浮动奖金添0)"));

    auto* fields = new QFormLayout;
    fields->addRow("奖项等级：", edtGrade);
    fields->addRow("奖项名称：", edtBonusName);
    fields->addRow("中奖条件：", condition);
    fields->addRow("奖金金额：", bonus);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGradeInsert);
    buttons->addWidget(btnGradeSave);
    buttons->addWidget(btnGradeDelete);

    auto* box = new QVBoxLayout;
    box->addWidget(grdGrade, 1);
    box->addLayout(fields);
    box->addLayout(buttons);
    auto* group = new QGroupBox("编辑资金等级");
    group->setLayout(box);

    connect(grdGrade, &QTableWidget::itemSelectionChanged, this, &TfrmEditLot::GradeSelected);
    // The same handler serves both boxes, since the second count depends on this one as well as on
    // chkHaveTM.
    connect(chkORShot, &QCheckBox::toggled, this, &TfrmEditLot::SpecialToggled);
    connect(btnGradeInsert, &QPushButton::clicked, this, &TfrmEditLot::InsertGradeClicked);
    connect(btnGradeSave, &QPushButton::clicked, this, &TfrmEditLot::SaveGradeClicked);
    connect(btnGradeDelete, &QPushButton::clicked, this, &TfrmEditLot::DeleteGradeClicked);
    return group;
}

// Copies FData into the controls, the reverse of ReadRuleControls. Any TypeID other than 1 selects
// rdbSports, and such a type is stored as 0 by the next save.
void TfrmEditLot::ShowLottery() {
    edtLotName->setText(QString::fromStdString(FData.LotteryName));
    (FData.TypeID == 1 ? rdbWelfare : rdbSports)->setChecked(true);
    SelectNumber(cbxMinCode, FData.CodeMin);
    SelectNumber(cbxMaxCode, FData.CodeMax);
    SelectNumber(cbxCodeCount, FData.CodeCount);
    chkHaveTM->setChecked(FData.HasSpecCode);
    chkActive->setChecked(FData.Active);
    // Called explicitly because toggled fires only on a change: for a lottery without a special
    // number the box is already clear, no signal comes, and the dependent controls would stay
    // enabled.
    SpecialToggled();
}

// Disabled controls keep their ticks and numbers, so ConditionFromControls has to leave them out
// itself.
void TfrmEditLot::SpecialToggled() {
    const bool special = chkHaveTM->isChecked();
    chkShotTM1->setEnabled(special);
    chkORShot->setEnabled(special);
    chkShotTM2->setEnabled(special);
    cbxShotBase2->setEnabled(special && chkORShot->isChecked());
}

// Changes only the fields that have a control; the IDs in FData stay, so the save still knows
// which rows it concerns. FData takes the entries even if SaveClicked then refuses them.
void TfrmEditLot::ReadRuleControls() {
    FData.LotteryName = edtLotName->text().trimmed().toStdString();
    FData.TypeID = rdbWelfare->isChecked() ? 1 : 0;
    FData.CodeMin = cbxMinCode->currentData().toInt();
    FData.CodeMax = cbxMaxCode->currentData().toInt();
    FData.CodeCount = cbxCodeCount->currentData().toInt();
    FData.HasSpecCode = chkHaveTM->isChecked();
    FData.Active = chkActive->isChecked();
}

void TfrmEditLot::SaveClicked() {
    const bool isNew = FData.LotteryID <= 0;
    ReadRuleControls();
    // A nameless lottery or one whose range cannot hold a ticket would break every window
    // that shows or plays it.
    if (FData.LotteryName.empty()) {
        FWorkspace.Prompt().ShowWarning(NameMissingText);
        edtLotName->setFocus();
        return;
    }
    if (FData.CodeMax - FData.CodeMin + 1 < FData.CodeCount) {
        FWorkspace.Prompt().ShowWarning(RangeTooSmallText);
        cbxMaxCode->setFocus();
        return;
    }
    TLotteryEditData saved = FData;
    const auto result = TLotteryEdit(FWorkspace.Lottery()).SaveLottery(saved);
    if (result == TLotteryEdit::TSaveResult::Saved)
        FData = saved;
    else
        FData.RuleIDA = saved.RuleIDA; // a rule row may already exist after a failed insert
    FWorkspace.Prompt().ShowInfo(TLotteryEdit::SaveResultText(result, isNew));
}

void TfrmEditLot::ListGrades(int selectGradeRow) {
    FGrades = FData.ResultID > 0 ? TLotteryEdit(FWorkspace.Lottery()).ListGrades(FData.ResultID)
                                 : std::vector<TBonusGrade>();
    grdGrade->setRowCount(static_cast<int>(FGrades.size()));
    for (int r = 0; r < static_cast<int>(FGrades.size()); ++r) {
        const TBonusGrade& g = FGrades[static_cast<size_t>(r)];
        const QStringList cells = {QString::number(g.GradeID), QString::fromStdString(g.GradeName),
                                   QString::fromStdString(g.GradeMemo),
                                   QString::fromStdString(g.ShotTypeA),
                                   QString::fromStdString(g.GradeBounsMemo)};
        for (int c = 0; c < cells.size(); ++c)
            grdGrade->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    grdGrade->resizeColumnToContents(0);
    btnGradeSave->setEnabled(!FGrades.empty());
    if (!FGrades.empty())
        grdGrade->selectRow(std::min(selectGradeRow, static_cast<int>(FGrades.size()) - 1));
}

// Fills the fields from FGrades rather than the table cells, since the cells lack the plain bonus
// amount and show the condition only as text and code.
void TfrmEditLot::GradeSelected() {
    const int row = grdGrade->currentRow();
    // The current row is -1 when nothing is selected, and it may briefly lie outside the new list
    // during a reload.
    if (row < 0 || row >= static_cast<int>(FGrades.size()))
        return;
    const TBonusGrade& g = FGrades[static_cast<size_t>(row)];
    const TGradeCondition c = TLotteryEdit::ParseShotType(g.ShotTypeA);
    edtGrade->setValue(g.GradeID);
    edtBonusName->setText(QString::fromStdString(g.GradeName));
    SelectNumber(cbxShotBase1, c.Basic1);
    chkShotTM1->setChecked(c.Special1);
    chkORShot->setChecked(c.HasOr);
    SelectNumber(cbxShotBase2, c.Basic2);
    chkShotTM2->setChecked(c.Special2);
    edtBonus->setText(QString::number(g.GradeBouns));
}

// Builds the condition from what is in force, not from all that is ticked. With chkHaveTM clear, a
// first count of 5 and chkORShot still ticked, the result is Basic1 5, Basic2 0 and all flags
// false.
TGradeCondition TfrmEditLot::ConditionFromControls() const {
    TGradeCondition c;
    const bool special = chkHaveTM->isChecked();
    c.Basic1 = cbxShotBase1->currentData().toInt();
    c.Special1 = special && chkShotTM1->isChecked();
    c.HasOr = special && chkORShot->isChecked();
    c.Basic2 = c.HasOr ? cbxShotBase2->currentData().toInt() : 0;
    c.Special2 = c.HasOr && chkShotTM2->isChecked();
    return c;
}

void TfrmEditLot::ReadGradeControls(int& gradeId, int64_t& bonus) const {
    gradeId = edtGrade->value();
    bonus = edtBonus->text().toLongLong(); // digits only; empty reads as 0
}

void TfrmEditLot::InsertGradeClicked() {
    int gradeId = 0;
    int64_t bonus = 0;
    ReadGradeControls(gradeId, bonus);
    const bool ok =
        TLotteryEdit(FWorkspace.Lottery())
            .InsertGrade(FData.ResultID, gradeId, edtBonusName->text().trimmed().toStdString(),
                         ConditionFromControls(), chkHaveTM->isChecked(), bonus);
    FWorkspace.Prompt().ShowInfo(ok ? msg::SaveDone : msg::SaveFailed);
    ListGrades(static_cast<int>(FGrades.size()));
}

void TfrmEditLot::SaveGradeClicked() {
    const int row = grdGrade->currentRow();
    if (row < 0 || row >= static_cast<int>(FGrades.size()))
        return;
    int gradeId = 0;
    int64_t bonus = 0;
    ReadGradeControls(gradeId, bonus);
    const bool ok = TLotteryEdit(FWorkspace.Lottery())
                        .UpdateGrade(FGrades[static_cast<size_t>(row)].ID, gradeId,
                                     edtBonusName->text().trimmed().toStdString(),
                                     ConditionFromControls(), chkHaveTM->isChecked(), bonus);
    FWorkspace.Prompt().ShowInfo(ok ? msg::SaveDone : msg::SaveFailed);
    ListGrades(row);
}

void TfrmEditLot::DeleteGradeClicked() {
    const int row = grdGrade->currentRow();
    if (row < 0 || row >= static_cast<int>(FGrades.size()))
        return;
    const bool ok =
        TLotteryEdit(FWorkspace.Lottery()).DeleteGrade(FGrades[static_cast<size_t>(row)].ID);
    ListGrades(row);
    FWorkspace.Prompt().ShowInfo(ok ? msg::DeleteDone : msg::DeleteFailed);
}

} // namespace jdx::ui
