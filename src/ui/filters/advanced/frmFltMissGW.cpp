#include "ui/filters/advanced/frmFltMissGW.h"

#include "core/filters/advanced/MissGWFilter.h"
#include "core/shell/TextUtil.h"
#include "core/tickets/LtcFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/fraShotCount.h"
#include "ui/shell/AppHooks.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmFltMissGW::TfrmFltMissGW(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFlt(workspace, hooks, parent) {
    setWindowTitle(MissGWFilterName);
    HelpContext = 477;
    auto* fields = new QFormLayout;
    cbxHisIssue = new QComboBox(FilterPage());
    cbxHisIssue->setObjectName("cbxHisIssue");
    lblKjNum = new QLabel(FilterPage());
    lblKjNum->setObjectName("lblKjNum");
    fields->addRow("历史期号", cbxHisIssue);
    fields->addRow("开奖结果", lblKjNum);

    const auto digitEdit = [this](const char* name) {
        auto* edit = new QLineEdit(FilterPage());
        edit->setObjectName(name);
        edit->setMaxLength(10);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        return edit;
    };
    auto* source = new QButtonGroup(this);
    radHisGW = new QRadioButton("开奖尾数", FilterPage());
    radHisGW->setObjectName("radHisGW");
    edtHisGW = digitEdit("edtHisGW");
    radMissGW = new QRadioButton("遗漏尾数", FilterPage());
    radMissGW->setObjectName("radMissGW");
    edtMissGW = digitEdit("edtMissGW");
    // Each pair apart from the delete/keep choice on the same page.
    source->addButton(radHisGW);
    source->addButton(radMissGW);
    radMissGW->setChecked(true);
    fields->addRow(radHisGW, edtHisGW);
    fields->addRow(radMissGW, edtMissGW);
    fields->addRow("", new QLabel("注：可手工输入尾数值。", FilterPage()));

    auto* repeat = new QHBoxLayout;
    auto* repeatGroup = new QButtonGroup(this);
    rdbInc = new QRadioButton("累加", FilterPage());
    rdbInc->setObjectName("rdbInc");
    rdbUnInc = new QRadioButton("不累加", FilterPage());
    rdbUnInc->setObjectName("rdbUnInc");
    repeatGroup->addButton(rdbInc);
    repeatGroup->addButton(rdbUnInc);
    rdbInc->setChecked(true);
    repeat->addWidget(rdbInc);
    repeat->addWidget(rdbUnInc);
    repeat->addStretch();
    fields->addRow("重尾计数：", repeat);
    EditorArea()->insertLayout(0, fields);

    auto* counts = new QGroupBox("[出尾个数]", FilterPage());
    auto* countsLayout = new QVBoxLayout(counts);
    fraShotCount1 = new TfraShotCount(counts);
    fraShotCount1->setObjectName("fraShotCount1");
    countsLayout->addWidget(fraShotCount1);
    EditorArea()->insertWidget(1, counts);
    EditorArea()->addWidget(NewErrHelpButton("btnErrHelpMiss"), 0, Qt::AlignLeft);

    btnBatFltAide->hide();
    btnHisFlt->show();
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Attribute));
    HideOuterWindow(*this);

    // The older issues, newest first: what follows the issue on sale in the issue list.
    try {
        bool after = false;
        for (const std::string& raw : Split(
                 FWorkspace.Lottery().GetIssueList(FWorkspace.CurrentLottery().LotteryID), '\n')) {
            const std::string issue = Trim(raw);
            if (after && !issue.empty())
                cbxHisIssue->addItem(QString::fromStdString(issue));
            after = after || issue == FWorkspace.CurrentIssue();
        }
    } catch (const std::exception&) {
        // Without a database the digits can still be typed.
    }
    cbxHisIssue->setCurrentIndex(cbxHisIssue->count() > 0 ? 0 : -1);
    IssueChosen();
    radDelete->setChecked(true);
    connect(cbxHisIssue, &QComboBox::currentIndexChanged, this, &TfrmFltMissGW::IssueChosen);
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        const QString item = QString(radHisGW->isChecked() ? "开奖尾数个数" : "遗漏尾数个数") +
                             (rdbInc->isChecked() ? "\\" : "/");
        RunAttributeAssistant(item, [this](const QString& range) {
            const int dash = range.indexOf('-');
            if (dash > 0)
                fraShotCount1->TickRange(range.left(dash).toInt(), range.mid(dash + 1).toInt());
        });
    });
}

std::unique_ptr<TFilter> TfrmFltMissGW::CreateFilter() {
    return std::make_unique<TMissGWFilter>(FWorkspace);
}

void TfrmFltMissGW::IssueChosen() {
    std::string draw;
    if (cbxHisIssue->currentIndex() >= 0)
        try {
            draw = FWorkspace.Lottery().GetResultBefore(FWorkspace.CurrentLottery().LotteryID,
                                                        cbxHisIssue->currentText().toStdString(), 0,
                                                        false);
        } catch (const std::exception&) {
            draw.clear();
        }
    lblKjNum->setText(QString::fromStdString(draw));
    const std::string tails = TLtcFunc::TailDigits(TLtcResult::TextToNumbers(draw));
    edtHisGW->setText(QString::fromStdString(tails));
    edtMissGW->setText(QString::fromStdString(TLtcFunc::MissingDigits(tails)));
}

// The index is a position in the issue box, not an issue number, so a stored line points to
// another issue once the current issue has moved on. An empty box has index -1, which is written
// as 0. The digits are stored as well, so the line does not depend on the lookup.
QString TfrmFltMissGW::BuildRest() {
    return QString(radHisGW->isChecked() ? "H" : "M") +
           QString::number(std::max(0, cbxHisIssue->currentIndex())) +
           (rdbInc->isChecked() ? "\\" : "/") +
           (radHisGW->isChecked() ? edtHisGW : edtMissGW)->text() + ":" +
           fraShotCount1->TickedText();
}

// For "M0\2479:0,1" the rest after the letter is "0\2479:0,1", with the separator at 1 and the
// colon at 6. That gives index 0, the four digits "2479" and the counts "0,1". The two radio
// choices are set first because the later steps read them to find the separator and the digit box.
void TfrmFltMissGW::LoadRest(const QString& text) {
    (text.startsWith('H') ? radHisGW : radMissGW)->setChecked(true);
    const QString rest = text.mid(1);
    (rest.contains('/') ? rdbUnInc : rdbInc)->setChecked(true);
    const int separator = rest.indexOf(rdbInc->isChecked() ? '\\' : '/');
    const int colon = rest.indexOf(':', std::max(0, separator));
    bool number = false;
    const int index = rest.left(separator).toInt(&number);
    // Changing the index runs IssueChosen, which rewrites both digit boxes, so this must stay
    // ahead of the setText below or the stored digits would be replaced. An index beyond the
    // present list is skipped and the issue stays as it is.
    if (number && index >= 0 && index < cbxHisIssue->count())
        cbxHisIssue->setCurrentIndex(index);
    if (separator >= 0 && colon > separator)
        (radHisGW->isChecked() ? edtHisGW : edtMissGW)
            ->setText(rest.mid(separator + 1, colon - separator - 1));
    fraShotCount1->SetTickedText(colon >= 0 ? rest.mid(colon + 1) : QString());
}

} // namespace jdx::ui
