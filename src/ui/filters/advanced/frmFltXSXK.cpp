#include "ui/filters/advanced/frmFltXSXK.h"

#include "core/filters/advanced/XsxkFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/stats/frmStat.h"
#include "ui/tickets/fraChipCode.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

// "号码生克关系表" of the statistics window.
constexpr int RelationReportTag = 12;

} // namespace

TfrmFltXSXK::TfrmFltXSXK(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltCodeAB(workspace, hooks, parent) {
    setWindowTitle("号码生克过滤");
    HelpContext = 456;
    lblInfo->hide();
    btnBatFltAide->hide();
    btnHisFlt->setText("历史统计");
    btnHisFlt->show();
    connect(btnHisFlt, &QPushButton::clicked, this,
            [this] { ShowKJStatReport(FWorkspace, FHooks, this, RelationReportTag); });
    auto* relation = new QHBoxLayout;
    auto* relations = new QButtonGroup(this);
    rdbXS = new QRadioButton("相生（出A号则必出任一B号）", FConditionGroup);
    rdbXS->setObjectName("rdbXS");
    rdbXS->setToolTip("生");
    rdbXS->setChecked(true);
    rdbXK = new QRadioButton("相克（出A号则必不出任一B号）", FConditionGroup);
    rdbXK->setObjectName("rdbXK");
    rdbXK->setToolTip("克");
    relations->addButton(rdbXS);
    relations->addButton(rdbXK);
    relation->addWidget(new QLabel("生克关系：", FConditionGroup));
    relation->addWidget(rdbXS);
    relation->addWidget(rdbXK);
    relation->addStretch();
    FConditionArea->addLayout(relation);
    FConditionArea->addWidget(new QLabel("号 码 B ：", FConditionGroup));
    FConditionArea->addWidget(fraChipCode1);
    auto* action = new QHBoxLayout;
    auto* actions = new QButtonGroup(this);
    radKeep = new QRadioButton("保留", FilterPage());
    radKeep->setObjectName("radKeep");
    radKeep->setChecked(true);
    radDelete = new QRadioButton("滤除  符合条件的投注", FilterPage());
    radDelete->setObjectName("radDelete");
    actions->addButton(radKeep);
    actions->addButton(radDelete);
    action->addWidget(new QLabel("[过滤操作]", FilterPage()));
    action->addWidget(radKeep);
    action->addWidget(radDelete);
    action->addStretch();
    action->addWidget(NewErrHelpButton("RzButton1"));
    EditorArea()->addLayout(action);
}

std::unique_ptr<TFilter> TfrmFltXSXK::CreateFilter() {
    return std::make_unique<TXsxkFilter>(FWorkspace);
}

QString TfrmFltXSXK::BuildLine() {
    const QString b = fraChipCode1->GetSelected();
    if (b.isEmpty()) {
        FWorkspace.Prompt().ShowWarning("对不起，至少需要选择一个号码B！");
        return {};
    }
    return (radDelete->isChecked() ? "D|" : "K|") + cbxCodeA->currentText() +
           (rdbXS->isChecked() ? "生" : "克") + b;
}

void TfrmFltXSXK::LoadLine(const QString& line) {
    (line.startsWith('D') ? radDelete : radKeep)->setChecked(true);
    const QString rest = line.mid(2);
    SelectCodeA(rest.left(2));
    (rest.mid(2).contains("生") ? rdbXS : rdbXK)->setChecked(true);
    // After "K|" is cut off, "05生01 12" has the B numbers from index 3.
    fraChipCode1->SetSelected(rest.mid(3));
}

} // namespace jdx::ui
