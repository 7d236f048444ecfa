#include "ui/filters/advanced/frmFltCodeEigen.h"

#include "core/filters/advanced/CodeEigenFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/LineAssistants.h"
#include "ui/filters/advanced/fraChipEigen.h"
#include "ui/filters/advanced/frmHisCondBase.h"
#include "ui/shell/AppHooks.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr const char* SelectLineForMatchText =
    "请在右侧过滤条件列表中选择一个过滤条件进行助手过滤！";

// The index is the feature kind, so the order must follow TCodeEigenFilter::FeatureNames. Within
// an entry the order gives the pattern character: for kind 0 the first item, even, is '0' and the
// second, odd, is '1'.
const char* const KindItems[] = {"偶号\n奇号",    "小号\n大号", "合号\n质号(包括01)",
                                 "0路\n1路\n2路", "小数\n大数", "0路\n1路\n2路",
                                 "合数\n质数"};

} // namespace

TfrmFltCodeEigen::TfrmFltCodeEigen(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle("数字特征过滤");
    HelpContext = 451;
    lblInfo->hide();
    btnBatFltAide->hide();
    btnHisFlt->show();
    auto* group = new QGroupBox("条件设置(&S)", FilterPage());
    auto* layout = new QVBoxLayout(group);
    auto* type = new QFormLayout;
    cbxFltType = new QComboBox(group);
    cbxFltType->setObjectName("cbxFltType");
    for (std::string_view name : TCodeEigenFilter::FeatureNames())
        cbxFltType->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    type->addRow("过滤类型：", cbxFltType);
    layout->addLayout(type);
    fraChipEigen1 = new TfraChipEigen(FWorkspace.CurrentLottery(), group);
    fraChipEigen1->setObjectName("fraChipEigen1");
    layout->addWidget(fraChipEigen1);
    lblMemo = new QLabel(group);
    lblMemo->setObjectName("lblMemo");
    layout->addWidget(lblMemo);
    auto* action = new QHBoxLayout;
    rdbDelete = new QRadioButton("滤除  符合条件的投注", group);
    rdbDelete->setObjectName("rdbDelete");
    rdbKeep = new QRadioButton("保留", group);
    rdbKeep->setObjectName("rdbKeep");
    rdbKeep->setChecked(true);
    action->addWidget(rdbDelete);
    action->addWidget(rdbKeep);
    action->addStretch();
    layout->addLayout(action);
    EditorArea()->addWidget(group);
    auto* buttons = new QHBoxLayout;
    auto* RzButton1 = new QPushButton("历史生成", FilterPage());
    RzButton1->setObjectName("RzButton1");
    buttons->addWidget(RzButton1);
    buttons->addWidget(NewErrHelpButton("RzButton2"));
    buttons->addStretch();
    EditorArea()->addLayout(buttons);
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.LineAssistants.Match));
    connect(cbxFltType, &QComboBox::currentIndexChanged, this, &TfrmFltCodeEigen::SetKind);
    connect(RzButton1, &QPushButton::clicked, this, [this] {
        AppendToCondition(*this, RunHisCondGroup<TFmHisCondEigen>(
                                     FWorkspace, FHooks, this, Prefix() + cbxFltType->currentText(),
                                     HelpContext));
    });
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        const QString line = CurrentLine(lstFilter, FLineList);
        if (line.isEmpty()) {
            FWorkspace.Prompt().ShowWarning(SelectLineForMatchText);
            return;
        }
        if (FHooks.LineAssistants.Match)
            FHooks.LineAssistants.Match(this, *this, windowTitle(), line, HelpContext);
    });
    SetKind(0);
}

QString TfrmFltCodeEigen::KindMemo(const TSession& session, int kind) {
    switch (kind) {
    case 0:
        return "奇号：01 03 05 07 09 11 ...\r\n偶号：02 04 06 08 10 12 ...";
    case 1:
        return QString("小号：01 - %1\r\n大号：%2 - %3")
            .arg(session.BigSmallPivot() - 1)
            .arg(session.BigSmallPivot())
            .arg(session.CurrentLottery().RuleA.CodeMax);
    case 2:
        return "质号：01 02 03 05 07 11 ...\r\n合号：04 06 08 09 10 12 ...";
    case 3:
        return "0路：(0,3,6,9...)\r\n1路：(1,4,7...)\r\n2路：(2,5,8...)";
    case 4:
        return "小数：0 - 4\r\n大数：5 - 9";
    case 5:
        return "0路：(0,3,6,9)\r\n1路：(1,4,7)\r\n2路：(2,5,8)";
    default:
        return "质数：(1,2,3,5,7)\r\n合数：(0,4,6,8,9)";
    }
}

void TfrmFltCodeEigen::SetKind(int kind) {
    if (kind < 0 || kind > 6)
        return;
    fraChipEigen1->SetFeatureItems(QString("任意\n") + KindItems[kind]);
    lblMemo->setText(KindMemo(FWorkspace, kind));
}

std::unique_ptr<TFilter> TfrmFltCodeEigen::CreateFilter() {
    return std::make_unique<TCodeEigenFilter>(FWorkspace);
}

QString TfrmFltCodeEigen::Prefix() const {
    return rdbDelete->isChecked() ? "D|" : "K|";
}

QString TfrmFltCodeEigen::BuildLine() {
    return Prefix() + cbxFltType->currentText() + ":" + fraChipEigen1->PatternText();
}

// The action is set before the rest is checked, so it changes even if the line has no colon or an
// unknown kind. A first letter other than 'D' selects keep.
void TfrmFltCodeEigen::LoadLine(const QString& line) {
    (line.startsWith('D') ? rdbDelete : rdbKeep)->setChecked(true);
    const QString rest = line.mid(2);
    const int colon = rest.indexOf(':');
    if (colon < 0)
        return;
    const int index = cbxFltType->findText(rest.left(colon));
    if (index < 0)
        return;
    cbxFltType->setCurrentIndex(index);
    // Called directly because the combo box sends no signal when the index stays the same. It
    // resets the boxes, so a short pattern cannot leave characters of the previous line behind.
    SetKind(index);
    fraChipEigen1->SetPatternText(rest.mid(colon + 1));
}

bool TfrmFltCodeEigen::MatchLine(const TByteArrayChip& draw, std::string& text) {
    const std::string line = CurrentLine(lstFilter, FLineList).toStdString();
    if (line.empty())
        return false;
    const std::string pattern = TShareFunc::TextAfter(line, ":");
    const int kind = TCodeEigenFilter::FeatureKind(
        TShareFunc::TextBefore(TShareFunc::TextAfter(line, "|"), ":"));
    text = TLtcFunc::FeatureString(FWorkspace.CurrentLottery().RuleA, draw, kind);
    return kind >= 0 &&
           TLtcFunc::FeatureMatches(FWorkspace.CurrentLottery().RuleA, draw, pattern, kind);
}

} // namespace jdx::ui
