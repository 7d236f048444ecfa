#include "ui/tickets/fraBitChip.h"

#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"
#include "ui/tickets/fraChipCode.h"
#include "ui/tickets/frmSelectBall.h"

#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

namespace jdx::ui {
namespace {

constexpr const char* RowNames[TfraBitChip::MaxRows] = {"一", "二", "三", "四", "五", "六", "七"};
constexpr const char* TrendEntries[] = {"号码走势", "尾数走势",  "奇偶走势",
                                        "质合走势", "012路走势", "尾数大小"};

} // namespace

TfraBitChip::TfraBitChip(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : QFrame(parent), FWorkspace(workspace), FHooks(hooks) {
    setObjectName("fraBitChip");
    pmStat = new QMenu(this);
    pmStat->setObjectName("pmStat");
    for (const char* entry : TrendEntries) {
        QAction* action = pmStat->addAction(entry);
        action->setToolTip(entry);
        connect(action, &QAction::triggered, this,
                [this, action] { OpenTrend(action->toolTip()); });
    }
    connect(pmStat, &QMenu::aboutToShow, this, [this] {
        const bool available = static_cast<bool>(FHooks.FilterAssistant);
        for (QAction* action : pmStat->actions())
            action->setEnabled(available);
    });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setColumnStretch(1, 1);
    QWidget* previous = nullptr;
    for (int i = 0; i < MaxRows; ++i) {
        const int row = i + 1;
        TRow& r = FRows[static_cast<size_t>(i)];
        r.Caption = new QLabel(QString::asprintf("%02d 号码", row) + RowNames[i], this);
        r.Edit = new QLineEdit(this);
        r.Edit->setObjectName(QString("edtCode%1").arg(row));
        r.Edit->setReadOnly(true);
        r.Caption->setBuddy(r.Edit);
        r.Select = new QPushButton("选号", this);
        r.Select->setObjectName(QString("btnSelect%1").arg(row));
        r.Select->setProperty("tag", row);
        r.Select->setAutoDefault(false);
        r.Stat = new QPushButton("图", this);
        r.Stat->setObjectName(QString("btnStat%1").arg(row));
        r.Stat->setProperty("tag", row);
        r.Stat->setAutoDefault(false);
        r.Stat->setToolTip("走势图表");
        r.Stat->setMaximumWidth(r.Stat->fontMetrics().horizontalAdvance("图") + 20);
        grid->addWidget(r.Caption, i, 0);
        grid->addWidget(r.Edit, i, 1);
        grid->addWidget(r.Select, i, 2);
        grid->addWidget(r.Stat, i, 3);
        connect(r.Select, &QPushButton::clicked, this, [this, row] { ChooseRow(row); });
        connect(r.Stat, &QPushButton::clicked, this,
                [this, row] { ShowStatMenu(row, QCursor::pos()); });
        for (QWidget* w : {static_cast<QWidget*>(r.Edit), static_cast<QWidget*>(r.Select),
                           static_cast<QWidget*>(r.Stat)}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    grid->setRowStretch(MaxRows, 1);

    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    FRule = lottery.RuleA;
    if (lottery.CodeCountA > 0)
        SetRowCount(lottery.CodeCountA);
}

void TfraBitChip::SetRowCount(int count) {
    // A count outside the panel is pulled to its ends: 9 shows seven rows, -1 shows none.
    FRowCount = std::clamp(count, 0, MaxRows);
    for (int i = 0; i < MaxRows; ++i) {
        const bool shown = i < FRowCount;
        const TRow& r = FRows[static_cast<size_t>(i)];
        for (QWidget* w : {static_cast<QWidget*>(r.Caption), static_cast<QWidget*>(r.Edit),
                           static_cast<QWidget*>(r.Select), static_cast<QWidget*>(r.Stat)})
            w->setVisible(shown);
        if (!shown)
            r.Edit->clear();
    }
}

// Hidden and empty rows keep their places, so there are always six commas: "0102" in row 1 and
// "05" in row 3 give "0102,,05,,,,".
QString TfraBitChip::GetPositionText() const {
    QStringList rows;
    for (const TRow& r : FRows)
        rows << r.Edit->text().trimmed();
    return rows.join(',');
}

// Rows without a group are emptied and groups past the seventh are ignored. SetRowText() also
// blanks rows beyond FRowCount, so set the row count first; raising it later does not bring the
// dropped text back.
void TfraBitChip::SetPositionText(const QString& text) {
    const QStringList groups = text.split(',');
    for (int row = 1; row <= MaxRows; ++row)
        SetRowText(row, row <= groups.size() ? groups[row - 1].trimmed() : QString());
}

QString TfraBitChip::RowText(int row) const {
    if (row < 1 || row > MaxRows)
        return {};
    return FRows[static_cast<size_t>(row - 1)].Edit->text();
}

void TfraBitChip::SetRowText(int row, const QString& text) {
    if (row >= 1 && row <= MaxRows)
        FRows[static_cast<size_t>(row - 1)].Edit->setText(row <= FRowCount ? text : QString());
}

bool TfraBitChip::ChooseRow(int row) {
    if (row < 1 || row > FRowCount)
        return false;
    TfrmSelectBall chooser(FWorkspace, FHooks, this);
    if (FRule.CodeMax > 0)
        chooser.ChipCode()->SetRange(FRule);
    QString text = RowText(row);
    if (!chooser.Execute("选择投注号码", text))
        return false;
    SetRowText(row, text);
    emit PositionChanged();
    return true;
}

void TfraBitChip::ShowStatMenu(int row, const QPoint& at) {
    // Stored before the menu opens because popup() returns at once and the entry is triggered
    // later, when the row is no longer at hand.
    FStatRow = row;
    pmStat->popup(at);
}

void TfraBitChip::OpenTrend(const QString& hint) {
    if (const TFilterAssistantOpener& open = FHooks.FilterAssistant)
        open(hint, QString("第%1位").arg(FStatRow), 0);
}

} // namespace jdx::ui
