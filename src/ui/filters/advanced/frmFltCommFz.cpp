#include "ui/filters/advanced/frmFltCommFz.h"

#include "core/filters/ReachableValues.h"
#include "core/filters/advanced/CodeCountFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace jdx::ui {
namespace {

// One row of KindSetups, where the position in the table is the kind number, so rows must not be
// reordered. Min and Max are used only when RangeMax is not 0, which is why the other rows can
// leave them null.
struct TKindSetup {
    int RangeMax; // -1: CodeMax of the current rule; 0: the form's list stays
    const char* Min;
    const char* Max;
    int HelpContext;
    bool FullAdd;
};

// Designated so that each kind's help page reads off as a HelpContext (the help test scans it).
const TKindSetup KindSetups[] = {
    {.RangeMax = 0, .Min = nullptr, .Max = nullptr, .HelpContext = 442, .FullAdd = true},
    {.RangeMax = 380, .Min = "18", .Max = "180", .HelpContext = 444, .FullAdd = true},
    {.RangeMax = 0, .Min = nullptr, .Max = nullptr, .HelpContext = 443, .FullAdd = true},
    {.RangeMax = 500, .Min = "30", .Max = "80", .HelpContext = 903, .FullAdd = false},
    {.RangeMax = -1, .Min = "2", .Max = "18", .HelpContext = 909, .FullAdd = false},
};

// The kind's initial range, narrowed to what the game's tickets reach for the attribute
// (the smallest sum of seven numbers of 1..30 is 28, not 18).
TValueRange InitialRange(const TLotteryInfo& lottery, const TKindSetup& setup,
                         const QString& attribute) {
    const TValueRange wanted{QString(setup.Min).toInt(), QString(setup.Max).toInt()};
    const auto reachable =
        TReachableValues(lottery.RuleA, lottery.CodeCountA).Of(attribute.toStdString());
    return reachable ? TReachableValues::Fit(wanted, *reachable) : wanted;
}

} // namespace

TfrmFltCommFz::TfrmFltCommFz(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmStdFzFltBase(workspace, hooks, parent) {
    setWindowTitle("分组号码个数过滤");
    cbxFzType = new QComboBox(FilterPage());
    cbxFzType->setObjectName("cbxFzType");
    cbxFzType->setMinimumWidth(140);
    FieldLayout()->insertRow(0, "类型：", cbxFzType);
    SetItems(cbxMin, 0, 10);
    SetItems(cbxMax, 0, 10);

    auto* buttons = new QHBoxLayout;
    btnErrHelp = NewErrHelpButton("RzButton1");
    btnAddAll = new QPushButton("全加 =>", FilterPage());
    btnAddAll->setObjectName("RzButton2");
    btnAddAll->hide();
    buttons->addWidget(btnErrHelp);
    buttons->addWidget(btnAddAll);
    buttons->addStretch();
    EditorArea()->addLayout(buttons);
    lblInfo->hide();
    btnHisFlt->show();
    HideOuterWindow(*this);
    connect(btnAddAll, &QPushButton::clicked, this, &TfrmFltCommFz::btnAddAllClick);
}

void TfrmFltCommFz::SetKind(int kind) {
    if (kind < 0 || kind >= static_cast<int>(std::size(KindSetups)))
        return;
    FKind = kind;
    const TKindSetup& setup = KindSetups[kind];
    cbxFzType->clear();
    for (std::string_view name : TCodeCountFilter::KindAttributes(kind))
        cbxFzType->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    cbxFzType->setCurrentIndex(0);
    if (setup.RangeMax != 0) {
        const int last =
            setup.RangeMax < 0 ? FWorkspace.CurrentLottery().RuleA.CodeMax : setup.RangeMax;
        SetItems(cbxMin, 0, last);
        SetItems(cbxMax, 0, last);
        const TValueRange range =
            InitialRange(FWorkspace.CurrentLottery(), setup, cbxFzType->currentText());
        SelectText(cbxMin, QString::number(range.Min));
        SelectText(cbxMax, QString::number(range.Max));
    }
    HelpContext = setup.HelpContext;
    btnAddAll->setVisible(setup.FullAdd);
}

std::unique_ptr<TFilter> TfrmFltCommFz::CreateFilter() {
    return TCodeCountFilter::CreateKind(FWorkspace, FKind);
}

QString TfrmFltCommFz::BuildRange() {
    return cbxFzType->currentText() + ":" + cbxMin->currentText() + "-" + cbxMax->currentText();
}

// Splits at the first colon: "号码和值:90-130" selects the attribute and passes "90-130" to the base
// class. Without a colon, left(-1) yields the whole text, so only the attribute is selected and
// the range stays.
void TfrmFltCommFz::LoadRange(const QString& text) {
    const int colon = text.indexOf(':');
    SelectText(cbxFzType, text.left(colon));
    if (colon >= 0)
        TfrmStdFzFltBase::LoadRange(text.mid(colon + 1));
}

QString TfrmFltCommFz::ExtraText() {
    return cbxFzType->currentText() + ":" + PositionMask();
}

void TfrmFltCommFz::btnAddAllClick() {
    if (!PositionMask().contains('Y')) {
        FWorkspace.Prompt().ShowWarning(SupBadParamsText);
        return;
    }
    const QString line = BuildLine();
    if (line.isEmpty())
        return;
    const QString prefix = line.left(line.indexOf(':'));
    for (int i = 0; i < cbxFzType->count(); ++i)
        AppendLine(prefix + ":" + cbxFzType->itemText(i) + ":" + cbxMin->currentText() + "-" +
                   cbxMax->currentText());
}

} // namespace jdx::ui
