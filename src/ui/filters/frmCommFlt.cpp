#include "ui/filters/frmCommFlt.h"
#include "ui/filters/ClickFilter.h"
#include "ui/filters/frmBatFltSet.h"
#include "ui/shell/AppHooks.h"

#include "core/filters/ReachableValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr int CommHelpContext = 412;

// The four numbers are the first and last value offered in both combo boxes, then the initial
// minimum and maximum. The initial values must lie within the offered range, since BuildRows turns
// them into indexes by subtracting the first value.
const std::array<TCommRowSpec, CommRowCount> ServedRows = {{
    {"奇号个数", "≤  奇号个数  ≤", 0, 10, 2, 5},
    {"大号个数", "≤  大号个数  ≤", 0, 10, 2, 5},
    {"号码和值", "≤  号码和值  ≤", 6, 380, 60, 180},
    {"最大号码", "≤  最大号码  ≤", 1, 60, 28, 36},
    {"最小号码", "≤  最小号码  ≤", 1, 60, 1, 8},
    {"最大奇号连续", "≤最大奇号连续≤", 0, 9, 0, 3},
    {"最大偶号连续", "≤最大偶号连续≤", 0, 9, 0, 3},
    {"尾数和值", "≤  尾数和值  ≤", 0, 63, 18, 48},
    {"极号间距", "≤  极号间距  ≤", 1, 60, 22, 36},
    {"最大邻号间距", "≤最大邻号间距≤", 1, 60, 8, 18},
    {"AC值", "≤   AC  值   ≤", 0, 28, 6, 16},
    {"连号个数", "≤  连号个数  ≤", 0, 9, 0, 3},
    {"质号个数", "≤  质号个数  ≤", 0, 10, 2, 4},
    {"尾数组数", "≤  尾数组数  ≤", 1, 10, 3, 6},
    {"连号组数", "≤  连号组数  ≤", 0, 6, 0, 2},
    {"最大升序连号", "≤最大升序连号≤", 0, 9, 0, 3},
}};

// A text that is not among the items gives index -1, which leaves the box with no selection
// instead of keeping the old one.
void SelectText(QComboBox* box, const QString& text) {
    box->setCurrentIndex(box->findText(text.trimmed(), Qt::MatchExactly));
}

} // namespace

TfrmCommFltBase::TfrmCommFltBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : QFrame(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("frmCommFlt");
    setToolTip("常用过滤");
    // Sixteen rows share the filter tab with the footer: tight spacing keeps the combo boxes
    // at their full height in the window's default size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    auto* grid = new QGridLayout;
    grid->setObjectName("gridCommRows");
    grid->setVerticalSpacing(1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    btnSelectFltA = new QPushButton("选择", this);
    btnSelectFltA->setObjectName("btnSelectFltA");
    btnCanErrA = new QPushButton("容错", this);
    btnCanErrA->setObjectName("btnCanErrA");
    btnBatFltAide = new QPushButton("↓批量过滤助手", this);
    btnBatFltAide->setObjectName("btnBatFltAide");
    buttons->addWidget(btnSelectFltA);
    buttons->addWidget(btnCanErrA);
    buttons->addStretch();
    buttons->addWidget(btnBatFltAide);
    layout->addLayout(buttons);
    layout->addStretch();
    connect(btnSelectFltA, &QPushButton::clicked, this, [this] { ToggleAll(&TRow::Comm); });
    connect(btnCanErrA, &QPushButton::clicked, this, [this] { ToggleAll(&TRow::CanErr); });
    connect(btnBatFltAide, &QPushButton::clicked, this,
            [this] { RunCommFilterAide(FWorkspace, FHooks, *this); });
}

void TfrmCommFltBase::BuildRows(const std::array<TCommRowSpec, CommRowCount>& rows) {
    auto* grid = findChild<QGridLayout*>("gridCommRows");
    for (int i = 0; i < CommRowCount; ++i) {
        const TCommRowSpec& spec = rows[static_cast<size_t>(i)];
        const QString n = QString::number(i + 1);
        auto* comm = new QCheckBox(this);
        comm->setObjectName("chkComm" + n);
        comm->setToolTip(spec.Attribute);
        auto* min = new QComboBox(this);
        min->setObjectName("cbxMin" + n);
        auto* label = new QLabel(spec.Caption, this);
        label->setObjectName("lblCommFlt" + n);
        auto* max = new QComboBox(this);
        max->setObjectName("cbxMax" + n);
        auto* canErr = new QCheckBox(this);
        canErr->setObjectName("chkCanErr" + n);
        for (int v = spec.First; v <= spec.Last; ++v) {
            min->addItem(QString::number(v));
            max->addItem(QString::number(v));
        }
        // The items run upwards from First, so an index is the value minus First: the third row
        // starts at 6, and its initial 60 is index 54.
        min->setCurrentIndex(spec.InitialMin - spec.First);
        max->setCurrentIndex(spec.InitialMax - spec.First);
        FInitialRanges[static_cast<size_t>(i)] = {spec.InitialMin, spec.InitialMax};
        // Two columns of eight rows.
        const int row = i % 8;
        // Each half uses five grid columns and leaves the sixth empty as a gap. Row i = 11 lands
        // in grid row 3, starting at column 6.
        const int col = (i / 8) * 6;
        grid->addWidget(comm, row, col);
        grid->addWidget(min, row, col + 1);
        grid->addWidget(label, row, col + 2);
        grid->addWidget(max, row, col + 3);
        grid->addWidget(canErr, row, col + 4);
    }
    // Called after the initial selections, so setting those up does not emit changed.
    BindRows();
}

void TfrmCommFltBase::BindRows() {
    for (int i = 0; i < CommRowCount; ++i) {
        const QString n = QString::number(i + 1);
        // The handlers below keep this reference. That works because FRows is a fixed array inside
        // the frame, so its elements never move.
        TRow& row = FRows[static_cast<size_t>(i)];
        row.Comm = findChild<QCheckBox*>("chkComm" + n);
        row.Min = findChild<QComboBox*>("cbxMin" + n);
        row.Max = findChild<QComboBox*>("cbxMax" + n);
        row.CanErr = findChild<QCheckBox*>("chkCanErr" + n);
        row.Label = findChild<QLabel*>("lblCommFlt" + n);
        ApplyRowRule(row);
        connect(row.Comm, &QCheckBox::clicked, this, [this, &row] {
            ApplyRowRule(row);
            emit changed();
        });
        connect(row.CanErr, &QCheckBox::clicked, this, &TfrmCommFltBase::changed);
        // Unlike clicked, currentIndexChanged also fires when code changes the selection, so
        // loading a condition text can emit changed.
        for (QComboBox* box : {row.Min, row.Max})
            connect(box, &QComboBox::currentIndexChanged, this, &TfrmCommFltBase::changed);
        row.Label->installEventFilter(
            new TClickFilter(row.Label, [this, &row] { lblCommFltClick(row); }));
    }
}

void TfrmCommFltBase::ApplyRowRule(const TRow& row) {
    const bool on = row.Comm->isChecked();
    row.Min->setEnabled(on);
    row.Max->setEnabled(on);
    // A may-fail box needs both its row ticked and the frame-wide switch on. Disabling it does not
    // clear its tick, so the tick counts again once the box is enabled.
    row.CanErr->setEnabled(on && FTotalErrOn);
}

void TfrmCommFltBase::ToggleAll(QCheckBox* TRow::*box) {
    // The first row decides the direction for all: if it is unticked every row becomes ticked,
    // even when others already were.
    const bool tick = !(FRows[0].*box)->isChecked();
    for (const TRow& row : FRows) {
        (row.*box)->setChecked(tick);
        ApplyRowRule(row);
    }
    // setChecked emits no clicked, so this is the one signal for the whole change.
    emit changed();
}

void TfrmCommFltBase::lblCommFltClick(const TRow& row) {
    const auto& assistant = FHooks.EditorAssistants.Attribute;
    if (!assistant)
        return;
    const QString range = assistant(window(), "常用过滤", row.Comm->toolTip(), CommHelpContext);
    const int dash = range.indexOf('-');
    if (dash <= 0)
        return;
    SelectText(row.Min, range.left(dash));
    SelectText(row.Max, range.mid(dash + 1));
}

// Two ticked rows give, for example, "奇号个数:2-5;号码和值:60-180;", the form SetConditionText reads
// back.
QString TfrmCommFltBase::ConditionText() const {
    QString text;
    for (const TRow& row : FRows)
        if (row.Comm->isChecked())
            text += row.Comm->toolTip() + ":" + row.Min->currentText() + "-" +
                    row.Max->currentText() + ";";
    return text;
}

QString TfrmCommFltBase::MayFailText() const {
    QString text;
    // The enabled test is needed because a disabled box can still carry a tick.
    for (const TRow& row : FRows)
        if (row.Comm->isChecked() && row.CanErr->isEnabled() && row.CanErr->isChecked())
            text += row.Comm->toolTip() + "|";
    return text;
}

void TfrmCommFltBase::SetConditionText(const QString& text) {
    QString lines = text;
    // Turning semicolons into line breaks lets the text come in either form, one condition per
    // line or all in one line.
    lines.replace(";", "\r\n");
    const QStringList list = lines.split(QRegularExpression("\r\n|\r|\n"), Qt::SkipEmptyParts);
    for (const TRow& row : FRows) {
        const QString key = row.Comm->toolTip() + ":";
        // The first line containing the key wins, so a repeated attribute is ignored. A row
        // without a line is unticked below.
        const auto line = std::find_if(list.begin(), list.end(),
                                       [&](const QString& l) { return l.contains(key); });
        row.Comm->setChecked(line != list.end());
        if (line != list.end()) {
            // In "号码和值:60-180" the colon is at 4 and the dash at 7, so the minimum is the two
            // characters from 5 and the maximum starts at 8. Without a dash after the colon the
            // row is ticked but keeps its present range.
            const int colon = line->indexOf(':');
            const int dash = line->indexOf('-');
            if (dash > colon) {
                SelectText(row.Min, line->mid(colon + 1, dash - colon - 1));
                SelectText(row.Max, line->mid(dash + 1, 10));
            }
        }
        ApplyRowRule(row);
    }
}

// Ticks are set whether or not the row itself is ticked; MayFailText leaves out the ones that
// don't apply. The closing bar keeps a name from matching a longer one that begins with it.
void TfrmCommFltBase::SetMayFailText(const QString& text) {
    for (const TRow& row : FRows)
        row.CanErr->setChecked(text.contains(row.Comm->toolTip() + "|"));
}

// Only the row ticks are cleared. Ranges and may-fail ticks stay, and changed is not emitted.
void TfrmCommFltBase::ClearRows() {
    for (const TRow& row : FRows) {
        row.Comm->setChecked(false);
        ApplyRowRule(row);
    }
}

void TfrmCommFltBase::FitInitialRanges(const TReachableValues& values) {
    const QSignalBlocker quiet(this); // defaults of the game are no change of the user's
    for (size_t i = 0; i < FRows.size(); ++i) {
        const TRow& row = FRows[i];
        const auto reachable = values.Of(row.Comm->toolTip().toStdString());
        if (row.Comm->isChecked() || !reachable)
            continue;
        // Starts from the table's initial range rather than the current selection, so fitting to
        // one game does not narrow the range used for the next.
        const auto [wantedMin, wantedMax] = FInitialRanges[i];
        const TValueRange fit = TReachableValues::Fit({wantedMin, wantedMax}, *reachable);
        SelectText(row.Min, QString::number(fit.Min));
        SelectText(row.Max, QString::number(fit.Max));
    }
}

void TfrmCommFltBase::SetTotalErrOn(bool on) {
    FTotalErrOn = on;
    for (const TRow& row : FRows)
        ApplyRowRule(row);
}

TfrmCommFlt::TfrmCommFlt(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmCommFltBase(workspace, hooks, parent) {
    BuildRows(Rows());
}

const std::array<TCommRowSpec, CommRowCount>& TfrmCommFlt::Rows() {
    return ServedRows;
}

} // namespace jdx::ui
