#include "ui/filters/advanced/frmSupFltBase.h"

#include "core/filters/advanced/SupLine.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace jdx::ui {
namespace {

constexpr const char* ErrHelpCaption = "容错助手";
constexpr const char* TextFileFilter = "文本文件(*.Txt)|*.Txt";
constexpr const char* ResultFileFilter = "文本文件(*.txt)|*.txt";

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The menu is the context object of the connection, so the handler is disconnected when the menu
// is destroyed.
QAction* NewAction(QMenu* menu, const char* name, const char* caption,
                   const std::function<void()>& handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, menu, handler);
    return action;
}

QStringList SplitLines(const QString& text) {
    QStringList lines;
    for (const std::string& line : TSupLine::Lines(text.toStdString()))
        lines << QString::fromStdString(line);
    return lines;
}

} // namespace

// Removing a tab only takes the page out of the tab widget and does not delete it, so code that
// looks up its children still finds them.
void HideSimulationPage(TfrmFltBase& editor) {
    auto* pages = editor.findChild<QTabWidget*>("pageFlt");
    auto* sim = editor.findChild<QWidget*>("tabFltValidate");
    if (pages && sim)
        pages->removeTab(pages->indexOf(sim));
}

void HideOuterWindow(TfrmFltBase& editor) {
    for (const char* name : {"chkCanSupErr", "edtCanSupErr1", "lblSupErr", "edtCanSupErr2"})
        if (auto* w = editor.findChild<QWidget*>(name))
            w->hide();
    // Hiding a box does not change its state, so it is also unticked and disabled; otherwise a
    // tick could stay set where the user can't see it.
    if (auto* box = editor.findChild<QCheckBox*>("chkCanSupErr")) {
        box->setChecked(false);
        box->setEnabled(false);
    }
}

// ---- TfrmSupFltBase ----

TfrmSupFltBase::TfrmSupFltBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFltBase(workspace, hooks, parent) {
    auto* page = new QHBoxLayout(FilterPage());
    auto* left = new QVBoxLayout;
    FEditorArea = new QVBoxLayout;
    left->addLayout(FEditorArea);
    left->addStretch();
    lblInfo = new QLabel(SupDefaultInfoText, FilterPage());
    lblInfo->setObjectName("lblInfo");
    left->addWidget(lblInfo);
    page->addLayout(left, 3);

    auto* middle = new QVBoxLayout;
    QPushButton* btnAdd = NewButton(FilterPage(), "btnAdd", "添加 =>");
    btnReplace = NewButton(FilterPage(), "btnReplace", "替换 >= ");
    QPushButton* btnDelete = NewButton(FilterPage(), "btnDelete", "删除 <=");
    QPushButton* btnDeleteAll = NewButton(FilterPage(), "btnDeleteAll", "全删 <<");
    middle->addStretch();
    for (QPushButton* b : {btnAdd, btnReplace, btnDelete, btnDeleteAll})
        middle->addWidget(b);
    middle->addStretch();
    page->addLayout(middle);

    auto* right = new QVBoxLayout;
    lstFilter = new QListWidget(FilterPage());
    lstFilter->setObjectName("lstFilter");
    lstFilter->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFilter->setMinimumWidth(260);
    right->addWidget(lstFilter, 1);
    lblFltCountInfo = new QLabel(FilterPage());
    lblFltCountInfo->setObjectName("lblFltCountInfo");
    right->addWidget(lblFltCountInfo);
    auto* assist = new QHBoxLayout;
    btnHisFlt = NewButton(FilterPage(), "btnHisFlt", "过滤助手");
    btnHisFlt->hide();
    btnErrHelp = NewButton(FilterPage(), "btnErrHelp", ErrHelpCaption);
    btnErrHelp->hide();
    btnBatFltAide = NewButton(FilterPage(), "btnBatFltAide", "▲批量过滤助手");
    btnBatFltAide->setEnabled(static_cast<bool>(FHooks.EditorAssistants.BatchAide));
    for (QPushButton* b : {btnHisFlt, btnErrHelp, btnBatFltAide})
        assist->addWidget(b);
    right->addLayout(assist);
    page->addLayout(right, 2);
    btnReplace->setEnabled(false);
    btnErrHelp->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Error));

    connect(btnAdd, &QPushButton::clicked, this, &TfrmSupFltBase::btnAddClick);
    connect(btnReplace, &QPushButton::clicked, this, &TfrmSupFltBase::btnReplaceClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmSupFltBase::btnDeleteClick);
    connect(btnDeleteAll, &QPushButton::clicked, this, &TfrmSupFltBase::btnDeleteAllClick);
    connect(btnBatFltAide, &QPushButton::clicked, this, &TfrmSupFltBase::btnBatFltAideClick);
    connect(btnErrHelp, &QPushButton::clicked, this, &TfrmSupFltBase::RunErrorAssistant);
    connect(lstFilter, &QListWidget::itemClicked, this, &TfrmSupFltBase::LineClicked);
    connect(lstFilter, &QListWidget::itemDoubleClicked, this, &TfrmSupFltBase::btnDeleteClick);
    connect(lstFilter, &QListWidget::currentRowChanged, this, &TfrmSupFltBase::UpdateCountInfo);
    BuildPopupMenu();
    BuildSimulationMenu();
    UpdateCountInfo();
}

void TfrmSupFltBase::BuildPopupMenu() {
    auto* menu = new QMenu(lstFilter);
    menu->setObjectName("popFilter");
    NewAction(menu, "mnuSelectAll", "全条件选定", [this] { lstFilter->selectAll(); });
    NewAction(menu, "mnuUnselectAll", "全条件取消", [this] { lstFilter->clearSelection(); });
    menu->addSeparator();
    NewAction(menu, "mnuToDelete", "更换为滤除", [this] { SetSelectedAction('D'); });
    NewAction(menu, "mnuToKeep", "更换为保留", [this] { SetSelectedAction('K'); });
    menu->addSeparator();
    NewAction(menu, "mnuPrevIssueItems", "上期指标", [this] { PrevIssueItems(); });
    NewAction(menu, "mnuPrevIssueAddAll", "上期全加", [this] { PrevIssueAddAll(); });
    menu->addSeparator();
    NewAction(menu, "mnuImportText", "文本导入(慎用)", [this] { ImportText(); });
    menu->addSeparator();
    QAction* hisFlt = NewAction(menu, "mnuHisFlt", "过滤助手", [this] { btnHisFlt->click(); });
    // The first button of the dialog with that caption, wherever the editor put it.
    auto errHelpButton = [this]() -> QPushButton* {
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->text() == ErrHelpCaption && b->isVisible() && b->isEnabled())
                return b;
        return nullptr;
    };
    QAction* errHelp = NewAction(menu, "mnuErrHelp", ErrHelpCaption, [errHelpButton] {
        if (QPushButton* button = errHelpButton())
            button->click();
    });
    lstFilter->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstFilter, &QWidget::customContextMenuRequested, this,
            [this, menu, hisFlt, errHelp, errHelpButton](const QPoint& at) {
                hisFlt->setEnabled(btnHisFlt->isVisible() && btnHisFlt->isEnabled());
                errHelp->setEnabled(errHelpButton() != nullptr);
                menu->popup(lstFilter->viewport()->mapToGlobal(at));
            });
}

void TfrmSupFltBase::BuildSimulationMenu() {
    auto* list = findChild<QListWidget*>("lstFltValidate");
    if (!list)
        return;
    auto lines = [list] {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts.join("\r\n");
    };
    auto* menu = new QMenu(list);
    menu->setObjectName("popFltValidate");
    NewAction(menu, "mnuCopyValidate", "复制校验结果",
              [lines] { QApplication::clipboard()->setText(lines()); });
    NewAction(menu, "mnuSaveValidate", "保存校验结果", [this, lines] {
        const QString file =
            SaveFileName(ResultFileFilter, UserFolder(), "txt", windowTitle() + "校验结果");
        if (!file.isEmpty() &&
            !TShareFunc::WriteTextFile(file.toStdString(), lines().toStdString()))
            FWorkspace.Prompt().ShowWarning("对不起，保存文件失败！");
    });
    NewAction(menu, "mnuClearValidate", "清除校验结果", [list] { list->clear(); });
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [list, menu](const QPoint& at) { menu->popup(list->viewport()->mapToGlobal(at)); });
}

QString TfrmSupFltBase::BuildBody() {
    return FLineList.join("\r\n");
}

// The text first goes through FromOneLine and is then cut into lines, which replace the previous
// list entirely.
void TfrmSupFltBase::LoadBody(const QString& text) {
    FLineList = SplitLines(QString::fromStdString(FromOneLine(text.toStdString())));
    RefreshList();
}

// Redraws the list from FLineList and has to follow each change to it. The row number is saved
// first because clear() drops the current row; it is set again only if it still exists. The old
// items are deleted here, so item pointers must not be kept across this call.
void TfrmSupFltBase::RefreshList() {
    const int current = lstFilter->currentRow();
    lstFilter->clear();
    lstFilter->addItems(FLineList);
    if (current >= 0 && current < lstFilter->count())
        lstFilter->setCurrentRow(current);
    btnReplace->setEnabled(!lstFilter->selectedItems().isEmpty());
    UpdateCountInfo();
}

// Makes one line the only selected one. An index out of range is ignored, which callers rely on:
// after the last line is deleted they pass -1. The fields are not loaded, because a row set by the
// program does not emit itemClicked.
void TfrmSupFltBase::SelectLine(int index) {
    if (index < 0 || index >= lstFilter->count())
        return;
    lstFilter->clearSelection();
    lstFilter->setCurrentRow(index);
    btnReplace->setEnabled(true);
    UpdateCountInfo();
}

// Rows count from 0, so the label shows the current row plus one. With no current row,
// currentRow() is -1 and three lines give "0/3".
void TfrmSupFltBase::UpdateCountInfo() {
    const QString text = QString::asprintf("当前序号/总数：%d/%d", lstFilter->currentRow() + 1,
                                           static_cast<int>(FLineList.size()));
    lblFltCountInfo->setText(text);
    lstFilter->setToolTip(text);
}

// Loads the clicked line into the fields, so it can be changed and written back with the replace
// button.
void TfrmSupFltBase::LineClicked() {
    btnReplace->setEnabled(!lstFilter->selectedItems().isEmpty());
    UpdateCountInfo();
    const int row = lstFilter->currentRow();
    if (row >= 0 && row < FLineList.size())
        LoadLine(FLineList[row]);
}

void TfrmSupFltBase::AppendLine(const QString& line) {
    FLineList << line;
    RefreshList();
    SelectLine(static_cast<int>(FLineList.size()) - 1);
}

void TfrmSupFltBase::btnAddClick() {
    const QString line = BuildLine();
    if (line.isEmpty())
        return;
    if (FLineList.contains(line) &&
        FWorkspace.Prompt().Ask(SupDuplicateLineText, TAskButtons::YesNo, TMsgButton::No) !=
            TMsgButton::Yes)
        return;
    AppendLine(line);
}

// Writes the fields over the current line. When no line is current or selected, the new line is
// appended instead, so the input is not lost.
void TfrmSupFltBase::btnReplaceClick() {
    const QString line = BuildLine();
    if (line.isEmpty())
        return;
    const int row = lstFilter->currentRow();
    if (row < 0 || row >= FLineList.size() || lstFilter->selectedItems().isEmpty()) {
        AppendLine(line);
        return;
    }
    FLineList[row] = line;
    RefreshList();
    SelectLine(row);
}

// Removes the selected lines from the highest row down, so that a removal does not shift the rows
// still to be removed. With rows 1 and 3 of five lines, 3 goes first and then 1. Three lines
// remain, and the row to select is the smaller of 1 and 2, which is 1.
void TfrmSupFltBase::btnDeleteClick() {
    std::vector<int> rows;
    for (QListWidgetItem* item : lstFilter->selectedItems())
        rows.push_back(lstFilter->row(item));
    if (rows.empty())
        return;
    // Sorting through reverse iterators gives descending order, which also puts the smallest row
    // at rows.back() for the selection below.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        FLineList.removeAt(row);
    lstFilter->clearSelection();
    RefreshList();
    // The selection stays where the first removed line was, or moves to the new last line.
    SelectLine(std::min(rows.back(), static_cast<int>(FLineList.size()) - 1));
}

void TfrmSupFltBase::btnDeleteAllClick() {
    FLineList.clear();
    RefreshList();
}

// Changes only the first character of the selected lines, so "D|YYYnnnn:0-4" becomes
// "K|YYYnnnn:0-4" and the "D-" form works as well. Lines that start with neither letter have no
// action and stay unchanged.
void TfrmSupFltBase::SetSelectedAction(QChar action) {
    // Row numbers are collected rather than items, because RefreshList deletes the items before
    // the selection is restored.
    std::vector<int> rows;
    for (QListWidgetItem* item : lstFilter->selectedItems())
        rows.push_back(lstFilter->row(item));
    for (int row : rows) {
        QString& line = FLineList[row];
        if (line.startsWith('D') || line.startsWith('K'))
            line[0] = action;
    }
    RefreshList();
    for (int row : rows)
        lstFilter->item(row)->setSelected(true);
}

void TfrmSupFltBase::ImportText() {
    const QString file = OpenFileName(TextFileFilter);
    if (file.isEmpty())
        return;
    // The lines of the file are appended as they stand; neither BuildLine nor the duplicate
    // question of btnAddClick is involved.
    FLineList << SplitLines(QString::fromStdString(TShareFunc::ReadTextFile(file.toStdString())));
    RefreshList();
}

void TfrmSupFltBase::PrevIssueItems() {
    FWorkspace.Prompt().ShowWarning(SupUnsupportedOpText);
}

void TfrmSupFltBase::PrevIssueAddAll() {
    FWorkspace.Prompt().ShowWarning(SupUnsupportedOpText);
}

bool TfrmSupFltBase::HisCondFixed(const std::string&, const std::string&, std::string&) {
    FWorkspace.Prompt().ShowWarning(HisCondUnsupportedText);
    return false;
}

bool TfrmSupFltBase::HisCondRun(const std::string&, int, std::string&, int) {
    FWorkspace.Prompt().ShowWarning(HisCondUnsupportedText);
    return false;
}

bool TfrmSupFltBase::HisCondType(const std::string&, const std::string&, std::string&,
                                 const std::string&) {
    FWorkspace.Prompt().ShowWarning(HisCondUnsupportedText);
    return false;
}

// Creates the delete/keep pair and hands the buttons back through the references, so each editor
// class keeps its own pointers. Radio buttons with the same parent exclude one another, so another
// radio button placed directly on FilterPage() would join this pair.
void TfrmSupFltBase::AddActionRow(QRadioButton*& deleteButton, QRadioButton*& keepButton) {
    auto* action = new QHBoxLayout;
    deleteButton = new QRadioButton("滤除  符合条件的投注", FilterPage());
    deleteButton->setObjectName("radDelete");
    keepButton = new QRadioButton("保留", FilterPage());
    keepButton->setObjectName("radKeep");
    keepButton->setChecked(true);
    action->addWidget(deleteButton);
    action->addWidget(keepButton);
    action->addStretch();
    EditorArea()->addLayout(action);
}

QPushButton* TfrmSupFltBase::NewErrHelpButton(const QString& name) {
    auto* button = new QPushButton(ErrHelpCaption, FilterPage());
    button->setObjectName(name);
    button->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Error));
    connect(button, &QPushButton::clicked, this, &TfrmSupFltBase::RunErrorAssistant);
    return button;
}

void TfrmSupFltBase::RunErrorAssistant() {
    if (!FHooks.EditorAssistants.Error)
        return;
    std::unique_ptr<TFilter> filter = CreateFilter();
    if (!filter)
        return;
    filter->FCondition = BuildBody().toStdString();
    if (filter->ResetAndPrepare())
        FHooks.EditorAssistants.Error(this, *filter, windowTitle());
}

void TfrmSupFltBase::RunAttributeAssistant(const QString& item,
                                           const std::function<void(QString)>& onRange) {
    if (item.isEmpty() || !FHooks.EditorAssistants.Attribute)
        return;
    const QString range = FHooks.EditorAssistants.Attribute(this, windowTitle(), item, HelpContext);
    if (!range.isEmpty() && onRange)
        onRange(range);
}

void TfrmSupFltBase::btnBatFltAideClick() {
    if (FLineList.isEmpty()) {
        FWorkspace.Prompt().ShowWarning(SupEmptyConditionText);
        return;
    }
    TBatFltSet set;
    if (!FHooks.EditorAssistants.BatchAide || !FHooks.EditorAssistants.BatchAide(this, set))
        return;
    std::unique_ptr<TFilter> filter = CreateFilter();
    if (!filter)
        return;
    std::vector<std::string> lines;
    for (const QString& line : FLineList)
        lines.push_back(line.toStdString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int changed = filter->RunBatchAide(lines, set);
    QApplication::restoreOverrideCursor();
    if (changed <= 0)
        return;
    FLineList.clear();
    for (const std::string& line : lines)
        FLineList << QString::fromStdString(line);
    RefreshList();
    FWorkspace.Prompt().ShowInfo(BatchAideDoneText(changed));
}

// ---- TfrmStdFzFltBase ----

TfrmStdFzFltBase::TfrmStdFzFltBase(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    auto* group = new QGroupBox("号码位置", FilterPage());
    group->setObjectName("grpTeam");
    auto* grid = new QGridLayout(group);
    for (int k = 0; k < 7; ++k) {
        const QString n = QString::number(k + 1);
        chkTeam[k] = new QCheckBox(QString("0") + n, group);
        chkTeam[k]->setObjectName("chkTeam" + n);
        lblBit[k] = new QLabel("第" + n + "位号码", group);
        lblBit[k]->setObjectName("lblBit" + n);
        grid->addWidget(chkTeam[k], k / 4, (k % 4) * 2);
        grid->addWidget(lblBit[k], k / 4, (k % 4) * 2 + 1);
    }
    auto* btnSelectFirst = NewButton(group, "btnSelectFirst", "选");
    btnSelectFirst->setMaximumWidth(40);
    grid->addWidget(btnSelectFirst, 1, 6, 1, 2, Qt::AlignRight);
    EditorArea()->addWidget(group);

    FFields = new QFormLayout;
    auto* range = new QHBoxLayout;
    cbxMin = new QComboBox(FilterPage());
    cbxMin->setObjectName("cbxMin");
    cbxMax = new QComboBox(FilterPage());
    cbxMax->setObjectName("cbxMax");
    SetItems(cbxMin, 0, 7);
    SetItems(cbxMax, 0, 7);
    SelectText(cbxMin, "0");
    SelectText(cbxMax, "4");
    range->addWidget(cbxMin);
    range->addWidget(new QLabel("-", FilterPage()));
    range->addWidget(cbxMax);
    range->addStretch();
    FFields->addRow("范围：", range);
    EditorArea()->addLayout(FFields);

    AddActionRow(radDelete, radKeep);
    ErrHelpBtn = NewErrHelpButton("ErrHelpBtn");
    ErrHelpBtn->hide();
    EditorArea()->addWidget(ErrHelpBtn, 0, Qt::AlignLeft);

    connect(btnSelectFirst, &QPushButton::clicked, this, &TfrmStdFzFltBase::btnSelectFirstClick);
    connect(btnHisFlt, &QPushButton::clicked, this, [this] {
        RunAttributeAssistant(ExtraText(), [this](const QString& range) {
            const int dash = range.indexOf('-');
            if (dash <= 0)
                return;
            SelectText(cbxMin, range.left(dash));
            SelectText(cbxMax, range.mid(dash + 1));
        });
    });
    btnHisFlt->setEnabled(static_cast<bool>(FHooks.EditorAssistants.Attribute));
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    SetPositionCount(lottery.CodeCountA + lottery.CodeCountB);
}

// Refills the box and selects the former text again if it is still among the new values.
void TfrmStdFzFltBase::SetItems(QComboBox* box, int first, int last) {
    const QString keep = box->currentText();
    box->clear();
    for (int v = first; v <= last; ++v)
        box->addItem(QString::number(v));
    SelectText(box, keep);
}

// Text that is not in the box leaves the present choice alone, so a value out of range in a loaded
// line does not clear the field.
void TfrmStdFzFltBase::SelectText(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
}

QString TfrmStdFzFltBase::BuildRange() {
    return cbxMin->currentText() + "-" + cbxMax->currentText();
}

void TfrmStdFzFltBase::LoadRange(const QString& text) {
    const int dash = text.indexOf('-');
    if (dash <= 0)
        return;
    SelectText(cbxMin, text.left(dash));
    SelectText(cbxMax, text.mid(dash + 1));
}

void TfrmStdFzFltBase::SetPositionCount(int count) {
    for (int k = 0; k < 7; ++k) {
        chkTeam[k]->setVisible(k < count);
        lblBit[k]->setVisible(k < count);
    }
}

// Writes one letter per box that is not hidden: with five positions and the first and third
// ticked, the mask is "YnYnn". isHidden is asked because isVisible would be false for every box
// while the page itself is not shown.
QString TfrmStdFzFltBase::PositionMask() const {
    QString mask;
    for (QCheckBox* box : chkTeam)
        if (!box->isHidden())
            mask += box->isChecked() ? 'Y' : 'n';
    return mask;
}

// Boxes past the end of a short mask are unticked, so no tick from an earlier line remains.
void TfrmStdFzFltBase::SetPositionMask(const QString& mask) {
    for (int k = 0; k < 7; ++k)
        chkTeam[k]->setChecked(k < mask.size() && mask[k] == 'Y');
}

QString TfrmStdFzFltBase::BuildLine() {
    if (!CheckRange(cbxMin->currentText().toInt(), cbxMax->currentText().toInt(), true))
        return {};
    QString line = radDelete->isChecked() ? "D|" : "K|";
    line += PositionMask();
    if (!line.contains('Y')) {
        FWorkspace.Prompt().ShowWarning(SupBadParamsText);
        return {};
    }
    return line + ":" + BuildRange();
}

// The first two characters are the action and its bar. Anything not starting with D selects keep.
// Without a colon, or with an empty mask before it, the boxes and range stay as they are.
void TfrmStdFzFltBase::LoadLine(const QString& line) {
    (line.startsWith('D') ? radDelete : radKeep)->setChecked(true);
    const QString rest = line.mid(2);
    const int colon = rest.indexOf(':');
    if (colon < 1)
        return;
    SetPositionMask(rest.left(colon));
    LoadRange(rest.mid(colon + 1));
}

void TfrmStdFzFltBase::btnSelectFirstClick() {
    // The first box decides for all: if it is ticked, every box is cleared, otherwise every box is
    // ticked. Hidden boxes change too, but PositionMask leaves them out.
    const bool tick = !chkTeam[0]->isChecked();
    for (QCheckBox* box : chkTeam)
        box->setChecked(tick);
}

// ---- TfrmSupFlt ----

TfrmSupFlt::TfrmSupFlt(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmSupFltBase(workspace, hooks, parent) {
    AddActionRow(radDelete, radKeep);
}

// The prefix here is "D-" or "K-", with a dash where TfrmStdFzFltBase has a bar. It is put on only
// after BuildRest has returned text; an empty rest is passed on as a refusal.
QString TfrmSupFlt::BuildLine() {
    const QString rest = BuildRest();
    if (rest.isEmpty())
        return {};
    return (radDelete->isChecked() ? "D-" : "K-") + rest;
}

void TfrmSupFlt::LoadLine(const QString& line) {
    (line.startsWith('D') ? radDelete : radKeep)->setChecked(true);
    // Both prefixes are two characters long, so the derived editor gets just the part that its
    // BuildRest produced.
    LoadRest(line.mid(2));
}

} // namespace jdx::ui
