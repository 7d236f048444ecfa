#include "ui/filters/frmFltModel.h"

#include "core/commands/ModelCommand.h"
#include "core/shell/ShareFunc.h"
#include "core/workspace/Workspace.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace jdx::ui {
namespace {

QTreeWidget* NewReport(QWidget* parent, const QStringList& titles, const QList<int>& widths) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName("lvwRec");
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The labels create the columns, so they must come before the widths: a width for a column
    // that does not exist is lost. There must be no more widths than titles.
    list->setHeaderLabels(titles);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, widths[i]);
    return list;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLabel* Heading(QWidget* parent, const QString& text, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    label->setFont(font);
    return label;
}

} // namespace

TfrmFltModel::TfrmFltModel(TWorkspace& workspace, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace) {
    setObjectName("frmFltModel");
    setWindowTitle("模型管家");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading(this, "模型管家", "lblHeading"));
    lvwRec = NewReport(this, {"", "模板名称", "创建时间"}, {32, 288, 186});
    lvwRec->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    layout->addWidget(lvwRec);
    auto* buttons = new QHBoxLayout();
    QPushButton* open = NewButton(this, "btnOpenModel", "查看模型");
    QPushButton* remove = NewButton(this, "btnDeleteModel", "删除模型");
    QPushButton* load = NewButton(this, "btnLoadModel", "导入模型");
    QPushButton* cancel = NewButton(this, "RzBitBtn4", "放弃返回");
    load->setDefault(true);
    buttons->addWidget(open);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(load);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, [this] { btnOpenModelClick(); });
    connect(remove, &QPushButton::clicked, this, [this] { btnDeleteModelClick(); });
    connect(load, &QPushButton::clicked, this, [this] { btnLoadModelClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(lvwRec, &QTreeWidget::itemDoubleClicked, this, [this] { btnOpenModelClick(); });
    resize(560, 400);
    FillList();
}

void TfrmFltModel::FillList() {
    lvwRec->clear();
    for (const TFltModelRec& model : TFltModel::ListModels(FWorkspace.Lottery())) {
        auto* item = new QTreeWidgetItem(lvwRec);
        item->setText(1, QString::fromStdString(model.ModelName));
        item->setText(2, QString::fromStdString(model.ModelTime.substr(0, 16)));
        item->setTextAlignment(2, Qt::AlignCenter);
        item->setData(0, Qt::UserRole, model.RecID);
    }
}

// The current item can be unselected, for example after a Ctrl click, so both states are tested.
// Since 0 stands for no choice, a model with the id 0 could not be opened, deleted or loaded.
int32_t TfrmFltModel::SelectedID() const {
    const QTreeWidgetItem* item = lvwRec->currentItem();
    return item && item->isSelected() ? item->data(0, Qt::UserRole).toInt() : 0;
}

// Does not test the selection, so the handlers call SelectedID first.
QString TfrmFltModel::SelectedName() const {
    const QTreeWidgetItem* item = lvwRec->currentItem();
    return item ? item->text(1) : QString();
}

void TfrmFltModel::btnLoadModelClick() {
    if (SelectedID() == 0) {
        FWorkspace.Prompt().ShowWarning(ModelText::NoneToLoad);
        return;
    }
    accept();
}

void TfrmFltModel::btnOpenModelClick() {
    if (SelectedID() == 0) {
        FWorkspace.Prompt().ShowWarning(ModelText::NoneToShow);
        return;
    }
    TfrmFltModelDetail detail(SelectedName(),
                              TFltModel::ReadModelText(FWorkspace.Lottery(), SelectedID()), this);
    detail.exec();
}

void TfrmFltModel::btnDeleteModelClick() {
    if (SelectedID() == 0) {
        FWorkspace.Prompt().ShowWarning(ModelText::NoneToDelete);
        return;
    }
    if (FWorkspace.Prompt().Ask(DeleteModelQuestion(SelectedName().toStdString())) !=
        TMsgButton::Yes)
        return;
    if (!TFltModel::DeleteModel(FWorkspace.Lottery(), SelectedID()))
        FWorkspace.Prompt().ShowWarning(ModelText::DeleteFailed);
    FillList();
}

TfrmFltModelDetail::TfrmFltModelDetail(const QString& name, const std::string& text,
                                       QWidget* parent)
    : TfrmBase(parent) {
    setObjectName("frmFltModelDetail");
    setWindowTitle("过滤模型详情");
    auto* layout = new QVBoxLayout(this);
    QLabel* heading = Heading(this, "模型详情 - " + name, "lblModelName");
    layout->addWidget(heading);
    QTreeWidget* list =
        NewReport(this, {"", "容错范围", "条件名称", "条件设置", "总容错"}, {32, 98, 128, 228, 58});
    list->headerItem()->setTextAlignment(4, Qt::AlignCenter);
    for (const TFltModelItem& row : TFltModel::Items(text)) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(1, QString::fromStdString(row.Window));
        item->setText(2, QString::fromStdString(row.Name));
        // Shows how many conditions the filter has, not their text. A model without filters gives
        // an empty list.
        item->setText(3, QString("共选择了%1个条件").arg(row.ConditionCount));
        item->setText(4, QString::fromStdString(row.InTotal));
        item->setTextAlignment(4, Qt::AlignCenter);
    }
    layout->addWidget(list);
    auto* back = NewButton(this, "RzBitBtn4", "返回");
    connect(back, &QPushButton::clicked, this, [this] { accept(); });
    auto* row = new QHBoxLayout();
    row->addStretch();
    row->addWidget(back);
    layout->addLayout(row);
    resize(600, 360);
}

} // namespace jdx::ui
