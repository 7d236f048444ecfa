#include "ui/filters/advanced/frmFltSupMt.h"

#include "core/filters/Filter.h"
#include "core/filters/advanced/SupMTFilter.h"
#include "core/lottery/LotteryData.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/stats/MediaTemplates.h"
#include "core/tickets/LtcResult.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/advanced/MediaSettingsEditor.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/frmBase.h"
#include "ui/shell/frmInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace jdx::ui {
namespace {

// Made-up names; the user types the real ones.
const char* const PresetMediaNames[] = {"彩票周刊",   "体彩快讯", "晨报彩票版",
                                        "晚报彩票版", "彩民导报", "都市彩讯",
                                        "彩经论坛",   "双色快评", "号码观察"};

constexpr const char* InputCompoundText =
    "请按数字格式输入一个复式投注结果，每个号码以空格隔开，例如：\r\n● 01 03 06 11 15 18\r\n● "
    "01 03 06 11 15 16 26 32";

// In a dialog push buttons are auto-default, so Enter in a text field would press one of them;
// this is switched off for every button made here.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Offers 0 to 9 and selects the start text, which has to be one of these.
QComboBox* NewCountBox(QWidget* parent, const char* name, const char* start) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (int i = 0; i <= 9; ++i)
        box->addItem(QString::number(i));
    box->setCurrentText(start);
    return box;
}

QSpinBox* NewSpin(QWidget* parent, const char* name) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(0, 100000);
    return spin;
}

QAction* NewAction(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    return action;
}

QString MtFolder(const TShellSession& session) {
    const auto folder = session.AppPath("data\\mt");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return QString::fromStdString(folder.string());
}

// Accepts Windows, Unix and old Mac line ends. Empty lines are dropped, so the break at the end of
// a saved file does not add an entry.
QStringList TextLines(const QString& text) {
    return text.split(QRegularExpression("\r\n|\r|\n"), Qt::SkipEmptyParts);
}

// "a-b" with a bound moved by delta, kept within 0 .. 13.
QString Shifted(const QString& range, bool upper, int delta) {
    // "3-5" with the upper bound raised by 1 becomes "3-6", while "0-5" with the lower bound
    // reduced stays "0-5". Text that is no number counts as 0.
    int low = range.section('-', 0, 0).toInt();
    int high = range.section('-', 1).toInt();
    (upper ? high : low) += delta;
    return QString("%1-%2").arg(std::max(low, 0)).arg(std::min(high, 13));
}

} // namespace

TfrmFltSupMt::TfrmFltSupMt(TWorkspace& workspace, const TAppHooks& hooks, QWidget* parent)
    : TfrmFileBase(workspace, hooks, parent) {
    setObjectName("frmFltSupMt");
    FCaption = SupMtCaption;
    setWindowTitle(FCaption);
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    menu->setObjectName("mnuSupMt");
    layout->setMenuBar(menu);
    auto* pages = new QTabWidget(this);
    pages->setObjectName("pageSupMt");
    pages->addTab(BuildFilterPage(), " 超级媒体过滤 ");
    pages->addTab(BuildBatchPage(), " 批量超级媒体过滤 ");
    layout->addWidget(pages);
    BuildMenus(menu);

    auto* buttons = new QHBoxLayout;
    QPushButton* btnMTStat = NewButton(this, "btnMTStat", "媒体历史统计");
    btnMTStat->setEnabled(static_cast<bool>(FHooks.Media.ShowMediaStat));
    QPushButton* btnHelp = NewButton(this, "btnHelp", "帮 助");
    buttons->addWidget(btnMTStat);
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    QPushButton* btnOK = NewButton(this, "btnOK", "确 定");
    QPushButton* btnClose = NewButton(this, "btnClose", "取 消");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    resize(760, 560);

    connect(btnMTStat, &QPushButton::clicked, this, [this] {
        if (FHooks.Media.ShowMediaStat)
            FHooks.Media.ShowMediaStat(this);
    });
    connect(btnHelp, &QPushButton::clicked, this,
            [this] { FWorkspace.OpenHelp(SupMtHelpContext); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmFltSupMt::Confirm);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ApplyEnabling();
    UpdateStatus();
}

QWidget* TfrmFltSupMt::BuildFilterPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    lvwMT = new QTreeWidget(page);
    lvwMT->setObjectName("lvwMT");
    lvwMT->setRootIsDecorated(false);
    lvwMT->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvwMT->setHeaderLabels({"选择", "媒体名称", "预测结果", "匹配范围", "容错范围", "操作"});
    lvwMT->header()->resizeSection(colUse, 50);
    lvwMT->header()->resizeSection(colName, 130);
    lvwMT->header()->resizeSection(colCompound, 260);
    layout->addWidget(lvwMT, 1);
    lblStatus = new QLabel(page);
    lblStatus->setObjectName("lblStatus");
    layout->addWidget(lblStatus);

    auto* settings = new QGroupBox("过滤设置", page);
    auto* grid = new QGridLayout(settings);
    grid->addWidget(new QLabel("媒体名称：", settings), 0, 0);
    cbxMTName = new QComboBox(settings);
    cbxMTName->setObjectName("cbxMTName");
    cbxMTName->setEditable(true);
    for (const char* name : PresetMediaNames)
        cbxMTName->addItem(name);
    grid->addWidget(cbxMTName, 0, 1);
    grid->addWidget(new QLabel("预测结果：", settings), 1, 0);
    edtMT = new QLineEdit(settings);
    edtMT->setObjectName("edtMT");
    edtMT->setReadOnly(true);
    grid->addWidget(edtMT, 1, 1, 1, 4);
    QPushButton* btnInputMT = NewButton(settings, "btnInputMT", "数字");
    QPushButton* btnEditMT = NewButton(settings, "btnEditMT", "...");
    btnEditMT->setEnabled(static_cast<bool>(FHooks.Media.EditTicket));
    grid->addWidget(btnInputMT, 1, 5);
    grid->addWidget(btnEditMT, 1, 6);

    auto* ranges = new QHBoxLayout;
    cbxZJNumMin = NewCountBox(settings, "cbxZJNumMin", "3");
    cbxZJNumMax = NewCountBox(settings, "cbxZJNumMax", "5");
    cbxZJErrorMin = NewCountBox(settings, "cbxZJErrorMin", "1");
    cbxZJErrorMax = NewCountBox(settings, "cbxZJErrorMax", "6");
    ranges->addWidget(cbxZJNumMin);
    ranges->addWidget(new QLabel("≤匹配个数≤", settings));
    ranges->addWidget(cbxZJNumMax);
    ranges->addSpacing(16);
    ranges->addWidget(cbxZJErrorMin);
    ranges->addWidget(new QLabel("≤容错范围≤", settings));
    ranges->addWidget(cbxZJErrorMax);
    ranges->addSpacing(16);
    ranges->addWidget(new QLabel("操作：", settings));
    rdbKeep = new QRadioButton("保留(不符者删除)", settings);
    rdbKeep->setObjectName("rdbKeep");
    rdbKeep->setToolTip(MTKeepText);
    rdbKeep->setChecked(true);
    rdbDelete = new QRadioButton("删除", settings);
    rdbDelete->setObjectName("rdbDelete");
    rdbDelete->setToolTip(MTDeleteText);
    ranges->addWidget(rdbKeep);
    ranges->addWidget(rdbDelete);
    ranges->addStretch();
    grid->addLayout(ranges, 2, 0, 1, 7);
    layout->addWidget(settings);

    auto* windows = new QHBoxLayout;
    chkCanErr = new QCheckBox(page);
    chkCanErr->setObjectName("chkCanErr");
    edtCanErr1 = NewSpin(page, "edtCanErr1");
    edtCanErr2 = NewSpin(page, "edtCanErr2");
    chkCanSupErr = new QCheckBox(page);
    chkCanSupErr->setObjectName("chkCanSupErr");
    edtCanSupErr1 = NewSpin(page, "edtCanSupErr1");
    edtCanSupErr2 = NewSpin(page, "edtCanSupErr2");
    windows->addWidget(chkCanErr);
    windows->addWidget(edtCanErr1);
    windows->addWidget(new QLabel("≤本级容错≤", page));
    windows->addWidget(edtCanErr2);
    windows->addSpacing(20);
    windows->addWidget(chkCanSupErr);
    windows->addWidget(edtCanSupErr1);
    windows->addWidget(new QLabel("≤ 超容错 ≤", page));
    windows->addWidget(edtCanSupErr2);
    windows->addStretch();
    layout->addLayout(windows);

    connect(lvwMT, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ItemClicked(item); });
    connect(lvwMT, &QTreeWidget::itemChanged, this, [this] { UpdateStatus(); });
    connect(lvwMT, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        ItemClicked(item);
        EditCompound();
    });
    connect(btnInputMT, &QPushButton::clicked, this, &TfrmFltSupMt::InputCompound);
    connect(btnEditMT, &QPushButton::clicked, this, &TfrmFltSupMt::EditCompound);
    connect(cbxMTName, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { WriteToSelected(colName, false, text); });
    const struct {
        QComboBox* Box;
        TColumn Column;
        bool Upper;
    } bounds[] = {{cbxZJNumMin, colMatch, false},
                  {cbxZJNumMax, colMatch, true},
                  {cbxZJErrorMin, colTolerance, false},
                  {cbxZJErrorMax, colTolerance, true}};
    for (const auto& b : bounds)
        connect(b.Box, &QComboBox::currentTextChanged, this,
                [this, b](const QString& text) { WriteToSelected(b.Column, b.Upper, text); });
    for (QRadioButton* radio : {rdbKeep, rdbDelete})
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            if (on)
                WriteToSelected(colAction, false, radio->toolTip());
        });
    connect(chkCanErr, &QCheckBox::toggled, this, &TfrmFltSupMt::ApplyEnabling);
    connect(chkCanSupErr, &QCheckBox::toggled, this, &TfrmFltSupMt::ApplyEnabling);
    return page;
}

QWidget* TfrmFltSupMt::BuildBatchPage() {
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("超级媒体过滤文件：", page));
    lstFltFiles = new QListWidget(page);
    lstFltFiles->setObjectName("lstFltFiles");
    lstFltFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    left->addWidget(lstFltFiles);
    auto* fileButtons = new QHBoxLayout;
    QPushButton* btnAddFile = NewButton(page, "btnAddFile", "添加文件");
    QPushButton* btnDelFile = NewButton(page, "btnDelFile", "删除文件");
    QPushButton* btnClearFile = NewButton(page, "btnClearFile", "清空文件");
    for (QPushButton* b : {btnAddFile, btnDelFile, btnClearFile})
        fileButtons->addWidget(b);
    left->addLayout(fileButtons);
    auto* window = new QHBoxLayout;
    chkPLMT = new QCheckBox(page);
    chkPLMT->setObjectName("chkPLMT");
    edtPLMTMin = NewSpin(page, "edtPLMTMin");
    edtPLMTMax = NewSpin(page, "edtPLMTMax");
    window->addWidget(chkPLMT);
    window->addWidget(edtPLMTMin);
    window->addWidget(new QLabel("≤本级容错≤", page));
    window->addWidget(edtPLMTMax);
    window->addStretch();
    left->addLayout(window);
    layout->addLayout(left, 2);
    auto* right = new QVBoxLayout;
    // The steps are separated by CR, which a label does not break at.
    auto* steps = new QLabel(
        QString("[批量超级媒体过滤操作步骤]\r\r1、生成超级媒体过滤文件；\r2、将需要进行过滤的"
                "超级媒体过滤文件添加到左边的列表框；\r3、执行过滤操作。")
            .replace('\r', '\n'),
        page);
    steps->setObjectName("lblSteps");
    steps->setWordWrap(true);
    right->addWidget(steps);
    right->addStretch();
    QPushButton* btnFilter = NewButton(page, "btnFilter", "过 滤");
    btnFilter->setEnabled(static_cast<bool>(FHooks.Media.RunBatch));
    right->addWidget(btnFilter);
    layout->addLayout(right, 1);

    connect(btnAddFile, &QPushButton::clicked, this, [this] {
        AddBatchFiles(QFileDialog::getOpenFileNames(
            this, {}, MtFolder(FWorkspace), TFileChooser::QtFilter("超级媒体文件(*.lsm)|*.lsm")));
    });
    connect(btnDelFile, &QPushButton::clicked, this,
            [this] { qDeleteAll(lstFltFiles->selectedItems()); });
    connect(btnClearFile, &QPushButton::clicked, lstFltFiles, &QListWidget::clear);
    connect(chkPLMT, &QCheckBox::toggled, this, &TfrmFltSupMt::ApplyEnabling);
    connect(btnFilter, &QPushButton::clicked, this, &TfrmFltSupMt::RunBatch);
    return page;
}

void TfrmFltSupMt::BuildMenus(QMenuBar* menu) {
    QMenu* operate = menu->addMenu("操作");
    connect(NewAction(operate, "actAddMT", "添加媒体"), &QAction::triggered, this,
            &TfrmFltSupMt::AddMedia);
    connect(NewAction(operate, "actDelMT", "删除选中媒体"), &QAction::triggered, this,
            &TfrmFltSupMt::DeleteSelected);
    connect(NewAction(operate, "actDelAllMT", "删除全部媒体"), &QAction::triggered, this,
            &TfrmFltSupMt::DeleteAll);
    operate->addSeparator();
    connect(NewAction(operate, "actTickAll", "选择全部"), &QAction::triggered, this,
            [this] { TickAll(true); });
    connect(NewAction(operate, "actUntickAll", "清除选择"), &QAction::triggered, this,
            [this] { TickAll(false); });
    operate->addSeparator();
    const struct {
        const char* Menu;
        const char* Prefix;
        TColumn Column;
    } ranges[] = {{"匹配场数范围", "actMatch", colMatch},
                  {"容错场数范围", "actTolerance", colTolerance}};
    for (const auto& r : ranges) {
        QMenu* sub = operate->addMenu(r.Menu);
        const struct {
            const char* Suffix;
            const char* Text;
            bool Upper;
            int Delta;
        } shifts[] = {{"LowUp", "下限加1", false, 1},
                      {"LowDown", "下限减1", false, -1},
                      {"HighUp", "上限加1", true, 1},
                      {"HighDown", "上限减1", true, -1}};
        for (const auto& s : shifts) {
            const QString name = QString(r.Prefix) + s.Suffix;
            QAction* action = sub->addAction(s.Text);
            action->setObjectName(name);
            const TColumn column = r.Column;
            const bool upper = s.Upper;
            const int delta = s.Delta;
            connect(action, &QAction::triggered, this,
                    [this, column, upper, delta] { ShiftRange(column, upper, delta); });
        }
    }
    operate->addSeparator();
    connect(NewAction(operate, "actValidate", "过滤条件验证"), &QAction::triggered, this,
            [this] { Validate(true); });
    connect(NewAction(operate, "actSortSize", "按投注大小排序"), &QAction::triggered, this,
            &TfrmFltSupMt::SortBySize);
    connect(NewAction(operate, "actSortName", "按媒体名称排序"), &QAction::triggered, this,
            &TfrmFltSupMt::SortByName);

    QMenu* load = menu->addMenu("调出");
    connect(NewAction(load, "actLoadFile", "从文件调出"), &QAction::triggered, this, [this] {
        const QString file = OpenFileName("超级媒体文件(*.lsm)|*.lsm|投注结果文件(*.ltc)|*.ltc",
                                          MtFolder(FWorkspace));
        if (!file.isEmpty())
            LoadFromFile(file);
    });
    connect(NewAction(load, "actLoadDb", "从数据库调出"), &QAction::triggered, this,
            &TfrmFltSupMt::LoadFromDatabase);
    connect(NewAction(load, "actLoadHistory", "调出历史开奖结果"), &QAction::triggered, this,
            &TfrmFltSupMt::LoadHistory);

    QMenu* save = menu->addMenu("保存");
    connect(NewAction(save, "actSaveFile", "保存到文件"), &QAction::triggered, this, [this] {
        const QString file = SaveFileName("超级媒体文件(*.lsm)|*.lsm", MtFolder(FWorkspace), "lsm",
                                          QString::fromStdString(FWorkspace.CurrentIssue()));
        if (!file.isEmpty() && SaveToFile(file))
            FWorkspace.Prompt().ShowInfo(SupMtSavedText);
    });
    connect(NewAction(save, "actSaveDb", "保存到数据库"), &QAction::triggered, this, [this] {
        if (FWorkspace.Prompt().Ask(SupMtAskSaveDbText) != TMsgButton::Yes)
            return;
        const int saved = SaveToDatabase();
        FWorkspace.Prompt().ShowInfo("媒体推荐数据保存完毕，本次共计保存成功：" +
                                     std::to_string(saved) + " 个媒体推荐数据！");
    });

    QMenu* templates = menu->addMenu("过滤模板");
    const auto pick = [this] {
        return SelectMod(FWorkspace, TMediaTemplates::DefaultFile(FWorkspace), this);
    };
    connect(NewAction(templates, "actApplyTemplate", "应用过滤模板"), &QAction::triggered, this,
            [this, pick] {
                const QString name = pick();
                if (!name.isEmpty())
                    ApplyTemplate(name);
            });
    connect(
        NewAction(templates, "actExportTemplate", "导出过滤模板"), &QAction::triggered, this,
        [this] {
            bool ok = false;
            const QString name = QInputDialog::getText(this, NewTemplateCaption, NewTemplatePrompt,
                                                       QLineEdit::Normal, {}, &ok)
                                     .trimmed();
            if (!ok || name.isEmpty())
                return;
            if (TMediaTemplates(TMediaTemplates::DefaultFile(FWorkspace)).Has(name.toStdString()) &&
                FWorkspace.Prompt().Ask(ReplaceTemplateText) != TMsgButton::Yes)
                return;
            ExportTemplate(name);
        });
    connect(NewAction(templates, "actImportTemplate", "导入过滤模板"), &QAction::triggered, this,
            [this, pick] {
                const QString name = pick();
                if (!name.isEmpty())
                    ImportTemplate(name);
            });

    QMenu* batch = menu->addMenu("操作列表");
    connect(NewAction(batch, "actSaveBatch", "保存条件"), &QAction::triggered, this, [this] {
        if (lstFltFiles->count() == 0) {
            FWorkspace.Prompt().ShowWarning(SupMtBatchEmptyText);
            return;
        }
        const QString file = SaveFileName("过滤设置文件(*.flt)|*.flt", {}, "flt", "批量媒体过滤");
        if (!file.isEmpty())
            SaveBatch(file);
    });
    connect(NewAction(batch, "actLoadBatch", "导入条件"), &QAction::triggered, this, [this] {
        const QString file = OpenFileName("过滤设置文件(*.flt)|*.flt");
        if (!file.isEmpty())
            LoadBatch(file);
    });
}

// Passing the list to the constructor appends the row and makes the list its owner, so callers
// need not add or delete it.
QTreeWidgetItem* TfrmFltSupMt::NewItem(bool ticked, const QString& name, const QString& compound,
                                       const QString& match, const QString& tolerance,
                                       const QString& action) {
    auto* item = new QTreeWidgetItem(lvwMT);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(colUse, ticked ? Qt::Checked : Qt::Unchecked);
    item->setText(colName, name);
    item->setText(colCompound, compound);
    item->setText(colMatch, match);
    item->setText(colTolerance, tolerance);
    item->setText(colAction, action);
    return item;
}

// Writes the tick and the five text columns, each followed by a bar: a ticked row A with ticket 01
// 02 03 04 05 06 starts "Y|A|01 02 03 04 05 06|3-5|1-6|" and ends with the action. The loop relies
// on the column order, which LoadLines expects as well.
QString TfrmFltSupMt::ItemLine(const QTreeWidgetItem* item) {
    QString line = item->checkState(colUse) == Qt::Checked ? "Y|" : "N|";
    for (int column = colName; column <= colAction; ++column)
        line += item->text(column) + "|";
    return line;
}

QStringList TfrmFltSupMt::ItemLines() const {
    QStringList lines;
    for (int i = 0; i < lvwMT->topLevelItemCount(); ++i)
        lines << ItemLine(lvwMT->topLevelItem(i));
    return lines;
}

int TfrmFltSupMt::ItemCount() const {
    return lvwMT->topLevelItemCount();
}

int TfrmFltSupMt::TickedCount() const {
    int ticked = 0;
    for (int i = 0; i < lvwMT->topLevelItemCount(); ++i)
        ticked += lvwMT->topLevelItem(i)->checkState(colUse) == Qt::Checked;
    return ticked;
}

// Gives null for an index outside 0 to ItemCount() - 1.
QTreeWidgetItem* TfrmFltSupMt::Item(int index) const {
    return lvwMT->topLevelItem(index);
}

QString TfrmFltSupMt::MatchText() const {
    return cbxZJNumMin->currentText() + "-" + cbxZJNumMax->currentText();
}

QString TfrmFltSupMt::ToleranceText() const {
    return cbxZJErrorMin->currentText() + "-" + cbxZJErrorMax->currentText();
}

QString TfrmFltSupMt::ActionText() const {
    return (rdbDelete->isChecked() ? rdbDelete : rdbKeep)->toolTip();
}

// Takes the settings as they stand, without checking the ticket; that is left to Validate.
void TfrmFltSupMt::AddMedia() {
    QTreeWidgetItem* item = NewItem(true, cbxMTName->currentText(), edtMT->text(), MatchText(),
                                    ToleranceText(), ActionText());
    // The new row ends up as the only selected one, so the next change in the settings goes to it
    // and not to rows selected before.
    lvwMT->clearSelection();
    lvwMT->setCurrentItem(item);
    item->setSelected(true);
    UpdateStatus();
}

void TfrmFltSupMt::DeleteSelected() {
    // Deleting a row removes it from the tree but does not fire itemChanged, so the status line
    // has to be refreshed by hand.
    qDeleteAll(lvwMT->selectedItems());
    UpdateStatus();
}

void TfrmFltSupMt::DeleteAll() {
    lvwMT->clear();
    UpdateStatus();
}

void TfrmFltSupMt::TickAll(bool on) {
    for (int i = 0; i < lvwMT->topLevelItemCount(); ++i)
        lvwMT->topLevelItem(i)->setCheckState(colUse, on ? Qt::Checked : Qt::Unchecked);
    UpdateStatus();
}

// Works on the selected rows, not on the ticked ones. The range boxes below are not refreshed;
// they follow at the next click on a row.
void TfrmFltSupMt::ShiftRange(TColumn column, bool upper, int delta) {
    for (QTreeWidgetItem* item : lvwMT->selectedItems())
        item->setText(column, Shifted(item->text(column), upper, delta));
    UpdateStatus();
}

bool TfrmFltSupMt::Validate(bool showValid) {
    const QStringList lines = ItemLines();
    for (int i = 0; i < lines.size(); ++i) {
        std::string reason = TLtcResult::ValidateCompound(FWorkspace.CurrentLottery(),
                                                          Item(i)->text(colCompound).toStdString());
        if (reason.empty() && lines.indexOf(lines[i], i + 1) > i)
            reason = SupMtDuplicateText;
        if (reason.empty())
            continue;
        lvwMT->clearSelection();
        lvwMT->setCurrentItem(Item(i));
        Item(i)->setSelected(true);
        FWorkspace.Prompt().ShowInfo(SupMtErrorText + reason);
        return false;
    }
    if (showValid)
        FWorkspace.Prompt().ShowInfo(SupMtValidText);
    return true;
}

void TfrmFltSupMt::SortBySize() {
    QList<QTreeWidgetItem*> items;
    while (lvwMT->topLevelItemCount() > 0)
        items << lvwMT->takeTopLevelItem(0);
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    std::stable_sort(
        items.begin(), items.end(), [&lottery](QTreeWidgetItem* a, QTreeWidgetItem* b) {
            return TLtcResult::CompoundCount(lottery, a->text(colCompound).toStdString()) <
                   TLtcResult::CompoundCount(lottery, b->text(colCompound).toStdString());
        });
    lvwMT->addTopLevelItems(items);
}

void TfrmFltSupMt::SortByName() {
    lvwMT->sortItems(colName, Qt::AscendingOrder);
}

// Replaces the whole list. Reads what ItemLine writes, but also shorter lines: a missing field
// becomes an empty cell.
void TfrmFltSupMt::LoadLines(const QStringList& lines) {
    lvwMT->clear();
    for (const QString& line : lines) {
        // Lines of 12 characters or fewer make no row; a stray "E|1-3", for example, has only 5.
        if (line.trimmed().size() <= 12)
            continue;
        // Cuts off the tick and its bar, so field 0 is the name and field 4 the action. The bar at
        // the end of a line gives one more, empty field, which is not read.
        const QStringList fields = line.mid(2).split('|');
        const auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
        NewItem(line.startsWith('Y') || line.startsWith('y'), field(0), field(1), field(2),
                field(3), field(4));
    }
    UpdateStatus();
}

// Takes either the name of a condition file or the condition itself with entries parted by
// semicolons. Blank text or a file that does not exist leaves the editor untouched.
void TfrmFltSupMt::SetCondition(const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    QStringList lines;
    if (TSupMTFilter::NamesFile(text.toStdString())) {
        const std::filesystem::path file = text.trimmed().toStdString();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            return;
        lines = TextLines(QString::fromStdString(TShareFunc::ReadTextFile(file)));
    } else {
        lines = TextLines(QString(text).replace(";", "\r\n"));
    }
    const struct {
        char Letter;
        QCheckBox* Box;
        QSpinBox* Low;
        QSpinBox* High;
    } windows[] = {{'e', chkCanErr, edtCanErr1, edtCanErr2},
                   {'s', chkCanSupErr, edtCanSupErr1, edtCanSupErr2}};
    // The tolerance lines stand in front of the rows, E before S. Each one found is removed, which
    // brings the next to the front: "E|1-3;S|0-2;Y|..." sets both pairs and leaves the rows for
    // LoadLines. If there is no such line, the box is unticked and its numbers stay.
    for (const auto& w : windows) {
        bool on = false;
        int32_t low = 0, high = 0;
        const bool matched =
            !lines.isEmpty() &&
            TFilter::ParseWindowLine(lines.front().toStdString(), on, low, high, w.Letter);
        w.Box->setChecked(matched);
        if (!matched)
            continue;
        w.Low->setValue(low);
        w.High->setValue(high);
        lines.removeFirst();
    }
    // Called directly because toggled fires only if a tick really changed.
    ApplyEnabling();
    LoadLines(lines);
}

// The counterpart of SetCondition: tolerance lines first, then the rows, each entry ended by a
// semicolon. With nothing to write the result is a single semicolon.
QString TfrmFltSupMt::GetCondition() const {
    QStringList lines;
    if (chkCanErr->isChecked())
        lines << "E|" + edtCanErr1->text() + "-" + edtCanErr2->text();
    if (chkCanSupErr->isEnabled() && chkCanSupErr->isChecked())
        lines << "S|" + edtCanSupErr1->text() + "-" + edtCanSupErr2->text();
    lines << ItemLines();
    return lines.join(";") + ";";
}

bool TfrmFltSupMt::LoadFromFile(const QString& file) {
    const std::filesystem::path path = file.toStdString();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        FWorkspace.Prompt().ShowWarning("指定的文件不存在，请检查！\r\n" + path.string());
        return false;
    }
    if (file.endsWith(".lsm", Qt::CaseInsensitive)) {
        SetCondition(file);
    } else {
        std::vector<std::string> tickets;
        if (TLtcResult::LoadTickets(FWorkspace.CurrentLottery(), path, tickets, false) <= 0) {
            FWorkspace.Prompt().ShowWarning("打开文件失败！\r\n文件格式错误或文件已损坏！");
            return false;
        }
        QStringList lines;
        for (const std::string& ticket : tickets)
            lines << "Y|投注结果|" + QString::fromStdString(ticket) + "|" + MatchText() + "|" +
                         ToleranceText() + "|" + ActionText() + "|";
        LoadLines(lines);
    }
    setWindowTitle(FCaption + "(" + file + ")");
    return true;
}

void TfrmFltSupMt::LoadFromDatabase() {
    const auto rows =
        TLotteryData(FWorkspace.Lottery())
            .ListMedia(FWorkspace.CurrentLottery().LotteryID, FWorkspace.CurrentIssue());
    if (rows.empty()) {
        FWorkspace.Prompt().ShowWarning(SupMtNoMediaText);
        return;
    }
    QStringList lines;
    for (const TMediaCommend& row : rows)
        lines << "Y|" + QString::fromStdString(row.MediaName) + "|" +
                     QString::fromStdString(row.Commend) + "|" + MatchText() + "|" +
                     ToleranceText() + "|" + ActionText() + "|";
    LoadLines(lines);
}

void TfrmFltSupMt::LoadHistory() {
    TArrIssue issues = FWorkspace.Lottery().LoadAllIssues(FWorkspace.CurrentLottery().LotteryID);
    std::reverse(issues.begin(), issues.end());
    QStringList lines;
    for (const TLotIssueInfo& issue : issues)
        if (!issue.ResultA1.empty())
            lines << "Y|" + QString::fromStdString(issue.Issue) + "|" +
                         QString::fromStdString(issue.ResultA1) + "|" + MatchText() + "|" +
                         ToleranceText() + "|" + ActionText() + "|";
    LoadLines(lines);
}

bool TfrmFltSupMt::SaveToFile(const QString& file) {
    QString text = GetCondition();
    text.chop(1);
    if (!TShareFunc::WriteTextFile(file.toStdString(),
                                   (text.replace(";", "\r\n") + "\r\n").toStdString())) {
        FWorkspace.Prompt().ShowWarning("对不起，文件保存失败！\r\n" + file.toStdString());
        return false;
    }
    setWindowTitle(FCaption + "(" + file + ")");
    return true;
}

int TfrmFltSupMt::SaveToDatabase() {
    TLotteryData data(FWorkspace.Lottery());
    int saved = 0;
    for (int i = 0; i < lvwMT->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Item(i);
        const std::string compound = item->text(colCompound).toStdString();
        saved += data.AddMedia(
            FWorkspace.CurrentLottery().LotteryID, FWorkspace.CurrentIssue(),
            item->text(colName).toStdString(), compound,
            static_cast<int64_t>(TLtcResult::CompoundCount(FWorkspace.CurrentLottery(), compound)),
            false);
    }
    return saved;
}

void TfrmFltSupMt::ApplyTemplate(const QString& name) {
    const auto entries =
        TMediaTemplates(TMediaTemplates::DefaultFile(FWorkspace)).Entries(name.toStdString());
    for (int i = 0; i < lvwMT->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Item(i);
        const std::string media = item->text(colName).trimmed().toStdString();
        if (media.empty())
            continue;
        for (const TMediaTemplateEntry& entry : entries)
            if (entry.MediaName == media) {
                std::string match, tolerance;
                TMediaTemplates::SplitValue(entry.Value, match, tolerance);
                item->setText(colMatch, QString::fromStdString(match));
                item->setText(colTolerance, QString::fromStdString(tolerance));
            }
    }
    UpdateStatus();
}

bool TfrmFltSupMt::ExportTemplate(const QString& name) {
    std::vector<TMediaTemplateEntry> entries;
    for (int i = 0; i < lvwMT->topLevelItemCount(); ++i)
        entries.push_back(
            {Item(i)->text(colName).trimmed().toStdString(),
             (Item(i)->text(colMatch) + MediaTemplateSeparator + Item(i)->text(colTolerance))
                 .toStdString()});
    return TMediaTemplates(TMediaTemplates::DefaultFile(FWorkspace))
        .Write(name.toStdString(), entries);
}

void TfrmFltSupMt::ImportTemplate(const QString& name) {
    QStringList lines;
    for (const TMediaTemplateEntry& entry :
         TMediaTemplates(TMediaTemplates::DefaultFile(FWorkspace)).Entries(name.toStdString())) {
        std::string match, tolerance;
        TMediaTemplates::SplitValue(entry.Value, match, tolerance);
        lines << QString::fromStdString(entry.MediaName) + "|" + QString::fromStdString(match) +
                     "|" + QString::fromStdString(tolerance);
    }
    lvwMT->clear();
    for (const QString& line : lines)
        NewItem(true, line.section('|', 0, 0), {}, line.section('|', 1, 1), line.section('|', 2, 2),
                MTKeepText);
    UpdateStatus();
}

QStringList TfrmFltSupMt::BatchFiles() const {
    QStringList files;
    for (int i = 0; i < lstFltFiles->count(); ++i)
        files << lstFltFiles->item(i)->text();
    return files;
}

// Adds behind the files already listed; LoadBatch is the one that clears the list first.
void TfrmFltSupMt::AddBatchFiles(const QStringList& files) {
    lstFltFiles->addItems(files);
}

// The file names go into one value joined by semicolons, the mark at which LoadBatch splits them.
bool TfrmFltSupMt::SaveBatch(const QString& file) {
    TExtIniFile ini(file.toStdString());
    ini.WriteString("过滤", SupMtBatchKey, BatchFiles().join(";").toStdString());
    return ini.LastError().empty();
}

// If the file or the key is missing, the default is an empty text, the split gives no parts and
// the list ends up empty.
void TfrmFltSupMt::LoadBatch(const QString& file) {
    const TExtIniFile ini(file.toStdString());
    lstFltFiles->clear();
    lstFltFiles->addItems(QString::fromStdString(ini.ReadString("过滤", SupMtBatchKey, ""))
                              .split(';', Qt::SkipEmptyParts));
}

void TfrmFltSupMt::RunBatch() {
    if (!FHooks.Media.RunBatch)
        return;
    const bool on = chkPLMT->isChecked();
    const QString message = FHooks.Media.RunBatch(BatchFiles(), on, on ? edtPLMTMin->value() : 0,
                                                  on ? edtPLMTMax->value() : 0);
    if (!message.isEmpty())
        FWorkspace.Prompt().ShowInfo(message.toStdString());
}

void TfrmFltSupMt::ItemClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    FFilling = true;
    cbxMTName->setCurrentText(item->text(colName));
    edtMT->setText(item->text(colCompound));
    const QString match = item->text(colMatch);
    const QString tolerance = item->text(colTolerance);
    cbxZJNumMin->setCurrentText(match.section('-', 0, 0));
    cbxZJNumMax->setCurrentText(match.section('-', 1));
    cbxZJErrorMin->setCurrentText(tolerance.section('-', 0, 0));
    cbxZJErrorMax->setCurrentText(tolerance.section('-', 1));
    (item->text(colAction) == MTDeleteText ? rdbDelete : rdbKeep)->setChecked(true);
    lvwMT->setToolTip(QString::fromStdString(TLtcResult::CompoundSummary(
        FWorkspace.CurrentLottery(), item->text(colCompound).toStdString())));
    FFilling = false;
    UpdateStatus();
}

// Writes one changed setting into every selected row at once; nothing happens while ItemClicked
// fills the boxes.
void TfrmFltSupMt::WriteToSelected(TColumn column, bool upper, const QString& value) {
    if (FFilling)
        return;
    for (QTreeWidgetItem* item : lvwMT->selectedItems()) {
        // A range cell holds both bounds, so the other one is taken from the cell: a lower bound
        // of 2 turns "3-5" into "2-5". In rows that differ, each keeps its own other bound.
        if (column == colMatch || column == colTolerance) {
            const QString range = item->text(column);
            const QString low = upper ? range.section('-', 0, 0) : value;
            const QString high = upper ? value : range.section('-', 1);
            item->setText(column, low + "-" + high);
        } else {
            item->setText(column, value);
        }
    }
}

void TfrmFltSupMt::InputCompound() {
    TfrmInput dialog(this);
    QString text = edtMT->text();
    if (!dialog.Execute("输入投注", InputCompoundText, text))
        return;
    edtMT->setText(text.trimmed());
    WriteToSelected(colCompound, false, text.trimmed());
}

void TfrmFltSupMt::EditCompound() {
    if (!FHooks.Media.EditTicket)
        return;
    QString compound = edtMT->text();
    if (!FHooks.Media.EditTicket(this, compound))
        return;
    edtMT->setText(compound.trimmed());
    WriteToSelected(colCompound, false, compound.trimmed());
}

void TfrmFltSupMt::UpdateStatus() {
    lblStatus->setText(QString("媒体总数：%1  选择数：%2").arg(ItemCount()).arg(TickedCount()));
}

// The second window depends on the first, and the boxes of each depend on its tick. The batch
// window stands alone.
void TfrmFltSupMt::ApplyEnabling() {
    edtCanErr1->setEnabled(chkCanErr->isChecked());
    edtCanErr2->setEnabled(chkCanErr->isChecked());
    chkCanSupErr->setEnabled(chkCanErr->isChecked());
    // Read after the box has been enabled or disabled two steps earlier, so unticking the first
    // window also disables the bounds of the second, whose tick is kept.
    const bool sup = chkCanSupErr->isEnabled() && chkCanSupErr->isChecked();
    edtCanSupErr1->setEnabled(sup);
    edtCanSupErr2->setEnabled(sup);
    edtPLMTMin->setEnabled(chkPLMT->isChecked());
    edtPLMTMax->setEnabled(chkPLMT->isChecked());
}

// Invalid rows keep the dialog open, with the bad one selected by Validate. FCancelled is cleared
// before accept closes the dialog.
void TfrmFltSupMt::Confirm() {
    if (!Validate(false))
        return;
    FCancelled = false;
    accept();
}

} // namespace jdx::ui
