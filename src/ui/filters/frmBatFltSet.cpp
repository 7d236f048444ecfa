#include "ui/filters/frmBatFltSet.h"

#include "core/commands/AideCommand.h"
#include "core/filters/CommFilter.h"
#include "core/filters/advanced/SupFilter.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/frmCommFlt.h"
#include "ui/shell/frmInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr const char* Section = "BatFltSet";
constexpr const char* TicketFilter =
    "投注结果文件(*.txt)|*.txt|投注结果文件(*.ssf)|*.ssf|投注结果文件("
    "*.ssq)|*.ssq";

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are autoDefault otherwise, and Enter could then press one such as
    // the delete button instead of btnOK, which is made the default explicitly.
    button->setAutoDefault(false);
    return button;
}

QLabel* Explanation(QWidget* parent, const QString& text) {
    // The texts mark a new paragraph with a carriage return, while the label is given line feeds
    // to break at.
    auto* label = new QLabel(QString(text).replace('\r', '\n'), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmBatFltSetBase::TfrmBatFltSetBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent) {
    setWindowTitle("批量过滤助手设置");
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("批量过滤助手设置", this);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    heading->setFont(font);
    layout->addWidget(heading);
    layout->addWidget(new QLabel("根据历史开奖号码设置当前全部过滤条件的过滤参数值。", this));

    chkDeleteSup = new QCheckBox("自动排除离群值(&L)", this);
    chkDeleteSup->setObjectName("chkDeleteSup");
    layout->addWidget(chkDeleteSup);
    layout->addWidget(Explanation(this,
                                  "离群值是指明显偏离其他观察值的数值。如和值过滤中某期开奖号码"
                                  "和值为38，除该期外其他各期的和值范围都在76-120之间，那么我们"
                                  "可以不考虑和值38，以提高过滤效率。"));
    auto* rate = new QHBoxLayout();
    rate->addWidget(new QLabel("有效覆盖范围(V)：", this));
    edtOverlayRate = new QSpinBox(this);
    edtOverlayRate->setObjectName("edtOverlayRate");
    edtOverlayRate->setRange(1, 100);
    edtOverlayRate->setValue(100);
    rate->addWidget(edtOverlayRate);
    rate->addWidget(new QLabel("%", this));
    rate->addStretch();
    layout->addLayout(rate);
    layout->addWidget(Explanation(this,
                                  "当前符合单个过滤条件范围的开奖号码所占全部所选开奖号码集的百"
                                  "分比。\r如果设置该值为100（%），则所生成的条件范围值满足当前"
                                  "所选全部开奖号码。"));

    pageChip = new QTabWidget(this);
    pageChip->setObjectName("pageChip");
    auto* history = new QWidget(pageChip);
    auto* historyLayout = new QVBoxLayout(history);
    grdKj = new QTableWidget(0, 2, history);
    grdKj->setObjectName("grdKj");
    grdKj->setHorizontalHeaderLabels({"期号", "开奖结果"});
    grdKj->horizontalHeader()->setStretchLastSection(true);
    grdKj->verticalHeader()->hide();
    grdKj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    historyLayout->addWidget(grdKj);
    auto* range = new QHBoxLayout();
    cbxIssueMin = new QComboBox(history);
    cbxIssueMin->setObjectName("cbxIssueMin");
    cbxIssueMax = new QComboBox(history);
    cbxIssueMax->setObjectName("cbxIssueMax");
    QPushButton* refresh = NewButton(history, "btnRefreshKj", "刷新");
    range->addWidget(cbxIssueMin);
    range->addWidget(new QLabel("至", history));
    range->addWidget(cbxIssueMax);
    range->addWidget(new QLabel("期", history));
    range->addStretch();
    range->addWidget(refresh);
    historyLayout->addLayout(range);
    pageChip->addTab(history, "历史开奖号码");

    auto* chosen = new QWidget(pageChip);
    auto* chosenLayout = new QGridLayout(chosen);
    lstChip = new QListWidget(chosen);
    lstChip->setObjectName("lstChip");
    lstChip->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblChipListInfo = new QLabel("0/0", chosen);
    lblChipListInfo->setObjectName("lblChipListInfo");
    chosenLayout->addWidget(lstChip, 0, 0, 5, 1);
    QPushButton* remove = NewButton(chosen, "btnDeleteChip", "删除");
    QPushButton* clear = NewButton(chosen, "btnClearChip", "清空");
    QPushButton* load = NewButton(chosen, "btnLoadChip", "导入");
    QPushButton* input = NewButton(chosen, "btnInput1", "录入");
    int row = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{remove, clear, load, input})
        chosenLayout->addWidget(w, row++, 1);
    chosenLayout->addWidget(lblChipListInfo, row, 1);
    pageChip->addTab(chosen, "指定开奖号码");
    layout->addWidget(pageChip);

    lblNote = new QLabel(this);
    lblNote->setObjectName("lblNote");
    auto* footer = new QHBoxLayout();
    footer->addWidget(lblNote);
    footer->addStretch();
    QPushButton* ok = NewButton(this, "btnOK", "确定(&O)");
    ok->setDefault(true);
    QPushButton* cancel = NewButton(this, "btnCancel", "取消(&C)");
    QPushButton* help = NewButton(this, "Button1", "帮助(&H)");
    footer->addWidget(ok);
    footer->addWidget(cancel);
    footer->addWidget(help);
    layout->addLayout(footer);

    connect(refresh, &QPushButton::clicked, this, [this] { btnRefreshKjClick(); });
    connect(remove, &QPushButton::clicked, this, [this] {
        qDeleteAll(lstChip->selectedItems());
        UpdateChipInfo();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        lstChip->clear();
        UpdateChipInfo();
    });
    connect(load, &QPushButton::clicked, this, [this] {
        const QString file =
            OpenFileName(TicketFilter, QString::fromStdString(FWorkspace.Options().DefaultChipDir));
        if (!file.isEmpty())
            ImportFile(file);
    });
    connect(input, &QPushButton::clicked, this, [this] {
        TfrmInput dialog(this);
        QString text;
        if (dialog.Execute("输入投注",
                           "请按数字格式输入一个单式投注结果，例如：\r\n● 01 02 03 04 05 06 + 01",
                           text))
            AddTicket(text);
    });
    connect(lstChip, &QListWidget::itemSelectionChanged, this, [this] { UpdateChipInfo(); });
    connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(help, &QPushButton::clicked, this, [this] { FWorkspace.OpenHelp(0); });

    chkDeleteSup->setChecked(FWorkspace.Settings().ReadBool(Section, "DeleteSup", false));
    edtOverlayRate->setValue(FWorkspace.Settings().ReadInteger(Section, "OverlayRate", 100));
    resize(480, 560);
}

void TfrmBatFltSetBase::showEvent(QShowEvent* event) {
    TfrmFileBase::showEvent(event);
    // Filling and querying just once keeps a later show from resetting the range the user chose.
    if (FShownOnce)
        return;
    FShownOnce = true;
    FillIssues();
    btnRefreshKjClick();
}

void TfrmBatFltSetBase::FillIssues() {
    QStringList issues;
    try {
        for (const std::string& issue :
             Split(FWorkspace.Lottery().GetIssueList(FWorkspace.CurrentLottery().LotteryID), '\n'))
            if (!Trim(issue).empty())
                issues << QString::fromStdString(Trim(issue));
    } catch (const std::exception&) {
        issues.clear(); // no database: the history page stays empty
    }
    for (QComboBox* box : {cbxIssueMin, cbxIssueMax}) {
        box->clear();
        box->addItems(issues);
    }
    // The list runs newest first: the entry after the current issue is the last drawn one.
    const int current =
        static_cast<int>(issues.indexOf(QString::fromStdString(FWorkspace.CurrentIssue())));
    const int last = std::min(static_cast<int>(issues.size()) - 1, current + 1);
    const int first = std::min(static_cast<int>(issues.size()) - 1,
                               last + std::max(0, FWorkspace.Options().DefaultIssues - 1));
    cbxIssueMax->setCurrentIndex(last);
    cbxIssueMin->setCurrentIndex(first);
}

void TfrmBatFltSetBase::btnRefreshKjClick() {
    grdKj->setRowCount(0);
    std::vector<TAideDraw> draws;
    try {
        draws = AideDraws(FWorkspace.Lottery(), FWorkspace.CurrentLottery().LotteryID,
                          cbxIssueMin->currentText().toStdString(),
                          cbxIssueMax->currentText().toStdString());
    } catch (const std::exception&) {
        draws.clear();
    }
    grdKj->setRowCount(static_cast<int>(draws.size()));
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
        grdKj->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(draws[i].Issue)));
        grdKj->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(draws[i].KjCode)));
    }
}

// Without a current row currentRow() is -1, so four tickets show as "0/4".
void TfrmBatFltSetBase::UpdateChipInfo() {
    lblChipListInfo->setText(QString("%1/%2").arg(lstChip->currentRow() + 1).arg(lstChip->count()));
}

void TfrmBatFltSetBase::ImportFile(const QString& file) {
    std::vector<std::string> lines;
    for (const std::string& line : Split(TShareFunc::ReadTextFile(file.toStdString()), '\n'))
        lines.push_back(Trim(line));
    const std::vector<std::string> valid =
        AideSampleLines(lines, FWorkspace.CurrentLottery().CodeCountA);
    if (valid.empty()) {
        FWorkspace.Prompt().ShowWarning(AideText::NoValidLine);
        return;
    }
    if (lstChip->count() > 0) {
        const int rule = FWorkspace.Settings().ReadInteger(SysSection, "ClearFlt4Load", 0);
        if (rule == 1 ||
            (rule != 2 && FWorkspace.Prompt().Ask(AideText::ClearFirst) == TMsgButton::Yes))
            lstChip->clear();
    }
    for (const std::string& line : valid)
        lstChip->addItem(QString::fromStdString(line));
    UpdateChipInfo();
    const size_t nonEmpty = static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); }));
    if (valid.size() < nonEmpty)
        FWorkspace.Prompt().ShowInfo("文件导入完毕，本次共导入合法单式结果 " +
                                     std::to_string(valid.size()) + " 条！");
}

void TfrmBatFltSetBase::AddTicket(const QString& text) {
    std::string ticket = Trim(text.toStdString());
    // A comma marks the other notation, which is converted before it is listed. The test for empty
    // text comes after that, so it covers blank input and an empty conversion alike.
    if (ticket.find(',') != std::string::npos)
        ticket = TLtcResult::CommaToGroupText(ticket);
    if (ticket.empty())
        return;
    lstChip->addItem(QString::fromStdString(ticket));
    UpdateChipInfo();
}

std::vector<TAideDraw> TfrmBatFltSetBase::Samples() const {
    std::vector<TAideDraw> samples;
    if (pageChip->currentIndex() == 1) {
        for (int i = 0; i < lstChip->count(); ++i)
            samples.push_back({"", lstChip->item(i)->text().toStdString()});
    } else {
        for (int i = 0; i < grdKj->rowCount(); ++i) {
            const QTableWidgetItem* issue = grdKj->item(i, 0);
            if (const QTableWidgetItem* draw = grdKj->item(i, 1))
                samples.push_back({issue ? Trim(issue->text().toStdString()) : std::string(),
                                   Trim(draw->text().toStdString())});
        }
    }
    std::erase_if(samples, [](const TAideDraw& sample) { return Trim(sample.KjCode).empty(); });
    return samples;
}

void TfrmBatFltSetBase::btnOKClick() {
    if (Samples().empty()) {
        FWorkspace.Prompt().ShowWarning(AideText::NoSamples);
        return;
    }
    FWorkspace.Settings().WriteBool(Section, "DeleteSup", chkDeleteSup->isChecked());
    FWorkspace.Settings().WriteInteger(Section, "OverlayRate", edtOverlayRate->value());
    accept();
}

TfrmBatFltSet::TfrmBatFltSet(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmBatFltSetBase(workspace, hooks, parent) {
    setObjectName("frmBatFltSet");
    lblNote->setText("注：该功能只对设置“保留”的\n    过滤条件有效");
}

bool RunAideDialog(TWorkspace& workspace, const TAppHooks& hooks, QWidget* owner, TBatFltSet& set) {
    TfrmBatFltSet dialog(workspace, hooks, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    set =
        MakeAideSet(dialog.Samples(), dialog.chkDeleteSup->isChecked(),
                    dialog.edtOverlayRate->value(), dialog.cbxIssueMin->currentText().toStdString(),
                    dialog.cbxIssueMax->currentText().toStdString());
    return true;
}

void RunCommFilterAide(TWorkspace& workspace, const TAppHooks& hooks, TfrmCommFltBase& frame) {
    const QString condition = frame.ConditionText();
    if (condition.isEmpty()) {
        workspace.Prompt().ShowWarning("对不起，请选择要处理的常用过滤项目！");
        return;
    }
    std::vector<std::string> lines;
    for (const QString& line : condition.split(';', Qt::SkipEmptyParts))
        lines.push_back(line.toStdString());
    TBatFltSet set;
    if (!RunAideDialog(workspace, hooks, &frame, set))
        return;
    TCommFilter filter(workspace);
    const int changed = filter.RunBatchAide(lines, set);
    if (changed <= 0)
        return;
    QString text;
    for (const std::string& line : lines)
        text += QString::fromStdString(line) + ";";
    const QString mayFail = frame.MayFailText();
    frame.SetConditionText(text);
    frame.SetMayFailText(mayFail);
    workspace.Prompt().ShowInfo(BatchAideDoneText(changed));
}

} // namespace jdx::ui
