#include "ui/filters/advanced/frmFltFree.h"

#include "core/filters/advanced/FreeFilter.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/frmHisCondBase.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

constexpr const char* TicketFileFilter = "投注结果文件(*.txt)|*.txt|投注结果文件(*.zsf)|*.zsf||"
                                         "所有文件(*.*)|*.*";
constexpr const char* OpenFailedText = "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！";

// The star has index 0 and digit d has index d + 1. AllStars and SelectChar rely on index 0 being
// the star.
QComboBox* DigitBox(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem("*");
    for (int d = 0; d <= 9; ++d)
        box->addItem(QString::number(d));
    return box;
}

// A character that is not in the box selects the star; LoadLine uses this by passing '?' for a
// missing digit.
void SelectChar(QComboBox* box, QChar c) {
    const int index = box->findText(QString(c));
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

TfrmFltFree::TfrmFltFree(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    setWindowTitle("定位过滤");
    HelpContext = 447;
    lblInfo->hide();
    btnBatFltAide->hide();
    auto* frame = new QGroupBox("十位数  个位数", FilterPage());
    frame->setObjectName("fraChipSingleGw1");
    auto* grid = new QGridLayout(frame);
    const int count =
        FWorkspace.CurrentLottery().CodeCountA + FWorkspace.CurrentLottery().CodeCountB;
    for (int k = 0; k < count; ++k) {
        const QString n = QString::number(k + 1);
        grid->addWidget(new QLabel("第" + n + "位", frame), k, 0);
        FTens.push_back(DigitBox(frame, "cbxTens" + n));
        FUnits.push_back(DigitBox(frame, "cbxUnits" + n));
        grid->addWidget(FTens.back(), k, 1);
        grid->addWidget(FUnits.back(), k, 2);
    }
    EditorArea()->addWidget(frame);
    AddActionRow(radDelete, radKeep);
    auto* buttons = new QHBoxLayout;
    auto* btnAllStar = new QPushButton("全 *", FilterPage());
    btnAllStar->setObjectName("btnAllStar");
    auto* RzButton1 = new QPushButton("历史生成", FilterPage());
    RzButton1->setObjectName("RzButton1");
    auto* RzButton2 = new QPushButton("导入文件", FilterPage());
    RzButton2->setObjectName("RzButton2");
    QPushButton* RzButton3 = NewErrHelpButton("RzButton3");
    for (QPushButton* b : {btnAllStar, RzButton1, RzButton2, RzButton3})
        buttons->addWidget(b);
    buttons->addStretch();
    EditorArea()->addLayout(buttons);
    connect(btnAllStar, &QPushButton::clicked, this, &TfrmFltFree::AllStars);
    connect(RzButton1, &QPushButton::clicked, this, &TfrmFltFree::RzButton1Click);
    connect(RzButton2, &QPushButton::clicked, this, &TfrmFltFree::RzButton2Click);
}

std::unique_ptr<TFilter> TfrmFltFree::CreateFilter() {
    return std::make_unique<TFreeFilter>(FWorkspace);
}

QString TfrmFltFree::Prefix() const {
    return radDelete->isChecked() ? "D|" : "K|";
}

void TfrmFltFree::AllStars() {
    for (QComboBox* box : FTens)
        box->setCurrentIndex(0);
    for (QComboBox* box : FUnits)
        box->setCurrentIndex(0);
}

// Every position gives exactly two characters, so the boxes "0" and "*" followed by "1" and "5"
// give "0* 15" after the prefix.
QString TfrmFltFree::BuildLine() {
    QStringList positions;
    for (size_t k = 0; k < FTens.size(); ++k)
        positions << FTens[k]->currentText() + FUnits[k]->currentText();
    return Prefix() + positions.join(' ');
}

void TfrmFltFree::LoadLine(const QString& line) {
    (line.startsWith('D') ? radDelete : radKeep)->setChecked(true);
    // A " + " between the number groups is read as a plain separator, so its numbers continue the
    // same count of positions.
    const QStringList numbers = line.mid(2).replace(" + ", " ").split(' ', Qt::SkipEmptyParts);
    // Stops at the shorter of the two: surplus numbers are ignored, and boxes past the last number
    // keep their choice.
    for (size_t k = 0; k < FTens.size() && static_cast<int>(k) < numbers.size(); ++k) {
        const QString number = numbers[static_cast<int>(k)];
        SelectChar(FTens[k], number.size() > 0 ? number[0] : QChar('?'));
        SelectChar(FUnits[k], number.size() > 1 ? number[1] : QChar('?'));
    }
}

void TfrmFltFree::RzButton1Click() {
    AppendToCondition(
        *this, RunHisCondGroup<TfmHisCondDisComb>(FWorkspace, FHooks, this, Prefix(), HelpContext));
}

// Accepts two notations and tells them apart by length. A line longer than k is read as two-digit
// numbers and brought to 3 * k - 1 characters, that is k pairs with k - 1 spaces: for k = 3, "01
// 12 25 07" becomes "01 12 25" and "01 12 2" becomes "01 12 2*". A shorter line is read as one
// digit per position.
QString TfrmFltFree::NormalizeTicket(const QString& line, int k) {
    if (line.size() > k) {
        QString text = line.left(3 * k - 1);
        while (text.size() < 3 * k - 1)
            text += '*';
        return text;
    }
    // Here each character is a units digit with an open tens digit: for k = 3, "12" becomes "*1 *2
    // **".
    QStringList positions;
    for (int i = 0; i < k; ++i)
        positions << QString("*") + (i < line.size() ? line[i] : QChar('*'));
    return positions.join(' ');
}

void TfrmFltFree::RzButton2Click() {
    const QString file = OpenFileName(TicketFileFilter, UserFolder());
    if (file.isEmpty())
        return;
    std::vector<std::string> lines;
    bool ok = true;
    if (QFileInfo(file).suffix().toLower() == "txt") {
        for (const QString& line :
             QString::fromStdString(TShareFunc::ReadTextFile(file.toStdString()))
                 .split('\n', Qt::SkipEmptyParts))
            lines.push_back(line.trimmed().toStdString());
    } else {
        ok = TLtcResult::LoadTickets(FWorkspace.CurrentLottery(), file.toStdString(), lines,
                                     false) >= 0;
    }
    if (!ok) {
        FWorkspace.Prompt().ShowWarning(OpenFailedText);
        return;
    }
    const int k = static_cast<int>(FTens.size());
    for (const std::string& line : lines)
        if (!line.empty())
            FLineList << Prefix() + NormalizeTicket(QString::fromStdString(line), k);
    RefreshList();
}

} // namespace jdx::ui
