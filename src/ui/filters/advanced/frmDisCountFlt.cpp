#include "ui/filters/advanced/frmDisCountFlt.h"

#include "core/filters/advanced/DisCountFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/LineAssistants.h"
#include "ui/filters/advanced/frmFltHzJo.h"
#include "ui/shell/AppHooks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmDisCountFlt::TfrmDisCountFlt(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle(DisCountFilterName);
    HelpContext = 478;
    lblInfo->setText("注：不符合以上条件的投注将被滤除");
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();

    auto* settings = new QGroupBox("过滤设置(&S)", FilterPage());
    auto* layout = new QVBoxLayout(settings);
    layout->addWidget(new QLabel("① 选择邻号间距值：", settings));
    lstSum = new QListWidget(settings);
    lstSum->setObjectName("lstSum");
    lstSum->setViewMode(QListView::IconMode);
    lstSum->setGridSize(QSize(48, 20));
    lstSum->setMovement(QListView::Static);
    lstSum->setMaximumHeight(110);
    for (int gap = 0; gap <= lottery.RuleA.CodeMax - lottery.CodeCountA; ++gap) {
        auto* item = new QListWidgetItem(QString::number(gap), lstSum);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(lstSum);
    auto* gapButtons = new QHBoxLayout;
    const struct {
        const char* Name;
        const char* Caption;
        Qt::CheckState (*State)(Qt::CheckState);
    } gapCommands[] = {
        {"btnGapAll", "全选", [](Qt::CheckState) { return Qt::Checked; }},
        {"btnGapClear", "全清", [](Qt::CheckState) { return Qt::Unchecked; }},
        {"btnGapInvert", "反选",
         [](Qt::CheckState s) { return s == Qt::Checked ? Qt::Unchecked : Qt::Checked; }},
    };
    for (const auto& command : gapCommands) {
        auto* button = new QPushButton(command.Caption, settings);
        button->setObjectName(command.Name);
        const auto state = command.State;
        connect(button, &QPushButton::clicked, this, [this, state] { SetGaps(state); });
        gapButtons->addWidget(button);
    }
    gapButtons->addStretch();
    layout->addLayout(gapButtons);

    layout->addWidget(new QLabel("② 以上间距值出现次数：", settings));
    auto* counts = new QWidget(settings);
    counts->setObjectName("chkgrpVal");
    auto* countRow = new QHBoxLayout(counts);
    countRow->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < 8; ++k) {
        chkVal[k] = new QCheckBox(QString::number(k), counts);
        chkVal[k]->setObjectName("chkVal" + QString::number(k));
        countRow->addWidget(chkVal[k]);
    }
    countRow->addStretch();
    layout->addWidget(counts);

    auto* positions = new QGroupBox("[分组选择]", settings);
    positions->setObjectName("NumLocSelect1");
    auto* positionRow = new QHBoxLayout(positions);
    for (int k = 0; k < 7; ++k) {
        NumLoc[k] = new QCheckBox(QString::number(k + 1), positions);
        NumLoc[k]->setObjectName("NumLoc" + QString::number(k + 1));
        NumLoc[k]->setChecked(true);
        NumLoc[k]->setVisible(k < lottery.CodeCountA + lottery.CodeCountB);
        positionRow->addWidget(NumLoc[k]);
    }
    auto* allPositions = new QPushButton("全选", positions);
    allPositions->setObjectName("btnLocAll");
    auto* invertPositions = new QPushButton("反选", positions);
    invertPositions->setObjectName("btnLocInvert");
    positionRow->addWidget(allPositions);
    positionRow->addWidget(invertPositions);
    connect(allPositions, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : NumLoc)
            box->setChecked(true);
    });
    connect(invertPositions, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : NumLoc)
            box->setChecked(!box->isChecked());
    });
    layout->addWidget(positions);
    auto* note = new QLabel(
        QString("注：号码 1 至 %1 首尾相连成一圈，相邻两个号码之差减 1 为它们的间距（如 12 与 16 "
                "的间距为 16 - 12 - 1 = 3），号码 %1 与号码 1 相邻。")
            .arg(lottery.RuleA.CodeMax),
        settings);
    note->setWordWrap(true);
    layout->addWidget(note);
    EditorArea()->addWidget(settings);
    EditorArea()->addWidget(NewErrHelpButton("btnErrHelpGap"), 0, Qt::AlignLeft);

    btnBatFltAide->hide();
    btnHisFlt->show();
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.LineAssistants.Filter));
    HideOuterWindow(*this);
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        const QString line = CurrentLine(lstFilter, FLineList).trimmed();
        if (line.isEmpty()) {
            FWorkspace.Prompt().ShowWarning(SelectLineFirstText);
            return;
        }
        if (FHooks.LineAssistants.Filter)
            FHooks.LineAssistants.Filter(this, *this, windowTitle(), line, HelpContext);
    });
}

std::unique_ptr<TFilter> TfrmDisCountFlt::CreateFilter() {
    return std::make_unique<TDisCountFilter>(FWorkspace);
}

void TfrmDisCountFlt::SetGaps(Qt::CheckState (*state)(Qt::CheckState)) {
    for (int i = 0; i < lstSum->count(); ++i)
        lstSum->item(i)->setCheckState(state(lstSum->item(i)->checkState()));
}

QString TfrmDisCountFlt::BuildLine() {
    QStringList gaps;
    for (int i = 0; i < lstSum->count(); ++i)
        if (lstSum->item(i)->checkState() == Qt::Checked)
            gaps << lstSum->item(i)->text();
    if (gaps.isEmpty()) {
        FWorkspace.Prompt().ShowWarning("对不起，请至少选择一个间距值！");
        return {};
    }
    QStringList counts;
    for (QCheckBox* box : chkVal)
        if (box->isChecked())
            counts << box->text();
    if (counts.isEmpty()) {
        FWorkspace.Prompt().ShowWarning("对不起，请至少选择一个以上保留值！");
        return {};
    }
    QString mask;
    for (QCheckBox* box : NumLoc)
        if (!box->isHidden())
            mask += box->isChecked() ? 'Y' : 'n';
    return "D0|" + mask + ":" + gaps.join(',') + ":" + counts.join(',');
}

void TfrmDisCountFlt::LoadLine(const QString& line) {
    // The tests run from left to right, so line[2] is read only once the length is known to be
    // enough. A line of another form leaves the controls untouched.
    if (!line.startsWith('D') || line.size() < 4 || line[2] != '|' || line.indexOf(':', 3) < 0)
        return;
    // The mask starts at index 3, after "D0|". Positions past its end are unticked.
    const QString mask = line.mid(3).section(':', 0, 0);
    for (int k = 0; k < 7; ++k)
        NumLoc[k]->setChecked(k < mask.size() && mask[k] == 'Y');
    // Splitting compares whole entries, so gap 2 is not ticked by a "12" in the line.
    const QStringList gaps = line.section(':', 1, 1).split(',');
    for (int i = 0; i < lstSum->count(); ++i)
        lstSum->item(i)->setCheckState(gaps.contains(lstSum->item(i)->text()) ? Qt::Checked
                                                                              : Qt::Unchecked);
    // The added commas make the search match whole entries here as well, including the first and
    // the last one.
    const QString counts = "," + line.section(':', 2) + ",";
    for (QCheckBox* box : chkVal)
        box->setChecked(counts.contains("," + box->text() + ","));
}

int TfrmDisCountFlt::LineValue(const TByteArrayChip& draw) {
    const QString line = CurrentLine(lstFilter, FLineList);
    if (!line.startsWith('D') || line.size() < 4 || line[2] != '|' || line.indexOf(':', 3) < 0)
        return 0;
    uint64_t gaps = TCPBaseFunc::ValueSet(line.section(':', 1, 1).toStdString());
    return TLtcFunc::WrapRunCount(FWorkspace.CurrentLottery().RuleA, draw, gaps,
                                  line.mid(3).section(':', 0, 0).toStdString());
}

} // namespace jdx::ui
