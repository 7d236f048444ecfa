#include "ui/tickets/ConditionListBox.h"

#include "core/shell/ExtIniFile.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/frmBase.h"
#include "ui/tickets/PanelTexts.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace jdx::ui {

// Cuts at the first ":", then at the first "-" after it. "A:2-5" gives head "A", 2 and 5, while
// "A:3" gives 3 for both bounds. A bound that is not a number becomes 0 through toInt(), and the
// result is still true. Without a ":" parts is left untouched.
bool SplitCondition(const QString& line, TConditionParts& parts) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0)
        return false;
    parts.Head = line.left(colon).trimmed();
    const QString range = line.mid(colon + 1);
    const qsizetype dash = range.indexOf('-');
    // With no dash, left(-1) answers the whole string, so a single number is read here as the
    // minimum and then copied to the maximum.
    parts.Min = range.left(dash).trimmed().toInt();
    parts.Max = dash < 0 ? parts.Min : range.mid(dash + 1).trimmed().toInt();
    return true;
}

QComboBox* RangeCombo(const char* name, int preset, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int i = 0; i <= 7; ++i)
        box->addItem(QString::number(i));
    box->setCurrentIndex(preset);
    return box;
}

bool ReadRange(IUserPrompt& prompt, const QComboBox* low, const QComboBox* high, int& min,
               int& max) {
    min = low->currentText().toInt();
    max = high->currentText().toInt();
    if (max >= min)
        return true;
    prompt.ShowWarning(PanelText::RangeReversed);
    return false;
}

TConditionListBox::TConditionListBox(TWorkspace& workspace, const TAppHooks& hooks,
                                     std::function<QString()> build,
                                     std::function<void(const QString&)> load, QString fileKey,
                                     QWidget* parent)
    : QWidget(parent), FBuild(std::move(build)), FLoad(std::move(load)),
      FFileKey(std::move(fileKey)), FWorkspace(workspace), FHooks(hooks) {
    lstFilter = new QListWidget(this);
    lstFilter->setObjectName("lstFilter");
    lstFilter->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFilter->setMinimumWidth(200);
    lblFltCountInfo = new QLabel(this);
    lblFltCountInfo->setObjectName("lblFltCountInfo");

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* add = button("btnAdd", "添加 =>");
    btnReplace = button("btnReplace", "替换 >= ");
    QPushButton* remove = button("btnDelete", "删除 <=");
    QPushButton* removeAll = button("btnDeleteAll", "全删 <<");
    QPushButton* save = button("btnSave", "保存");
    QPushButton* loadFile = button("btnLoad", "调出");
    connect(add, &QPushButton::clicked, this, &TConditionListBox::AddLine);
    connect(btnReplace, &QPushButton::clicked, this, &TConditionListBox::ReplaceLine);
    connect(remove, &QPushButton::clicked, this, &TConditionListBox::DeleteLines);
    connect(removeAll, &QPushButton::clicked, this, &TConditionListBox::DeleteAll);
    connect(save, &QPushButton::clicked, this, &TConditionListBox::SaveLines);
    connect(loadFile, &QPushButton::clicked, this, &TConditionListBox::LoadLines);
    connect(lstFilter, &QListWidget::itemSelectionChanged, this,
            &TConditionListBox::SelectionChanged);
    connect(lstFilter, &QListWidget::itemDoubleClicked, this, &TConditionListBox::DeleteLines);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, btnReplace, remove, removeAll})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(loadFile);
    auto* list = new QVBoxLayout;
    list->addWidget(lstFilter, 1);
    list->addWidget(lblFltCountInfo);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addLayout(list, 1);
    setTabOrder(add, btnReplace);
    setTabOrder(btnReplace, remove);
    setTabOrder(remove, removeAll);
    setTabOrder(removeAll, save);
    setTabOrder(save, loadFile);
    setTabOrder(loadFile, lstFilter);
    SelectionChanged();
}

QStringList TConditionListBox::Lines() const {
    QStringList lines;
    for (int i = 0; i < lstFilter->count(); ++i)
        lines << lstFilter->item(i)->text();
    return lines;
}

// Replaces the whole list, trimming lines and dropping blank ones. No row is selected afterwards,
// so the editor keeps its contents and the counter starts at 0.
void TConditionListBox::SetLines(const QStringList& lines) {
    lstFilter->clear();
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            lstFilter->addItem(line.trimmed());
    SelectionChanged();
}

void TConditionListBox::AddLine() {
    const QString line = FBuild();
    if (line.isEmpty())
        return;
    if (!lstFilter->findItems(line, Qt::MatchExactly).isEmpty() &&
        FWorkspace.Prompt().Ask(PanelText::DuplicateCondition) != TMsgButton::Yes)
        return;
    lstFilter->addItem(line);
    lstFilter->setCurrentRow(lstFilter->count() - 1);
}

// Overwrites the current line if it is also selected; otherwise the new line is appended, as there
// is nothing to replace.
void TConditionListBox::ReplaceLine() {
    const QString line = FBuild();
    if (line.isEmpty())
        return;
    QListWidgetItem* current = lstFilter->currentItem();
    if (current && current->isSelected()) {
        current->setText(line);
        // Changing an item's text does not change the selection, so the signal does not fire and
        // the refresh is called by hand.
        SelectionChanged();
    } else {
        lstFilter->addItem(line);
        lstFilter->setCurrentRow(lstFilter->count() - 1);
    }
}

void TConditionListBox::DeleteLines() {
    const QList<QListWidgetItem*> chosen = lstFilter->selectedItems();
    if (chosen.isEmpty())
        return;
    // The row must be read before the items are deleted, because the pointers are dangling
    // afterwards.
    int row = lstFilter->row(chosen.front());
    // The list widget owns its items, and deleting an item also takes it out of the list.
    qDeleteAll(chosen);
    // Keeps the selection near the deleted place. Deleting the last of 5 lines gives row 4 with 4
    // lines left, so row 3 is chosen; an emptied list gives -1 and no row is selected.
    row = std::min(row, lstFilter->count() - 1);
    if (row >= 0)
        lstFilter->setCurrentRow(row);
    SelectionChanged();
}

void TConditionListBox::DeleteAll() {
    lstFilter->clear();
    SelectionChanged();
}

bool TConditionListBox::SaveLines() {
    const QString file =
        TFileChooser(this, FWorkspace, FHooks)
            .SaveFileName(PanelText::SettingFileFilter,
                          TFileChooser(this, FWorkspace, FHooks).UserFolder(), "flt", FFileKey);
    if (file.isEmpty())
        return false;
    TExtIniFile ini(file.toStdString());
    ini.AutoSave = false;
    ini.WriteString(PanelText::SettingSection, FFileKey.toStdString(),
                    Lines().join(';').toStdString());
    if (!ini.Save()) {
        FWorkspace.Prompt().ShowWarning(ini.FailureText());
        return false;
    }
    return true;
}

bool TConditionListBox::LoadLines() {
    const QString file = TFileChooser(this, FWorkspace, FHooks)
                             .OpenFileName(PanelText::SettingFileFilter,
                                           TFileChooser(this, FWorkspace, FHooks).UserFolder());
    if (file.isEmpty())
        return false;
    const TExtIniFile ini(file.toStdString());
    const QString text = QString::fromStdString(
        ini.ReadString(PanelText::SettingSection, FFileKey.toStdString(), ""));
    const QStringList lines = text.split(';', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return false;
    TConditionParts parts;
    for (const QString& line : lines)
        if (!SplitCondition(line, parts)) {
            FWorkspace.Prompt().ShowWarning(PanelText::OpenFailed);
            return false;
        }
    SetLines(lines);
    return true;
}

void TConditionListBox::SelectionChanged() {
    const int row = lstFilter->currentRow();
    // In extended selection the current item can be unselected, for example after a Ctrl+click on
    // it, so both states are tested before the line counts as chosen.
    const bool chosen = lstFilter->currentItem() && lstFilter->currentItem()->isSelected();
    btnReplace->setEnabled(chosen);
    lblFltCountInfo->setText(
        QString::asprintf("当前序号/总数：%d/%d", chosen ? row + 1 : 0, lstFilter->count()));
    if (chosen)
        FLoad(lstFilter->currentItem()->text());
}

TConditionListBox* LayoutConditionDialog(TWorkspace& workspace, const TAppHooks& hooks,
                                         QDialog* dialog, QWidget* editor,
                                         std::function<QString()> build,
                                         std::function<void(const QString&)> load,
                                         const QString& setting) {
    auto* list = new TConditionListBox(workspace, hooks, std::move(build), std::move(load),
                                       dialog->windowTitle(), dialog);
    list->setObjectName("lstConditions");
    list->SetLines(setting.split(';', Qt::SkipEmptyParts));

    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton("确定(&O)", QDialogButtonBox::AcceptRole)->setObjectName("btnOK");
    buttons->addButton("取消(&C)", QDialogButtonBox::RejectRole)->setObjectName("btnCancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(editor);
    body->addWidget(list, 1);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    return list;
}

} // namespace jdx::ui
