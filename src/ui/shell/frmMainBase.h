#pragma once
// The main window's base: menus and actions, toolbar, status line, the ticket list with its
// paging, the timers, and the start and end of the window. The lottery, bet and filter
// sides are added by TfrmMain and by the subsystems through the public hooks below.
#include "core/workspace/Workspace.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/frmBase.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>

class QAction;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QUrl;
class QVBoxLayout;

namespace jdx::ui {

class TRecentFiles;
class TResultListPanel;

class TfrmMainBase : public QMainWindow, public TFileChooser {
    Q_OBJECT
public:
    TfrmMainBase(TWorkspace& workspace, TAppHooks& hooks, QWidget* parent = nullptr);
    ~TfrmMainBase() override;

    // Commands by object name ("actChip", "actFilter", ...). Every command of the menus
    // exists from the start; those nobody registered stay disabled.
    QAction* Action(const QString& name) const;
    QMenu* Menu(const QString& name) const;
    // Connects the action to handler (run through RunCommand) and enables it.
    void RegisterCommand(const QString& name, std::function<void()> handler);
    // The same for commands that share one handler and tell themselves apart by tag.
    void RegisterTaggedCommand(const QString& name, std::function<void(int tag)> handler);
    static int TagOf(const QAction* action);

    // The workspace the window runs on and the hooks of the application (filled at start by
    // InstallExtensions).
    TWorkspace& Workspace() const { return FWorkspace; }
    TAppHooks& Hooks() const { return FHooks; }
    TResultListPanel* ResultList() const { return FResultList; }
    // The undo ring of the data home (shared with the command line). A dialog that rewrites
    // the store itself takes its snapshot here; "过滤恢复" follows the ring after every
    // command.
    void actUnDoExecute();
    void UpdateUndoAction();
    void RefreshResultList(const QString& file = QString(), int page = 1, bool withCounts = true);
    void UpdateResultCounts();

    // The left side of the window, above and beside which the lottery, bet and filter
    // areas are laid out by TfrmMain.
    QWidget* WorkArea() const { return FWorkArea; }
    QToolBar* MainToolBar() const { return FToolBar; }
    QString ServerUrl() const { return FServerUrl; }

    // Files the program opens again: the recent list ("最近打开") and files dropped on the
    // window. An open command registers what it does with a file once its dialog chose
    // one, so that both take the menu's own path (its questions and checks).
    void RegisterFileOpener(const QString& command, std::function<void(const QString&)> open);
    // Runs the opener of the command on the file.
    void OpenFile(const QString& command, const QString& file);
    // After a plan or setting file was opened or saved by command: first in the recent list.
    void NoteRecentFile(const QString& command, const QString& file);
    TRecentFiles* RecentFiles() const { return FRecent; }
    // What a file dropped on the window with one of the extensions (lower case, no dot)
    // does.
    void RegisterFileDrop(const QStringList& extensions, std::function<void(const QString&)> open);
    // The dropped files the window takes, in their order (local files of a registered kind).
    QStringList DroppableFiles(const QList<QUrl>& urls) const;
    void OpenDroppedFiles(const QStringList& files);

    // The plan file in use, shown in the title ("金鼎星 — <plan name>", "*" while it has
    // unsaved changes); empty for a plan never saved.
    void SetPlanFile(const QString& file);
    QString PlanFile() const { return FPlanFile; }
    // Before the plan in force is replaced: with unsaved changes, asks whether to save them.
    // False when the user cancels, or chose to save and the plan was not saved.
    bool ConfirmPlanSaved();

    // "博远网金鼎星过滤软件" + dealer + " " + version, dealer from the branding file.
    static QString CaptionFor(const std::string& dealerName);
    // The branding file stores the dealer name scrambled; see the .cpp for the scheme.
    static std::string ScrambleDealer(const std::string& name);
    static std::string UnscrambleDealer(const std::string& stored);

signals:
    // At first show, before the lottery is loaded: filter rows bind their slots here.
    void formShowing();
    // At first show with "AutoLoadProj" set and "LastProj.tmp" present.
    void autoLoadProject(const QString& file);
    // At close with "AutoLoadProj" set: save the plan into file.
    void autoSaveProject(const QString& file);
    // At close, after the plan was saved: the subsystems free what they own, in the order
    // they connected.
    void formClosing();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    virtual void FormShow();
    // Loads and shows the lottery of SYSTEM/"CurLotteryID" (between binding the filter rows
    // and restoring the last plan, so the plan's issue wins).
    virtual void LoadCurrentLottery() {}
    // Answers whether the window may close.
    virtual bool FormCloseQuery();
    virtual void FormClose();

    QTimer* OnlineTickTimer;
    QTimer* OnlinePollTimer;
    QTimer* TimerLoop;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateBuiltInCommands();
    void ReadBranding();
    void ReadServerUrl();
    void StartProgram(const QAction* action);
    void UpdateTitle();
    void OpenRecentFile(const QString& command, const QString& file);

    TWorkspace& FWorkspace;
    TAppHooks& FHooks;
    std::map<QString, QAction*> FActions;
    std::map<QString, QMenu*> FMenus;
    TResultListPanel* FResultList;
    QSplitter* FSplitter;
    QWidget* FWorkArea;
    QToolBar* FToolBar;
    QString FServerUrl;
    QString FCaption;
    QString FPlanFile;
    TRecentFiles* FRecent = nullptr;
    std::map<QString, std::function<void(const QString&)>> FOpeners;
    std::map<QString, std::function<void(const QString&)>> FDropOpeners; // by extension
    bool FShown = false;
    bool FClosed = false;
};

} // namespace jdx::ui
