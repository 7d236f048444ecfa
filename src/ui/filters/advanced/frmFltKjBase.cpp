#include "ui/filters/advanced/frmFltKjBase.h"

#include "core/filters/advanced/HotCodeFilter.h"
#include "core/filters/advanced/KjRecFilter.h"
#include "core/lottery/dmLotteryStat.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/frmSupFltBase.h"
#include "ui/shell/AppHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

namespace jdx::ui {
namespace {

QStringList IssueList(TSession& session) {
    QStringList issues;
    try {
        for (const std::string& raw :
             Split(session.Lottery().GetIssueList(session.CurrentLottery().LotteryID), '\n'))
            if (const std::string issue = Trim(raw); !issue.empty())
                issues << QString::fromStdString(issue);
    } catch (const std::exception&) {
        // No database: the lists stay empty.
    }
    return issues;
}

QComboBox* NewCombo(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

// Falls back to the first entry if selected is not in the range, since findText then gives -1. For
// 1 to 100 and "20" the chosen index is 19.
void FillNumbers(QComboBox* box, int first, int last, const QString& selected) {
    for (int v = first; v <= last; ++v)
        box->addItem(QString::number(v));
    box->setCurrentIndex(std::max(0, box->findText(selected)));
}

} // namespace

// ---- TfrmFltKjBase ----

TfrmFltKjBase::TfrmFltKjBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltBase(workspace, hooks, parent) {
    setWindowTitle("开奖过滤");
    auto* page = new QHBoxLayout(FilterPage());
    auto* left = new QVBoxLayout;
    FEditorArea = new QVBoxLayout;
    left->addLayout(FEditorArea);
    left->addStretch();
    auto* note = new QLabel("注意：开奖历史过滤与您系统的历史开奖记录数据相关，请及时更新该数据，"
                            "以保证过滤结果的准确性！",
                            FilterPage());
    note->setWordWrap(true);
    left->addWidget(note);
    page->addLayout(left, 3);
    dbgKJHis = new QTableWidget(0, 4, FilterPage());
    dbgKJHis->setObjectName("dbgKJHis");
    dbgKJHis->setHorizontalHeaderLabels({"期号", "开奖日期", "开奖号码", "特别号码"});
    dbgKJHis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgKJHis->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgKJHis->verticalHeader()->hide();
    dbgKJHis->verticalHeader()->setDefaultSectionSize(dbgKJHis->fontMetrics().height() + 6);
    dbgKJHis->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dbgKJHis->setMinimumWidth(320);
    page->addWidget(dbgKJHis, 2);
    SetOwnWindowLimit(4);
    ShowFileButtons(false);
    HideOuterWindow(*this);
    HideSimulationPage(*this);
}

// FillHistory is virtual, so a derived editor loads its own selection here. It runs on show and
// not in this constructor, where the override could not be reached yet.
void TfrmFltKjBase::showEvent(QShowEvent* event) {
    TfrmFltBase::showEvent(event);
    FillHistory();
}

void TfrmFltKjBase::FillHistory() {
    try {
        TArrIssue issues =
            FWorkspace.Lottery().LoadAllIssues(FWorkspace.CurrentLottery().LotteryID);
        std::reverse(issues.begin(), issues.end());
        ShowIssues(issues);
        dbgKJHis->scrollToBottom(); // the latest draws first in view
    } catch (const std::exception&) {
        dbgKJHis->setRowCount(0);
    }
}

// Replaces the whole table content. The table owns the new cells, and setItem deletes the cell
// that was there before.
void TfrmFltKjBase::ShowIssues(const TArrIssue& issues) {
    dbgKJHis->setRowCount(static_cast<int>(issues.size()));
    for (int r = 0; r < static_cast<int>(issues.size()); ++r) {
        const TLotIssueInfo& row = issues[static_cast<size_t>(r)];
        // An end time of 0 means no date and shows as blank; formatted, it would appear as a day
        // around the start of 1970.
        const QString date =
            row.EndTime ? QDateTime::fromSecsSinceEpoch(row.EndTime).toString("yyyy-MM-dd") : "";
        const QString cells[] = {QString::fromStdString(row.Issue), date,
                                 QString::fromStdString(row.ResultA1),
                                 QString::fromStdString(row.ResultA2)};
        for (int c = 0; c < 4; ++c)
            dbgKJHis->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

// Sets both ends of the tolerance to the same limits. A spin box pulls a value outside its new
// range back to the nearest limit.
void TfrmFltKjBase::SetOwnWindowLimit(int maximum) {
    edtCanErr1->setRange(0, maximum);
    edtCanErr2->setRange(0, maximum);
}

// The buttons are looked up by object name, and a name without a button is skipped.
void TfrmFltKjBase::ShowFileButtons(bool show) {
    for (const char* name : {"btnLoad", "btnSave"})
        if (auto* button = findChild<QPushButton*>(name))
            button->setVisible(show);
}

// ---- TfrmFltKjRecord ----

TfrmFltKjRecord::TfrmFltKjRecord(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltKjBase(workspace, hooks, parent) {
    setWindowTitle("开奖记录过滤");
    HelpContext = 901;
    SetOwnWindowLimit(500);
    ShowFileButtons(true);
    const QStringList issues = IssueList(FWorkspace);
    cbxIssueMin = NewCombo(FilterPage(), "cbxIssueMin");
    cbxIssueMax = NewCombo(FilterPage(), "cbxIssueMax");
    cbxIssueMin->addItems(issues);
    cbxIssueMax->addItems(issues);
    cbxIssueMax->setCurrentIndex(std::max(
        0, static_cast<int>(issues.indexOf(QString::fromStdString(FWorkspace.CurrentIssue())))));
    cbxIssueMin->setCurrentIndex(std::min(100, static_cast<int>(issues.size()) - 1));
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel("期号范围：", FilterPage()));
    range->addWidget(cbxIssueMin);
    range->addWidget(new QLabel("-", FilterPage()));
    range->addWidget(cbxIssueMax);
    range->addStretch();
    EditorArea()->addLayout(range);
    const char* const captions[] = {
        "滤除与历史开奖结果完全一致的投注结果",       "滤除与历史开奖结果仅相差一个号码的投注结果",
        "滤除与历史开奖结果仅相差二个号码的投注结果", "滤除与历史开奖结果仅相差三个号码的投注结果",
        "滤除与历史开奖结果仅相差四个号码的投注结果", "滤除与历史开奖结果仅相差五个号码的投注结果"};
    for (int k = 0; k < 6; ++k) {
        chkDis[k] = new QCheckBox(captions[k], FilterPage());
        chkDis[k]->setObjectName("chkDis" + QString::number(k));
        EditorArea()->addWidget(chkDis[k]);
    }
    EditorArea()->addWidget(new QLabel("说明：以上开奖结果不包含特别码！", FilterPage()));
    for (QComboBox* box : {cbxIssueMin, cbxIssueMax})
        connect(box, &QComboBox::currentIndexChanged, this, &TfrmFltKjRecord::FillHistory);
}

void TfrmFltKjRecord::FillHistory() {
    try {
        ShowIssues(FWorkspace.Lottery().LoadIssues(FWorkspace.CurrentLottery().LotteryID,
                                                   cbxIssueMin->currentText().toStdString(),
                                                   cbxIssueMax->currentText().toStdString()));
    } catch (const std::exception&) {
        dbgKJHis->setRowCount(0);
    }
}

std::unique_ptr<TFilter> TfrmFltKjRecord::CreateFilter() {
    return std::make_unique<TKjRecFilter>(FWorkspace);
}

// Issues 101 to 200 with the first and third boxes ticked give "101-200;D0;D2;". The range is
// written even if no box is ticked.
QString TfrmFltKjRecord::BuildBody() {
    QString body = cbxIssueMin->currentText() + "-" + cbxIssueMax->currentText() + ";";
    for (int k = 0; k < 6; ++k)
        if (chkDis[k]->isChecked())
            body += "D" + QString::number(k) + ";";
    return body;
}

void TfrmFltKjRecord::LoadBody(const QString& text) {
    QString body = text;
    // CRLF is replaced first so that it becomes one separator, not two. After this, bodies split
    // by lines and by semicolons read alike.
    body.replace("\r\n", ";").replace('\r', ';').replace('\n', ';');
    const int dash = body.indexOf('-');
    const int end = body.indexOf(';');
    if (dash > 0) {
        const QString first = body.left(dash);
        // In "101-200;D0;" the dash is at 3 and the semicolon at 7, so three characters, "200",
        // are taken. Without a semicolon the length -1 takes the rest of the text.
        const QString last = body.mid(dash + 1, end < 0 ? -1 : end - dash - 1);
        for (auto [box, issue] : {std::pair{cbxIssueMin, first}, std::pair{cbxIssueMax, last}})
            if (const int index = box->findText(issue); index >= 0)
                box->setCurrentIndex(index);
    }
    const QString rest = end < 0 ? QString() : body.mid(end + 1);
    // Every box is set, so ticks from an earlier body are removed. The search is for plain text,
    // which works because the codes have a single digit.
    for (int k = 0; k < 6; ++k)
        chkDis[k]->setChecked(rest.contains("D" + QString::number(k)));
}

// ---- TfrmFltHotCode ----

TfrmFltHotCode::TfrmFltHotCode(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltKjBase(workspace, hooks, parent) {
    setWindowTitle("冷温热过滤");
    HelpContext = 902;
    cbxIssueCount1 = NewCombo(FilterPage(), "cbxIssueCount1");
    FillNumbers(cbxIssueCount1, 1, 100, "20");
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel("统计期数：", FilterPage()));
    count->addWidget(cbxIssueCount1);
    count->addWidget(new QLabel("期（从最近一期倒数）", FilterPage()));
    count->addStretch();
    EditorArea()->addLayout(count);

    const struct {
        const char* Box;
        const char* Caption;
    } sets[] = {{"edtHotCode", "热号："}, {"edtWarmCode", "温号："}, {"edtCoolCode", "冷号："}};
    auto* numbers = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        FSetBoxes[k] = new QLineEdit(FilterPage());
        FSetBoxes[k]->setObjectName(sets[k].Box);
        FSetBoxes[k]->setReadOnly(true);
        numbers->addWidget(new QLabel(sets[k].Caption, FilterPage()), k, 0);
        numbers->addWidget(FSetBoxes[k], k, 1);
    }
    EditorArea()->addLayout(numbers);

    const struct {
        const char* Code;
        const char* Caption;
        const char* Hint;
        const char* Min;
        const char* Max;
    } rows[] = {{"RH", "热号：在选择期数内出号概率为平均概率1.5倍以上的号码", "热号", "1", "4"},
                {"WH", "温号：在选择期数内出号概率为平均概率0.5～1.5倍的号码", "温号", "1", "3"},
                {"LH", "冷号：在选择期数内出号概率为平均概率0.5倍以下的号码", "冷号", "1", "3"}};
    auto* grid = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        TSetRow& row = FRows[k];
        row.Code = new QCheckBox(rows[k].Caption, FilterPage());
        row.Code->setObjectName("chkCode" + n);
        row.Code->setToolTip(rows[k].Code);
        row.Min = NewCombo(FilterPage(), "cbxMin" + n);
        row.Max = NewCombo(FilterPage(), "cbxMax" + n);
        FillNumbers(row.Min, 0, 7, rows[k].Min);
        FillNumbers(row.Max, 0, 7, rows[k].Max);
        row.History = new QPushButton("历史", FilterPage());
        row.History->setObjectName("btnHisFlt" + n);
        row.History->setToolTip(rows[k].Hint);
        row.History->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Attribute));
        grid->addWidget(row.Code, 2 * k, 0, 1, 4);
        grid->addWidget(row.Min, 2 * k + 1, 0);
        grid->addWidget(new QLabel("-", FilterPage()), 2 * k + 1, 1);
        grid->addWidget(row.Max, 2 * k + 1, 2);
        grid->addWidget(row.History, 2 * k + 1, 3);
        connect(row.Code, &QCheckBox::toggled, this, &TfrmFltHotCode::UpdateEnabling);
        connect(row.History, &QPushButton::clicked, this, [this, &row] {
            const QString range = FHooks.EditorAssistants.Attribute(
                this, windowTitle(), cbxIssueCount1->currentText() + "期" + row.History->toolTip(),
                HelpContext);
            const int dash = range.indexOf('-');
            if (dash <= 0)
                return;
            row.Min->setCurrentIndex(std::max(0, row.Min->findText(range.left(dash))));
            row.Max->setCurrentIndex(std::max(0, row.Max->findText(range.mid(dash + 1))));
        });
    }
    EditorArea()->addLayout(grid);
    EditorArea()->addWidget(new QLabel("说明：以上冷温热号统计不包含特别码！", FilterPage()));
    connect(cbxIssueCount1, &QComboBox::currentIndexChanged, this, &TfrmFltHotCode::ShowSets);
    UpdateEnabling();
}

void TfrmFltHotCode::showEvent(QShowEvent* event) {
    TfrmFltKjBase::showEvent(event);
    ShowSets();
}

void TfrmFltHotCode::ShowSets() {
    const char* const codes[] = {"RH", "WH", "LH"};
    const int draws = cbxIssueCount1->currentText().toInt();
    for (int k = 0; k < 3; ++k) {
        int low = 0, high = 0;
        THotCodeFilter::Band(codes[k], low, high);
        std::string numbers;
        try {
            TdmLotteryStat stat(FWorkspace);
            numbers = stat.ClassifyByFrequency(FWorkspace.CurrentLottery().LotteryID,
                                               FWorkspace.CurrentIssue(), draws, low, high);
        } catch (const std::exception&) {
        }
        FSetBoxes[k]->setText(QString::fromStdString(numbers));
    }
}

void TfrmFltHotCode::UpdateEnabling() {
    for (const TSetRow& row : FRows) {
        row.Min->setEnabled(row.Code->isChecked());
        row.Max->setEnabled(row.Code->isChecked());
    }
}

std::unique_ptr<TFilter> TfrmFltHotCode::CreateFilter() {
    return std::make_unique<THotCodeFilter>(FWorkspace);
}

// With 20 draws and the hot set ticked at 1 to 4 the body is "LWR:20" and "RH:1-4", each ended by
// CRLF. If no set is ticked the body stays empty, without the count line.
QString TfrmFltHotCode::BuildBody() {
    QString body;
    for (const TSetRow& row : FRows)
        if (row.Code->isChecked())
            body += row.Code->toolTip() + ":" + row.Min->currentText() + "-" +
                    row.Max->currentText() + "\r\n";
    if (!body.isEmpty())
        body.prepend("LWR:" + cbxIssueCount1->currentText() + "\r\n");
    return body;
}

void TfrmFltHotCode::LoadBody(const QString& text) {
    QString body = text;
    // Accepts semicolons as well as line breaks between the parts.
    body.replace(";", "\r\n");
    QStringList lines = body.split("\r\n", Qt::SkipEmptyParts);
    // Done before the test for an empty body, so loading one still clears the ticks, while the
    // count and the ranges keep their values.
    for (const TSetRow& row : FRows)
        row.Code->setChecked(false);
    if (lines.isEmpty())
        return;
    // The first line is taken as the count line: its first four characters, "LWR:", are skipped
    // and "20" is looked up. A count not in the box changes nothing.
    if (const int index = cbxIssueCount1->findText(lines.takeFirst().mid(4)); index >= 0)
        cbxIssueCount1->setCurrentIndex(index);
    for (const QString& line : lines)
        for (const TSetRow& row : FRows) {
            // The code is compared without regard to case. A line that matches no set is ignored,
            // and a later line for the same set replaces an earlier one.
            if (line.left(2).toUpper() != row.Code->toolTip())
                continue;
            row.Code->setChecked(true);
            // In "RH:1-4" the bounds are the single characters at 3 and 5. This fixed layout holds
            // because the boxes offer just 0 to 7.
            row.Min->setCurrentIndex(std::max(0, row.Min->findText(line.mid(3, 1))));
            row.Max->setCurrentIndex(std::max(0, row.Max->findText(line.mid(5, 1))));
        }
}

} // namespace jdx::ui
