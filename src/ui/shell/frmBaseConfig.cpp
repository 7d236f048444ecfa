#include "ui/shell/frmBaseConfig.h"

#include "core/commands/CommandResult.h"
#include "core/filters/UnDoList.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/CommandDispatch.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace jdx::ui {
namespace {

inline constexpr const char* UndoCountTooSmallText = "恢复次数设置最少要设置为1次";

std::string NoSuchFolderText(const QString& folder) {
    return "对不起，目录“" + folder.toStdString() + "”不存在，请重新选择！";
}
// The undo depth the dialog offers when no valid one is stored yet: the ring's own.
constexpr int DefaultUndoCount = TUnDoList::DefaultDepth;

// Reads to the end of the stream instead of asking for a size, as files under /proc report a size
// of 0. A file that cannot be opened gives an empty string, which the parsers turn into their
// fallback texts.
std::string ReadProcFile(const char* name) {
    std::ifstream in(name);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Desktop tools that show the display settings, tried in this order.
const char* const DisplayTools[][2] = {
    {"gnome-control-center", "display"},
    {"systemsettings", "kcm_kscreen"},
    {"xfce4-display-settings", nullptr},
    {"lxqt-config-monitor", nullptr},
    {"arandr", nullptr},
};

} // namespace

// Finds the line that starts with the key and a colon, and converts its kilobytes: "MemTotal:
// 16384000 kB" gives "16000 MB". The colon keeps a key from matching a longer one that begins the
// same way.
QString TMachineInfo::MegabytesOf(const std::string& meminfo, const char* key) {
    std::istringstream in(meminfo);
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line)) {
        if (!StartsWith(line, prefix))
            continue;
        int64_t kilobytes = 0;
        std::istringstream value(line.substr(prefix.size()));
        // Skips the blanks before the number and stops at the unit. Text that is no number leaves
        // 0.
        value >> kilobytes;
        return QString::asprintf("%d MB", static_cast<int>(std::llround(kilobytes / 1024.0)));
    }
    // A missing key, or an empty text from an unreadable file, shows as 0 MB.
    return QString::asprintf("%d MB", 0);
}

// The processor's own model name ("model name" of the first processor); without one, the
// processor classes the program has always named (every later x86 counts as Pentium class).
QString TMachineInfo::ProcessorOf(const std::string& cpuinfo) {
    std::istringstream in(cpuinfo);
    std::string line;
    int count = 0;
    // -1 stands for not read yet, so the family is taken from the first processor's block.
    int family = -1;
    bool x86 = false;
    std::string model;
    while (std::getline(in, line)) {
        // The blank lines between the processor blocks have no colon and are skipped.
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, colon));
        const std::string value = Trim(line.substr(colon + 1));
        // One such line stands for each logical processor, so the number shown counts threads
        // rather than physical cores.
        if (key == "processor")
            ++count;
        else if (key == "vendor_id")
            x86 = true;
        else if (key == "cpu family" && family < 0)
            ParseInt(value, family);
        else if (key == "model name" && model.empty())
            model = value;
    }
    // Without processor lines the standard library is asked. It may answer 0 when it does not
    // know, hence the minimum of 1.
    if (count == 0)
        count = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const char* kind = "其他类型";
    // x86 is set by the presence of a vendor_id line, whatever it says. With family 6, no model
    // name and 4 processors the result is "Intel Pentium × 4"; without a vendor_id the kind stays
    // "其他类型".
    if (x86 && family == 3)
        kind = "Intel 80386";
    else if (x86 && family == 4)
        kind = "Intel 80486";
    else if (x86 && family >= 5)
        kind = "Intel Pentium";
    if (!model.empty())
        return QString::fromStdString(model) + QString::asprintf(" × %d", count);
    return QString::asprintf("%s × %d", kind, count);
}

TMachineInfo TMachineInfo::Read() {
    TMachineInfo info;
    // Without a primary screen the text keeps its initial value.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Qt gives the size in logical pixels; the ratio turns it into physical ones. 1280 × 720
        // at a ratio of 1.5 is shown as 1920 × 1080.
        const QSize size = screen->size() * screen->devicePixelRatio();
        info.Screen = QString("%1 × %2").arg(size.width()).arg(size.height());
    }
    const std::string meminfo = ReadProcFile("/proc/meminfo");
    info.TotalMem = MegabytesOf(meminfo, "MemTotal");
    // MemAvailable also counts caches the kernel can give back, so it is preferred. Older kernels
    // do not list it, and MemFree is used there.
    info.FreeMem = MegabytesOf(
        meminfo, meminfo.find("MemAvailable:") != std::string::npos ? "MemAvailable" : "MemFree");
    info.Processor = ProcessorOf(ReadProcFile("/proc/cpuinfo"));
    return info;
}

TfrmBaseConfig::TfrmBaseConfig(TWorkspace& workspace, QWidget* parent)
    : TfrmBase(parent), FWorkspace(workspace) {
    setObjectName("frmBaseConfig");
    setWindowTitle("系统配置");
    FPages = new QTabWidget(this);
    FPages->setObjectName("pageConfig");
    FPages->setMinimumWidth(480);
    FPages->addTab(BuildGeneralPage(), " 常规设置 ");
    FPages->addTab(BuildBetPage(), " 投注设置 ");
    FPages->addTab(BuildNetworkPage(), " 网络配置 ");

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton("确 定", QDialogButtonBox::AcceptRole);
    ok->setObjectName("btnOK");
    ok->setDefault(true);
    auto* cancel = buttons->addButton("取 消", QDialogButtonBox::RejectRole);
    cancel->setObjectName("btnCancel");
    auto* apply = buttons->addButton("应 用", QDialogButtonBox::ApplyRole);
    apply->setObjectName("btnApply");
    auto* help = buttons->addButton("帮 助", QDialogButtonBox::HelpRole);
    help->setObjectName("btnHelp");
    connect(ok, &QPushButton::clicked, this, &TfrmBaseConfig::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
    connect(help, &QPushButton::clicked, this, [this] { FWorkspace.OpenHelp(0); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages);
    layout->addWidget(buttons);
    LoadSettings();
}

// The page is created without a parent; the tab widget takes ownership when the constructor adds
// it. The same holds for the other two pages.
QWidget* TfrmBaseConfig::BuildGeneralPage() {
    auto* page = new QWidget;
    chkShowExceed = NewCheck(page, "chkShowExceed", "显示过期彩票期号");
    chkAutoUpdateInfo = NewCheck(page, "chkAutoUpdateInfo", "自动检测升级信息");

    auto* dirBox = new QGroupBox("默认文件目录", page);
    edtDefaultFileDir = new QLineEdit(dirBox);
    edtDefaultFileDir->setObjectName("edtDefaultFileDir");
    auto* select = new QPushButton("选择", dirBox);
    select->setObjectName("btnSelectDir");
    connect(select, &QPushButton::clicked, this, &TfrmBaseConfig::btnSelectDirClick);
    auto* dirRow = new QHBoxLayout(dirBox);
    dirRow->addWidget(edtDefaultFileDir, 1);
    dirRow->addWidget(select);

    // Read once while the page is built, so the free memory shown does not change while the dialog
    // is open.
    const TMachineInfo machine = TMachineInfo::Read();
    auto* infoBox = new QGroupBox("系统信息", page);
    auto* info = new QFormLayout(infoBox);
    // Adds one caption and value row; the object name makes the value label findable.
    auto addInfo = [&](const char* name, const char* caption, const QString& value) {
        auto* label = new QLabel(value, infoBox);
        label->setObjectName(name);
        info->addRow(caption, label);
    };
    addInfo("lblScreen", "屏幕分辨率：", machine.Screen);
    addInfo("lblTotalMem", "物理内存总数：", machine.TotalMem);
    addInfo("lblFreeMem", "可用物理内存：", machine.FreeMem);
    addInfo("lblCpu", "处理器：", machine.Processor);
    auto* display = new QPushButton("设置", infoBox);
    display->setObjectName("btnDisplay");
    connect(display, &QPushButton::clicked, this, &TfrmBaseConfig::btnDisplayClick);
    info->addRow("", display);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(chkShowExceed);
    layout->addWidget(chkAutoUpdateInfo);
    layout->addWidget(dirBox);
    layout->addWidget(infoBox);
    layout->addStretch();
    return page;
}

QWidget* TfrmBaseConfig::BuildBetPage() {
    auto* page = new QWidget;
    chkShowChipInfo = NewCheck(page, "chkShowChipInfo", "投注完毕后显示投注结果信息");
    chkShowFilterInfo = NewCheck(page, "chkShowFilterInfo", "过滤完毕后显示过滤结果信息");
    chkUncombineBeforeFlt = NewCheck(page, "chkUncombineBeforeFlt", "执行过滤操作前进行复式分解");
    chkAutoLoadProj = NewCheck(page, "chkAutoLoadProj", "软件启动时自动调出上一次投注方案");
    RecordEdit = new QSpinBox(page);
    RecordEdit->setObjectName("RecordEdit");
    // 0 can be entered but is refused with a message on Apply. The upper end is one below the
    // limit because the stored value is one higher than the one shown, so the largest number
    // stored is MaxRecordEdit itself.
    RecordEdit->setRange(0, TUnDoList::MaxRecordEdit - 1);
    auto* undoLabel = new QLabel("允许恢复投注结果次数", page);
    undoLabel->setBuddy(RecordEdit);
    auto* undoRow = new QHBoxLayout;
    undoRow->addWidget(undoLabel);
    undoRow->addWidget(RecordEdit);
    undoRow->addStretch();

    auto* layout = new QVBoxLayout(page);
    for (QWidget* w :
         {static_cast<QWidget*>(chkShowChipInfo), static_cast<QWidget*>(chkShowFilterInfo),
          static_cast<QWidget*>(chkUncombineBeforeFlt), static_cast<QWidget*>(chkAutoLoadProj)})
        layout->addWidget(w);
    layout->addLayout(undoRow);
    layout->addStretch();
    return page;
}

// The three radio buttons share one parent, so Qt keeps them exclusive without a button group.
QWidget* TfrmBaseConfig::BuildNetworkPage() {
    auto* page = new QWidget;
    rdbUseSysProxy = new QRadioButton("使用系统的网络连接设置", page);
    rdbUseSysProxy->setObjectName("rdbUseSysProxy");
    rdbNotUseProxy = new QRadioButton("不使用代理服务器，直接连接", page);
    rdbNotUseProxy->setObjectName("rdbNotUseProxy");
    rdbUseProxy = new QRadioButton("使用下面的代理服务器设置", page);
    rdbUseProxy->setObjectName("rdbUseProxy");
    edtProxyIP = new QLineEdit(page);
    edtProxyIP->setObjectName("edtProxyIP");
    edtProxyPort = new QLineEdit(page);
    edtProxyPort->setObjectName("edtProxyPort");
    edtProxyPort->setMaximumWidth(80);
    // A change of choice signals twice, once for the button going off and once for the one going
    // on. The handler just reads the current state, so the order does not matter. Both edit fields
    // exist by now, which the handler needs.
    for (QRadioButton* r : {rdbUseSysProxy, rdbNotUseProxy, rdbUseProxy})
        connect(r, &QRadioButton::toggled, this, &TfrmBaseConfig::UpdateProxyControls);

    auto* proxy = new QFormLayout;
    proxy->addRow("代理服务器地址：", edtProxyIP);
    proxy->addRow("端口：", edtProxyPort);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rdbUseSysProxy);
    layout->addWidget(rdbNotUseProxy);
    layout->addWidget(rdbUseProxy);
    layout->addLayout(proxy);
    layout->addStretch();
    return page;
}

void TfrmBaseConfig::LoadSettings() {
    TExtIniFile& ini = FWorkspace.Settings();
    FPages->setCurrentIndex(std::clamp(ini.ReadInteger(SysSection, "pageConfig", 0), 0, 2));
    chkShowExceed->setChecked(ini.ReadBool(SysSection, "chkShowExceed", true));
    chkAutoUpdateInfo->setChecked(ini.ReadBool(SysSection, "chkAutoUpdateInfo", true));
    edtDefaultFileDir->setText(QString::fromStdString(FWorkspace.Options().DefaultChipDir));
    chkShowChipInfo->setChecked(ini.ReadBool(SysSection, "ShowChipInfo", true));
    chkShowFilterInfo->setChecked(ini.ReadBool(SysSection, "ShowFltInfo", true));
    chkUncombineBeforeFlt->setChecked(ini.ReadBool(SysSection, "UncombineBeforeFlt", false));
    chkAutoLoadProj->setChecked(ini.ReadBool(SysSection, "AutoLoadProj", true));
    rdbUseProxy->setChecked(ini.ReadBool(SysSection, "rdbUseProxy", false));
    rdbNotUseProxy->setChecked(ini.ReadBool(SysSection, "rdbNotUseProxy", false));
    if (!rdbUseProxy->isChecked() && !rdbNotUseProxy->isChecked())
        rdbUseSysProxy->setChecked(ini.ReadBool(SysSection, "rdbUseSysProxy", true));
    edtProxyIP->setText(QString::fromStdString(ini.ReadString(SysSection, "edtProxyIP", "")));
    edtProxyPort->setText(QString::fromStdString(ini.ReadString(SysSection, "edtProxyPort", "")));
    // The key holds the depth plus one; a missing or smaller value was never stored here.
    const int stored = ini.ReadInteger(SysSection, "RecordEdit", 0);
    RecordEdit->setValue(stored >= 2 ? stored - 1 : DefaultUndoCount);
    UpdateProxyControls();
}

bool TfrmBaseConfig::btnApplyClick() {
    // A folder that is not there is refused before anything is stored.
    const QString folder = edtDefaultFileDir->text().trimmed();
    if (!folder.isEmpty() && !QDir(folder).exists()) {
        FPages->setCurrentIndex(0);
        edtDefaultFileDir->setFocus();
        FWorkspace.Prompt().ShowWarning(NoSuchFolderText(folder));
        return false;
    }
    // An undo count of 0 is not stored; the other settings are.
    const bool undoCountValid = RecordEdit->value() >= 1;
    TWorkspace& workspace = FWorkspace;
    THomeLockGuard locked(workspace.WriterLock());
    if (!locked) {
        RenderResult(TCommandResult::Refused(TMsg::HomeBusy), workspace.Prompt());
        return false;
    }
    // Every key in memory first, then one write whose failure is told.
    TExtIniFile& ini = workspace.Settings();
    const bool autoSave = ini.AutoSave;
    ini.AutoSave = false;
    ini.WriteInteger(SysSection, "pageConfig", FPages->currentIndex());
    ini.WriteBool(SysSection, "chkShowExceed", chkShowExceed->isChecked());
    ini.WriteBool(SysSection, "chkAutoUpdateInfo", chkAutoUpdateInfo->isChecked());
    const std::string chipDir = edtDefaultFileDir->text().trimmed().toStdString();
    ini.WriteString(SysSection, "DefaultChipDir", chipDir);
    ini.WriteBool(SysSection, "ShowChipInfo", chkShowChipInfo->isChecked());
    ini.WriteBool(SysSection, "ShowFltInfo", chkShowFilterInfo->isChecked());
    ini.WriteBool(SysSection, "UncombineBeforeFlt", chkUncombineBeforeFlt->isChecked());
    ini.WriteBool(SysSection, "AutoLoadProj", chkAutoLoadProj->isChecked());
    ini.WriteBool(SysSection, "rdbUseProxy", rdbUseProxy->isChecked());
    ini.WriteString(SysSection, "edtProxyIP", edtProxyIP->text().trimmed().toStdString());
    ini.WriteString(SysSection, "edtProxyPort", edtProxyPort->text().trimmed().toStdString());
    ini.WriteBool(SysSection, "rdbUseSysProxy", rdbUseSysProxy->isChecked());
    ini.WriteBool(SysSection, "rdbNotUseProxy", rdbNotUseProxy->isChecked());
    if (undoCountValid)
        ini.WriteInteger(SysSection, "RecordEdit", RecordEdit->value() + 1);
    ini.AutoSave = autoSave;
    if (!ini.Save()) {
        RenderResult(TCommandResult::WriteFailed(ini.LastErrno(), TMsg::SettingsNotSaved),
                     workspace.Prompt());
        return false;
    }

    TSystemOptions& options = workspace.Options();
    options.DefaultChipDir = chipDir;
    options.ShowChipInfo = chkShowChipInfo->isChecked();
    options.ShowFltInfo = chkShowFilterInfo->isChecked();
    if (!undoCountValid) {
        FPages->setCurrentIndex(1);
        RecordEdit->setFocus();
        FWorkspace.Prompt().ShowWarning(UndoCountTooSmallText);
    }
    return undoCountValid;
}

// The same goes for a missing folder, a busy lock or a failed save: btnApplyClick has then told
// the user and returned false.
void TfrmBaseConfig::btnOKClick() {
    // A refused undo count keeps the dialog open so it can be corrected.
    if (btnApplyClick())
        accept();
}

void TfrmBaseConfig::btnSelectDirClick() {
    QString start = edtDefaultFileDir->text().trimmed();
    if (!start.isEmpty() && !QDir(start).exists()) {
        FWorkspace.Prompt().ShowWarning(NoSuchFolderText(start));
        start = QString::fromStdString(FWorkspace.Home().Home.string());
    }
    const QString chosen = QFileDialog::getExistingDirectory(this, "选择目录", start);
    if (!chosen.isEmpty())
        edtDefaultFileDir->setText(QDir::toNativeSeparators(chosen) + "/");
}

void TfrmBaseConfig::btnDisplayClick() {
    for (const auto& tool : DisplayTools) {
        QStringList arguments;
        if (tool[1])
            arguments << tool[1];
        if (QProcess::startDetached(tool[0], arguments))
            return;
    }
    FWorkspace.Prompt().ShowWarning("对不起，欲打开的程序不存在！");
}

// Disabled fields keep their text, and btnApplyClick still stores it, so address and port are
// there again when the user returns to the manual proxy.
void TfrmBaseConfig::UpdateProxyControls() {
    const bool manual = rdbUseProxy->isChecked();
    edtProxyIP->setEnabled(manual);
    edtProxyPort->setEnabled(manual);
}

} // namespace jdx::ui
