#include "ui/filters/advanced/frmHisCondBase.h"

#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

namespace jdx::ui {
namespace {

constexpr const char* ChipFileFilter = "投注结果文件(*.txt)|*.txt|投注结果文件(*.ssf)|*.ssf|"
                                       "投注结果文件(*.ssq)|*.ssq";

// The pages of the group and face dialogs, in tab order.
const char* const PageCaptions[] = {"固定位置", "连续组合", "类型组合"};

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel* LinkLabel(QWidget* parent, const char* name, const QString& caption) {
    // The dummy target makes the text a link; without one, linkActivated would not be sent.
    auto* label = new QLabel("<a href='#'>" + caption + "</a>", parent);
    label->setObjectName(name);
    return label;
}

// A positive how ticks each item, 0 clears each, and a negative one inverts.
void CheckAll(QListWidget* list, int how) {
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        const bool on = how > 0 || (how < 0 && item->checkState() != Qt::Checked);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

int CodeCount(const TSession& session) {
    return std::max(1, session.CurrentLottery().CodeCountA);
}

} // namespace

// ---- TShotCount2 ----

TShotCount2::TShotCount2(QWidget* parent) : QFrame(parent) {
    // A wrapping list of check items with links to tick or invert them. Its owner can fill it with
    // numbers through SetItems, or put texts straight into chkValue as TfrmHisCondFace::Init does.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    chkValue = new QListWidget(this);
    chkValue->setObjectName("chkValue");
    chkValue->setFlow(QListView::LeftToRight);
    chkValue->setWrapping(true);
    chkValue->setMaximumHeight(80);
    layout->addWidget(chkValue);
    auto* links = new QHBoxLayout;
    QLabel* lblAllSel = LinkLabel(this, "lblAllSel", "全选");
    QLabel* lblUnSel = LinkLabel(this, "lblUnSel", "反选");
    links->addWidget(lblAllSel);
    links->addWidget(lblUnSel);
    links->addStretch();
    layout->addLayout(links);
    connect(lblAllSel, &QLabel::linkActivated, this, [this] { CheckAll(chkValue, 1); });
    connect(lblUnSel, &QLabel::linkActivated, this, [this] { CheckAll(chkValue, -1); });
}

// Replaces the items with the numbers a to b, both included and unticked; the list ends up empty
// when a is greater than b.
void TShotCount2::SetItems(int a, int b) {
    chkValue->clear();
    for (int v = a; v <= b; ++v) {
        auto* item = new QListWidgetItem(QString::number(v), chkValue);
        // Setting a state is also what gives the item its check box.
        item->setCheckState(Qt::Unchecked);
    }
}

// One letter per item in list order, capital 'Y' or small 'n': items 1 to 6 with 2 and 4 ticked
// give "nYnYnn". Readers of the mask depend on this case.
QString TShotCount2::Mask() const {
    QString mask;
    for (int i = 0; i < chkValue->count(); ++i)
        mask += chkValue->item(i)->checkState() == Qt::Checked ? 'Y' : 'n';
    return mask;
}

// ---- TfrmHisCondBase ----

TfrmHisCondBase::TfrmHisCondBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent) {
    setWindowTitle("历史过滤条件生成");
    resize(760, 520);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("<b>历史过滤条件生成</b><br>"
                               "根据历史开奖号码及用户所设置的参数自动生成过滤条件。",
                               this);
    heading->setObjectName("lblHeading");
    layout->addWidget(heading);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    pageChip = new QTabWidget(this);
    pageChip->setObjectName("pageChip");
    auto* history = new QWidget(pageChip);
    auto* historyLayout = new QVBoxLayout(history);
    auto* issues = new QHBoxLayout;
    cbxIssueMin = new QComboBox(history);
    cbxIssueMin->setObjectName("cbxIssueMin");
    cbxIssueMax = new QComboBox(history);
    cbxIssueMax->setObjectName("cbxIssueMax");
    QPushButton* btnQuery = Button(history, "btnQuery", "刷新");
    issues->addWidget(new QLabel("期号：", history));
    issues->addWidget(cbxIssueMin);
    issues->addWidget(new QLabel("-", history));
    issues->addWidget(cbxIssueMax);
    issues->addWidget(btnQuery);
    historyLayout->addLayout(issues);
    lvwRec = new QTreeWidget(history);
    lvwRec->setObjectName("lvwRec");
    lvwRec->setRootIsDecorated(false);
    lvwRec->setHeaderLabels({"期号", "开奖号码"});
    lvwRec->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    historyLayout->addWidget(lvwRec);
    pageChip->addTab(history, "历史开奖号码");

    auto* typed = new QWidget(pageChip);
    auto* typedLayout = new QVBoxLayout(typed);
    lstChip = new QListWidget(typed);
    lstChip->setObjectName("lstChip");
    typedLayout->addWidget(lstChip);
    auto* typedButtons = new QHBoxLayout;
    lblChipListInfo = new QLabel(typed);
    lblChipListInfo->setObjectName("lblChipListInfo");
    QPushButton* btnDeleteChip = Button(typed, "btnDeleteChip", "删除");
    QPushButton* btnClearChip = Button(typed, "btnClearChip", "清空");
    QPushButton* btnLoadChip = Button(typed, "btnLoadChip", "导入");
    typedButtons->addWidget(lblChipListInfo);
    typedButtons->addStretch();
    for (QPushButton* b : {btnDeleteChip, btnClearChip, btnLoadChip})
        typedButtons->addWidget(b);
    typedLayout->addLayout(typedButtons);
    pageChip->addTab(typed, "指定开奖号码");
    left->addWidget(pageChip, 1);

    auto* checks = new QHBoxLayout;
    QPushButton* btnRevCheck = Button(this, "btnRevCheck", "反选");
    QPushButton* btnCheckAll = Button(this, "btnCheckAll", "全选");
    btnCheckAll->setProperty("tag", 1);
    QPushButton* btnUnCheckAll = Button(this, "btnUnCheckAll", "全清");
    for (QPushButton* b : {btnRevCheck, btnCheckAll, btnUnCheckAll})
        checks->addWidget(b);
    checks->addStretch();
    left->addLayout(checks);
    FOptionArea = new QVBoxLayout;
    left->addLayout(FOptionArea);
    body->addLayout(left, 3);

    auto* middle = new QVBoxLayout;
    QPushButton* btnCreateFlt = Button(this, "btnCreateFlt", "生成过滤条件 =>");
    middle->addStretch();
    middle->addWidget(btnCreateFlt);
    middle->addStretch();
    body->addLayout(middle);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("过滤条件生成结果：", this));
    lstFilter = new QListWidget(this);
    lstFilter->setObjectName("lstFilter");
    right->addWidget(lstFilter, 1);
    QPushButton* btnClearFlt = Button(this, "btnClearFlt", "清空");
    right->addWidget(btnClearFlt, 0, Qt::AlignRight);
    chkIsDelRepeatFlt = new QCheckBox("按[确定]返回时删除重复的过滤条件", this);
    chkIsDelRepeatFlt->setObjectName("chkIsDelRepeatFlt");
    chkIsDelRepeatFlt->setChecked(true);
    right->addWidget(chkIsDelRepeatFlt);
    body->addLayout(right, 2);
    layout->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* btnOK = Button(this, "btnOK", "确定(&O)");
    QPushButton* btnCancel = Button(this, "btnCancel", "取消(&C)");
    QPushButton* btnHelp = Button(this, "btnHelp", "帮助(&H)");
    buttons->addStretch();
    for (QPushButton* b : {btnOK, btnCancel, btnHelp})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(btnQuery, &QPushButton::clicked, this, &TfrmHisCondBase::btnQueryClick);
    connect(btnLoadChip, &QPushButton::clicked, this, &TfrmHisCondBase::btnLoadChipClick);
    connect(btnDeleteChip, &QPushButton::clicked, this, [this] {
        delete lstChip->takeItem(lstChip->currentRow());
        UpdateChipInfo();
    });
    connect(btnClearChip, &QPushButton::clicked, this, [this] {
        lstChip->clear();
        UpdateChipInfo();
    });
    connect(lstChip, &QListWidget::currentRowChanged, this, &TfrmHisCondBase::UpdateChipInfo);
    connect(btnRevCheck, &QPushButton::clicked, this, [this] { CheckRows(-1); });
    connect(btnCheckAll, &QPushButton::clicked, this, [this] { CheckRows(1); });
    connect(btnUnCheckAll, &QPushButton::clicked, this, [this] { CheckRows(0); });
    connect(btnCreateFlt, &QPushButton::clicked, this, &TfrmHisCondBase::btnCreateFltClick);
    connect(btnClearFlt, &QPushButton::clicked, lstFilter, &QListWidget::clear);
    connect(btnOK, &QPushButton::clicked, this, &TfrmHisCondBase::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] { FWorkspace.OpenHelp(HelpContext); });
    UpdateChipInfo();
}

void TfrmHisCondBase::showEvent(QShowEvent* event) {
    TfrmFileBase::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    std::vector<std::string> issues;
    try {
        issues =
            Split(FWorkspace.Lottery().GetIssueList(FWorkspace.CurrentLottery().LotteryID), '\n');
    } catch (const std::exception&) {
        // No history: the page stays empty and typed draws can still be used.
    }
    for (std::string& issue : issues)
        issue = Trim(issue);
    std::erase(issues, std::string());
    for (const std::string& issue : issues) {
        cbxIssueMin->addItem(QString::fromStdString(issue));
        cbxIssueMax->addItem(QString::fromStdString(issue));
    }
    int newest = 0;
    int oldest = 0;
    THisCondGen::DefaultRange(issues, FWorkspace.CurrentIssue(), FWorkspace.Options().DefaultIssues,
                              newest, oldest);
    cbxIssueMax->setCurrentIndex(newest);
    cbxIssueMin->setCurrentIndex(oldest);
    btnQueryClick();
}

void TfrmHisCondBase::btnQueryClick() {
    lvwRec->clear();
    FIssues.clear();
    if (cbxIssueMin->currentIndex() < 0 || cbxIssueMax->currentIndex() < 0)
        return;
    try {
        FIssues = FWorkspace.Lottery().LoadIssues(FWorkspace.CurrentLottery().LotteryID,
                                                  cbxIssueMin->currentText().toStdString(),
                                                  cbxIssueMax->currentText().toStdString());
    } catch (const std::exception&) {
        return;
    }
    for (const TLotIssueInfo& info : FIssues) {
        auto* item = new QTreeWidgetItem(
            lvwRec, {QString::fromStdString(info.Issue), QString::fromStdString(info.ResultA1)});
        item->setCheckState(0, Qt::Unchecked);
    }
}

// Acts on the page in front and leaves the ticks of the other page alone.
void TfrmHisCondBase::CheckRows(int how) {
    if (pageChip->currentIndex() == 1) {
        CheckAll(lstChip, how);
        return;
    }
    for (int i = 0; i < lvwRec->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvwRec->topLevelItem(i);
        const bool on = how > 0 || (how < 0 && item->checkState(0) != Qt::Checked);
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

void TfrmHisCondBase::UpdateChipInfo() {
    // The row shown counts from 1. Without a current row the index is -1, so five draws show as
    // "0/5".
    lblChipListInfo->setText(QString("%1/%2").arg(lstChip->currentRow() + 1).arg(lstChip->count()));
}

// Splits at '\n' and drops empty lines; a '\r' still in the text stays at the end of its line.
void TfrmHisCondBase::LoadChipFile(const QString& file, QStringList& lines) {
    lines = QString::fromStdString(TShareFunc::ReadTextFile(file.toStdString()))
                .split('\n', Qt::SkipEmptyParts);
}

void TfrmHisCondBase::btnLoadChipClick() {
    const QString file = OpenFileName(ChipFileFilter, UserFolder());
    if (file.isEmpty())
        return;
    QStringList read;
    LoadChipFile(file, read);
    int dropped = 0;
    const std::vector<std::string> legal =
        THisCondGen::LegalLines(ToStd(read), CodeCount(FWorkspace), dropped);
    if (legal.empty()) {
        FWorkspace.Prompt().ShowWarning(HisCondNoLegalLineText);
        return;
    }
    if (lstChip->count() > 0) {
        const int rule = FWorkspace.Settings().ReadInteger(SysSection, "ClearFlt4Load", 0);
        if (rule == 1 ||
            (rule != 2 && FWorkspace.Prompt().Ask(HisCondClearAskText) == TMsgButton::Yes))
            lstChip->clear();
    }
    for (const std::string& line : legal) {
        auto* item = new QListWidgetItem(QString::fromStdString(line), lstChip);
        item->setCheckState(Qt::Unchecked);
    }
    UpdateChipInfo();
    if (dropped > 0)
        FWorkspace.Prompt().ShowInfo(THisCondGen::ImportedText(static_cast<int>(legal.size())));
}

// Collects the ticked draws of the page in front, so ticks on the other page do not count. With
// nothing ticked the text is empty.
QString TfrmHisCondBase::ChosenDraws() {
    QStringList chosen;
    if (pageChip->currentIndex() == 1) {
        for (int i = 0; i < lstChip->count(); ++i)
            if (lstChip->item(i)->checkState() == Qt::Checked)
                chosen << lstChip->item(i)->text().trimmed();
    } else {
        for (int i = 0; i < lvwRec->topLevelItemCount(); ++i)
            if (lvwRec->topLevelItem(i)->checkState(0) == Qt::Checked)
                chosen << lvwRec->topLevelItem(i)->text(1).trimmed();
    }
    return chosen.join("\r\n");
}

void TfrmHisCondBase::btnCreateFltClick() {
    const QString chosen = ChosenDraws();
    FChosen = chosen.isEmpty() ? QStringList() : chosen.split("\r\n");
    if (FChosen.isEmpty()) {
        FWorkspace.Prompt().ShowWarning(HisCondNoDrawText);
        lvwRec->setFocus();
        return;
    }
    if (!CanGenerate())
        return;
    const QString lines = Generate();
    for (const QString& line : lines.split("\r\n", Qt::SkipEmptyParts))
        lstFilter->addItem(line);
}

void TfrmHisCondBase::btnOKClick() {
    if (lstFilter->count() == 0) {
        FWorkspace.Prompt().ShowWarning(HisCondEmptyText);
        return;
    }
    accept();
}

// Joins the generated lines for the caller. Repeated lines are dealt with here according to the
// check box, and lstFilter itself stays unchanged.
QString TfrmHisCondBase::Answer() const {
    std::vector<std::string> lines;
    for (int i = 0; i < lstFilter->count(); ++i)
        lines.push_back(lstFilter->item(i)->text().toStdString());
    return QString::fromStdString(THisCondGen::Answer(lines, chkIsDelRepeatFlt->isChecked()));
}

std::vector<std::string> TfrmHisCondBase::ToStd(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// ---- TfmHisCondGroupBase ----

TfmHisCondGroupBase::TfmHisCondGroupBase(TWorkspace& workspace, const TAppHooks& hooks,
                                         QWidget* parent)
    : TfrmHisCondBase(workspace, hooks, parent) {
    setWindowTitle("历史条件过滤父类");
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName("cxPageControl1");
    auto* fixed = new QWidget(cxPageControl1);
    auto* fixedLayout = new QVBoxLayout(fixed);
    fixedLayout->addWidget(new QLabel("[保留位置]", fixed));
    ShotCount21 = new TShotCount2(fixed);
    ShotCount21->setObjectName("ShotCount21");
    ShotCount21->SetItems(1, CodeCount(FWorkspace));
    fixedLayout->addWidget(ShotCount21);
    cxPageControl1->addTab(fixed, PageCaptions[0]);
    auto* run = new QWidget(cxPageControl1);
    auto* runLayout = new QHBoxLayout(run);
    cbxRedCount = new QComboBox(run);
    cbxRedCount->setObjectName("cbxRedCount");
    for (int k = 1; k <= CodeCount(FWorkspace); ++k)
        cbxRedCount->addItem(QString::number(k));
    runLayout->addWidget(new QLabel("号码个数：", run));
    runLayout->addWidget(cbxRedCount);
    runLayout->addStretch();
    cxPageControl1->addTab(run, PageCaptions[1]);
    OptionArea()->addWidget(cxPageControl1);
}

// Reads the controls of both pages whichever is in front; Page tells which one the user chose.
// With six A numbers, the second page and run length 3, it holds Page 1, RunLength 3,
// PositionCount 6 and the mask "nnnnnn" if no position is ticked.
THisCondChoice TfmHisCondGroupBase::Choice() const {
    THisCondChoice choice;
    choice.Page = cxPageControl1->currentIndex();
    choice.Mask = ShotCount21->Mask().toStdString();
    choice.RunLength = cbxRedCount->currentText().toInt();
    // The box has one entry for each possible length from 1 up, so its entry count equals the
    // number of positions.
    choice.PositionCount = cbxRedCount->count();
    return choice;
}

// ---- TfrmHisCondFace ----

TfrmHisCondFace::TfrmHisCondFace(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfmHisCondGroupBase(workspace, hooks, parent) {
    setWindowTitle("历史过滤条件生成");
    auto* type = new QWidget(cxPageControl1);
    auto* typeLayout = new QVBoxLayout(type);
    auto* row = new QHBoxLayout;
    cbxType = new QComboBox(type);
    cbxType->setObjectName("cbxType");
    chkAll = new QCheckBox("全部", type);
    chkAll->setObjectName("chkAll");
    row->addWidget(new QLabel("过滤指标：", type));
    row->addWidget(cbxType, 1);
    row->addWidget(chkAll);
    typeLayout->addLayout(row);
    chkTypeValue = new TShotCount2(type);
    chkTypeValue->setObjectName("chkTypeValue");
    typeLayout->addWidget(chkTypeValue);
    cxPageControl1->addTab(type, PageCaptions[2]);
}

void TfrmHisCondFace::Init() {
    cbxType->clear();
    if (!FTypes.isEmpty())
        cbxType->addItems(FTypes.split(','));
    chkTypeValue->chkValue->clear();
    if (!FValues.isEmpty())
        for (const QString& value : FValues.split(',')) {
            auto* item = new QListWidgetItem(value, chkTypeValue->chkValue);
            item->setCheckState(Qt::Unchecked);
        }
    if (FStartPage < 0 || FStartPage >= cxPageControl1->count()) {
        FWorkspace.Prompt().ShowWarning("类型组合条件传入错误!");
        return;
    }
    cxPageControl1->setCurrentIndex(FStartPage);
}

// Adds the type page to the base choice. With chkAll ticked the names of all types are joined by
// commas, otherwise the current one stands alone. ValueMask has one letter per value, such as
// "Ynnnnn" for the first of six.
THisCondChoice TfrmHisCondFace::Choice() const {
    THisCondChoice choice = TfmHisCondGroupBase::Choice();
    QStringList names;
    if (chkAll->isChecked())
        for (int i = 0; i < cbxType->count(); ++i)
            names << cbxType->itemText(i);
    else
        names << cbxType->currentText();
    choice.TypeNames = names.join(',').toStdString();
    choice.ValueMask = chkTypeValue->Mask().toStdString();
    return choice;
}

QString TfrmHisCondFace::Generate() {
    if (!FHisCond)
        return {};
    std::vector<std::string> lines;
    if (!THisCondGen::Face(*FHisCond, ToStd(FChosen), Choice(), lines))
        FWorkspace.Prompt().ShowWarning(HisCondBadDrawText);
    return QString::fromStdString(THisCondGen::Answer(lines, false));
}

// ---- TFmHisCondEigen ----

TFmHisCondEigen::TFmHisCondEigen(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfmHisCondGroupBase(workspace, hooks, parent) {
    setWindowTitle("数字特征过滤条件生成");
}

QString TFmHisCondEigen::Generate() {
    return QString::fromStdString(
        THisCondGen::Answer(THisCondGen::Eigen(FWorkspace.CurrentLottery().RuleA,
                                               FPrefix.toStdString(), ToStd(FChosen), Choice()),
                            false));
}

// ---- TfmHisCondDisComb ----

TfmHisCondDisComb::TfmHisCondDisComb(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfmHisCondGroupBase(workspace, hooks, parent) {
    setWindowTitle("定位过滤条件生成");
    auto* group = new QGroupBox("码位选择", this);
    group->setObjectName("Codemw");
    auto* layout = new QHBoxLayout(group);
    const char* captions[] = {"全码", "个位", "十位"};
    for (size_t i = 0; i < Codemw.size(); ++i) {
        Codemw[i] = new QRadioButton(captions[i], group);
        Codemw[i]->setObjectName(QString("rdbCodemw%1").arg(i));
        layout->addWidget(Codemw[i]);
    }
    Codemw[0]->setChecked(true);
    OptionArea()->addWidget(group);
}

// Both digits are the starting choice and stay so unless one of the other two buttons is set.
QString TfmHisCondDisComb::Generate() {
    TDigitChoice digits = TDigitChoice::Both;
    if (Codemw[1]->isChecked())
        digits = TDigitChoice::Units;
    else if (Codemw[2]->isChecked())
        digits = TDigitChoice::Tens;
    return QString::fromStdString(THisCondGen::Answer(
        THisCondGen::DisComb(FPrefix.toStdString(), ToStd(FChosen), Choice(), digits), false));
}

int HisCondPageIndex(const QString& caption) {
    for (int i = 0; i < static_cast<int>(std::size(PageCaptions)); ++i)
        if (caption == PageCaptions[i])
            return i;
    return -1;
}

// Puts the lines below the editor's condition: "a" and "b" give "a\r\nb". An empty condition is
// replaced without a leading line break, and empty lines leave the editor untouched, which suits a
// cancelled RunHisCondFace.
void AppendToCondition(TfrmFltBase& editor, const QString& lines) {
    if (lines.isEmpty())
        return;
    const QString condition = editor.GetCondition();
    editor.SetCondition(condition.isEmpty() ? lines : condition + "\r\n" + lines);
}

QString RunHisCondFace(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner,
                       IHisCond* editor, const QString& prefix, int startPage,
                       const QString& values, const QString& types, int helpContext) {
    TfrmHisCondFace dialog(workspace, hooks, owner);
    dialog.FHisCond = editor;
    dialog.FPrefix = prefix;
    dialog.FStartPage = startPage;
    dialog.FValues = values;
    dialog.FTypes = types;
    dialog.Init();
    if (helpContext > 0)
        dialog.HelpContext = helpContext;
    return dialog.exec() == QDialog::Accepted ? dialog.Answer() : QString();
}

} // namespace jdx::ui
