// Commands, menus and toolbar of the main window.
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "ui/shell/CommandDispatch.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmBaseConfig.h"
#include "ui/shell/frmMainBase.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QProcess>
#include <QStyle>
#include <QToolBar>

namespace jdx::ui {
namespace {

// One row of the command table. Name becomes the action's object name and its key in FActions, so
// menus, toolbar and registration all refer to a command by this text. The defaults let a row stop
// after its caption: no shortcut, tag 0, no hint.
struct TCommandDef {
    const char* Name;
    const char* Caption;
    const char* Shortcut = nullptr;
    int Tag = 0;
    const char* Hint = nullptr;
};

// Every command of the window, in menu order.
const TCommandDef Commands[] = {
    {"actFileNewProj", "新建方案"},
    {"actFileLoadProj", "调出投注方案", "Ctrl+O"},
    {"actFileSaveProj", "保存投注方案", "Ctrl+S"},
    {"actFileLoadChipSet", "调出投注设置"},
    {"actFileSaveChipSet", "保存投注设置"},
    {"actFileLoadFltSet", "调出过滤设置"},
    {"actFileSaveFltSet", "保存过滤设置"},
    {"actPrint", "打印", "F7"},
    {"actExit", "退出", "Ctrl+X"},

    {"actChip", "投注", "F5"},
    {"actChipEdit", "投注编辑(&E)"},
    {"actChipAdd", "添加投注"},
    {"actChipDeleteSelect", "删除选中注"},
    {"actChipClear", "全部清除"},
    {"actChipResultToFs", "投注结果还原"},
    {"actRandSelect", "随机选注", "Ctrl+Alt+R"},

    {"actLoadResult", "覆盖"},
    {"actResultAppend", "追加"},
    {"actSaveResult", "保存投注", "F12"},
    {"actResultSaveToDisk", "投注结果发送到软盘 "},
    {"actResultTail", "提取尾数"},
    {"actResultSort", "投注结果排序"},
    {"actResultChaos", "乱序重排"},
    {"actResultUnite", "合并投注"},
    {"actResultUnCombine", "分解复式"},
    {"actResultShrink1", "中N保N-1缩水", nullptr, 1},
    {"actResultShrink2", "中N保N-2缩水", nullptr, 2},
    {"actResultShrink3", "中N保N-3缩水", nullptr, 3},
    {"mnuCopyResult", "复制"},

    {"actFilter", "过滤", "F6"},
    {"actUnDo", "过滤恢复", "Ctrl+Z"},
    {"actFltCallback", "过滤回收"},
    {"actBatchFilter", "批量方案过滤"},
    {"actBatchBatchFilter", "批量批量方案过滤"},
    {"N48", "清空过滤条件"},
    {"N51", "总容错助手"},
    {"mnuFltValidate0", "单注校验", nullptr, 0},
    {"mnuFltValidate1", "过滤前校验", nullptr, 1},
    {"mnuFltValidate2", "被滤除注校验", nullptr, 2},
    {"mnuFltValidate3", "历史开奖校验", nullptr, 3},
    {"actBacktest", "历史回测"},
    {"actSysFilterDll", "过滤插件管理"},
    {"RzBitBtn7", "模型管家"},
    {"RzBitBtn2", "加入模型管家"},
    {"actSecondPrizeCheck", "二奖缩水校验(类似双色162)"},

    {"actSelectLottery", "选择彩票"},
    {"actDataBouns", "开奖记录维护", nullptr, 0},
    {"actDataBounsMedia", "历史媒体数据维护", nullptr, 1},
    {"actDataDownloadKJ", "最新开奖数据下载"},
    {"actDataDownloadHisKJ", "历史开奖数据下载"},
    {"actDataDownloadIssue", "彩票期号下载"},
    {"actDataLotRuleUpdate", "彩票玩法更新"},

    {"actResultStat", "号码分布统计"},
    {"actResultStat2", "结果分布统计"},
    {"actDataStatView", "数据统计图表"},
    {"actDataStat", "历史数据统计"},
    // The omission statistics; the toolbar's "数据统计".
    {"actDataMissStat", "数据统计"},
    {"actMediaStat", "历史媒体数据统计"},
    {"actChipAssistant", "投注助手"},
    {"actStatSet", "统计参数设置"},
    {"actQueryWinResult", "中奖查询", "F3"},

    {"actSysConfig", "系统配置"},
    // The hint names the programs tried in turn.
    {"actNotepad", "记事本", nullptr, 0, "gnome-text-editor;gedit;mousepad;kate;xed;pluma"},
    {"actCalc", "计算器", nullptr, 0, "gnome-calculator;kcalc;galculator;mate-calc;xcalc"},

    {"actLogin", "用户登录"},
    {"actProxyBuy", "代购"},
    {"actUnionBuy", "合买"},
    {"actBroadcast", "公告"},
    {"actHomePage", "访问主页"},

    {"actHelp", "帮助", "F1"},
    {"actAbout", "关于金鼎星"},
};

// One row of the menu table. The items are resolved by name while the menu is built, and a name
// that is not in the command or menu map makes at() throw std::out_of_range, so a misspelt item
// shows up at once and not as a gap in the menu.
struct TMenuDef {
    const char* Name;
    const char* Title;
    std::initializer_list<const char*> Items; // action names, "-" and "menu:" + a menu name
};

// Submenus come before the menus that hold them.
const TMenuDef Menus[] = {
    {"mnuLoadResult", "调出投注结果", {"actLoadResult", "actResultAppend"}},
    {"mnuResultShrink",
     "投注结果缩水",
     {"actResultShrink1", "actResultShrink2", "actResultShrink3"}},
    {"mnuFltValidate",
     "过滤校验",
     {"mnuFltValidate3", "mnuFltValidate1", "mnuFltValidate2", "mnuFltValidate0"}},
    {"popChipSelect", "玩法切换", {}},
    {"mnuRecentFiles", "最近打开", {}}, // filled by the recent list
    {"mnuFile",
     "文件(&F)",
     {"actFileNewProj", "actFileLoadProj", "menu:mnuRecentFiles", "actFileSaveProj", "-",
      "actFileLoadChipSet", "actFileSaveChipSet", "-", "actFileLoadFltSet", "actFileSaveFltSet",
      "-", "actPrint", "-", "actExit"}},
    {"mnuChip",
     "投注(&B)",
     {"actChip", "-", "actChipEdit", "actChipAdd", "actChipDeleteSelect", "actChipClear", "-",
      "actChipResultToFs", "actRandSelect"}},
    {"mnuResult",
     "投注结果(&R)",
     {"menu:mnuLoadResult", "actSaveResult", "actResultSaveToDisk", "actResultTail", "-",
      "actResultSort", "actResultChaos", "actResultUnite", "actResultUnCombine", "-",
      "menu:mnuResultShrink", "-", "mnuCopyResult"}},
    {"mnuFilter",
     "过滤(&L)",
     {"actFilter", "actUnDo", "actFltCallback", "-", "actBatchFilter", "actBatchBatchFilter", "-",
      "N48", "N51", "-", "menu:mnuFltValidate", "actBacktest", "-", "actSysFilterDll", "RzBitBtn7",
      "RzBitBtn2", "-", "actSecondPrizeCheck"}},
    {"mnuData",
     "彩票数据(&D)",
     {"actSelectLottery", "menu:popChipSelect", "-", "actDataBouns", "actDataBounsMedia", "-",
      "actDataDownloadKJ", "actDataDownloadHisKJ", "actDataDownloadIssue", "actDataLotRuleUpdate"}},
    {"menuAnlyse",
     "统计分析(&A)",
     {"actResultStat", "actResultStat2", "-", "actDataStatView", "actDataStat", "actMediaStat",
      "actChipAssistant", "-", "actStatSet", "-", "actQueryWinResult"}},
    {"mnuTools", "工具(&T)", {"actSysConfig", "-", "actNotepad", "actCalc"}},
    {"mnuOnline",
     "在线服务(&O)",
     {"actLogin", "actProxyBuy", "actUnionBuy", "-", "actBroadcast", "actHomePage"}},
    {"mnuHelp", "帮助(&H)", {"actHelp", "-", "actAbout"}},
};

// The menus placed on the menu bar, from left to right. A menu that is missing here is reachable
// only through a "menu:" item of another one, as mnuLoadResult is through mnuResult.
const char* const TopMenus[] = {"mnuFile",    "mnuChip",  "mnuResult", "mnuFilter", "mnuData",
                                "menuAnlyse", "mnuTools", "mnuOnline", "mnuHelp"};

// One toolbar entry. A null Action stands for a separator, and its Icon is then a filler that is
// not read.
struct TToolDef {
    const char* Action;
    const char* Text; // the button's own caption where it differs from the menu's
    QStyle::StandardPixmap Icon;
};

const TToolDef ToolButtons[] = {
    {"actFileLoadProj", "调出方案", QStyle::SP_DialogOpenButton},
    {"actFileSaveProj", "保存方案", QStyle::SP_DialogSaveButton},
    {nullptr, nullptr, QStyle::SP_CustomBase},
    {"actChip", nullptr, QStyle::SP_MediaPlay},
    {"actFilter", nullptr, QStyle::SP_FileDialogContentsView},
    {"actUnDo", nullptr, QStyle::SP_ArrowBack},
    {nullptr, nullptr, QStyle::SP_CustomBase},
    {"actQueryWinResult", nullptr, QStyle::SP_DialogApplyButton},
    {"actDataMissStat", nullptr, QStyle::SP_FileDialogDetailedView},
    {"actDataDownloadKJ", "开奖下载", QStyle::SP_ArrowDown},
    {nullptr, nullptr, QStyle::SP_CustomBase},
    {"actPrint", nullptr, QStyle::SP_DriveFDIcon},
    {"actSysConfig", nullptr, QStyle::SP_ComputerIcon},
    {"actHelp", nullptr, QStyle::SP_DialogHelpButton},
    {"actExit", nullptr, QStyle::SP_DialogCloseButton},
};

// Keys every Linux desktop program answers to (written out: the key bindings of the
// platform theme differ between desktops and are empty off screen), added after the
// command's own shortcut, which stays the one the menu shows.
const struct {
    // Compared with the action's object name, so it must be spelt as in Commands.
    const char* Action;
    const char* Key;
} DesktopShortcuts[] = {
    {"actExit", "Ctrl+Q"},
};

// Appends to the shortcuts the action already has, skipping a key that is present. For actExit the
// list becomes Ctrl+X, Ctrl+Q; the first one is the primary key that the menu prints.
void AddDesktopShortcut(QAction& action) {
    for (const auto& entry : DesktopShortcuts) {
        QList<QKeySequence> keys = action.shortcuts();
        if (action.objectName() == entry.Action && !keys.contains(QKeySequence(entry.Key))) {
            keys.append(QKeySequence(entry.Key));
            action.setShortcuts(keys);
        }
    }
}

} // namespace

// Fills FActions, which CreateMenus, CreateToolBar and CreateBuiltInCommands read with at(), so
// this has to run before them. The actions are children of the window, which deletes them; the map
// holds plain pointers.
void TfrmMainBase::CreateActions() {
    for (const TCommandDef& def : Commands) {
        auto* action = new QAction(QString::fromUtf8(def.Caption), this);
        action->setObjectName(def.Name);
        // Read back by TagOf, which is how handlers shared by several commands learn which one was
        // triggered.
        action->setData(def.Tag);
        if (def.Shortcut)
            action->setShortcut(QKeySequence(def.Shortcut));
        // Has to follow setShortcut, which replaces the whole list and would drop the added key.
        AddDesktopShortcut(*action);
        // The status tip doubles as storage: StartProgram later splits this text into program
        // names, so changing the tip of such an action changes what it starts.
        if (def.Hint)
            action->setStatusTip(QString::fromUtf8(def.Hint));
        // A command without a handler stays grey; RegisterCommand enables it.
        action->setEnabled(false);
        FActions[def.Name] = action;
    }
}

// Builds the menus in table order and enters each into FMenus. Needs the actions to exist already.
// A submenu is found only if its row came earlier, so moving mnuFltValidate below mnuFilter would
// make at() throw.
void TfrmMainBase::CreateMenus() {
    for (const TMenuDef& def : Menus) {
        auto* menu = new QMenu(QString::fromUtf8(def.Title), this);
        menu->setObjectName(def.Name);
        // "-" gives a separator and "menu:mnuLoadResult" loses its five-character prefix to give
        // the key "mnuLoadResult"; other text is taken as an action name. The row popChipSelect
        // has no items, so that submenu starts out empty and can be reached through Menu().
        for (const char* item : def.Items) {
            const QString name = QString::fromUtf8(item);
            if (name == "-")
                menu->addSeparator();
            else if (name.startsWith("menu:"))
                menu->addMenu(FMenus.at(name.mid(5)));
            else
                menu->addAction(FActions.at(name));
        }
        // From here on later rows can hold this menu as a submenu.
        FMenus[def.Name] = menu;
    }
    for (const char* name : TopMenus)
        menuBar()->addMenu(FMenus.at(name));
}

// The buttons use the same QAction objects as the menus, so enabling, disabling or triggering a
// command affects both places together.
void TfrmMainBase::CreateToolBar() {
    FToolBar = addToolBar("工具栏");
    FToolBar->setObjectName("tlbMain");
    FToolBar->setMovable(false);
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const TToolDef& def : ToolButtons) {
        if (!def.Action) {
            FToolBar->addSeparator();
            continue;
        }
        QAction* action = FActions.at(def.Action);
        // The icon belongs to the shared action and not to the button alone.
        action->setIcon(style()->standardIcon(def.Icon));
        // The icon text is what a tool button shows, while the menu keeps the full caption:
        // actFileLoadProj reads "调出方案" here and "调出投注方案" in the menu. Without it the button falls
        // back to the action's own text.
        if (def.Text)
            action->setIconText(QString::fromUtf8(def.Text));
        FToolBar->addAction(action);
    }
}

void TfrmMainBase::CreateBuiltInCommands() {
    RegisterCommand("actExit", [this] { close(); });
    RegisterCommand("actSysConfig", [this] {
        TfrmBaseConfig dialog(FWorkspace, this);
        dialog.exec();
    });
    RegisterCommand("actHelp", [this] { FWorkspace.OpenHelp(0); });
    RegisterCommand("actAbout", [this] {
        FWorkspace.Prompt().ShowInfo(windowTitle().toStdString() + "\r\n\r\n" +
                                     "选号、投注、过滤与校验的彩票工具。");
    });
    RegisterCommand("actUnDo", [this] { actUnDoExecute(); });
    FActions.at("actUnDo")->setEnabled(false); // until the ring has a step (UpdateUndoAction)
    for (const char* name : {"actNotepad", "actCalc"}) {
        QAction* action = FActions.at(name);
        RegisterCommand(name, [this, action] { StartProgram(action); });
    }
}

void TfrmMainBase::StartProgram(const QAction* action) {
    for (const QString& program : action->statusTip().split(';', Qt::SkipEmptyParts))
        if (QProcess::startDetached(program, {}))
            return;
    FWorkspace.Prompt().ShowWarning("对不起，欲打开的程序不存在！");
}

// An unknown name gives nullptr and not an exception, unlike the at() lookups of the building
// code, so callers have to test the result.
QAction* TfrmMainBase::Action(const QString& name) const {
    const auto it = FActions.find(name);
    return it == FActions.end() ? nullptr : it->second;
}

QMenu* TfrmMainBase::Menu(const QString& name) const {
    const auto it = FMenus.find(name);
    return it == FMenus.end() ? nullptr : it->second;
}

// Zero is the answer for a null action and for a command without a tag as well as for a real tag 0
// such as that of actDataBouns, so it cannot be used to detect a missing tag.
int TfrmMainBase::TagOf(const QAction* action) {
    return action ? action->data().toInt() : 0;
}

// An unknown name is ignored without a message. Registering the same name twice does not replace
// the first handler: both stay connected and run in the order of registration.
void TfrmMainBase::RegisterCommand(const QString& name, std::function<void()> handler) {
    QAction* action = Action(name);
    if (!action)
        return;
    // The window is the context object, so the connection ends with it and the captured this
    // cannot outlive it. The handler is copied into the lambda, so the caller need not keep its
    // own.
    connect(action, &QAction::triggered, this, [this, handler] {
        RunCommand(handler);
        // A command may have changed the undo ring, so the state of actUnDo is refreshed once the
        // handler has returned.
        UpdateUndoAction();
    });
    action->setEnabled(true);
}

// Wraps the handler and leaves the rest to RegisterCommand, so tagged commands get the same undo
// refresh and enabling. The tag is read when the command is triggered: actResultShrink2 calls the
// shared handler with 2.
void TfrmMainBase::RegisterTaggedCommand(const QString& name,
                                         std::function<void(int tag)> handler) {
    QAction* action = Action(name);
    if (!action)
        return;
    RegisterCommand(name, [action, handler] { handler(TagOf(action)); });
}

} // namespace jdx::ui
