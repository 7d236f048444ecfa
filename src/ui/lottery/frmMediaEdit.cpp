#include "ui/lottery/frmMediaEdit.h"

#include "core/lottery/DrawRecordFile.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr const char* MissingMediaText = "对不起，请输入媒体名称和足够的推荐号码！";

int NumberCount(const std::string& text) {
    // Each number takes two digits plus a separator, and the last has no separator, hence the
    // added 1: "01 05 12" has 8 characters, and (8 + 1) / 3 = 3.
    const std::string normal = TDrawRecordFile::NormalizeNumbers(text);
    return normal.empty() ? 0 : static_cast<int>((normal.size() + 1) / 3);
}

} // namespace

int64_t TfrmMediaEdit::CompoundCount(const std::string& text, int codeCountA) {
    const size_t plus = text.find('+');
    // Without a plus, find gives npos and substr then returns the whole text, so one-zone input
    // needs no branch of its own.
    const int countA = NumberCount(text.substr(0, plus));
    if (codeCountA <= 0 || countA < codeCountA)
        return 0;
    // Seven numbers at five a time give 21 tickets; two more after the plus make 42. An empty or
    // single-number second part leaves the 21 as it is.
    auto count = static_cast<int64_t>(TShareFunc::CombinationCount(countA, codeCountA));
    if (plus != std::string::npos) {
        const int countB = NumberCount(text.substr(plus + 1));
        if (countB > 1)
            count *= countB;
    }
    return count;
}

TfrmMediaEdit::TfrmMediaEdit(TWorkspace& workspace, const QStringList& knownNames,
                             const std::string& mediaName, const std::string& commend,
                             QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace) {
    setObjectName("frmMediaEdit");
    setWindowTitle("媒体推荐投注编辑");
    setSizeGripEnabled(true);

    cbxMediaName = new QComboBox;
    cbxMediaName->setObjectName("cbxMediaName");
    cbxMediaName->setEditable(true);
    cbxMediaName->addItems(knownNames);
    cbxMediaName->setCurrentText(QString::fromStdString(mediaName));
    cbxMediaName->setEnabled(mediaName.empty());
    edtCommend = new QLineEdit(QString::fromStdString(commend));
    edtCommend->setObjectName("edtCommend");
    edtCommend->setPlaceholderText("01 05 12 18 22 27 30");
    chkAutoCount = new QCheckBox("自动添加注数");
    chkAutoCount->setObjectName("chkAutoCount");
    chkAutoCount->setVisible(mediaName.empty());
    lblSummary = new QLabel;
    lblSummary->setObjectName("lblSummary");

    auto* form = new QFormLayout;
    form->addRow("媒体名称：", cbxMediaName);
    form->addRow("推荐号码：", edtCommend);
    form->addRow("", lblSummary);
    form->addRow("", chkAutoCount);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
    buttons->button(QDialogButtonBox::Ok)->setText("确 定");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
    buttons->button(QDialogButtonBox::Cancel)->setText("取 消");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(buttons);
    resize(460, 200);

    connect(edtCommend, &QLineEdit::textChanged, this, &TfrmMediaEdit::UpdateSummary);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmMediaEdit::OkClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    UpdateSummary();
    (mediaName.empty() ? static_cast<QWidget*>(cbxMediaName) : edtCommend)->setFocus();
}

std::string TfrmMediaEdit::MediaName() const {
    return cbxMediaName->currentText().trimmed().toStdString();
}

// Both parts are normalised apart and joined again with " + ", so the stored text does not depend
// on how the user spaced it.
std::string TfrmMediaEdit::Commend() const {
    const std::string text = edtCommend->text().toStdString();
    const size_t plus = text.find('+');
    std::string commend = TDrawRecordFile::NormalizeNumbers(text.substr(0, plus));
    if (plus != std::string::npos)
        commend += " + " + TDrawRecordFile::NormalizeNumbers(text.substr(plus + 1));
    return commend;
}

bool TfrmMediaEdit::AutoAppendCount() const {
    return chkAutoCount->isChecked();
}

int64_t TfrmMediaEdit::TicketCount() const {
    return CompoundCount(edtCommend->text().toStdString(), FWorkspace.CurrentLottery().CodeCountA);
}

void TfrmMediaEdit::UpdateSummary() {
    const std::string text = edtCommend->text().toStdString();
    // The number count covers the part before the plus only, while the ticket count includes both
    // parts. The cast matches %lld where int64_t is not long long.
    lblSummary->setText(QString::asprintf("选择 %d 个号码，共 %lld 注",
                                          NumberCount(text.substr(0, text.find('+'))),
                                          static_cast<long long>(TicketCount())));
}

void TfrmMediaEdit::OkClicked() {
    if (MediaName().empty() || TicketCount() <= 0) {
        FWorkspace.Prompt().ShowWarning(MissingMediaText);
        return;
    }
    accept();
}

} // namespace jdx::ui
