#include "ui/filters/advanced/frmFltHisItem.h"

#include "core/filters/advanced/HisItemFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {

TfrmFltHisItem::TfrmFltHisItem(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle("历史排除过滤");
    HelpContext = 474;
    cbxHisIssue = new QComboBox(FilterPage());
    cbxHisIssue->setObjectName("cbxHisIssue");
    cbxFzType = new QComboBox(FilterPage());
    cbxFzType->setObjectName("cbxFzType");
    for (std::string_view name : THisItemFilter::EditorAttributes())
        cbxFzType->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));

    auto* issueRow = new QHBoxLayout;
    issueRow->addWidget(new QLabel("滤除与", FilterPage()));
    issueRow->addWidget(cbxHisIssue);
    issueRow->addWidget(new QLabel("期开奖结果：", FilterPage()));
    issueRow->addStretch();
    EditorArea()->addLayout(issueRow);

    fraDraw = new QFrame(FilterPage());
    fraDraw->setObjectName("fraChipSingle1");
    auto* numbers = new QHBoxLayout(fraDraw);
    numbers->setContentsMargins(0, 0, 0, 0);
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    for (int i = 0; i < std::max(1, lottery.CodeCountA + lottery.CodeCountB); ++i) {
        auto* box = new QLabel("**", fraDraw);
        box->setAlignment(Qt::AlignCenter);
        box->setFrameShape(QFrame::Box);
        box->setMinimumSize(28, 24);
        numbers->addWidget(box);
        FNumberBoxes.push_back(box);
    }
    numbers->addStretch();
    EditorArea()->addWidget(fraDraw);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(cbxFzType);
    typeRow->addWidget(new QLabel("相同的投注结果", FilterPage()));
    typeRow->addStretch();
    EditorArea()->addLayout(typeRow);
    auto* note = new QLabel(
        "注：该过滤条件与所选期号和开奖数据\r    有关，请确保开奖数据完整无误。", FilterPage());
    note->setText(note->text().replace('\r', '\n'));
    EditorArea()->addWidget(note);

    auto* buttons = new QHBoxLayout;
    auto* btnAddAllItem = new QPushButton("全部 =>", FilterPage());
    btnAddAllItem->setObjectName("btnAddAllItem");
    buttons->addWidget(btnAddAllItem);
    buttons->addWidget(NewErrHelpButton("RzButton1"));
    buttons->addStretch();
    EditorArea()->addLayout(buttons);
    btnHisFlt->setText("历史走势");
    btnHisFlt->show();
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Attribute));
    btnBatFltAide->hide();
    HideOuterWindow(*this);

    // The older issues, newest first: what follows the issue on sale in the issue list.
    try {
        const std::vector<std::string> issues =
            Split(FWorkspace.Lottery().GetIssueList(lottery.LotteryID), '\n');
        bool after = false;
        for (const std::string& raw : issues) {
            const std::string issue = Trim(raw);
            if (after && !issue.empty())
                cbxHisIssue->addItem(QString::fromStdString(issue));
            after = after || issue == FWorkspace.CurrentIssue();
        }
    } catch (const std::exception&) {
        // Without a database the list stays empty and no line can be built.
    }
    cbxHisIssue->setCurrentIndex(cbxHisIssue->count() > 0 ? 0 : -1);

    connect(cbxHisIssue, &QComboBox::currentIndexChanged, this, &TfrmFltHisItem::ShowDraw);
    connect(btnAddAllItem, &QPushButton::clicked, this, &TfrmFltHisItem::btnAddAllItemClick);
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        RunAttributeAssistant(cbxFzType->currentText() + ":YYYYYYYYYYYYYY", nullptr);
    });
    ShowDraw();
}

void TfrmFltHisItem::ShowDraw() {
    std::vector<std::string> numbers;
    if (cbxHisIssue->currentIndex() >= 0) {
        try {
            numbers = Split(FWorkspace.Lottery().GetResultBefore(
                                FWorkspace.CurrentLottery().LotteryID,
                                cbxHisIssue->currentText().toStdString(), 0, false),
                            ' ');
        } catch (const std::exception&) {
        }
    }
    for (size_t i = 0; i < FNumberBoxes.size(); ++i)
        FNumberBoxes[i]->setText(i < numbers.size() ? QString::fromStdString(numbers[i]) : "**");
}

std::unique_ptr<TFilter> TfrmFltHisItem::CreateFilter() {
    return std::make_unique<THisItemFilter>(FWorkspace);
}

QString TfrmFltHisItem::BuildLine() {
    if (cbxHisIssue->currentIndex() < 0) {
        FWorkspace.Prompt().ShowWarning(SupBadParamsText);
        return {};
    }
    return "G" + QString::number(cbxHisIssue->currentIndex()) + ":" + cbxFzType->currentText();
}

// In "G12:" followed by an attribute the colon is at 3, so mid(1, 2) gives 12. Issue and attribute
// are applied independently: an index outside the list keeps the current issue, but a known
// attribute is still selected.
void TfrmFltHisItem::LoadLine(const QString& line) {
    const int colon = line.indexOf(':');
    if (!line.startsWith('G') || colon < 1)
        return;
    bool ok = false;
    const int index = line.mid(1, colon - 1).toInt(&ok);
    if (ok && index >= 0 && index < cbxHisIssue->count())
        cbxHisIssue->setCurrentIndex(index);
    const int type = cbxFzType->findText(line.mid(colon + 1));
    if (type >= 0)
        cbxFzType->setCurrentIndex(type);
}

void TfrmFltHisItem::btnAddAllItemClick() {
    for (int i = 0; i < cbxFzType->count(); ++i) {
        // BuildLine reads the box, so each attribute has to be selected in turn; the last one
        // stays selected afterwards.
        cbxFzType->setCurrentIndex(i);
        const QString line = BuildLine();
        // Lines already in the list are skipped, so pressing the button again for the same issue
        // adds no duplicates.
        if (!line.isEmpty() && !FLineList.contains(line))
            FLineList << line;
    }
    // The list is redrawn once after the loop, before its last line is selected.
    RefreshList();
    SelectLine(static_cast<int>(FLineList.size()) - 1);
}

} // namespace jdx::ui
