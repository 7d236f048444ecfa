#include "ui/filters/advanced/frmOneValDel.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"

#include "core/filters/advanced/OneValDelFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"
#include "ui/filters/advanced/LineAssistants.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace jdx::ui {

TfrmOneValDel::TfrmOneValDel(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmStdFzFltBase(workspace, hooks, parent) {
    setWindowTitle(OneValDelFilterName);
    HelpContext = 474;
    FieldLayout()->setRowVisible(0, false);
    radDelete->hide();
    radKeep->hide();
    cbxItem = new QComboBox(FilterPage());
    cbxItem->setObjectName("cbxItem");
    cbxItem->addItems(EditorAttributeNames());
    cbxVal = new QComboBox(FilterPage());
    cbxVal->setObjectName("cbxVal");
    cbxVal->setEditable(true);
    for (int v = 0; v <= 500; ++v)
        cbxVal->addItem(QString::number(v));
    cbxVal->setCurrentIndex(2);
    auto* row = new QHBoxLayout;
    row->addWidget(cbxItem);
    row->addWidget(cbxVal);
    row->addStretch();
    FieldLayout()->insertRow(0, "排除符合以下条件的单值", row);
    auto* buttons = new QHBoxLayout;
    RzButton2 = new QPushButton("全加 =>", FilterPage());
    RzButton2->setObjectName("RzButton2");
    RzButton3 = new QPushButton("历史生成", FilterPage());
    RzButton3->setObjectName("RzButton3");
    RzButton3->setEnabled(static_cast<bool>(FHooks.LineAssistants.HisCond));
    buttons->addWidget(RzButton2);
    buttons->addWidget(RzButton3);
    buttons->addStretch();
    EditorArea()->addLayout(buttons);
    btnBatFltAide->hide();
    ErrHelpBtn->show();
    btnHisFlt->show();
    HideOuterWindow(*this);
    connect(RzButton2, &QPushButton::clicked, this, &TfrmOneValDel::RzButton2Click);
    connect(RzButton3, &QPushButton::clicked, this, &TfrmOneValDel::RzButton3Click);
}

std::unique_ptr<TFilter> TfrmOneValDel::CreateFilter() {
    return std::make_unique<TOneValDelFilter>(FWorkspace);
}

QString TfrmOneValDel::BuildLine() {
    const QString mask = PositionMask();
    if (!mask.contains('Y')) {
        FWorkspace.Prompt().ShowWarning(SupBadParamsText);
        return {};
    }
    return mask + ":" + cbxItem->currentText() + ":" + cbxVal->currentText();
}

void TfrmOneValDel::LoadLine(const QString& line) {
    SetPositionMask(line.section(':', 0, 0));
    SelectText(cbxItem, line.section(':', 1, 1));
    const int value = cbxVal->findText(line.section(':', 2));
    cbxVal->setCurrentIndex(value);
}

QString TfrmOneValDel::ExtraText() {
    return cbxItem->currentText() + ":" + PositionMask();
}

void TfrmOneValDel::RzButton2Click() {
    const QString mask = PositionMask();
    if (!mask.contains('Y')) {
        FWorkspace.Prompt().ShowWarning(SupBadParamsText);
        return;
    }
    for (int i = 0; i < cbxItem->count(); ++i)
        AppendLine(mask + ":" + cbxItem->itemText(i) + ":" + cbxVal->currentText());
}

void TfrmOneValDel::RzButton3Click() {
    if (!FHooks.LineAssistants.HisCond)
        return;
    const QString lines = FHooks.LineAssistants.HisCond(this, *this, "类型组合", QStringList(),
                                                        EditorAttributeNames());
    if (!lines.isEmpty())
        SetCondition(GetCondition() + "\r\n" + lines);
}

bool TfrmOneValDel::HisCondType(const std::string& draw, const std::string& attributeNames,
                                std::string& lines, const std::string&) {
    const TByteArrayChip numbers = TLtcResult::TextToNumbers(draw);
    const std::string mask = PositionMask().toStdString();
    QStringList out;
    for (const QString& name : QString::fromStdString(attributeNames).split(',')) {
        const int code = TLtcFunc::AttributeCode(name.toStdString());
        if (code < 0)
            continue;
        out << QString::fromStdString(mask) + ":" + name + ":" +
                   QString::number(TLtcFunc::AttributeValueMasked(FWorkspace.CurrentLottery().RuleA,
                                                                  code, numbers, mask));
    }
    lines = out.join("\r\n").toStdString();
    return true;
}

} // namespace jdx::ui
