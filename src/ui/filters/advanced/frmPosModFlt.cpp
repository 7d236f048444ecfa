#include "ui/filters/advanced/frmPosModFlt.h"

#include "core/filters/advanced/HisCondGen.h"
#include "core/filters/advanced/PosModFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/frmHisCondBase.h"
#include "ui/shell/AppHooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace jdx::ui {
namespace {

const char* const PositionNames[] = {"一", "二", "三", "四", "五", "六", "七"};

// Makes a list with one unticked row per value from first to last. Setting a check state is what
// makes Qt draw the box, so the call is needed even though the rows start unticked.
QListWidget* CheckList(QWidget* parent, const QString& name, int first, int last) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    for (int v = first; v <= last; ++v)
        (new QListWidgetItem(QString::number(v), list))->setCheckState(Qt::Unchecked);
    return list;
}

// Joins the ticked values in row order. With 0, 1 and 4 ticked, an empty separator gives "014" and
// a comma gives "0,1,4"; nothing ticked gives an empty string.
QString Ticked(const QListWidget* list, const QString& separator) {
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << list->item(i)->text();
    return ticked.join(separator);
}

} // namespace

TfrmPosModFlt::TfrmPosModFlt(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle("定位余数过滤");
    HelpContext = 479;
    lblInfo->hide();
    btnErrHelp->show();
    btnHisFlt->show();
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Attribute));
    auto* group = new QGroupBox("过滤设置(&S)", FilterPage());
    auto* grid = new QGridLayout(group);
    cbxDiv = new QComboBox(group);
    cbxDiv->setObjectName("cbxDiv");
    for (int d = 3; d <= 10; ++d)
        cbxDiv->addItem(QString::number(d));
    cbxDiv->setCurrentText("9");
    grid->addWidget(new QLabel("① 设置除数：", group), 0, 0);
    grid->addWidget(cbxDiv, 0, 1);
    grid->addWidget(new QLabel("② 设置每位余数：", group), 1, 0, 1, 7);
    const int count = std::min(7, FWorkspace.CurrentLottery().CodeCountA);
    for (int k = 0; k < 7; ++k) {
        const QString n = QString::number(k + 1);
        auto* label = new QLabel(n + " 号码" + PositionNames[k], group);
        label->setObjectName("lblMatch" + n);
        lstMod.push_back(CheckList(group, "lstMod" + n, 0, 9));
        lstMod.back()->setMaximumWidth(60);
        grid->addWidget(label, 2, k);
        grid->addWidget(lstMod.back(), 3, k);
        label->setVisible(k < count);
        lstMod.back()->setVisible(k < count);
    }
    grid->addWidget(new QLabel("③ 设置余数个数：", group), 4, 0, 1, 7);
    chkgrpVal = CheckList(group, "chkgrpVal", 0, FWorkspace.CurrentLottery().CodeCountA);
    chkgrpVal->setFlow(QListView::LeftToRight);
    chkgrpVal->setMaximumHeight(40);
    grid->addWidget(chkgrpVal, 5, 0, 1, 7);
    EditorArea()->addWidget(group);
    radDelete = new QRadioButton("滤除  符合以上条件的投注", FilterPage());
    radDelete->setObjectName("radDelete");
    radKeep = new QRadioButton("保留", FilterPage());
    radKeep->setObjectName("radKeep");
    radKeep->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(radKeep);
    row->addWidget(radDelete);
    QPushButton* RzButton1 = NewErrHelpButton("RzButton1");
    auto* RzButton2 = new QPushButton("历史生成", FilterPage());
    RzButton2->setObjectName("RzButton2");
    row->addStretch();
    row->addWidget(RzButton1);
    row->addWidget(RzButton2);
    EditorArea()->addLayout(row);
    connect(RzButton2, &QPushButton::clicked, this, [this] {
        AppendToCondition(*this, RunHisCondFace(FWorkspace, FHooks, this, this, Prefix(), 0, {}, {},
                                                HelpContext));
    });
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        RunAttributeAssistant(ExtraText(), [this](const QString& range) {
            const int dash = range.indexOf('-');
            if (dash <= 0)
                return;
            const int a = range.left(dash).toInt();
            const int b = range.mid(dash + 1).toInt();
            for (int i = 0; i < chkgrpVal->count(); ++i)
                chkgrpVal->item(i)->setCheckState(i >= a && i <= b ? Qt::Checked : Qt::Unchecked);
        });
    });
}

std::unique_ptr<TFilter> TfrmPosModFlt::CreateFilter() {
    return std::make_unique<TPosModFilter>(FWorkspace);
}

QString TfrmPosModFlt::Prefix() const {
    return radKeep->isChecked() ? "K|" : "D|";
}

QString TfrmPosModFlt::ExtraText() {
    QStringList groups;
    bool any = false;
    for (QListWidget* list : lstMod) {
        if (list->isHidden())
            continue;
        groups << Ticked(list, "");
        any = any || !groups.back().isEmpty();
    }
    if (!any) {
        FWorkspace.Prompt().ShowWarning("对不起，请至少选择一个余数值！");
        return {};
    }
    return cbxDiv->currentText() + "/" + groups.join(',');
}

QString TfrmPosModFlt::BuildLine() {
    const QString counts = Ticked(chkgrpVal, ",");
    if (counts.isEmpty()) {
        FWorkspace.Prompt().ShowWarning("对不起，请至少选择一个以上保留值！");
        return {};
    }
    const QString extra = ExtraText();
    if (extra.isEmpty())
        return {};
    return Prefix() + extra + ":" + counts;
}

// For "K|9/01,,4:2,3" the text after the bar has its slash at 1 and its colon at 7, so the groups
// are the five characters "01,,4" and the counts are "2,3".
void TfrmPosModFlt::LoadLine(const QString& line) {
    const QString text = line.mid(line.indexOf('|') + 1);
    const int slash = text.indexOf('/');
    // The divisor has one or two digits, so a slash anywhere else means the line is not of this
    // kind and the widgets stay untouched.
    if (slash != 1 && slash != 2)
        return;
    cbxDiv->setCurrentText(text.left(slash));
    const int colon = text.indexOf(':');
    const QStringList groups = text.mid(slash + 1, colon - slash - 1).split(',');
    for (size_t k = 0; k < lstMod.size(); ++k) {
        // Positions for which the line has no group get an empty one, which clears ticks left from
        // the line shown before.
        const QString group =
            static_cast<int>(k) < groups.size() ? groups[static_cast<int>(k)] : "";
        for (int i = 0; i < lstMod[k]->count(); ++i)
            lstMod[k]->item(i)->setCheckState(
                group.contains(lstMod[k]->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    // The counts are split first and compared as whole entries, unlike the residues above, which
    // are searched as single digits inside their group.
    const QStringList counts = text.mid(colon + 1).split(',');
    for (int i = 0; i < chkgrpVal->count(); ++i)
        chkgrpVal->item(i)->setCheckState(
            counts.contains(chkgrpVal->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    (line.startsWith('K') ? radKeep : radDelete)->setChecked(true);
}

// The line itself is made by TPosModFilter from the editor's prefix and divisor. An empty line
// counts as failure and is reported to the caller as false.
bool TfrmPosModFlt::HisCondFixed(const std::string& draw, const std::string& mask,
                                 std::string& lines) {
    lines = TPosModFilter::HisCondFixedLine(Prefix().toStdString(), cbxDiv->currentText().toInt(),
                                            draw, mask);
    return !lines.empty();
}

// Makes one line per mask from RunMasks and joins them at the end. The first mask that gives no
// line ends the whole run with false, and lines is then left as the caller passed it.
bool TfrmPosModFlt::HisCondRun(const std::string& draw, int runLength, std::string& lines,
                               int positionCount) {
    std::vector<std::string> made;
    for (const std::string& mask : THisCondGen::RunMasks(runLength, positionCount)) {
        std::string line;
        if (!HisCondFixed(draw, mask, line))
            return false;
        made.push_back(line);
    }
    lines = THisCondGen::Answer(made, false);
    return true;
}

} // namespace jdx::ui
