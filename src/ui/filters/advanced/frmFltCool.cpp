#include "ui/filters/advanced/frmFltCool.h"

#include "core/filters/advanced/CoolFilter.h"
#include "core/filters/advanced/ShotNumFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/LineAssistants.h"
#include "ui/filters/advanced/fraShotCount.h"
#include "ui/filters/advanced/frmFltHzJo.h"
#include "ui/filters/advanced/frmFltMantissa.h"
#include "ui/shell/AppHooks.h"
#include "ui/tickets/fraChipCode.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <bit>
#include <filesystem>

namespace jdx::ui {

TfrmFltCool::TfrmFltCool(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle(CoolFilterName);
    HelpContext = 446;
    auto* numbers = new QGroupBox("[号码选择]", FilterPage());
    auto* numbersLayout = new QVBoxLayout(numbers);
    fraChipCode1 = new TfraChipCode(FWorkspace, FHooks, numbers);
    fraChipCode1->setObjectName("fraChipCode1");
    fraChipCode1->SetRange(FWorkspace.CurrentLottery().RuleA);
    fraChipCode1->SetCommandsVisible(false);
    numbersLayout->addWidget(fraChipCode1);
    auto* numberButtons = new QHBoxLayout;
    auto* btnCodeAll = new QPushButton("号码全选", numbers);
    btnCodeAll->setObjectName("btnCodeAll");
    auto* btnCodeClear = new QPushButton("号码全清", numbers);
    btnCodeClear->setObjectName("btnCodeClear");
    numberButtons->addWidget(btnCodeAll);
    numberButtons->addWidget(btnCodeClear);
    numberButtons->addStretch();
    numbersLayout->addLayout(numberButtons);
    EditorArea()->addWidget(numbers);
    AddActionRow(radDelete, radKeep);

    grpShotCount = new QGroupBox("[冷号个数]", FilterPage());
    auto* countsLayout = new QVBoxLayout(grpShotCount);
    fraShotCount1 = new TfraShotCount(grpShotCount);
    fraShotCount1->setObjectName("fraShotCount1");
    countsLayout->addWidget(fraShotCount1);
    EditorArea()->addWidget(grpShotCount);

    auto* buttons = new QHBoxLayout;
    RzButton1 = NewErrHelpButton("RzButton1");
    RzButton2 = new QPushButton("导入文本", FilterPage());
    RzButton2->setObjectName("RzButton2");
    buttons->addWidget(RzButton1);
    buttons->addWidget(RzButton2);
    buttons->addStretch();
    EditorArea()->addLayout(buttons);

    // Only the numbers chosen in the bet panel can be picked (all when none are known).
    if (FHooks.LineAssistants.BetNumbers) {
        const QString chosen = FHooks.LineAssistants.BetNumbers();
        if (!chosen.trimmed().isEmpty())
            fraChipCode1->EnableOnly(chosen, true);
    }
    btnHisFlt->show();
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.LineAssistants.Filter));
    HideOuterWindow(*this);
    connect(btnCodeAll, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAll(true); });
    connect(btnCodeClear, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAll(false); });
    connect(RzButton2, &QPushButton::clicked, this, [this] {
        const QString file = OpenFileName("文本文件(*.Txt)|*.Txt");
        if (!file.isEmpty())
            ImportNumbers(file);
    });
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        const QString line = AssistantLine();
        if (line.isEmpty())
            return;
        if (FHooks.LineAssistants.Filter)
            FHooks.LineAssistants.Filter(this, *this, windowTitle(), line, HelpContext);
    });
}

std::unique_ptr<TFilter> TfrmFltCool::CreateFilter() {
    return std::make_unique<TCoolFilter>(FWorkspace);
}

QString TfrmFltCool::Prefix() const {
    return radDelete->isChecked() ? "D|" : "K|";
}

QString TfrmFltCool::BuildLine() {
    return Prefix() + fraChipCode1->GetSelected() + ":" + fraShotCount1->TickedText();
}

// Any line that does not start with D counts as keep. For "D|03 11:0,1" mid(2) leaves "03 11:0,1",
// where the colon at 5 separates the numbers from the counts. With no colon, or no numbers before
// it, only the action is set and the panel keeps its selection.
void TfrmFltCool::LoadLine(const QString& line) {
    (line.startsWith('D') ? radDelete : radKeep)->setChecked(true);
    const QString rest = line.mid(2);
    const int colon = rest.indexOf(':');
    if (colon >= 1) {
        fraChipCode1->SetSelected(rest.left(colon));
        fraShotCount1->SetTickedText(rest.mid(colon + 1));
    }
}

QString TfrmFltCool::AssistantLine() {
    const QString selected = CurrentLine(lstFilter, FLineList);
    const QString line = selected.isEmpty() ? BuildLine() : selected;
    if (line.trimmed().isEmpty())
        FWorkspace.Prompt().ShowWarning(SelectLineFirstText);
    return line.trimmed();
}

// Counts common numbers by intersecting two bit sets. For the line "D|03 11 18:0,1" and a draw
// that contains 03 and 18 but not 11 the value is 2. The action and the counts of the line have no
// influence.
int TfrmFltCool::LineValue(const TByteArrayChip& draw) {
    const QString selected = CurrentLine(lstFilter, FLineList);
    const QString line = selected.isEmpty() ? BuildLine() : selected;
    // Cuts out the part between the bar and the first colon, which is the number list alone.
    const QString numbers = line.section('|', 1).section(':', 0, 0);
    return std::popcount(draw.Mask() & TLtcResult::TextToNumberSet(numbers.toStdString()));
}

// Each line is taken over as it stands, without being parsed: with delete selected, "03 11"
// becomes "D|03 11:0". The action is the one selected at the time of the import.
void TfrmFltCool::ImportNumbers(const QString& file) {
    const QString text = QString::fromStdString(TShareFunc::ReadTextFile(file.toStdString()));
    // The two-character line end comes first in the pattern so that it is matched as one break.
    for (const QString& line : text.split(QRegularExpression("\r\n|\r|\n")))
        if (!line.isEmpty())
            FLineList << Prefix() + line + ":0";
    RefreshList();
}

TfrmFltShotNum::TfrmFltShotNum(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltCool(workspace, hooks, parent) {
    setWindowTitle("匹配号码过滤");
    HelpContext = 445;
    fraChipCode1->EnableOnly(QString(), false);
    radDelete->setObjectName("rdbDelete");
    radDelete->setText("滤除");
    radKeep->setObjectName("rdbKeep");
    grpShotCount->setTitle("[匹配个数]");
    RzButton2->hide();
    btnLoadData = new QPushButton("导入文件", FilterPage());
    btnLoadData->setObjectName("btnLoadData");
    EditorArea()->insertWidget(EditorArea()->count() - 1, btnLoadData, 0, Qt::AlignLeft);
    connect(btnLoadData, &QPushButton::clicked, this, [this] {
        const QString file = OpenFileName(
            "投注结果文件(*.txt)|*.txt|投注结果文件(*.ltc)|*.ltc|所有文件(*.*)|*.*", UserFolder());
        if (!file.isEmpty())
            ImportTickets(file);
    });
}

std::unique_ptr<TFilter> TfrmFltShotNum::CreateFilter() {
    return std::make_unique<TShotNumFilter>(FWorkspace);
}

// A line of up to four characters, such as "D|03", has no room for a number and its counts. It is
// ignored as a whole, so the action stays as it is too.
void TfrmFltShotNum::LoadLine(const QString& line) {
    if (line.size() <= 4)
        return;
    TfrmFltCool::LoadLine(line);
}

QString TfrmFltShotNum::AssistantLine() {
    const QString line = CurrentLine(lstFilter, FLineList);
    if (line.isEmpty())
        FWorkspace.Prompt().ShowWarning(SelectLineForAssistantText);
    return line;
}

void TfrmFltShotNum::ImportTickets(const QString& file) {
    if (!std::filesystem::exists(file.toStdString()))
        return;
    std::vector<std::string> tickets;
    try {
        TLtcResult::LoadTickets(FWorkspace.CurrentLottery(), file.toStdString(), tickets, false);
    } catch (const std::exception&) {
        FWorkspace.Prompt().ShowWarning(OpenFileFailedText);
        return;
    }
    const QString prefix = radKeep->isChecked() ? "K|" : "D|";
    for (const std::string& ticket : tickets)
        FLineList << prefix + QString::fromStdString(ticket) + ":" + fraShotCount1->TickedText();
    RefreshList();
}

} // namespace jdx::ui
