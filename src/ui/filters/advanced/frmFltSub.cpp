#include "ui/filters/advanced/frmFltSub.h"

#include "core/filters/advanced/HisCondGen.h"
#include "core/filters/advanced/SubCombFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/frmHisCondBase.h"
#include "ui/shell/AppHooks.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace jdx::ui {

TfrmFltSub::TfrmFltSub(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle("差值组合过滤");
    lblInfo->hide();
    btnBatFltAide->hide();
    btnHisFlt->show();
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Attribute));
    auto* settings = new QGroupBox("过滤设置(&s)", FilterPage());
    auto* layout = new QVBoxLayout(settings);
    auto* positions = new QGroupBox("号码选择(&c)", settings);
    auto* grid = new QGridLayout(positions);
    for (size_t k = 0; k < chkSum.size(); ++k) {
        const QString n = QString::number(k + 1);
        chkSum[k] = new QCheckBox(n + "号", positions);
        chkSum[k]->setObjectName("chkSum" + n);
        chkSum[k]->hide();
        grid->addWidget(chkSum[k], 0, static_cast<int>(k));
    }
    layout->addWidget(positions);
    lblCaption = new QLabel(settings);
    lblCaption->setObjectName("lblCaption");
    layout->addWidget(lblCaption);
    chkGrpSub = new QListWidget(settings);
    chkGrpSub->setObjectName("chkGrpSub");
    // Five values a row.
    chkGrpSub->setViewMode(QListView::IconMode);
    chkGrpSub->setMovement(QListView::Static);
    chkGrpSub->setGridSize(QSize(56, 20));
    chkGrpSub->setFixedWidth(5 * 56 + 24);
    chkGrpSub->setMinimumHeight(120);
    layout->addWidget(chkGrpSub);
    auto* checks = new QHBoxLayout;
    const struct {
        const char* Name;
        const char* Caption;
        int How;
    } commands[] = {
        {"btnSelAll", "全选", 1}, {"btnSelNone", "全清", 0}, {"btnSelInvert", "反选", -1}};
    for (const auto& c : commands) {
        auto* button = new QPushButton(c.Caption, settings);
        button->setObjectName(c.Name);
        const int how = c.How;
        connect(button, &QPushButton::clicked, this, [this, how] { CheckValues(how); });
        checks->addWidget(button);
    }
    checks->addStretch();
    layout->addLayout(checks);
    auto* action = new QHBoxLayout;
    action->addWidget(new QLabel("[过滤操作]", settings));
    radKeep = new QRadioButton("保留", settings);
    radKeep->setObjectName("radKeep");
    radDel = new QRadioButton("滤除　符合条件的投注", settings);
    radDel->setObjectName("radDel");
    radDel->setChecked(true);
    action->addWidget(radKeep);
    action->addWidget(radDel);
    action->addStretch();
    layout->addLayout(action);
    EditorArea()->addWidget(settings);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NewErrHelpButton("RzButton1"));
    auto* RzButton2 = new QPushButton("历史生成", FilterPage());
    RzButton2->setObjectName("RzButton2");
    buttons->addWidget(RzButton2);
    buttons->addStretch();
    EditorArea()->addLayout(buttons);
    connect(RzButton2, &QPushButton::clicked, this, [this] {
        AppendToCondition(*this, RunHisCondFace(FWorkspace, FHooks, this, this, Prefix(), 0, {}, {},
                                                HelpContext));
    });
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        if (Mask().count('Y') != 2) {
            FWorkspace.Prompt().ShowInfo(TwoPositionsText);
            return;
        }
        if (!FHooks.EditorAssistants.Attribute)
            return;
        const QString range =
            FHooks.EditorAssistants.Attribute(this, windowTitle(), "选择位:" + Mask(), 0);
        const int dash = range.indexOf('-');
        if (dash <= 0)
            return;
        const int a = range.left(dash).toInt();
        const int b = range.mid(dash + 1).toInt();
        for (int i = 0; i < chkGrpSub->count(); ++i) {
            const int v = chkGrpSub->item(i)->text().toInt();
            chkGrpSub->item(i)->setCheckState(v >= a && v <= b ? Qt::Checked : Qt::Unchecked);
        }
    });
    SetMode(0);
}

void TfrmFltSub::SetMode(int mode) {
    FMode = mode == 1 ? 1 : 0;
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    for (size_t k = 0; k < 7; ++k)
        chkSum[k]->setVisible(static_cast<int>(k) < lottery.CodeCountA);
    HelpContext = FMode == 0 ? 475 : 476;
    lblCaption->setText(FMode == 0
                            ? "以上被选号码中任意两个号码之差\r\n(绝对值)必须出现以下差值之一"
                            : "以上被选号码中任意两个号码之和\r\n必须出现以下和值之一");
    const int last = FMode == 0 ? lottery.RuleA.CodeMax - 1 : 2 * lottery.RuleA.CodeMax - 1;
    chkGrpSub->clear();
    for (int v = 1; v <= last; ++v)
        (new QListWidgetItem(QString::number(v), chkGrpSub))->setCheckState(Qt::Unchecked);
}

std::unique_ptr<TFilter> TfrmFltSub::CreateFilter() {
    if (FMode == 1)
        return std::make_unique<TSumCombFilter>(FWorkspace);
    return std::make_unique<TSubCombFilter>(FWorkspace);
}

QString TfrmFltSub::Prefix() const {
    return radDel->isChecked() ? "D|" : "K|";
}

// One letter per box that is not hidden, so the length follows the lottery: with six numbers and
// the first and third ticked it is "YnYnnn". isHidden also works before the form is on screen.
QString TfrmFltSub::Mask() const {
    QString mask;
    for (QCheckBox* box : chkSum)
        if (!box->isHidden())
            mask += box->isChecked() ? 'Y' : 'n';
    return mask;
}

void TfrmFltSub::CheckValues(int how) {
    for (int i = 0; i < chkGrpSub->count(); ++i) {
        QListWidgetItem* item = chkGrpSub->item(i);
        const bool on = how > 0 || (how < 0 && item->checkState() != Qt::Checked);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

QString TfrmFltSub::BuildLine() {
    const QString mask = Mask();
    if (mask.count('Y') < 2) {
        FWorkspace.Prompt().ShowInfo("对不起，请选择2个以上号码！");
        return {};
    }
    QStringList values;
    for (int i = 0; i < chkGrpSub->count(); ++i)
        if (chkGrpSub->item(i)->checkState() == Qt::Checked)
            values << QString("%1").arg(chkGrpSub->item(i)->text().toInt(), 2, 10, QChar('0'));
    if (values.isEmpty()) {
        FWorkspace.Prompt().ShowInfo("对不起，请至少选择一个数值！");
        return {};
    }
    return Prefix() + mask + ":VAL=" + values.join(',');
}

void TfrmFltSub::LoadLine(const QString& line) {
    (line.startsWith('D') ? radDel : radKeep)->setChecked(true);
    const QString rest = line.mid(2);
    const QString mask = rest.left(rest.indexOf(':'));
    const int count =
        FWorkspace.CurrentLottery().CodeCountA + FWorkspace.CurrentLottery().CodeCountB;
    for (int k = 0; k < count && k < static_cast<int>(chkSum.size()); ++k)
        if (!chkSum[static_cast<size_t>(k)]->isHidden())
            chkSum[static_cast<size_t>(k)]->setChecked(k < mask.size() && mask[k] == 'Y');
    CheckValues(0);
    const int eq = rest.indexOf('=');
    if (eq < 0)
        return;
    for (const QString& entry : rest.mid(eq + 1).split(',', Qt::SkipEmptyParts))
        for (int i = 0; i < chkGrpSub->count(); ++i)
            if (chkGrpSub->item(i)->text().toInt() == entry.trimmed().toInt())
                chkGrpSub->item(i)->setCheckState(Qt::Checked);
}

bool TfrmFltSub::HisCondFixed(const std::string& draw, const std::string& mask,
                              std::string& lines) {
    lines = TSubCombFilter::HisCondFixedLine(Prefix().toStdString(), FMode, draw, mask);
    if (lines.empty() && std::count(mask.begin(), mask.end(), 'Y') != 2)
        FWorkspace.Prompt().ShowWarning(TwoPositionsText);
    return !lines.empty();
}

// All or nothing: the first mask without a line ends the run, and since each line is made in a
// local text, the caller's text is then unchanged.
bool TfrmFltSub::HisCondRun(const std::string& draw, int runLength, std::string& lines,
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
