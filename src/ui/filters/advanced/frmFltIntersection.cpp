#include "ui/filters/advanced/frmFltIntersection.h"

#include "core/filters/advanced/IntersectFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/frmFltMantissa.h"
#include "ui/tickets/fraChipCode.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace jdx::ui {

TfrmFltIntersection::TfrmFltIntersection(TWorkspace& workspace, const TAppHooks& hooks,
                                         QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle("交集过滤");
    auto* numbers = new QGroupBox("[号码选择]", FilterPage());
    auto* numbersLayout = new QVBoxLayout(numbers);
    fraChipCode1 = new TfraChipCode(FWorkspace, FHooks, numbers);
    fraChipCode1->setObjectName("fraChipCode1");
    fraChipCode1->SetRange(FWorkspace.CurrentLottery().RuleA);
    fraChipCode1->SetCommandsVisible(false);
    numbersLayout->addWidget(fraChipCode1);
    EditorArea()->addWidget(numbers);

    auto* buttons = new QHBoxLayout;
    auto* btnCodeAll = new QPushButton("号码全选", FilterPage());
    btnCodeAll->setObjectName("btnCodeAll");
    auto* btnCodeClear = new QPushButton("号码全清", FilterPage());
    btnCodeClear->setObjectName("btnCodeClear");
    auto* btnLoadFile = new QPushButton("导入文件", FilterPage());
    btnLoadFile->setObjectName("btnLoadFile");
    QPushButton* RzButton1 = NewErrHelpButton("RzButton1");
    for (QPushButton* b : {btnCodeAll, btnCodeClear, btnLoadFile, RzButton1})
        buttons->addWidget(b);
    buttons->addStretch();
    EditorArea()->addLayout(buttons);
    lblInfo->setText(IntersectDeleteInfoText);
    btnBatFltAide->hide();
    HideSimulationPage(*this);
    HideOuterWindow(*this);
    connect(btnCodeAll, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAll(true); });
    connect(btnCodeClear, &QPushButton::clicked, this, [this] { fraChipCode1->SelectAll(false); });
    connect(btnLoadFile, &QPushButton::clicked, this, [this] {
        const QString file =
            OpenFileName("投注结果文件(*.ltc)|*.ltc|所有文件(*.*)|*.*", UserFolder());
        if (!file.isEmpty())
            ImportTickets(file);
    });
}

// The error assistant judges the past draws with the variant the editor edits.
std::unique_ptr<TFilter> TfrmFltIntersection::CreateFilter() {
    if (windowTitle() == IntersectKeepFilterName)
        return std::make_unique<TIntersectKeepFilter>(FWorkspace);
    return std::make_unique<TIntersectDeleteFilter>(FWorkspace);
}

// Changes the note and its colour and nothing else: the created filter and the window title stay
// as they are.
void TfrmFltIntersection::SetKeepMode(bool keep) {
    lblInfo->setText(keep ? IntersectKeepInfoText : IntersectDeleteInfoText);
    lblInfo->setStyleSheet(keep ? "color: navy;" : "");
}

void TfrmFltIntersection::showEvent(QShowEvent* event) {
    // Read on each show, not in the constructor, because the title can be changed after the form
    // is built.
    HelpContext = windowTitle() == IntersectKeepFilterName ? 450 : 449;
    TfrmSupFltBase::showEvent(event);
}

QString TfrmFltIntersection::BuildLine() {
    const QString selected = fraChipCode1->GetSelected();
    if (fraChipCode1->SelectedCount() < FWorkspace.CurrentLottery().CodeCountA) {
        FWorkspace.Prompt().ShowWarning("对不起，交集复式号码个数不能少于单式投注号码个数！");
        return {};
    }
    if (selected.contains('#')) {
        FWorkspace.Prompt().ShowWarning("对不起，请正确设置交集号码！");
        return {};
    }
    return selected;
}

// An empty line keeps the present selection on the panel.
void TfrmFltIntersection::LoadLine(const QString& line) {
    if (!line.isEmpty())
        fraChipCode1->SetSelected(line);
}

void TfrmFltIntersection::ImportTickets(const QString& file) {
    if (!std::filesystem::exists(file.toStdString()))
        return;
    std::vector<std::string> tickets;
    try {
        TLtcResult::LoadTickets(FWorkspace.CurrentLottery(), file.toStdString(), tickets, false);
    } catch (const std::exception&) {
        FWorkspace.Prompt().ShowWarning(OpenFileFailedText);
        return;
    }
    for (const std::string& ticket : tickets)
        FLineList << QString::fromStdString(ticket);
    RefreshList();
}

} // namespace jdx::ui
