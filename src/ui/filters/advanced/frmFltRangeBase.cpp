#include "ui/filters/advanced/frmFltRangeBase.h"

#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace jdx::ui {
namespace {

const char* const RowNames[8] = {"一", "二", "三", "四", "五", "六", "七", "八"};

// Both ends are included, so a last of 8 gives the nine choices 0 to 8. The start text must be one
// of them to be selected.
QComboBox* NewRangeBox(QWidget* parent, const char* name, int last, const char* text) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int v = 0; v <= last; ++v)
        box->addItem(QString::number(v));
    box->setCurrentText(text);
    return box;
}

// A text that is not in the list leaves the present choice alone, so a malformed range cannot
// blank a box.
void SelectText(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

TfrmFltRangeBase::TfrmFltRangeBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle("号码行列组合过滤");
    lblInfo->setText("注：不符合以上条件的投注将被滤除");

    pnlCode = new QWidget(FilterPage());
    pnlCode->setObjectName("pnlCode");
    FCells = new QGridLayout(pnlCode);
    FCells->setSpacing(2);
    for (int k = 0; k < 8; ++k) {
        const QString n = QString::number(k + 1);
        cbxRow[k] = new QCheckBox(RowNames[k], pnlCode);
        cbxRow[k]->setObjectName("cbxRow" + n);
        cbxCol[k] = new QCheckBox(n, pnlCode);
        cbxCol[k]->setObjectName("cbxCol" + n);
        lblRow[k] = new QLabel(RowNames[k], pnlCode);
        lblRow[k]->setObjectName("lblRow" + n);
        lblCol[k] = new QLabel(n, pnlCode);
        lblCol[k]->setObjectName("lblCol" + n);
        lblCol[k]->setAlignment(Qt::AlignCenter);
        FCells->addWidget(cbxCol[k], 0, k + 2, Qt::AlignCenter);
        FCells->addWidget(lblCol[k], 1, k + 2);
        FCells->addWidget(cbxRow[k], k + 2, 0);
        FCells->addWidget(lblRow[k], k + 2, 1);
        for (int c = 0; c < 8; ++c) {
            auto* cell = new QLabel(pnlCode);
            cell->setObjectName("lblCode" + n + QString::number(c + 1));
            cell->setAlignment(Qt::AlignCenter);
            cell->setFixedSize(30, 24);
            cell->setFrameShape(QFrame::Box);
            FNumbers[k][c] = cell;
            FCells->addWidget(cell, k + 2, c + 2);
        }
        connect(cbxRow[k], &QCheckBox::toggled, this, &TfrmFltRangeBase::Recolour);
        connect(cbxCol[k], &QCheckBox::toggled, this, &TfrmFltRangeBase::Recolour);
    }
    EditorArea()->addWidget(pnlCode, 0, Qt::AlignLeft);

    auto* issueRow = new QHBoxLayout;
    edtIssue = new QLineEdit(FilterPage());
    edtIssue->setObjectName("edtIssue");
    edtIssue->setReadOnly(true);
    edtIssue->setMaximumWidth(100);
    auto* btnPreIssue = new QPushButton("<", FilterPage());
    btnPreIssue->setObjectName("btnPreIssue");
    auto* btnNextIssue = new QPushButton(">", FilterPage());
    btnNextIssue->setObjectName("btnNextIssue");
    for (QPushButton* b : {btnPreIssue, btnNextIssue})
        b->setMaximumWidth(30);
    issueRow->addWidget(new QLabel("彩票期号：", FilterPage()));
    issueRow->addWidget(edtIssue);
    issueRow->addWidget(btnPreIssue);
    issueRow->addWidget(btnNextIssue);
    issueRow->addStretch();
    EditorArea()->addLayout(issueRow);

    auto* ranges = new QGridLayout;
    cbxMin = NewRangeBox(FilterPage(), "cbxMin", 10, "0");
    cbxMax = NewRangeBox(FilterPage(), "cbxMax", 10, "4");
    chkRow0 = new QCheckBox("空行个数", FilterPage());
    chkRow0->setObjectName("chkRow0");
    cbxMinRow0 = NewRangeBox(FilterPage(), "cbxMinRow0", 8, "1");
    cbxMaxRow0 = NewRangeBox(FilterPage(), "cbxMaxRow0", 8, "3");
    chkCol0 = new QCheckBox("空列个数", FilterPage());
    chkCol0->setObjectName("chkCol0");
    cbxMinCol0 = NewRangeBox(FilterPage(), "cbxMinCol0", 8, "1");
    cbxMaxCol0 = NewRangeBox(FilterPage(), "cbxMaxCol0", 8, "3");
    auto* His1 = new QPushButton("历史", FilterPage());
    His1->setObjectName("His1");
    auto* His2 = new QPushButton("历史", FilterPage());
    His2->setObjectName("His2");
    ranges->addWidget(new QLabel("出号个数：", FilterPage()), 0, 0);
    ranges->addWidget(cbxMin, 0, 1);
    ranges->addWidget(cbxMax, 0, 2);
    ranges->addWidget(chkRow0, 1, 0);
    ranges->addWidget(cbxMinRow0, 1, 1);
    ranges->addWidget(cbxMaxRow0, 1, 2);
    ranges->addWidget(His1, 1, 3);
    ranges->addWidget(chkCol0, 2, 0);
    ranges->addWidget(cbxMinCol0, 2, 1);
    ranges->addWidget(cbxMaxCol0, 2, 2);
    ranges->addWidget(His2, 2, 3);
    ranges->setColumnStretch(4, 1);
    EditorArea()->addLayout(ranges);
    for (QComboBox* box : {cbxMinRow0, cbxMaxRow0, cbxMinCol0, cbxMaxCol0})
        box->setEnabled(false);
    connect(chkRow0, &QCheckBox::toggled, this, [this](bool on) {
        cbxMinRow0->setEnabled(on);
        cbxMaxRow0->setEnabled(on);
    });
    connect(chkCol0, &QCheckBox::toggled, this, [this](bool on) {
        cbxMinCol0->setEnabled(on);
        cbxMaxCol0->setEnabled(on);
    });

    auto* commands = new QHBoxLayout;
    const struct {
        const char* Name;
        const char* Caption;
    } captions[] = {{"btnSelectAll", "全部选择"},
                    {"btnClearAll", "全部取消"},
                    {"ABSelect", "条件反选"},
                    {"FilterChange", "条件修改"}};
    std::vector<QPushButton*> made;
    for (const auto& c : captions) {
        auto* button = new QPushButton(c.Caption, FilterPage());
        button->setObjectName(c.Name);
        commands->addWidget(button);
        made.push_back(button);
    }
    commands->addStretch();
    EditorArea()->addLayout(commands);
    const auto tickAll = [this](bool on) {
        for (int k = 0; k < FGrid.Side(); ++k) {
            cbxRow[k]->setChecked(on);
            cbxCol[k]->setChecked(on);
        }
    };
    connect(made[0], &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(made[1], &QPushButton::clicked, this, [tickAll] { tickAll(false); });
    connect(made[2], &QPushButton::clicked, this, &TfrmFltRangeBase::InvertCodes);
    connect(made[3], &QPushButton::clicked, this, &TfrmFltRangeBase::FilterChangeClick);
    connect(btnPreIssue, &QPushButton::clicked, this, [this] { MoveIssue(-1); });
    connect(btnNextIssue, &QPushButton::clicked, this, [this] { MoveIssue(1); });

    // The attribute assistant on the empty rows (1), the empty columns (2) or the ticked
    // lines; its range goes to the boxes of that line.
    const auto assistant = [this](int tag) {
        const QString item = tag == 1 ? QString("R0") : tag == 2 ? QString("C0") : ExtraText();
        if (item.isEmpty()) {
            FWorkspace.Prompt().ShowWarning(NoGridLineText);
            return;
        }
        RunAttributeAssistant(item, [this, tag](const QString& range) {
            const int dash = range.indexOf('-');
            if (dash <= 0)
                return;
            QComboBox* low = tag == 1 ? cbxMinRow0 : tag == 2 ? cbxMinCol0 : cbxMin;
            QComboBox* high = tag == 1 ? cbxMaxRow0 : tag == 2 ? cbxMaxCol0 : cbxMax;
            SelectText(low, range.left(dash));
            SelectText(high, range.mid(dash + 1));
        });
    };
    for (QPushButton* b : {His1, His2, btnHisFlt})
        b->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Attribute));
    connect(His1, &QPushButton::clicked, this, [assistant] { assistant(1); });
    connect(His2, &QPushButton::clicked, this, [assistant] { assistant(2); });
    connect(btnHisFlt, &QPushButton::clicked, this, [assistant] { assistant(0); });
    btnHisFlt->show();
    HideOuterWindow(*this);
}

// Every one of the 64 cells is visited, so a smaller grid set after a larger one leaves no old
// numbers showing.
void TfrmFltRangeBase::SetGrid(const TNumberGrid& grid) {
    // The grid is replaced first because unticking a box below fires Recolour at once, and that
    // walks FGrid.
    FGrid = grid;
    for (int r = 0; r < 8; ++r) {
        const bool shown = r < grid.Side();
        cbxRow[r]->setVisible(shown);
        cbxCol[r]->setVisible(shown);
        lblRow[r]->setVisible(shown);
        lblCol[r]->setVisible(shown);
        // A box outside the grid loses its tick, so it does not come back ticked if a larger grid
        // is set later.
        if (!shown) {
            cbxRow[r]->setChecked(false);
            cbxCol[r]->setChecked(false);
        }
        for (int c = 0; c < 8; ++c) {
            const bool cell = shown && c < grid.Side();
            FNumbers[r][c]->setVisible(cell);
            // Zero stands for a cell without a number and is shown blank; 7 is shown as "07".
            const int n = cell ? grid.At(r, c) : 0;
            FNumbers[r][c]->setText(n > 0 ? QString("%1").arg(n, 2, 10, QChar('0')) : QString());
        }
    }
    Recolour();
}

// Builds each cell's style from nothing, so a colour that no longer applies disappears. A cell can
// carry both marks: a ticked line gives the background, the draw the red bold text.
void TfrmFltRangeBase::Recolour() {
    const uint64_t drawn = TLtcResult::TextToNumberSet(FDraw.toStdString());
    for (int r = 0; r < FGrid.Side(); ++r)
        for (int c = 0; c < FGrid.Side(); ++c) {
            const int n = FGrid.At(r, c);
            const bool onLine = cbxRow[r]->isChecked() || cbxCol[c]->isChecked();
            // Bit n of the set stands for number n: with 3 drawn, shifting right by 3 brings its
            // bit to the lowest place. Empty cells are ruled out first, since bit 0 is no number.
            const bool isDrawn = n > 0 && (drawn >> n & 1);
            QString style;
            if (onLine && n > 0)
                style += "background-color: #ffe680;";
            if (isDrawn)
                style += "color: red; font-weight: bold;";
            FNumbers[r][c]->setStyleSheet(style);
        }
}

void TfrmFltRangeBase::showEvent(QShowEvent* event) {
    TfrmSupFltBase::showEvent(event);
    if (FIssueShown)
        return;
    FIssueShown = true;
    try {
        ShowIssue(QString::fromStdString(FWorkspace.Lottery().GetPrevIssue(
            FWorkspace.CurrentLottery().LotteryID, FWorkspace.CurrentIssue())));
    } catch (const std::exception&) {
        // No history: the grid shows no draw.
    }
}

QString TfrmFltRangeBase::ShownIssue() const {
    return edtIssue->text();
}

void TfrmFltRangeBase::ShowIssue(const QString& issue) {
    edtIssue->setText(issue);
    FDraw.clear();
    if (!issue.isEmpty())
        try {
            FDraw = QString::fromStdString(FWorkspace.Lottery().GetResultBefore(
                FWorkspace.CurrentLottery().LotteryID, issue.toStdString(), 0, false));
        } catch (const std::exception&) {
            FDraw.clear();
        }
    Recolour();
}

bool TfrmFltRangeBase::MoveIssue(int step) {
    std::string next;
    try {
        const std::string shown = ShownIssue().toStdString();
        next =
            step < 0
                ? FWorkspace.Lottery().GetPrevIssue(FWorkspace.CurrentLottery().LotteryID, shown)
                : FWorkspace.Lottery().GetNextIssue(FWorkspace.CurrentLottery().LotteryID, shown);
    } catch (const std::exception&) {
        next.clear();
    }
    if (next.empty()) {
        FWorkspace.Prompt().ShowWarning(IssueEndText);
        return false;
    }
    ShowIssue(QString::fromStdString(next));
    return true;
}

// Rows come first, then columns, each in rising order, so the same ticks give the same text
// whatever order they were made in. Rows 1 and 2 with column 5 give "R1R2C5"; no tick gives an
// empty text.
QString TfrmFltRangeBase::ExtraText() {
    QString codes;
    // isHidden tells whether a box was hidden on purpose. isVisible would also be false while the
    // form itself is not on screen, and the codes would then come out empty.
    for (int k = 0; k < 8; ++k)
        if (!cbxRow[k]->isHidden() && cbxRow[k]->isChecked())
            codes += "R" + QString::number(k + 1);
    for (int k = 0; k < 8; ++k)
        if (!cbxCol[k]->isHidden() && cbxCol[k]->isChecked())
            codes += "C" + QString::number(k + 1);
    return codes;
}

QString TfrmFltRangeBase::BuildLine() {
    if (!CheckRange(cbxMin->currentText().toInt(), cbxMax->currentText().toInt(), true))
        return {};
    const QString codes = ExtraText();
    if (codes.isEmpty()) {
        FWorkspace.Prompt().ShowWarning(NoGridLineText);
        return {};
    }
    return codes + ":" + cbxMin->currentText() + "-" + cbxMax->currentText();
}

void TfrmFltRangeBase::TickCodes(const QString& codes) {
    for (int k = 0; k < 8; ++k) {
        const QString n = QString::number(k + 1);
        // A plain search is enough because the numbers have one digit, 1 to 8; "R1" cannot be the
        // start of a longer code. Boxes outside the grid are kept unticked.
        cbxRow[k]->setChecked(!cbxRow[k]->isHidden() && codes.contains("R" + n));
        cbxCol[k]->setChecked(!cbxCol[k]->isHidden() && codes.contains("C" + n));
    }
}

void TfrmFltRangeBase::InvertCodes() {
    for (int k = 0; k < FGrid.Side(); ++k) {
        cbxRow[k]->setChecked(!cbxRow[k]->isChecked());
        cbxCol[k]->setChecked(!cbxCol[k]->isChecked());
    }
}

// Without a colon, left(-1) returns the whole text, so the line is read as codes only and the
// range boxes keep their values.
void TfrmFltRangeBase::LoadLine(const QString& line) {
    const int colon = line.indexOf(':');
    TickCodes(line.left(colon));
    const QString range = colon >= 0 ? line.mid(colon + 1) : QString();
    const int dash = range.indexOf('-');
    if (dash >= 0) {
        SelectText(cbxMin, range.left(dash));
        SelectText(cbxMax, range.mid(dash + 1));
    }
}

// Uses the boxes as a workspace: each line is loaded, inverted and read back. On a grid of side 7,
// "R1R2R3R4R5R6C1C2C3C4C5:1-3" becomes "R7C6C7:1-3". Afterwards the boxes show the last line in
// its inverted form.
void TfrmFltRangeBase::FilterChangeClick() {
    for (int i = 0; i < FLineList.size(); ++i) {
        const QString line = FLineList[i];
        LoadLine(line);
        InvertCodes();
        const int colon = line.indexOf(':');
        // The range is copied from the old line, colon included, and not from the boxes, so it
        // stays as written.
        FLineList[i] = ExtraText() + (colon >= 0 ? line.mid(colon) : QString());
    }
    RefreshList();
}

// The empty-row and empty-column lines live in their own boxes, not in FLineList, and are added
// behind the list lines; LoadBody relies on finding them at the end.
QString TfrmFltRangeBase::BuildBody() {
    QString body = FLineList.join("\r\n");
    const auto append = [&body](const QString& line) {
        if (!body.isEmpty())
            body += "\r\n";
        body += line;
    };
    if (chkRow0->isChecked())
        append("R0:" + cbxMinRow0->currentText() + "-" + cbxMaxRow0->currentText());
    if (chkCol0->isChecked())
        append("C0:" + cbxMinCol0->currentText() + "-" + cbxMaxCol0->currentText());
    return body;
}

void TfrmFltRangeBase::LoadBody(const QString& text) {
    TfrmSupFltBase::LoadBody(text);
    chkRow0->setChecked(false);
    chkCol0->setChecked(false);
    // Works from the end, where BuildBody puts these lines, and stops at the first line of another
    // form. What is left in FLineList are the ordinary lines.
    while (!FLineList.isEmpty()) {
        const QString line = FLineList.last();
        // "R0:1-3" has its colon at 2 and a zero at 1. "R1:0-4" fails on the digit and "R1R2:0-4"
        // on the colon, so both stay in the list.
        if (line.indexOf(':') != 2 || line[1] != '0')
            break;
        FLineList.removeLast();
        if (line[0] != 'R' && line[0] != 'C')
            continue;
        const bool rows = line[0] == 'R';
        (rows ? chkRow0 : chkCol0)->setChecked(true);
        // Both bounds are single digits, as the boxes end at 8: in "R0:1-3" they stand at 3 and 5.
        SelectText(rows ? cbxMinRow0 : cbxMinCol0, line.mid(3, 1));
        SelectText(rows ? cbxMaxRow0 : cbxMaxCol0, line.mid(5, 1));
    }
    // The base has loaded the list with the special lines still in it, so it is drawn again
    // without them.
    RefreshList();
}

} // namespace jdx::ui
