#include "ui/filters/FilterPanel.h"

#include "core/commands/FilterCommand.h"
#include "core/filters/CommFilter.h"
#include "core/filters/PluginRegistry.h"
#include "core/filters/ReachableValues.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/frmCommFlt.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/CommandDispatch.h"
#include "ui/shell/VerticalScrollArea.h"
#include "ui/shell/frmBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace jdx::ui {
namespace {

// The position in this table is the row's identity: entry k-1 becomes row k, with controls named
// "chkSupFlt" plus k and so on. The last number picks the tab. Moving entries renames controls,
// and the select-all buttons rely on row 1 opening the first tab and row 10 the second.
const std::array<TSupFltRowSpec, SupFltRowCount> SupRows = {{
    {"号码个数过滤", "号码个数", 0}, {"连续号码过滤", "连号过滤", 0},
    {"号码和值过滤", "号码和值", 0}, {"定位过滤", "定位过滤", 0},
    {"冷号过滤", "冷号过滤", 0},     {"号码匹配过滤", "号码匹配", 0},
    {"交集滤除", "交集滤除", 0},     {"交集保留", "交集保留", 0},
    {"超级媒体过滤", "超级媒体", 0}, {"开奖记录过滤", "开奖过滤", 1},
    {"冷温热号过滤", "冷温热号", 1}, {"遗漏总值过滤", "遗漏总值", 1},
    {"遗传号码过滤", "遗传号码", 1}, {"数字特征过滤", "数字特征", 0},
    {"余数过滤", "余数过滤", 0},     {"号码区间过滤", "号码区间", 0},
    {"遗漏区间过滤", "遗漏区间", 1}, {"号码生克过滤", "号码生克", 0},
    {"行列组合过滤", "行列组合", 1}, {"江恩螺旋过滤", "江恩螺旋", 1},
    {"号码搭配过滤", "号码搭配", 0}, {"号码等级和过滤", "号码等级", 1},
    {"差值组合过滤", "差值组合", 1}, {"散度偏度过滤", "散度偏度", 1},
    {"历史排除过滤", "历史排除", 1}, {"和值组合过滤", "和值组合", 1},
    {"遗漏尾数过滤", "遗漏尾数", 1}, {"定位余数过滤", "定位余数", 1},
    {"间距个数过滤", "间距个数", 1}, {"单值排除过滤", "单值排除", 0},
    {"尾数匹配过滤", "尾数匹配", 0}, {"尾数类型过滤", "尾数类型", 1},
    {"和值奇偶过滤", "和值奇偶", 1},
}};

constexpr const char* PlanFilter = "投注方案文件(*.byp)|*.byp";
constexpr const char* PluginSep = "&_&";
constexpr const char* LoadFailed = "对不起，打开文件失败！\r\n文件格式错误或文件已损坏！";
constexpr const char* SaveFailed = "对不起，保存文件失败！";
constexpr int TotalErrItems = 50; // "0" .. "49", plus one per plug-in row

std::string Utf8(const QString& text) {
    return text.toStdString();
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TFilterPanel::TFilterPanel(TWorkspace& workspace, const TAppHooks& hooks, QTabWidget* tabs,
                           QWidget* footer, QObject* parent)
    : QObject(parent), FWorkspace(workspace), FHooks(hooks),
      FRegistry(workspace, workspace.FilterClasses()), FRun(FRegistry) {
    auto* doChipTab = new QWidget(tabs);
    doChipTab->setObjectName("TabSheetFilter");
    auto* doChipLayout = new QVBoxLayout(doChipTab);
    chkDoChip = new QCheckBox("使用原单处理对投注复式进行处理", doChipTab);
    chkDoChip->setObjectName("chkDoChip");
    chkDoChip->setChecked(true);
    pnlChipParam = new QWidget(doChipTab);
    pnlChipParam->setObjectName("pnlChipParam");
    doChipLayout->addWidget(chkDoChip);
    doChipLayout->addWidget(pnlChipParam, 1);
    tabs->addTab(doChipTab, "原单处理");

    auto* commTab = new QWidget(tabs);
    commTab->setObjectName("tabCGGL");
    commTab->setToolTip(CommFilterName);
    auto* commLayout = new QVBoxLayout(commTab);
    commLayout->setContentsMargins(0, 0, 0, 0);
    // Its rows scroll in a low window, as the advanced rows do.
    auto* commScroll = new TVerticalScrollArea(commTab);
    commScroll->setObjectName("scbCommFlt");
    FCommFrame = new TfrmCommFlt(FWorkspace, FHooks);
    commScroll->setWidget(FCommFrame);
    commLayout->addWidget(commScroll);
    connect(FCommFrame, &TfrmCommFltBase::changed, this, &TFilterPanel::Changed);
    tabs->addTab(commTab, "常用过滤");

    tabs->addTab(BuildSupTab(0, tabs), "高级A");
    tabs->addTab(BuildSupTab(1, tabs), "高级B");

    auto* dllTab = new QWidget(tabs);
    dllTab->setObjectName("RzTabSheet9");
    auto* dllLayout = new QVBoxLayout(dllTab);
    auto* dllButtons = new QHBoxLayout;
    QPushButton* btnSel3 = NewButton(dllTab, "btnSel3", "全选");
    QPushButton* btnSelErr3 = NewButton(dllTab, "btnSelErr3", "容错");
    dllButtons->addWidget(btnSel3);
    dllButtons->addWidget(btnSelErr3);
    dllButtons->addStretch();
    dllLayout->addLayout(dllButtons);
    scbDllDlt = new QScrollArea(dllTab);
    scbDllDlt->setObjectName("scbDllDlt");
    scbDllDlt->setWidgetResizable(true);
    FDllHost = new QWidget;
    new QGridLayout(FDllHost);
    scbDllDlt->setWidget(FDllHost);
    dllLayout->addWidget(scbDllDlt, 1);
    tabs->addTab(dllTab, "过滤插件");
    connect(btnSel3, &QPushButton::clicked, this,
            [this] { ToggleRowChecks(scbDllDlt, "chkDllFlt", "chkDllFlt0"); });
    connect(btnSelErr3, &QPushButton::clicked, this,
            [this] { ToggleRowChecks(scbDllDlt, "chkDllErr", "chkDllErr0"); });

    BuildFooter(footer);
    SetPlugins(RegisteredPlugins());
    chkTotalErrClick();
}

TFilterPanel::~TFilterPanel() = default;

const std::array<TSupFltRowSpec, SupFltRowCount>& TFilterPanel::SupFltRows() {
    return SupRows;
}

QWidget* TFilterPanel::BuildSupTab(int tab, QTabWidget* tabs) {
    const QString n = QString::number(tab + 1);
    auto* page = new QWidget(tabs);
    page->setObjectName("tabSupFlt" + n);
    auto* layout = new QVBoxLayout(page);
    auto* buttons = new QHBoxLayout;
    auto* sel = new QPushButton("全选", page);
    sel->setObjectName("btnSel" + n);
    auto* selErr = new QPushButton("容错", page);
    selErr->setObjectName("btnSelErr" + n);
    buttons->addWidget(sel);
    buttons->addWidget(selErr);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName("scbSupFlt" + n);
    scroll->setWidgetResizable(true);
    auto* host = new QWidget;
    auto* grid = new QGridLayout(host);
    int line = 0;
    for (int k = 1; k <= SupFltRowCount; ++k) {
        const TSupFltRowSpec& spec = SupRows[static_cast<size_t>(k - 1)];
        if (spec.Tab != tab)
            continue;
        const QString kText = QString::number(k);
        // Each call fills only its own tab's entries of FSupRows. ForEachRow's callers use the row
        // pointers without a test, so both tabs must be built before anything walks the rows.
        TRow& row = FSupRows[static_cast<size_t>(k - 1)];
        row.Flt = new QCheckBox(spec.Caption, host);
        row.Flt->setObjectName("chkSupFlt" + kText);
        row.Edit = new QLineEdit(host);
        row.Edit->setObjectName("edtSupFlt" + kText);
        row.Edit->setEnabled(false);
        row.Button = new QPushButton("...", host);
        row.Button->setObjectName("btnSupFlt" + kText);
        row.Err = new QCheckBox(host);
        row.Err->setObjectName("chkSupErr" + kText);
        row.Name = spec.Name;
        for (QWidget* w : std::initializer_list<QWidget*>{row.Flt, row.Edit, row.Button, row.Err})
            w->setToolTip(spec.Name);
        grid->addWidget(row.Flt, line, 0);
        grid->addWidget(row.Edit, line, 1);
        grid->addWidget(row.Button, line, 2);
        grid->addWidget(row.Err, line, 3);
        ++line;
        QCheckBox* flt = row.Flt;
        QPushButton* button = row.Button;
        // QCheckBox::clicked fires for the user's clicks but not for setChecked. Code that ticks
        // boxes itself, such as loading or clearing, therefore doesn't come through here and has
        // to refresh the edit and error boxes on its own.
        connect(flt, &QCheckBox::clicked, this, [this, flt] { chkSupFlt1Click(flt); });
        connect(row.Err, &QCheckBox::clicked, this, &TFilterPanel::Changed);
        // Unlike textChanged, textEdited stays silent on setText, so filling rows from a file
        // doesn't report a change for each row.
        connect(row.Edit, &QLineEdit::textEdited, this, &TFilterPanel::Changed);
        connect(button, &QPushButton::clicked, this, [this, button] { btnSupFlt1Click(button); });
    }
    grid->setRowStretch(line, 1);
    scroll->setWidget(host);
    layout->addWidget(scroll, 1);
    FSupScrolls[static_cast<size_t>(tab)] = scroll;
    // "全选"/"容错" key on the first row of their tab.
    const QString first = tab == 0 ? "1" : "10";
    connect(sel, &QPushButton::clicked, this,
            [this, scroll, first] { ToggleRowChecks(scroll, "chkSupFlt", "chkSupFlt" + first); });
    connect(selErr, &QPushButton::clicked, this,
            [this, scroll, first] { ToggleRowChecks(scroll, "chkSupErr", "chkSupErr" + first); });
    return page;
}

void TFilterPanel::BuildFooter(QWidget* footer) {
    // A footer that already has a layout keeps it and gets the controls appended; a second layout
    // on the same widget would be refused by Qt.
    auto* layout = footer->layout() ? footer->layout() : new QHBoxLayout(footer);
    chkTotalErr = new QCheckBox(footer);
    chkTotalErr->setObjectName("chkTotalErr");
    cbxTotalErr1 = new QComboBox(footer);
    cbxTotalErr1->setObjectName("cbxTotalErr1");
    lblTotalErr = new QLabel("≤总容错≤", footer);
    lblTotalErr->setObjectName("Label6");
    lblTotalErr->setToolTip("过滤单元的容错总数");
    cbxTotalErr2 = new QComboBox(footer);
    cbxTotalErr2->setObjectName("cbxTotalErr2");
    btnFilter = NewButton(footer, "btnFilter", "处理");
    // The two model buttons get no handler here. InstallBatchCommands finds them by these object
    // names, so a rename here would leave them without a command.
    QPushButton* models = NewButton(footer, "RzBitBtn7", "模型管家");
    QPushButton* addModel = NewButton(footer, "RzBitBtn2", "加入模型管家");
    for (QWidget* w : std::initializer_list<QWidget*>{chkTotalErr, cbxTotalErr1, lblTotalErr,
                                                      cbxTotalErr2, btnFilter, models, addModel})
        layout->addWidget(w);
    connect(chkTotalErr, &QCheckBox::clicked, this, [this] {
        chkTotalErrClick();
        Changed();
    });
    connect(btnFilter, &QPushButton::clicked, this,
            [this] { RunCommand([this] { actFilterExecute(); }); });
}

std::vector<TPluginRow> TFilterPanel::RegisteredPlugins() const {
    std::vector<std::string> names;
    FWorkspace.Settings().ReadSectionKeys(PluginSection, names);
    std::vector<TPluginRow> plugins;
    for (const std::string& name : names) {
        // An entry without its third field (the file) ends the rows.
        const std::string value = FWorkspace.Settings().ReadString(PluginSection, name, "");
        const size_t second = value.find(PluginSep);
        if (second == std::string::npos || value.find(PluginSep, second + 3) == std::string::npos)
            break;
        if (const auto plugin = FRegistry.RegisteredPlugin(name))
            plugins.push_back({name, plugin->File});
    }
    return plugins;
}

// Replaces all plug-in rows and resizes the total-error boxes to match. The old widgets are
// deleted at once, so this must not run from a signal of one of those rows, and pointers from
// RowOf to a plug-in row are invalid afterwards.
void TFilterPanel::SetPlugins(const std::vector<TPluginRow>& plugins) {
    for (const TRow& row : FDllRows)
        for (QWidget* w : std::initializer_list<QWidget*>{row.Flt, row.Edit, row.Button, row.Err})
            delete w;
    FDllRows.clear();
    auto* grid = static_cast<QGridLayout*>(FDllHost->layout());
    for (size_t j = 0; j < plugins.size(); ++j) {
        const QString n = QString::number(j);
        const QString name = QString::fromStdString(plugins[j].Name);
        TRow row;
        row.Flt = new QCheckBox(name, FDllHost);
        row.Flt->setObjectName("chkDllFlt" + n);
        row.Flt->setToolTip(name);
        row.Name = name;
        row.PluginFile = QString::fromStdString(plugins[j].File.string());
        row.Edit = new QLineEdit(FDllHost);
        // A plug-in's condition can't be typed; it changes through the "..." button, which runs
        // the filter's own editor. That is why this edit has no textEdited connection.
        row.Edit->setReadOnly(true);
        row.Edit->setEnabled(false);
        row.Button = new QPushButton("...", FDllHost);
        row.Button->setObjectName("btnDllFlt" + n);
        row.Button->setToolTip(name + PluginSep + QString::fromStdString(plugins[j].File.string()));
        row.Err = new QCheckBox(FDllHost);
        row.Err->setObjectName("chkDllErr" + n);
        row.Err->setEnabled(false);
        const int line = static_cast<int>(j);
        grid->addWidget(row.Flt, line, 0);
        grid->addWidget(row.Edit, line, 1);
        grid->addWidget(row.Button, line, 2);
        grid->addWidget(row.Err, line, 3);
        QCheckBox* flt = row.Flt;
        QPushButton* button = row.Button;
        connect(flt, &QCheckBox::clicked, this, [this, flt] { chkSupFlt1Click(flt); });
        connect(row.Err, &QCheckBox::clicked, this, &TFilterPanel::Changed);
        connect(button, &QPushButton::clicked, this, [this, button] { btnSupFlt1Click(button); });
        FDllRows.push_back(row);
    }
    // Three plug-ins give 53 entries, "0" to "52". Since the entries count up from zero, an
    // entry's index equals its value, which LoadFilterSettings relies on.
    const int items = TotalErrItems + static_cast<int>(plugins.size());
    for (QComboBox* box : {cbxTotalErr1, cbxTotalErr2}) {
        const int keep = box->currentIndex();
        box->clear();
        for (int v = 0; v < items; ++v)
            box->addItem(QString::number(v));
        // On the first fill the boxes have no selection (-1) and start at 0 and 4. Later the old
        // choice is kept but held within the list: 52 becomes 49 once the plug-ins are gone.
        box->setCurrentIndex(keep < 0 ? (box == cbxTotalErr1 ? 0 : 4) : std::min(keep, items - 1));
    }
    UpdateErrChecks();
}

void TFilterPanel::ForEachRow(const std::function<void(const TRow&)>& action) const {
    for (const TRow& row : FSupRows)
        action(row);
    for (const TRow& row : FDllRows)
        action(row);
}

void TFilterPanel::Changed() {
    if (SettingsChanged)
        SettingsChanged();
}

// Finds the row that owns a check box or "..." button, among built-in and plug-in rows alike.
// Edits and error boxes are not matched, and an unknown control gives null, which callers have to
// test for.
const TFilterPanel::TRow* TFilterPanel::RowOf(const QObject* control) const {
    const TRow* found = nullptr;
    ForEachRow([&](const TRow& row) {
        if (row.Flt == control || row.Button == control)
            found = &row;
    });
    return found;
}

void TFilterPanel::SetTotalErrWindow(const QString& minimum, const QString& maximum) {
    chkTotalErr->setChecked(true);
    cbxTotalErr1->setCurrentIndex(cbxTotalErr1->findText(minimum));
    cbxTotalErr2->setCurrentIndex(cbxTotalErr2->findText(maximum));
    chkTotalErrClick();
    Changed();
}

void TFilterPanel::chkTotalErrClick() {
    cbxTotalErr1->setEnabled(chkTotalErr->isChecked());
    cbxTotalErr2->setEnabled(chkTotalErr->isChecked());
    UpdateErrChecks();
}

// An error box can be used only while the total-error window is on and its own row is ticked.
// Disabling leaves its tick alone, so the choice returns when the window is switched on again.
// Call this after any change to either condition.
void TFilterPanel::UpdateErrChecks() {
    const bool on = chkTotalErr->isChecked();
    FCommFrame->SetTotalErrOn(on);
    ForEachRow([on](const TRow& row) { row.Err->setEnabled(on && row.Flt->isChecked()); });
}

void TFilterPanel::chkSupFlt1Click(QCheckBox* sender) {
    if (const TRow* row = RowOf(sender))
        row->Edit->setEnabled(sender->isChecked());
    UpdateErrChecks();
    Changed();
}

// Ticks or clears all boxes of one kind in a tab, with the first row deciding for all: if row 1 is
// ticked and the others are not, everything is cleared. Without a first box, as in a plug-in tab
// with no rows, it means to tick. The prefix tells filter boxes from error boxes in the same
// scroll area.
void TFilterPanel::ToggleRowChecks(QWidget* scrollBox, const QString& prefix,
                                   const QString& first) {
    auto* firstBox = scrollBox->findChild<QCheckBox*>(first);
    const bool tick = !(firstBox && firstBox->isChecked());
    for (QCheckBox* box : scrollBox->findChildren<QCheckBox*>())
        if (box->objectName().contains(prefix))
            box->setChecked(tick);
    // setChecked above sent no clicked signal, so the edits are brought in line by hand.
    ForEachRow([](const TRow& row) { row.Edit->setEnabled(row.Flt->isChecked()); });
    UpdateErrChecks();
    Changed();
}

bool TFilterPanel::CollectFilters() {
    FRegistry.Clear();
    const QString common = FCommFrame->ConditionText();
    if (!common.isEmpty()) {
        TFilter* filter = FRegistry.FilterByName(CommFilterName);
        filter->FCondition = Utf8(common);
        if (auto* comm = dynamic_cast<TCommFilterBase*>(filter))
            comm->FMayFail = Utf8(FCommFrame->MayFailText());
    }
    const bool totalOn = chkTotalErr->isChecked();
    for (const TRow& row : FSupRows) {
        if (!row.Flt->isChecked())
            continue;
        TFilter* filter = FRegistry.FilterByName(Utf8(row.Name));
        filter->FCondition = FRegistry.ResolveCondition(Utf8(row.Edit->text()));
        filter->FInTotalErr = row.Err->isChecked() && totalOn;
    }
    for (const TRow& row : FDllRows) {
        if (!row.Flt->isChecked())
            continue;
        TFilter* filter = FRegistry.FindOrAddPlugin(Utf8(row.Name), Utf8(row.PluginFile));
        filter->FCondition = FRegistry.ResolveCondition(Utf8(row.Edit->text()));
        filter->FInTotalErr = row.Err->isChecked() && totalOn;
    }
    const int min = totalOn ? cbxTotalErr1->currentText().toInt() : 0;
    const int max = totalOn ? cbxTotalErr2->currentText().toInt() : 0;
    FRegistry.SetTotalErr(totalOn, min, max);
    return true;
}

void TFilterPanel::actFilterExecute() {
    TFilterCommand command;
    if (chkDoChip->isChecked() && Regenerate) {
        command.Regenerate = Regenerate();
        if (!command.Regenerate)
            return;
    }
    command.Collect = [this] { return CollectFilters(); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TWorkspace& workspace = FWorkspace;
    const TCommandResult result = command.Execute(workspace, FRun);
    QApplication::restoreOverrideCursor();
    if (result.Outcome != TOutcome::Failed && ReloadList)
        ReloadList();
    RenderResult(result, workspace.Prompt());
    if (result.Outcome != TOutcome::Failed && UndoAvailable)
        UndoAvailable();
}

void TFilterPanel::btnSupFlt1Click(QPushButton* sender) {
    if (StoreBetSelection)
        StoreBetSelection();
    const TRow* row = RowOf(sender);
    if (!row)
        return;
    if (sender->objectName().startsWith("btnSupFlt")) {
        EditFilter(FRegistry.FilterByName(Utf8(row->Name)), *row);
        return;
    }
    const std::string name = Utf8(row->Name);
    const std::filesystem::path file = Utf8(row->PluginFile);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // Without a way to fetch it there is nothing to offer.
        if (!FHooks.DownloadPlugin) {
            FWorkspace.Prompt().ShowWarning(PluginNotLoadedText(file));
            return;
        }
        if (FWorkspace.Prompt().Ask("【" + name + "】过滤插件还未安装，是否从服务器下载该插件？") !=
            TMsgButton::Yes)
            return;
        if (!FHooks.DownloadPlugin(QApplication::activeWindow(), name, file))
            return;
    }
    EditFilter(FRegistry.FindOrAddPlugin(name, file), *row);
}

void TFilterPanel::EditFilter(TFilter* filter, const TRow& row) {
    filter->FCondition = FRegistry.ResolveCondition(Utf8(row.Edit->text()));
    if (!filter->Edit(FHooks.FilterEditors))
        return;
    row.Edit->setText(
        QString::fromStdString(FRegistry.StoreCondition(filter->FCondition, filter->FName)));
    // A condition the user just confirmed is meant to run.
    row.Flt->setChecked(true);
    row.Edit->setEnabled(true);
    UpdateErrChecks();
    Changed();
}

void TFilterPanel::ApplyLottery() {
    const TLotteryInfo& lottery = FWorkspace.CurrentLottery();
    FCommFrame->FitInitialRanges(TReachableValues(lottery.RuleA, lottery.CodeCountA));
}

void TFilterPanel::ClearFilterConditions() {
    FCommFrame->ClearRows();
    ForEachRow([](const TRow& row) {
        row.Flt->setChecked(false);
        row.Edit->clear();
        row.Edit->setEnabled(false);
    });
    for (const TRow& row : FSupRows)
        row.Err->setChecked(false);
    chkTotalErr->setChecked(false);
    chkTotalErrClick();
    // This comes last, so a change reported while the rows were being cleared can't leave the plan
    // marked as modified.
    if (SettingsCleared)
        SettingsCleared();
}

bool TFilterPanel::LoadFilterSettings(const QString& path) {
    try {
        FRegistry.LoadFromFile(Utf8(path));
    } catch (const std::exception&) {
        // The rows keep what they showed; the registry is rebuilt from them before any use.
        FWorkspace.Prompt().ShowWarning(LoadFailed);
        return false;
    }
    chkTotalErr->setChecked(FRegistry.TotalErrOn());
    // A window that is off loads as 0-0; the boxes keep their bounds for when it is switched on.
    if (FRegistry.TotalErrOn()) {
        cbxTotalErr1->setCurrentIndex(FRegistry.TotalErrMin());
        cbxTotalErr2->setCurrentIndex(FRegistry.TotalErrMax());
    }
    if (auto* comm = dynamic_cast<TCommFilterBase*>(FRegistry.Find(CommFilterName))) {
        FCommFrame->SetConditionText(QString::fromStdString(comm->FCondition));
        FCommFrame->SetMayFailText(QString::fromStdString(comm->FMayFail));
    } else {
        FCommFrame->ClearRows();
    }
    const auto show = [this](const TRow& row, const QString& name) {
        TFilter* filter = FRegistry.Find(Utf8(name));
        row.Flt->setChecked(filter != nullptr);
        row.Edit->setEnabled(filter != nullptr);
        if (!filter)
            return;
        row.Edit->setText(QString::fromStdString(filter->FCondition));
        row.Err->setChecked(filter->FInTotalErr);
    };
    ForEachRow([&show](const TRow& row) { show(row, row.Name); });
    chkTotalErrClick();
    Changed();
    return true;
}

bool TFilterPanel::SaveFilterSettings(const QString& path, bool replaceFile) {
    CollectFilters();
    // CollectFilters passes 0 and 0 while the window is off. This second call hands over what the
    // boxes show in either case: switched off with 0 and 4 selected, the registry is saved with
    // off, 0 and 4.
    FRegistry.SetTotalErr(chkTotalErr->isChecked(), cbxTotalErr1->currentText().toInt(),
                          cbxTotalErr2->currentText().toInt());
    if (!replaceFile)
        return FRegistry.SaveToFile(Utf8(path));
    // A fresh file written in one go replaces the old one atomically.
    TExtIniFile ini(Utf8(path));
    // Automatic saving is turned off before the lines are emptied, so the old file isn't touched
    // until Save writes the complete new content. Emptying the lines keeps entries of the old file
    // out of the new one.
    ini.AutoSave = false;
    ini.SetLines({});
    FRegistry.SaveToIni(ini);
    return ini.Save();
}

QString TFilterPanel::ChooseFilterSettingFile(QWidget* owner) const {
    return TFileChooser(owner, FWorkspace, FHooks).OpenFileName(PlanFilter);
}

QString TFilterPanel::actFileSaveFltSetExecute(QWidget* owner, const QString& proposedName) {
    TFileChooser chooser(owner, FWorkspace, FHooks);
    const QString file = chooser.SaveFileName(PlanFilter, QString(), "byp", proposedName);
    if (file.isEmpty())
        return file;
    if (!SaveFilterSettings(file)) {
        FWorkspace.Prompt().ShowWarning(SaveFailed);
        return QString();
    }
    return file;
}

} // namespace jdx::ui
