#include "ui/filters/advanced/MediaSettingsEditor.h"

#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TMediaSettingsEditor::TMediaSettingsEditor(TWorkspace& workspace, const std::filesystem::path& file,
                                           QWidget* parent)
    : TfrmBase(parent), FTemplates(file), FWorkspace(workspace) {
    setObjectName("frmMediaSettings");
    setWindowTitle(MediaSettingsCaption);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("模板列表：", this));
    lstTemplates = new QListWidget(this);
    lstTemplates->setObjectName("lstTemplates");
    left->addWidget(lstTemplates);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel("模板名称：", this));
    edtName = new QLineEdit(this);
    edtName->setObjectName("edtName");
    nameRow->addWidget(edtName);
    right->addLayout(nameRow);
    grdEntries = new QTableWidget(0, 2, this);
    grdEntries->setObjectName("grdEntries");
    grdEntries->setHorizontalHeaderLabels({"媒体名称", "匹配范围@_@容错范围"});
    grdEntries->horizontalHeader()->setStretchLastSection(true);
    grdEntries->verticalHeader()->hide();
    right->addWidget(grdEntries);
    auto* entryButtons = new QHBoxLayout;
    QPushButton* btnAddEntry = NewButton(this, "btnAddEntry", "添加媒体");
    QPushButton* btnRemoveEntry = NewButton(this, "btnRemoveEntry", "删除媒体");
    QPushButton* btnSave = NewButton(this, "btnSave", "保存");
    QPushButton* btnDelete = NewButton(this, "btnDelete", "删除模板");
    for (QPushButton* b : {btnAddEntry, btnRemoveEntry, btnSave, btnDelete})
        entryButtons->addWidget(b);
    right->addLayout(entryButtons);
    auto* closeButtons = new QHBoxLayout;
    closeButtons->addStretch();
    QPushButton* btnOK = NewButton(this, "btnOK", "选择");
    QPushButton* btnCancel = NewButton(this, "btnCancel", "取消");
    closeButtons->addWidget(btnOK);
    closeButtons->addWidget(btnCancel);
    right->addLayout(closeButtons);
    layout->addLayout(right, 2);
    resize(620, 380);

    connect(lstTemplates, &QListWidget::currentTextChanged, this,
            [this](const QString& name) { ShowTemplate(name); });
    connect(btnAddEntry, &QPushButton::clicked, this, [this] { AddEntry({}, "0-7@_@0-7"); });
    connect(btnRemoveEntry, &QPushButton::clicked, this, &TMediaSettingsEditor::RemoveEntry);
    connect(btnSave, &QPushButton::clicked, this, &TMediaSettingsEditor::SaveTemplate);
    connect(btnDelete, &QPushButton::clicked, this, &TMediaSettingsEditor::DeleteTemplate);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        FSelected = lstTemplates->currentItem() ? lstTemplates->currentItem()->text() : QString();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        FSelected.clear();
        reject();
    });
    RefreshNames();
    if (lstTemplates->count() > 0)
        lstTemplates->setCurrentRow(0);
}

QStringList TMediaSettingsEditor::Names() const {
    QStringList names;
    for (const std::string& name : FTemplates.Names())
        names << QString::fromStdString(name);
    return names;
}

void TMediaSettingsEditor::RefreshNames() {
    // The name box carries the choice across the rebuild, because clear() drops the list's current
    // item.
    const QString current = edtName->text();
    // Signals raised during the rebuild would reach ShowTemplate, which overwrites the name box
    // and the table.
    lstTemplates->blockSignals(true);
    lstTemplates->clear();
    lstTemplates->addItems(Names());
    const auto found = lstTemplates->findItems(current, Qt::MatchExactly);
    if (!found.isEmpty())
        lstTemplates->setCurrentItem(found.front());
    lstTemplates->blockSignals(false);
}

void TMediaSettingsEditor::ShowTemplate(const QString& name) {
    edtName->setText(name);
    grdEntries->setRowCount(0);
    for (const TMediaTemplateEntry& entry : FTemplates.Entries(name.toStdString()))
        AddEntry(QString::fromStdString(entry.MediaName), QString::fromStdString(entry.Value));
    const auto found = lstTemplates->findItems(name, Qt::MatchExactly);
    // When the list itself made the call, its item is already current and this is skipped. A
    // direct call moves the list to the name, with signals blocked so that ShowTemplate is not
    // entered again.
    if (!found.isEmpty() && lstTemplates->currentItem() != found.front()) {
        lstTemplates->blockSignals(true);
        lstTemplates->setCurrentItem(found.front());
        lstTemplates->blockSignals(false);
    }
}

void TMediaSettingsEditor::AddEntry(const QString& mediaName, const QString& value) {
    const int row = grdEntries->rowCount();
    grdEntries->insertRow(row);
    grdEntries->setItem(row, 0, new QTableWidgetItem(mediaName));
    grdEntries->setItem(row, 1, new QTableWidgetItem(value));
    // The new row becomes current, so RemoveEntry called right after it takes that row out again.
    grdEntries->setCurrentCell(row, 0);
}

void TMediaSettingsEditor::RemoveEntry() {
    if (grdEntries->currentRow() >= 0)
        grdEntries->removeRow(grdEntries->currentRow());
}

bool TMediaSettingsEditor::ValidValue(const QString& value) {
    // Four runs of digits in a fixed frame: "0-7@_@0-7" matches, "0-7" and "-1-7@_@0-7" do not.
    // Blanks around the value are ignored.
    static const QRegularExpression form("^\\d+-\\d+@_@\\d+-\\d+$");
    return form.match(value.trimmed()).hasMatch();
}

bool TMediaSettingsEditor::SaveTemplate() {
    const QString name = edtName->text().trimmed();
    if (name.isEmpty()) {
        FWorkspace.Prompt().ShowWarning(MediaTemplateNoNameText);
        return false;
    }
    std::vector<TMediaTemplateEntry> entries;
    for (int row = 0; row < grdEntries->rowCount(); ++row) {
        const QString media = grdEntries->item(row, 0) ? grdEntries->item(row, 0)->text() : "";
        const QString value = grdEntries->item(row, 1) ? grdEntries->item(row, 1)->text() : "";
        if (media.trimmed().isEmpty())
            continue;
        if (!ValidValue(value)) {
            grdEntries->setCurrentCell(row, 1);
            FWorkspace.Prompt().ShowWarning(MediaTemplateBadValueText +
                                            (media + "=" + value).toStdString());
            return false;
        }
        entries.push_back({media.trimmed().toStdString(), value.trimmed().toStdString()});
    }
    if (!FTemplates.Write(name.toStdString(), entries)) {
        FWorkspace.Prompt().ShowWarning("对不起，模板文件保存失败！");
        return false;
    }
    edtName->setText(name);
    RefreshNames();
    return true;
}

void TMediaSettingsEditor::DeleteTemplate() {
    const QString name = edtName->text().trimmed();
    // A name that was typed but never saved is not in the file; the box and the table then stay as
    // they are.
    if (name.isEmpty() || !FTemplates.Has(name.toStdString()))
        return;
    FTemplates.Erase(name.toStdString());
    edtName->clear();
    grdEntries->setRowCount(0);
    RefreshNames();
}

QString SelectMod(TWorkspace& workspace, const std::filesystem::path& file, QWidget* owner) {
    TMediaSettingsEditor editor(workspace, file, owner);
    editor.exec();
    return editor.Selected();
}

} // namespace jdx::ui
