#include "ui/filters/advanced/frmFltHMDP.h"

#include "core/filters/advanced/HMDPFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/fraShotCount.h"
#include "ui/shell/AppHooks.h"
#include "ui/stats/frmStat.h"
#include "ui/tickets/fraChipCode.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr const char* NoCodeBText = "对不起，请选择号码 B ！";
// "同出号码统计表" of the statistics window.
constexpr int TogetherReportTag = 13;

} // namespace

TfrmFltHMDP::TfrmFltHMDP(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltCodeAB(workspace, hooks, parent) {
    setWindowTitle("号码搭配过滤");
    HelpContext = 459;
    lblInfo->setText("注：不符合以上条件的投注将被滤除");
    btnHisFlt->show();
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Attribute));
    FConditionArea->addWidget(
        new QLabel("如果投注结果中出现号码A，则号码组合B中的出号个数为：", FConditionGroup));
    FConditionArea->addWidget(new QLabel("号 码 B ：", FConditionGroup));
    FConditionArea->addWidget(fraChipCode1);
    fraShotCount1 = new TfraShotCount(FConditionGroup);
    fraShotCount1->setObjectName("fraShotCount1");
    FConditionArea->addWidget(fraShotCount1);
    auto* buttons = new QHBoxLayout;
    auto* btnHisStat = new QPushButton("同出号码", FilterPage());
    btnHisStat->setObjectName("btnHisStat");
    connect(btnHisStat, &QPushButton::clicked, this,
            [this] { ShowKJStatReport(FWorkspace, FHooks, this, TogetherReportTag); });
    buttons->addWidget(btnHisStat);
    buttons->addWidget(NewErrHelpButton("RzButton1"));
    buttons->addStretch();
    EditorArea()->addLayout(buttons);
    connect(cbxCodeA, &QComboBox::currentIndexChanged, this, &TfrmFltHMDP::KeepAOutOfB);
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        const QString b = fraChipCode1->GetSelected();
        if (b.isEmpty()) {
            FWorkspace.Prompt().ShowWarning(NoCodeBText);
            return;
        }
        RunAttributeAssistant(cbxCodeA->currentText() + "|" + b, [this](const QString& range) {
            const int dash = range.indexOf('-');
            if (dash > 0)
                fraShotCount1->TickRange(range.left(dash).toInt(), range.mid(dash + 1).toInt());
        });
    });
}

// The selection that A already has when the window opens causes no change signal, so the panel is
// brought into line here.
void TfrmFltHMDP::showEvent(QShowEvent* event) {
    TfrmFltCodeAB::showEvent(event);
    KeepAOutOfB();
}

// With false the named number is the one taken out of the choice, so A cannot be picked as one of
// its own partners.
void TfrmFltHMDP::KeepAOutOfB() {
    fraChipCode1->EnableOnly(cbxCodeA->currentText(), false);
}

std::unique_ptr<TFilter> TfrmFltHMDP::CreateFilter() {
    return std::make_unique<THMDPFilter>(FWorkspace);
}

QString TfrmFltHMDP::BuildLine() {
    const QString b = fraChipCode1->GetSelected();
    if (b.isEmpty()) {
        FWorkspace.Prompt().ShowWarning(NoCodeBText);
        return {};
    }
    return cbxCodeA->currentText() + "|" + b + ":" + fraShotCount1->TickedText();
}

// The bar must be at index 2, which means A is written with two characters. For "05|01 12:1,2" the
// colon is at 8, so mid(3, 5) gives "01 12" and the rest "1,2" sets the counts. Without a colon
// everything after the bar is B and the counts are set from an empty text.
void TfrmFltHMDP::LoadLine(const QString& line) {
    if (line.indexOf('|') != 2)
        return;
    SelectCodeA(line.left(2));
    // Selecting the A that is already current sends no signal, so the panel is updated explicitly,
    // and before B is selected on it.
    KeepAOutOfB();
    const int colon = line.indexOf(':');
    fraChipCode1->SetSelected(line.mid(3, colon < 0 ? -1 : colon - 3));
    fraShotCount1->SetTickedText(colon < 0 ? QString() : line.mid(colon + 1));
}

} // namespace jdx::ui
