#include "ui/filters/advanced/frmFltInherit.h"

#include "core/filters/advanced/InheritCodeFilter.h"
#include "core/workspace/Workspace.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace jdx::ui {
namespace {

// The order matches the entries of cbxFzType. Each code must stay two characters long, because
// LoadRange cuts the text at fixed positions.
const char* const KindCodes[] = {"YC", "JO", "ZH"};

} // namespace

TfrmFltInherit::TfrmFltInherit(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltCommFz(workspace, hooks, parent) {
    setWindowTitle("遗传号码过滤");
    HelpContext = 904;
    cbxInherit = new QComboBox(FilterPage());
    cbxInherit->setObjectName("cbxInherit");
    cbxInherit->addItems({"连续遗传", "隔代遗传", "三代遗传"});
    edtChip = new QLineEdit(FilterPage());
    edtChip->setObjectName("edtChip");
    edtChip->setReadOnly(true);
    FieldLayout()->insertRow(0, "遗传：", cbxInherit);
    FieldLayout()->insertRow(1, "父代：", edtChip);
    cbxFzType->clear();
    cbxFzType->addItems({"遗传号码个数", "同位奇偶遗传", "同位质合遗传"});
    SetItems(cbxMin, 0, 10);
    SetItems(cbxMax, 0, 10);
    HideSimulationPage(*this);
    connect(cbxInherit, &QComboBox::currentIndexChanged, this, &TfrmFltInherit::ShowParentDraw);
}

void TfrmFltInherit::showEvent(QShowEvent* event) {
    TfrmFltCommFz::showEvent(event);
    ShowParentDraw();
}

void TfrmFltInherit::ShowParentDraw() {
    std::string draw;
    try {
        draw = FWorkspace.Lottery().GetResultBefore(FWorkspace.CurrentLottery().LotteryID,
                                                    FWorkspace.CurrentIssue(), Generation(), false);
    } catch (const std::exception&) {
        // No history to show; the filter reports a missing parent when it runs.
    }
    edtChip->setText(QString::fromStdString(draw));
}

int TfrmFltInherit::Generation() const {
    return cbxInherit->currentIndex() + 1;
}

QString TfrmFltInherit::KindCode() const {
    // Clamped at both ends: no selection (-1) counts as the first kind, and an index above 2 as
    // the last.
    const int kind = std::max(0, cbxFzType->currentIndex());
    return KindCodes[std::min(kind, 2)];
}

std::unique_ptr<TFilter> TfrmFltInherit::CreateFilter() {
    return std::make_unique<TInheritCodeFilter>(FWorkspace);
}

QString TfrmFltInherit::BuildRange() {
    return "G" + QString::number(Generation()) + KindCode() + ":" + cbxMin->currentText() + "-" +
           cbxMax->currentText();
}

// For "G2JO:1-3" the colon is at 4, the generation is 2, the code "JO" and the range "1-3". A
// colon elsewhere leaves the widgets alone, and a generation outside 1 to 3 leaves that selector
// alone.
void TfrmFltInherit::LoadRange(const QString& text) {
    if (text.indexOf(':') != 4)
        return;
    const int generation = text.mid(1, 1).toInt();
    if (generation >= 1 && generation <= 3)
        cbxInherit->setCurrentIndex(generation - 1);
    const QString code = text.mid(2, 2);
    // An unknown code falls to the third kind.
    cbxFzType->setCurrentIndex(code == "YC" ? 0 : code == "JO" ? 1 : 2);
    TfrmStdFzFltBase::LoadRange(text.mid(5));
}

QString TfrmFltInherit::ExtraText() {
    return PositionMask() + ":G" + QString::number(Generation()) + KindCode();
}

} // namespace jdx::ui
