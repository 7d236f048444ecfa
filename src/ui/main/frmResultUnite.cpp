#include "ui/main/frmResultUnite.h"

#include "core/commands/UniteCommand.h"
#include "core/shell/AtomicFile.h"
#include "core/shell/DataHome.h"
#include "core/shell/Gbk.h"
#include "core/shell/Progress.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/CommandDispatch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace jdx::ui {
namespace {

// Each filter is a caption and a pattern separated by "|", and further filters follow after
// another "|".
constexpr const char* AddFilter = "投注结果文件(*.ltc)|*.ltc|投注结果文件(*.txt)|*.txt";
constexpr const char* SaveFilter = "文本文件(*.txt)|*.txt";
constexpr const char* TooFew = "当前投注结果小于2注，无法进行合并处理！";
constexpr const char* OpenFailed = "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！";
constexpr const char* StoreEmpty = "对不起，当前投注结果为空！";

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    return button;
}

// The range is set before the value, as QSpinBox clips a value to the range in force at that
// moment.
QSpinBox* Bound(const char* name, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, 10000);
    box->setValue(value);
    return box;
}

} // namespace

TfrmResultUnite::TfrmResultUnite(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent) {
    setObjectName("frmResultUnite");
    setWindowTitle("合并投注");
    resize(640, 480);
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    lstTickets = new QListWidget(this);
    lstTickets->setObjectName("lstTickets");
    lstTickets->setUniformItemSizes(true);
    auto* leftButtons = new QHBoxLayout;
    auto* btnResult = Button("btnResult", "投注结果", this);
    auto* btnAdd = Button("btnAdd", "添加", this);
    auto* btnClear = Button("btnClear", "清除", this);
    for (QPushButton* button : {btnResult, btnAdd, btnClear})
        leftButtons->addWidget(button);
    left->addWidget(lstTickets, 1);
    left->addLayout(leftButtons);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    grdResult = new QTableWidget(0, 3, this);
    grdResult->setObjectName("grdResult");
    grdResult->setHorizontalHeaderLabels({" 序号", " 投注结果", "计数"});
    grdResult->verticalHeader()->hide();
    grdResult->horizontalHeader()->setStretchLastSection(true);
    grdResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* range = new QHBoxLayout;
    edtMin = Bound("edtMin", 1, this);
    edtMax = Bound("edtMax", 9, this);
    range->addWidget(new QLabel("计数范围：", this));
    range->addWidget(edtMin);
    range->addWidget(new QLabel("-", this));
    range->addWidget(edtMax);
    range->addStretch(1);
    auto* rightButtons = new QHBoxLayout;
    auto* btnUnite = Button("btnUnite", "合并投注", this);
    auto* btnSave = Button("btnSave", "保存", this);
    auto* btnReturn = Button("btnReturn", "返回投注", this);
    auto* btnClose = Button("btnClose", "关 闭", this);
    for (QPushButton* button : {btnUnite, btnSave, btnReturn, btnClose})
        rightButtons->addWidget(button);
    right->addWidget(grdResult, 1);
    right->addLayout(range);
    right->addLayout(rightButtons);
    layout->addLayout(right, 1);

    const auto wire = [this](QPushButton* button, void (TfrmResultUnite::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, handler] { RunCommand([&] { (this->*handler)(); }); });
    };
    wire(btnResult, &TfrmResultUnite::btnResultClick);
    wire(btnAdd, &TfrmResultUnite::btnAddClick);
    wire(btnClear, &TfrmResultUnite::btnClearClick);
    wire(btnUnite, &TfrmResultUnite::btnUniteClick);
    wire(btnSave, &TfrmResultUnite::btnSaveClick);
    wire(btnReturn, &TfrmResultUnite::btnReturnClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Appends to what is already gathered and keeps duplicates, since they are what the count is made
// of. The list rows and FTickets grow together.
void TfrmResultUnite::AddTickets(const std::vector<std::string>& tickets) {
    lstTickets->setUpdatesEnabled(false);
    for (const std::string& ticket : tickets) {
        // The ticket is stored before its row is written, so size() is its number counted from 1.
        // After three tickets, the next row begins with "4=".
        FTickets.push_back(ticket);
        lstTickets->addItem(
            QString("%1=%2").arg(FTickets.size()).arg(QString::fromStdString(ticket)));
    }
    lstTickets->setUpdatesEnabled(true);
}

void TfrmResultUnite::btnResultClick() {
    if (!TChipResult::StoreExists(FWorkspace.StorePath()))
        Refuse(FWorkspace.Prompt(), StoreEmpty);
    std::vector<std::string> tickets;
    if (!TChipResult::ReadStore(FWorkspace.StorePath(), tickets, false))
        Refuse(FWorkspace.Prompt(), OpenFailed);
    AddTickets(tickets);
}

void TfrmResultUnite::btnAddClick() {
    const QString file = OpenFileName(AddFilter);
    if (file.isEmpty())
        return;
    std::vector<std::string> tickets;
    if (TLtcResult::LoadTickets(FWorkspace.CurrentLottery(), file.toStdString(), tickets, false) <
            0 ||
        tickets.empty())
        Refuse(FWorkspace.Prompt(), OpenFailed);
    AddTickets(tickets);
}

// Numbering starts again at 1 after this. FCounts and the result table keep the last count until
// btnUniteClick runs again.
void TfrmResultUnite::btnClearClick() {
    FTickets.clear();
    lstTickets->clear();
}

void TfrmResultUnite::btnUniteClick() {
    if (FTickets.size() < 2)
        Refuse(FWorkspace.Prompt(), TooFew);
    FCounts = CountTickets(FTickets, FWorkspace.Progress());
    grdResult->setUpdatesEnabled(false);
    grdResult->setRowCount(static_cast<int>(FCounts.size()));
    for (int row = 0; row < static_cast<int>(FCounts.size()); ++row) {
        grdResult->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        grdResult->setItem(row, 1,
                           new QTableWidgetItem(QString::fromStdString(FCounts[row].first)));
        grdResult->setItem(row, 2, new QTableWidgetItem(QString::number(FCounts[row].second)));
    }
    grdResult->setUpdatesEnabled(true);
}

void TfrmResultUnite::btnSaveClick() {
    const QString file = SaveFileName(SaveFilter, QString(), "txt", "合并投注");
    if (file.isEmpty())
        return;
    std::string text;
    for (int row = 0; row < grdResult->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column)
            text += grdResult->item(row, column)->text().toStdString() + "  ";
        text += "\r\n";
    }
    if (!AtomicWriteFile(file.toStdString(), EncodeFileText(text)))
        FWorkspace.Prompt().ShowWarning("对不起，保存文件失败！");
}

void TfrmResultUnite::btnReturnClick() {
    TUniteCommand unite;
    unite.Counts = &FCounts;
    unite.Min = edtMin->value();
    unite.Max = edtMax->value();
    TWorkspace& workspace = FWorkspace;
    const TCommandResult result = unite.Execute(workspace);
    if (!result.Ok()) {
        RenderResult(result, workspace.Prompt());
        return;
    }
    accept();
}

} // namespace jdx::ui
