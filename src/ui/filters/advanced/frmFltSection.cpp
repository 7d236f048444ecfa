#include "ui/filters/advanced/frmFltSection.h"

#include "core/filters/advanced/SectionFilter.h"
#include "core/workspace/Workspace.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace jdx::ui {

TfrmFltSection::TfrmFltSection(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmStdFzFltBase(workspace, hooks, parent) {
    setWindowTitle("号码区间过滤");
    HelpContext = 453;
    cbxSecMin = new QComboBox(FilterPage());
    cbxSecMin->setObjectName("cbxSecMin");
    cbxSecMax = new QComboBox(FilterPage());
    cbxSecMax->setObjectName("cbxSecMax");
    const TLotBaseRule& rule = FWorkspace.CurrentLottery().RuleA;
    for (int n = rule.CodeMin; n <= rule.CodeMax; ++n)
        for (QComboBox* box : {cbxSecMin, cbxSecMax})
            box->addItem(QString("%1").arg(n, 2, 10, QChar('0')));
    auto* section = new QHBoxLayout;
    section->addWidget(cbxSecMin);
    section->addWidget(new QLabel("-", FilterPage()));
    section->addWidget(cbxSecMax);
    section->addStretch();
    FieldLayout()->insertRow(0, "区间：", section);
    HideOuterWindow(*this);
}

// The default is chosen here because a virtual call in the constructor would not reach the
// override of the derived form.
void TfrmFltSection::showEvent(QShowEvent* event) {
    TfrmStdFzFltBase::showEvent(event);
    SelectDefaultSection();
}

void TfrmFltSection::SelectDefaultSection() {
    cbxSecMin->setCurrentIndex(0);
    cbxSecMax->setCurrentIndex(
        std::min(cbxSecMax->count() - 1, FWorkspace.CurrentLottery().RuleA.CodeMax / 3));
}

std::unique_ptr<TFilter> TfrmFltSection::CreateFilter() {
    return std::make_unique<TSectionFilter>(FWorkspace);
}

QString TfrmFltSection::BuildRange() {
    return cbxSecMin->currentText() + "-" + cbxSecMax->currentText() + ":" +
           TfrmStdFzFltBase::BuildRange();
}

// Reads by fixed places, as the numbers have two digits: "01-10:3-7" gives 01, 10, 3 and 7 from 0,
// 3, 6 and 8.
void TfrmFltSection::LoadRange(const QString& text) {
    SelectText(cbxSecMin, text.mid(0, 2));
    SelectText(cbxSecMax, text.mid(3, 2));
    SelectText(cbxMin, text.mid(6, 1));
    SelectText(cbxMax, text.mid(8, 1));
}

// Holds positions and section but not the count range, which is only checked; a refused range
// gives an empty text.
QString TfrmFltSection::ExtraText() {
    if (!CheckRange(cbxMin->currentText().toInt(), cbxMax->currentText().toInt(), true))
        return {};
    return PositionMask() + ":" + cbxSecMin->currentText() + "-" + cbxSecMax->currentText();
}

TfrmFltMissSection::TfrmFltMissSection(TWorkspace& workspace, const TAppHooks& hooks,
                                       QWidget* parent)
    : TfrmFltSection(workspace, hooks, parent) {
    setWindowTitle("号码遗漏区间过滤");
    HelpContext = 905;
    // Miss values depend on the issue, so the filter has no batch aide.
    btnBatFltAide->hide();
    SetItems(cbxSecMin, 0, 300);
    SetItems(cbxSecMax, 0, 300);
}

std::unique_ptr<TFilter> TfrmFltMissSection::CreateFilter() {
    return std::make_unique<TMissSectionFilter>(FWorkspace);
}

void TfrmFltMissSection::SelectDefaultSection() {
    SelectText(cbxSecMin, "0");
    SelectText(cbxSecMax, "8");
}

// Miss values have one to three digits, so the text is split: "0-8:2-5" gives 0, 8, 2 and 5. Fewer
// than four parts change nothing.
void TfrmFltMissSection::LoadRange(const QString& text) {
    const QStringList parts = QString(text).replace(':', '-').split('-');
    if (parts.size() < 4)
        return;
    SelectText(cbxSecMin, parts[0]);
    SelectText(cbxSecMax, parts[1]);
    SelectText(cbxMin, parts[2]);
    SelectText(cbxMax, parts[3]);
}

} // namespace jdx::ui
