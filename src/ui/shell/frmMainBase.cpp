// Start and end of the main window: working folder, branding, settings, timers, the
// questions and the order of closing.
#include "ui/shell/frmMainBase.h"

#include "core/commands/BetCommands.h"
#include "core/filters/UnDoList.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/TextUtil.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/CommandDispatch.h"
#include "ui/shell/RecentFiles.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/VerticalScrollArea.h"
#include "ui/shell/WindowGeometry.h"
#include "ui/shell/WindowPlaces.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace jdx::ui {

namespace {

inline constexpr const char* ProductCaption = "博远网金鼎星过滤软件";
inline constexpr const char* ProductVersion = "1.4";
// The title while a plan file is in use: the application and the plan's name.
inline constexpr const char* PlanTitlePrefix = "金鼎星 — ";
inline constexpr const char* FileGoneText = "对不起，该文件已经不存在！\r\n";
inline constexpr const char* BrandingFile = "user.dat";
inline constexpr const char* DealerKey = "Dealer";
// The window's size and position in "jdx.ini".
inline constexpr const char* GeometrySection = "frmMain";
// The plan file whose plan "LastProj.tmp" holds (empty when that plan has unsaved changes).
inline constexpr const char* PlanFileKey = "PlanFile";
// Used when "daturl" holds no usable address.
inline constexpr const char* BuiltInDataServer = "http://localhost/jdx/";
inline constexpr const char* ProjectModifiedQuestion =
    "当前投注方案被修改，是否需要将当前投注方案保存？\r\n\r\n[是] "
    "保存当前投注方案，继续操作\r\n[否] 不保存当前投注方案，继续操作\r\n[取消] 取消当前操作\r\n";

// The dealer name in "user.dat" (section SYSTEM, key "Dealer") is kept as hexadecimal
// digits of its UTF-8 bytes, byte i XOR-ed with (0x5A + 7 * i) mod 256, so that it is
// not edited by accident with a text editor. It is a disguise, not a protection.
unsigned char DealerMask(size_t i) {
    return static_cast<unsigned char>(0x5A + 7 * i);
}

} // namespace

std::string TfrmMainBase::ScrambleDealer(const std::string& name) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(name[i]) ^ DealerMask(i);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string TfrmMainBase::UnscrambleDealer(const std::string& stored) {
    const std::string hex = Trim(stored);
    std::string name;
    if (hex.size() % 2 != 0)
        return name;
    for (size_t i = 0; i < hex.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = hex.substr(i, 2);
        const long b = std::strtol(pair.c_str(), &end, 16);
        if (end != pair.c_str() + 2)
            return std::string();
        name += static_cast<char>(static_cast<unsigned char>(b) ^ DealerMask(i / 2));
    }
    return name;
}

QString TfrmMainBase::CaptionFor(const std::string& dealerName) {
    QString dealer = QString::fromStdString(Trim(dealerName));
    if (!dealer.isEmpty() && !dealer.contains("(") && !dealer.contains("（") &&
        !dealer.contains("【"))
        dealer = "【" + dealer + "】";
    return QString(ProductCaption) + dealer + " " + ProductVersion;
}

TfrmMainBase::TfrmMainBase(TWorkspace& workspace, TAppHooks& hooks, QWidget* parent)
    : QMainWindow(parent), TFileChooser(this, workspace, hooks), FWorkspace(workspace),
      FHooks(hooks) {
    setObjectName("frmMain");
    std::error_code ec;
    std::filesystem::create_directories(FWorkspace.Home().WorkDir, ec);
    ReadBranding();
    ReadServerUrl();
    FWorkspace.LoadOptions();

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateBuiltInCommands();
    FRecent = new TRecentFiles(
        FWorkspace.Settings(), GeometrySection, Menu("mnuRecentFiles"),
        [this](const QString& command) {
            // "调出投注方案" -> "投注方案"
            const QAction* open = Action(command);
            return open ? QString(open->text()).remove("调出") : QString();
        },
        this);
    connect(FRecent, &TRecentFiles::openRequested, this,
            [this](const TRecentFile& file) { OpenRecentFile(file.Command, file.Path); });
    setAcceptDrops(true);
    FWorkspace.ProjectModified.Listen(this, [this](bool modified) { setWindowModified(modified); });
    new TWindowPlaces(FWorkspace.Settings(), this);

    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setObjectName("splMain");
    // At the window's least height the bet and filter areas scroll rather than squeeze.
    auto* workScroll = new TVerticalScrollArea(FSplitter);
    workScroll->setObjectName("scbWork");
    FWorkArea = new QWidget;
    FWorkArea->setObjectName("pnlWork");
    new QVBoxLayout(FWorkArea);
    workScroll->setWidget(FWorkArea);
    FResultList = new TResultListPanel(FWorkspace, FSplitter);
    FSplitter->addWidget(workScroll);
    FSplitter->addWidget(FResultList);
    FSplitter->setStretchFactor(0, 3);
    FSplitter->setStretchFactor(1, 2);
    FSplitter->setChildrenCollapsible(false);
    setCentralWidget(FSplitter);
    connect(FResultList, &TResultListPanel::editRequested, this,
            [this] { Action("actChipEdit")->trigger(); });
    auto addTicketEntry = [this](const char* name, const char* caption, const char* target) {
        auto* proxy = new QAction(caption, this);
        proxy->setObjectName(name);
        FResultList->AddTicketEntry(proxy, Action(target));
    };
    addTicketEntry("mnuEditResult", "编辑", "actChipEdit");
    addTicketEntry("mnuDeleteResult", "删除", "actChipDeleteSelect");
    QMenu* pop = FResultList->PopupMenu();
    pop->addAction(Action("actChipAdd"));
    pop->addSeparator();
    pop->addAction(Action("mnuCopyResult"));
    pop->addAction(Action("actResultStat"));
    pop->addSeparator();
    pop->addAction(Action("actChipClear"));

    statusBar()->showMessage("就绪");
    setMinimumSize(900, 600);
    resize(1200, 760);
    if (!TWindowGeometry::Restore(*this, FWorkspace.Settings(), GeometrySection))
        TWindowGeometry::FitToScreen(*this);
    // Three parts of the width to the work area and two to the ticket list from the start,
    // whatever the panels' own sizes are.
    FSplitter->setSizes({width() * 3 / 5, width() * 2 / 5});

    OnlineTickTimer = new QTimer(this);
    OnlineTickTimer->setObjectName("Timer1");
    OnlineTickTimer->setInterval(1000);
    OnlinePollTimer = new QTimer(this);
    OnlinePollTimer->setObjectName("Timer2");
    OnlinePollTimer->setInterval(5000);
    TimerLoop = new QTimer(this);
    TimerLoop->setObjectName("TimerLoop");
    TimerLoop->setInterval(5000);
    // The update news and the update check are online services this build does not
    // provide: the timers only switch themselves off.
    connect(OnlineTickTimer, &QTimer::timeout, OnlineTickTimer, &QTimer::stop);
    connect(OnlinePollTimer, &QTimer::timeout, OnlinePollTimer, &QTimer::stop);
    TimerLoop->start();
}

TfrmMainBase::~TfrmMainBase() {
    FWorkspace.ProjectModified.Forget(this);
    // Long filter conditions and the undo ring live as "~*.*" files in the program folder
    // for one session only; not while another program writes them.
    THomeLockGuard locked(FWorkspace.WriterLock());
    if (locked)
        TShareFunc::DeleteFilesByMask(FWorkspace.Home().Home, "~*.*");
}

void TfrmMainBase::ReadBranding() {
    const auto path = FWorkspace.HomePath(BrandingFile);
    std::string dealer;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const TExtIniFile branding(path);
        dealer = UnscrambleDealer(branding.ReadString(SysSection, DealerKey, ""));
    }
    FCaption = CaptionFor(dealer);
    UpdateTitle();
}

void TfrmMainBase::UpdateTitle() {
    // "[*]" is where the title shows the unsaved changes.
    setWindowTitle(FPlanFile.isEmpty()
                       ? FCaption + "[*]"
                       : PlanTitlePrefix + QFileInfo(FPlanFile).completeBaseName() + "[*]");
    setWindowModified(FWorkspace.ProjectModified);
}

void TfrmMainBase::SetPlanFile(const QString& file) {
    FPlanFile = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    UpdateTitle();
}

void TfrmMainBase::RegisterFileOpener(const QString& command,
                                      std::function<void(const QString&)> open) {
    FOpeners[command] = std::move(open);
}

void TfrmMainBase::NoteRecentFile(const QString& command, const QString& file) {
    FRecent->Add(command, file);
}

void TfrmMainBase::OpenFile(const QString& command, const QString& file) {
    if (const auto opener = FOpeners.find(command); opener != FOpeners.end())
        opener->second(file);
}

void TfrmMainBase::OpenRecentFile(const QString& command, const QString& file) {
    if (!QFileInfo::exists(file)) {
        FRecent->Remove(file);
        FWorkspace.Prompt().ShowWarning(FileGoneText + file.toStdString());
        return;
    }
    RunCommand([&] { OpenFile(command, file); });
    UpdateUndoAction();
}

void TfrmMainBase::RegisterFileDrop(const QStringList& extensions,
                                    std::function<void(const QString&)> open) {
    for (const QString& extension : extensions)
        FDropOpeners[extension.toLower()] = open;
}

QStringList TfrmMainBase::DroppableFiles(const QList<QUrl>& urls) const {
    QStringList files;
    for (const QUrl& url : urls) {
        const QFileInfo file(url.toLocalFile());
        if (url.isLocalFile() && file.isFile() && FDropOpeners.count(file.suffix().toLower()))
            files << file.absoluteFilePath();
    }
    return files;
}

void TfrmMainBase::OpenDroppedFiles(const QStringList& files) {
    for (const QString& file : files) {
        const auto opener = FDropOpeners.find(QFileInfo(file).suffix().toLower());
        if (opener != FDropOpeners.end())
            RunCommand([&] { opener->second(file); });
    }
    UpdateUndoAction();
}

void TfrmMainBase::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls() && !DroppableFiles(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
}

void TfrmMainBase::dropEvent(QDropEvent* event) {
    const QStringList files = DroppableFiles(event->mimeData()->urls());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop is answered: the files may ask questions, and the program the files
    // came from waits for the answer to its drop.
    QTimer::singleShot(0, this, [this, files] { OpenDroppedFiles(files); });
}

void TfrmMainBase::ReadServerUrl() {
    const TExtIniFile& ini = FWorkspace.Settings();
    std::string list = ini.ReadString(SysSection, "daturl", "");
    if (list.size() < 8)
        list = BuiltInDataServer;
    const std::vector<std::string> servers = Split(list, ';');
    int index = ini.ReadInteger(SysSection, "uslast", 0);
    if (index < 0 || index >= static_cast<int>(servers.size()))
        index = 0;
    FServerUrl = QString::fromStdString(Trim(servers[static_cast<size_t>(index)]));
    if (!FServerUrl.endsWith('/'))
        FServerUrl += '/';
}

void TfrmMainBase::RefreshResultList(const QString& file, int page, bool withCounts) {
    FResultList->RefreshResultList(file, page, withCounts);
}

void TfrmMainBase::UpdateResultCounts() {
    FResultList->UpdateResultCounts();
}

void TfrmMainBase::UpdateUndoAction() {
    if (QAction* undo = Action("actUnDo"))
        undo->setEnabled(FWorkspace.CanUndo());
}

void TfrmMainBase::actUnDoExecute() {
    TWorkspace& workspace = FWorkspace;
    TUndoCommand undo;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TCommandResult result = undo.Execute(workspace);
    QApplication::restoreOverrideCursor();
    if (result.Ok())
        FResultList->RefreshResultList();
    // Nothing to undo: the command was disabled, as the window shows it.
    if (result.Message != TMsg::UndoNothing)
        RenderResult(result, workspace.Prompt());
    UpdateUndoAction();
}

void TfrmMainBase::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    FormShow();
}

void TfrmMainBase::FormShow() {
    // The panels of the subsystems were added after the ticket list; Tab reaches the list
    // after them, as it sits to their right.
    QWidget* previous = nullptr;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (FWorkArea->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this))
            previous = w;
    for (QWidget* next : FResultList->TabChain()) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    emit formShowing();
    LoadCurrentLottery();
    if (FWorkspace.Settings().ReadBool(SysSection, "AutoLoadProj", true)) {
        const auto last = FWorkspace.Work(LastProjName);
        std::error_code ec;
        if (std::filesystem::exists(last, ec)) {
            emit autoLoadProject(QString::fromStdString(last.string()));
            const QString plan = QString::fromStdString(
                FWorkspace.Settings().ReadString(GeometrySection, PlanFileKey, ""));
            if (!plan.isEmpty() && QFileInfo::exists(plan))
                SetPlanFile(plan);
        }
    }
    // The store of the last session is still in WorkDir: show it instead of an empty list.
    RefreshResultList();
    UpdateUndoAction();
    OnlineTickTimer->start();
    OnlinePollTimer->start();
}

bool TfrmMainBase::ConfirmPlanSaved() {
    if (!FWorkspace.ProjectModified)
        return true;
    switch (FWorkspace.Prompt().Ask(ProjectModifiedQuestion, TAskButtons::YesNoCancel,
                                    TMsgButton::Yes)) {
    case TMsgButton::Yes:
        if (QAction* save = Action("actFileSaveProj"); save && save->isEnabled())
            save->trigger();
        // A save that was cancelled or failed keeps the changes, and the plan with them.
        return !FWorkspace.ProjectModified;
    case TMsgButton::No:
        return true;
    default:
        return false;
    }
}

bool TfrmMainBase::FormCloseQuery() {
    return ConfirmPlanSaved();
}

void TfrmMainBase::FormClose() {
    TimerLoop->stop();
    OnlineTickTimer->stop();
    OnlinePollTimer->stop();
    if (FWorkspace.Settings().ReadBool(SysSection, "AutoLoadProj", true)) {
        FWorkspace.Settings().WriteString(GeometrySection, PlanFileKey,
                                          FWorkspace.ProjectModified ? std::string()
                                                                     : FPlanFile.toStdString());
        emit autoSaveProject(QString::fromStdString(FWorkspace.Work(LastProjName).string()));
    }
    emit formClosing();
}

void TfrmMainBase::closeEvent(QCloseEvent* event) {
    if (FClosed) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    try {
        FormClose();
    } catch (const std::exception& error) {
        // A half-closed window is worse than none; the reason goes to the terminal.
        std::fprintf(stderr, "%s\n", error.what());
        std::_Exit(EXIT_FAILURE);
    }
    TWindowGeometry::Save(*this, FWorkspace.Settings(), GeometrySection);
    FClosed = true;
    event->accept();
}

} // namespace jdx::ui
