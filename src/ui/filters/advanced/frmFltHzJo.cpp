#include "ui/filters/advanced/frmFltHzJo.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"

#include "core/filters/advanced/CodeCountFilter.h"
#include "core/filters/advanced/HzJoFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcFunc.h"
#include "ui/filters/advanced/LineAssistants.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace jdx::ui {

TfrmFltHzJo::TfrmFltHzJo(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmStdFzFltBase(workspace, hooks, parent) {
    setWindowTitle(HzJoFilterName);
    HelpContext = 482;
    // The parity takes the place of the range.
    FieldLayout()->setRowVisible(0, false);
    cbxFzType = new QComboBox(FilterPage());
    cbxFzType->setObjectName("cbxFzType");
    for (std::string_view name : TCodeCountFilter::KindAttributes(1))
        cbxFzType->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    auto* parity = new QHBoxLayout;
    rdbOdd = new QRadioButton(OddText, FilterPage());
    rdbOdd->setObjectName("rdbOdd");
    rdbEven = new QRadioButton(EvenText, FilterPage());
    rdbEven->setObjectName("rdbEven");
    // Apart from the delete/keep choice on the same page.
    auto* parityGroup = new QButtonGroup(this);
    parityGroup->addButton(rdbOdd);
    parityGroup->addButton(rdbEven);
    rdbOdd->setChecked(true);
    parity->addWidget(rdbOdd);
    parity->addWidget(rdbEven);
    parity->addStretch();
    FieldLayout()->insertRow(0, "类型：", cbxFzType);
    FieldLayout()->insertRow(1, "和值：", parity);

    RzButton2 = new QPushButton("全加 >>", FilterPage());
    RzButton2->setObjectName("RzButton2");
    EditorArea()->addWidget(RzButton2, 0, Qt::AlignLeft);
    lblInfo->hide();
    btnBatFltAide->hide();
    ErrHelpBtn->show();
    btnHisFlt->show();
    HideOuterWindow(*this);
    disconnect(btnHisFlt, &QPushButton::clicked, nullptr, nullptr);
    connect(btnHisFlt, &QPushButton::clicked, this, &TfrmFltHzJo::HisFltClick);
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.LineAssistants.Filter));
    connect(RzButton2, &QPushButton::clicked, this, &TfrmFltHzJo::RzButton2Click);
}

std::unique_ptr<TFilter> TfrmFltHzJo::CreateFilter() {
    return std::make_unique<THzJoFilter>(FWorkspace);
}

QString TfrmFltHzJo::BuildRange() {
    return cbxFzType->currentText() + ":" + (rdbOdd->isChecked() ? rdbOdd : rdbEven)->text();
}

// Any parity text other than OddText selects even. Without a colon the whole text is looked up as
// the attribute.
void TfrmFltHzJo::LoadRange(const QString& text) {
    const int colon = text.indexOf(':');
    SelectText(cbxFzType, text.left(colon));
    (text.mid(colon + 1) == OddText ? rdbOdd : rdbEven)->setChecked(true);
}

// Splits a line such as "K|YYYYYYY:号码和值:奇数" into prefix "K|YYYYYYY" and parity "奇数", then appends
// one line for each attribute in the box with both parts unchanged. An empty line from BuildLine
// ends the step.
void TfrmFltHzJo::RzButton2Click() {
    const QString line = BuildLine();
    if (line.isEmpty())
        return;
    const QString prefix = line.section(':', 0, 0);
    const QString parity = line.section(':', 2);
    for (int i = 0; i < cbxFzType->count(); ++i)
        AppendLine(prefix + ":" + cbxFzType->itemText(i) + ":" + parity);
}

int TfrmFltHzJo::LineValue(const TByteArrayChip& draw) {
    const QString line = CurrentLine(lstFilter, FLineList);
    const int code = TLtcFunc::AttributeCode(line.section(':', 1, 1).toStdString());
    if (code < 0)
        return 0;
    const int value = TLtcFunc::AttributeValueMasked(FWorkspace.CurrentLottery().RuleA, code, draw,
                                                     line.mid(2).section(':', 0, 0).toStdString());
    return value % 2 != 0 ? 1 : 0;
}

void TfrmFltHzJo::HisFltClick() {
    const QString line = CurrentLine(lstFilter, FLineList).trimmed();
    if (line.isEmpty()) {
        FWorkspace.Prompt().ShowWarning(SelectLineFirstText);
        return;
    }
    if (FHooks.LineAssistants.Filter)
        FHooks.LineAssistants.Filter(this, *this, windowTitle(), line, HelpContext);
}

} // namespace jdx::ui
