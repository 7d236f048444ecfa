// The assembled window walked as a user would: every filter editor of the catalogue opened
// from its row, every entry of the menus, each with what it needs first (a line added and
// selected, numbers ticked in the bet panel, tickets in the store). Each row of the tables
// names one control and what it must do when clicked; a control drawn disabled, a button of
// an editor without a row, and a control that does something else fail.
#include "MainFixture.h"
#include "support/WhenModal.h"
#include "support/WidgetShot.h"

#include "core/filters/advanced/AdvancedFilters.h"
#include "core/workspace/Workspace.h"
#include "ui/filters/FilterPanel.h"
#include "ui/filters/frmFltBase.h"
#include "ui/stats/frmFltAssistant.h"
#include "ui/tickets/fraChipCode.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include <bit>
#include <set>

using namespace jdx;
using namespace jdx::ui;

namespace {

// What has to be true before the control is clicked.
enum class TGiven {
    Nothing,
    Line,      // an editor: its sample condition loaded, line 1 selected and loaded
    NoLine,    // an editor: its sample condition loaded, no line selected
    Ticket,    // Line, and a ticket typed on the simulation page
    Bet,       // the window: eight numbers ticked in the bet panel
    Tickets,   // the window: a store of 20 tickets, the first three rows selected
    Clicked,   // Tickets, and the first row right-clicked (its pop-up menu opened)
    Compounds, // the window: a store of two compounds of eight numbers
    Betted,    // the window: "投注" of eight numbers ran, so that it can be undone
    Filter,    // the window: a filter row ticked with a condition
};

// What the click must do.
enum class TDoes {
    Dialog,  // a window with this title comes up (it is closed again)
    Window,  // a window with this title stays open after the click (it is closed again)
    Message, // a message starting with this text
    Lines,   // the editor's condition list grows
    Fewer,   // the editor's condition list shrinks
    Changes, // the controls of the editor (or the window) show something else
    Same,    // nothing opens, nothing is said, the condition list keeps its lines
    File,    // a file dialog comes up, in the folder ending with this text
    Help,    // the help page with this name opens
    Copies,  // text goes to the clipboard
    Closes,  // the window closes
};

struct TRow {
    const char* Owner; // a catalogue name, "*" for every list editor, "" for the window
    const char* Control;
    TGiven Given;
    TDoes Does;
    const char* Text = "";
};

constexpr const char* Duplicate = "该过滤条件已经存在，确实需要再次添加?";
constexpr const char* NoPrevious = "该过滤条件不支持该操作!";
constexpr const char* SetLineFirst = "请先设置一个过滤条件并在右侧过滤条件窗体进行选择!";
constexpr const char* PickLineFirst = "请在右侧过滤条件中选择一项进行助手过滤！";
constexpr const char* PickMatchLine = "请在右侧过滤条件列表中选择一个过滤条件进行助手过滤！";
constexpr const char* Assistant = "过滤助手";
constexpr const char* ErrAssistant = "容错助手";
constexpr const char* Aide = "批量过滤助手设置";
constexpr const char* HisCond = "历史过滤条件生成";

// A condition each editor opens with; its first line is the one selected.
const struct {
    const char* Editor;
    const char* Condition;
} Samples[] = {
    {"号码个数过滤", "K|YYYYYYY:奇号个数:2-5"},
    {"连续号码过滤", "D|YYYYYYY:最大升序连号:3-7"},
    {"号码和值过滤", "K|YYYYYYY:号码和值:80-150"},
    {"定位过滤", "K|0* 1* ** ** ** ** 3*"},
    {"冷号过滤", "K|01 05 12:1"},
    {"号码匹配过滤", "K|01 03 30:1"},
    {"交集滤除", "01 02 03 04 05 06 07 08"},
    {"交集保留", "01 02 03 04 05 06 07 08"},
    {"开奖记录过滤", "2026052-2026151;D0;D1;"},
    {"冷温热号过滤", "LWR:20;RH:1-5;LH:0-4;"},
    {"遗漏总值过滤", "K|YYYYYYY:号码遗漏总值:20-80"},
    {"遗传号码过滤", "K|YYYYYYY:G1YC:1-3"},
    {"数字特征过滤", "D|数字奇偶特征:11*****"},
    {"余数过滤", "3/0:2,3"},
    {"号码区间过滤", "D|YYYYYYY:01-10:3-7"},
    {"遗漏区间过滤", "K|YYYYYYY:0-8:2-5"},
    {"号码生克过滤", "K|05生01 12"},
    {"行列组合过滤", "R1C2:0-3;R3:1-2;C0:1-2;R0:1-3"},
    {"江恩螺旋过滤", "C4:0-2;C0:0-2"},
    {"号码搭配过滤", "05|01 12 23:1,2"},
    {"号码等级和过滤", "3-20|0=05 06,1=01 02,2=,3=,4=,5=,6=,7=,8=,9=03 04"},
    {"差值组合过滤", "K|YnYnnnn:VAL=01,02"},
    {"散度偏度过滤", "K|YYYYYYY:号码散度:1-4"},
    {"历史排除过滤", "G0:AC值"},
    {"和值组合过滤", "D|nnnnnYY:VAL=55,57"},
    {"遗漏尾数过滤", "K-M0\\2479:0,1"},
    {"定位余数过滤", "K|3/0,1,2,0,1,2,0:3,4"},
    {"间距个数过滤", "D0|YYYYYnn:0:2,3"},
    {"单值排除过滤", "YYYYYYY:AC值:6"},
    {"尾数匹配过滤", "D|1,#,#,#,#,#,9:0"},
    {"尾数类型过滤", "号码和值|YYYYYNN:1*****=1"},
    {"和值奇偶过滤", "K|YYYYYYY:号码和值:奇数"},
};

// The buttons every condition-list editor has, and its pop-up menus.
const TRow ListEditorRows[] = {
    {"*", "btnAdd", TGiven::Line, TDoes::Message, Duplicate},
    {"*", "btnReplace", TGiven::Line, TDoes::Same},
    {"*", "btnDelete", TGiven::Line, TDoes::Fewer},
    {"*", "btnDeleteAll", TGiven::Line, TDoes::Fewer},
    {"*", "btnLoad", TGiven::Line, TDoes::File},
    {"*", "btnSave", TGiven::Line, TDoes::File},
    {"*", "btnHelp", TGiven::Line, TDoes::Help},
    {"*", "mnuSelectAll", TGiven::NoLine, TDoes::Changes},
    {"*", "mnuUnselectAll", TGiven::Line, TDoes::Changes},
    {"*", "mnuPrevIssueItems", TGiven::Line, TDoes::Message, NoPrevious},
    {"*", "mnuPrevIssueAddAll", TGiven::Line, TDoes::Message, NoPrevious},
    {"*", "mnuImportText", TGiven::Line, TDoes::File},
};

// The pop-up entry "容错助手" clicks the editor's button of that caption; an editor without
// one draws the entry disabled.
const TRow ErrHelpEntry = {"*", "mnuErrHelp", TGiven::Line, TDoes::Dialog, ErrAssistant};

// The simulation page (" 模拟过滤 ") of the editors that show it, and the pop-up menu of its
// list in the condition-list editors.
const TRow SimulationRows[] = {
    {"*", "btnHisData", TGiven::Line, TDoes::Dialog, "彩票数据维护"},
    {"*", "btnFltValidate", TGiven::Ticket, TDoes::Changes},
};
const TRow SimulationMenuRows[] = {
    {"*", "mnuCopyValidate", TGiven::Line, TDoes::Same},
    {"*", "mnuSaveValidate", TGiven::Line, TDoes::File, "User"},
    {"*", "mnuClearValidate", TGiven::Line, TDoes::Same},
};

// What each editor adds.
const TRow EditorRows[] = {
    {"号码个数过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"号码个数过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"号码个数过滤", "btnSelectFirst", TGiven::Line, TDoes::Changes},
    {"号码个数过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"号码个数过滤", "RzButton2", TGiven::Line, TDoes::Lines},
    {"号码个数过滤", "mnuHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"连续号码过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"连续号码过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"连续号码过滤", "btnSelectFirst", TGiven::Line, TDoes::Changes},
    {"连续号码过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"连续号码过滤", "RzButton2", TGiven::Line, TDoes::Lines},
    {"号码和值过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"号码和值过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"号码和值过滤", "btnSelectFirst", TGiven::Line, TDoes::Changes},
    {"号码和值过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"号码和值过滤", "RzButton2", TGiven::Line, TDoes::Lines},
    {"号码和值过滤", "mnuToDelete", TGiven::Line, TDoes::Changes},
    {"号码和值过滤", "mnuToKeep", TGiven::Line, TDoes::Same},
    {"定位过滤", "btnAllStar", TGiven::Line, TDoes::Changes},
    {"定位过滤", "RzButton1", TGiven::Line, TDoes::Dialog, "定位过滤条件生成"},
    {"定位过滤", "RzButton2", TGiven::Line, TDoes::File, "User"},
    {"定位过滤", "RzButton3", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"冷号过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"冷号过滤", "mnuHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"冷号过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"冷号过滤", "btnCodeAll", TGiven::Line, TDoes::Changes},
    {"冷号过滤", "btnCodeClear", TGiven::Line, TDoes::Changes},
    {"冷号过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"冷号过滤", "RzButton2", TGiven::Line, TDoes::File},
    {"号码匹配过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"号码匹配过滤", "btnHisFlt", TGiven::NoLine, TDoes::Message, PickLineFirst},
    {"号码匹配过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"号码匹配过滤", "btnCodeAll", TGiven::Line, TDoes::Changes},
    {"号码匹配过滤", "btnCodeClear", TGiven::Line, TDoes::Changes},
    {"号码匹配过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"号码匹配过滤", "btnLoadData", TGiven::Line, TDoes::File, "User"},
    {"交集滤除", "btnCodeAll", TGiven::Line, TDoes::Changes},
    {"交集滤除", "btnCodeClear", TGiven::Line, TDoes::Changes},
    {"交集滤除", "btnLoadFile", TGiven::Line, TDoes::File, "User"},
    {"交集滤除", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"交集保留", "btnCodeAll", TGiven::Line, TDoes::Changes},
    {"交集保留", "btnCodeClear", TGiven::Line, TDoes::Changes},
    {"交集保留", "btnLoadFile", TGiven::Line, TDoes::File, "User"},
    {"交集保留", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"超级媒体过滤", "btnInputMT", TGiven::Nothing, TDoes::Dialog, "输入投注"},
    {"超级媒体过滤", "btnEditMT", TGiven::Nothing, TDoes::Dialog, "投注编辑"},
    {"超级媒体过滤", "btnMTStat", TGiven::Nothing, TDoes::Window, "媒体数据统计分析"},
    {"超级媒体过滤", "btnHelp", TGiven::Nothing, TDoes::Help},
    {"超级媒体过滤", "btnAddFile", TGiven::Nothing, TDoes::Dialog},
    {"超级媒体过滤", "btnDelFile", TGiven::Nothing, TDoes::Same},
    {"超级媒体过滤", "btnClearFile", TGiven::Nothing, TDoes::Same},
    {"超级媒体过滤", "btnFilter", TGiven::Nothing, TDoes::Message},
    {"开奖记录过滤", "btnLoad", TGiven::Nothing, TDoes::File},
    {"开奖记录过滤", "btnSave", TGiven::Nothing, TDoes::File},
    {"开奖记录过滤", "btnHelp", TGiven::Nothing, TDoes::Help},
    {"冷温热号过滤", "btnHisFlt1", TGiven::Nothing, TDoes::Dialog, Assistant},
    {"冷温热号过滤", "btnHisFlt2", TGiven::Nothing, TDoes::Dialog, Assistant},
    {"冷温热号过滤", "btnHisFlt3", TGiven::Nothing, TDoes::Dialog, Assistant},
    {"冷温热号过滤", "btnHelp", TGiven::Nothing, TDoes::Help},
    {"遗漏总值过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"遗漏总值过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"遗漏总值过滤", "btnSelectFirst", TGiven::Line, TDoes::Changes},
    {"遗漏总值过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"遗传号码过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"遗传号码过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"遗传号码过滤", "btnSelectFirst", TGiven::Line, TDoes::Changes},
    {"遗传号码过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"数字特征过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"数字特征过滤", "btnHisFlt", TGiven::NoLine, TDoes::Message, PickMatchLine},
    {"数字特征过滤", "mnuHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"数字特征过滤", "RzButton1", TGiven::Line, TDoes::Dialog, "数字特征过滤条件生成"},
    {"数字特征过滤", "RzButton2", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"余数过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"余数过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"余数过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"号码区间过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"号码区间过滤", "btnSelectFirst", TGiven::Line, TDoes::Changes},
    {"遗漏区间过滤", "btnSelectFirst", TGiven::Line, TDoes::Changes},
    {"号码生克过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, "号码生克关系表"},
    {"号码生克过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"行列组合过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"行列组合过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"行列组合过滤", "btnPreIssue", TGiven::Line, TDoes::Changes},
    {"行列组合过滤", "btnNextIssue", TGiven::Line, TDoes::Changes},
    {"行列组合过滤", "His1", TGiven::Line, TDoes::Dialog, Assistant},
    {"行列组合过滤", "His2", TGiven::Line, TDoes::Dialog, Assistant},
    {"行列组合过滤", "btnSelectAll", TGiven::Line, TDoes::Changes},
    {"行列组合过滤", "btnClearAll", TGiven::Line, TDoes::Changes},
    {"行列组合过滤", "ABSelect", TGiven::Line, TDoes::Changes},
    {"行列组合过滤", "FilterChange", TGiven::Line, TDoes::Changes},
    {"江恩螺旋过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"江恩螺旋过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"江恩螺旋过滤", "btnPreIssue", TGiven::Line, TDoes::Changes},
    {"江恩螺旋过滤", "btnNextIssue", TGiven::Line, TDoes::Changes},
    {"江恩螺旋过滤", "His1", TGiven::Line, TDoes::Dialog, Assistant},
    {"江恩螺旋过滤", "His2", TGiven::Line, TDoes::Dialog, Assistant},
    {"江恩螺旋过滤", "btnSelectAll", TGiven::Line, TDoes::Changes},
    {"江恩螺旋过滤", "btnClearAll", TGiven::Line, TDoes::Changes},
    {"江恩螺旋过滤", "ABSelect", TGiven::Line, TDoes::Changes},
    {"江恩螺旋过滤", "FilterChange", TGiven::Line, TDoes::Changes},
    {"江恩螺旋过滤", "btnScrewHotLine", TGiven::Line, TDoes::Changes},
    {"号码搭配过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"号码搭配过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"号码搭配过滤", "btnHisStat", TGiven::Line, TDoes::Dialog, "同出号码统计表"},
    {"号码搭配过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"号码等级和过滤", "btnCode1", TGiven::Nothing, TDoes::Dialog, "选择号码"},
    {"号码等级和过滤", "btnCode2", TGiven::Nothing, TDoes::Dialog, "选择号码"},
    {"号码等级和过滤", "btnCode3", TGiven::Nothing, TDoes::Dialog, "选择号码"},
    {"号码等级和过滤", "btnCode4", TGiven::Nothing, TDoes::Dialog, "选择号码"},
    {"号码等级和过滤", "btnCode5", TGiven::Nothing, TDoes::Dialog, "选择号码"},
    {"号码等级和过滤", "btnCode6", TGiven::Nothing, TDoes::Dialog, "选择号码"},
    {"号码等级和过滤", "btnCode7", TGiven::Nothing, TDoes::Dialog, "选择号码"},
    {"号码等级和过滤", "btnCode8", TGiven::Nothing, TDoes::Dialog, "选择号码"},
    {"号码等级和过滤", "btnCode9", TGiven::Nothing, TDoes::Dialog, "选择号码"},
    {"号码等级和过滤", "btnHisFlt", TGiven::Nothing, TDoes::Dialog, Assistant},
    {"号码等级和过滤", "btnLoad", TGiven::Nothing, TDoes::File},
    {"号码等级和过滤", "btnSave", TGiven::Nothing, TDoes::File},
    {"号码等级和过滤", "btnHelp", TGiven::Nothing, TDoes::Help},
    {"差值组合过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"差值组合过滤", "btnSelAll", TGiven::Line, TDoes::Changes},
    {"差值组合过滤", "btnSelNone", TGiven::Line, TDoes::Changes},
    {"差值组合过滤", "btnSelInvert", TGiven::Line, TDoes::Changes},
    {"差值组合过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"差值组合过滤", "RzButton2", TGiven::Line, TDoes::Dialog, HisCond},
    {"散度偏度过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"散度偏度过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"散度偏度过滤", "btnSelectFirst", TGiven::Line, TDoes::Changes},
    {"散度偏度过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"历史排除过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"历史排除过滤", "btnAddAllItem", TGiven::Line, TDoes::Lines},
    {"历史排除过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"和值组合过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"和值组合过滤", "btnSelAll", TGiven::Line, TDoes::Changes},
    {"和值组合过滤", "btnSelNone", TGiven::Line, TDoes::Changes},
    {"和值组合过滤", "btnSelInvert", TGiven::Line, TDoes::Changes},
    {"和值组合过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"和值组合过滤", "RzButton2", TGiven::Line, TDoes::Dialog, HisCond},
    {"遗漏尾数过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"遗漏尾数过滤", "btnErrHelpMiss", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"定位余数过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"定位余数过滤", "btnErrHelp", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"定位余数过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"定位余数过滤", "RzButton1", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"定位余数过滤", "RzButton2", TGiven::Line, TDoes::Dialog, HisCond},
    {"间距个数过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"间距个数过滤", "btnHisFlt", TGiven::NoLine, TDoes::Message, SetLineFirst},
    {"间距个数过滤", "btnGapAll", TGiven::Line, TDoes::Changes},
    {"间距个数过滤", "btnGapClear", TGiven::Line, TDoes::Changes},
    {"间距个数过滤", "btnGapInvert", TGiven::Line, TDoes::Changes},
    {"间距个数过滤", "btnLocAll", TGiven::Line, TDoes::Changes},
    {"间距个数过滤", "btnLocInvert", TGiven::Line, TDoes::Changes},
    {"间距个数过滤", "btnErrHelpGap", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"单值排除过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"单值排除过滤", "btnSelectFirst", TGiven::Line, TDoes::Changes},
    {"单值排除过滤", "ErrHelpBtn", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"单值排除过滤", "RzButton2", TGiven::Line, TDoes::Lines},
    {"单值排除过滤", "RzButton3", TGiven::Line, TDoes::Dialog, HisCond},
    {"尾数匹配过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"尾数匹配过滤", "btnHisFlt", TGiven::NoLine, TDoes::Message, PickLineFirst},
    {"尾数匹配过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"尾数匹配过滤", "RzButton1", TGiven::Line, TDoes::File, "User"},
    {"尾数匹配过滤", "RzButton2", TGiven::Line, TDoes::Changes},
    {"尾数匹配过滤", "RzButton3", TGiven::Line, TDoes::Changes},
    {"尾数匹配过滤", "RzButton4", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"尾数匹配过滤", "RzButton5", TGiven::Line, TDoes::Dialog, HisCond},
    {"尾数类型过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"尾数类型过滤", "btnBatFltAide", TGiven::Line, TDoes::Dialog, Aide},
    {"尾数类型过滤", "btnStat1", TGiven::Line, TDoes::Dialog, Assistant},
    {"尾数类型过滤", "btnStat2", TGiven::Line, TDoes::Dialog, Assistant},
    {"尾数类型过滤", "btnStat3", TGiven::Line, TDoes::Dialog, Assistant},
    {"尾数类型过滤", "btnStat4", TGiven::Line, TDoes::Dialog, Assistant},
    {"尾数类型过滤", "btnStat5", TGiven::Line, TDoes::Dialog, Assistant},
    {"尾数类型过滤", "btnStat6", TGiven::Line, TDoes::Dialog, Assistant},
    {"尾数类型过滤", "btnSelectType", TGiven::Line, TDoes::Changes},
    {"尾数类型过滤", "btnCountAll", TGiven::Line, TDoes::Changes},
    {"尾数类型过滤", "btnLocAll", TGiven::Line, TDoes::Changes},
    {"尾数类型过滤", "btnLocInvert", TGiven::Line, TDoes::Changes},
    {"尾数类型过滤", "RzButton2", TGiven::Line, TDoes::Lines},
    {"尾数类型过滤", "RzButton3", TGiven::Line, TDoes::Dialog, HisCond},
    {"尾数类型过滤", "btnErrHelpType", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"和值奇偶过滤", "btnHisFlt", TGiven::Line, TDoes::Dialog, Assistant},
    {"和值奇偶过滤", "btnHisFlt", TGiven::NoLine, TDoes::Message, SetLineFirst},
    {"和值奇偶过滤", "btnSelectFirst", TGiven::Line, TDoes::Changes},
    {"和值奇偶过滤", "ErrHelpBtn", TGiven::Line, TDoes::Dialog, ErrAssistant},
    {"和值奇偶过滤", "RzButton2", TGiven::Line, TDoes::Lines},
};

// The entries of the menus (and the footer buttons of the filter panel). "退出" comes last.
const TRow MenuRows[] = {
    {"", "actFileNewProj", TGiven::Bet, TDoes::Changes},
    {"", "actFileLoadProj", TGiven::Nothing, TDoes::File, "User/"},
    {"", "actFileSaveProj", TGiven::Nothing, TDoes::File, "User/"},
    {"", "actFileLoadChipSet", TGiven::Nothing, TDoes::File, "User/"},
    {"", "actFileSaveChipSet", TGiven::Nothing, TDoes::File, "User/"},
    {"", "actFileLoadFltSet", TGiven::Nothing, TDoes::File},
    {"", "actFileSaveFltSet", TGiven::Nothing, TDoes::File},
    {"", "actPrint", TGiven::Tickets, TDoes::Dialog, "打印预览"},
    {"", "actChip", TGiven::Bet, TDoes::Message, "投注原式: "},
    {"", "actChipEdit", TGiven::Tickets, TDoes::Dialog, "投注编辑"},
    {"", "actChipAdd", TGiven::Tickets, TDoes::Dialog, "投注编辑"},
    {"", "actChipDeleteSelect", TGiven::Tickets, TDoes::Changes},
    {"", "actChipClear", TGiven::Tickets, TDoes::Changes},
    {"", "actChipResultToFs", TGiven::Tickets, TDoes::Message, "投注结果还原完毕"},
    {"", "actRandSelect", TGiven::Tickets, TDoes::Dialog, "随机选注"},
    {"", "actLoadResult", TGiven::Nothing, TDoes::File, "User/"},
    {"", "actResultAppend", TGiven::Nothing, TDoes::File, "User/"},
    {"", "actSaveResult", TGiven::Tickets, TDoes::File, "User/"},
    {"", "actResultSaveToDisk", TGiven::Tickets, TDoes::File},
    {"", "actResultTail", TGiven::Tickets, TDoes::File, "User/"},
    {"", "actResultSort", TGiven::Tickets, TDoes::Changes},
    {"", "actResultChaos", TGiven::Tickets, TDoes::Changes},
    {"", "actResultUnite", TGiven::Nothing, TDoes::Dialog, "合并投注"},
    {"", "actResultUnCombine", TGiven::Compounds, TDoes::Changes},
    {"", "actResultShrink1", TGiven::Tickets, TDoes::Message, "缩水处理前："},
    {"", "actResultShrink2", TGiven::Tickets, TDoes::Message, "缩水处理前："},
    {"", "actResultShrink3", TGiven::Tickets, TDoes::Message, "缩水处理前："},
    {"", "mnuCopyResult", TGiven::Tickets, TDoes::Copies},
    {"", "mnuEditResult", TGiven::Clicked, TDoes::Dialog, "投注编辑"},
    {"", "mnuDeleteResult", TGiven::Clicked, TDoes::Changes},
    {"", "actFilter", TGiven::Filter, TDoes::Message, "过滤"},
    {"", "actUnDo", TGiven::Betted, TDoes::Changes},
    {"", "actFltCallback", TGiven::Nothing, TDoes::Dialog, "过滤回收"},
    {"", "actBatchFilter", TGiven::Nothing, TDoes::Dialog, "批量过滤"},
    {"", "actBatchBatchFilter", TGiven::Nothing, TDoes::Dialog, "批量批量方案过滤"},
    {"", "N48", TGiven::Filter, TDoes::Changes},
    {"", "N51", TGiven::Nothing, TDoes::Dialog, ErrAssistant},
    {"", "mnuFltValidate3", TGiven::Nothing, TDoes::Window, "过滤校验"},
    {"", "mnuFltValidate1", TGiven::Tickets, TDoes::Window, "过滤校验"},
    {"", "mnuFltValidate2", TGiven::Nothing, TDoes::Window, "过滤校验"},
    {"", "mnuFltValidate0", TGiven::Nothing, TDoes::Window, "过滤校验"},
    {"", "actBacktest", TGiven::Nothing, TDoes::Dialog, "历史回测"},
    {"", "actSysFilterDll", TGiven::Nothing, TDoes::Dialog, "过滤插件管理器"},
    {"", "RzBitBtn7", TGiven::Nothing, TDoes::Dialog, "模型管家"},
    {"", "RzBitBtn2", TGiven::Nothing, TDoes::Dialog, "加入模型管家"},
    {"", "footer:RzBitBtn7", TGiven::Nothing, TDoes::Dialog, "模型管家"},
    {"", "footer:RzBitBtn2", TGiven::Nothing, TDoes::Dialog, "加入模型管家"},
    {"", "actSecondPrizeCheck", TGiven::Nothing, TDoes::Dialog, "类162注校验选注"},
    {"", "actSelectLottery", TGiven::Nothing, TDoes::Dialog, "选择彩票类型"},
    {"", "actDataBouns", TGiven::Nothing, TDoes::Dialog, "彩票数据维护"},
    {"", "actDataBounsMedia", TGiven::Nothing, TDoes::Dialog, "彩票数据维护"},
    {"", "actDataDownloadKJ", TGiven::Nothing, TDoes::Dialog, "文件下载"},
    {"", "actDataDownloadHisKJ", TGiven::Nothing, TDoes::Dialog, "文件下载"},
    {"", "actDataDownloadIssue", TGiven::Nothing, TDoes::Message},
    {"", "actDataLotRuleUpdate", TGiven::Nothing, TDoes::Dialog, "文件下载"},
    {"", "actResultStat", TGiven::Tickets, TDoes::Dialog, "投注结果统计"},
    {"", "actResultStat2", TGiven::Tickets, TDoes::Dialog, "投注结果分布"},
    {"", "actDataStatView", TGiven::Nothing, TDoes::Window, "开奖数据分析"},
    {"", "actDataStat", TGiven::Nothing, TDoes::Message, "系统将对历史数据进行重新统计分析"},
    {"", "actDataMissStat", TGiven::Nothing, TDoes::Window, "数据统计"},
    {"", "actMediaStat", TGiven::Nothing, TDoes::Window, "媒体数据统计分析"},
    {"", "actChipAssistant", TGiven::Nothing, TDoes::Dialog, "智能选号"},
    {"", "actStatSet", TGiven::Nothing, TDoes::Dialog, "统计参数设置"},
    {"", "actQueryWinResult", TGiven::Tickets, TDoes::Dialog, "中奖查询"},
    {"", "actSysConfig", TGiven::Nothing, TDoes::Dialog, "系统配置"},
    // The programs are looked for under names this machine does not have.
    {"", "actNotepad", TGiven::Nothing, TDoes::Message, "对不起，欲打开的程序不存在！"},
    {"", "actCalc", TGiven::Nothing, TDoes::Message, "对不起，欲打开的程序不存在！"},
    {"", "actHelp", TGiven::Nothing, TDoes::Help, "101.htm"},
    {"", "actAbout", TGiven::Nothing, TDoes::Message, "博远网金鼎星过滤软件"},
    {"", "actExit", TGiven::Nothing, TDoes::Closes},
};

// The entries of the online services (purchase, sign-in, broadcast, home page) are not part
// of this program; they are the only ones drawn disabled.
const std::set<QString> OnlineEntries = {"actLogin", "actProxyBuy", "actUnionBuy", "actBroadcast",
                                         "actHomePage"};

const char* GivenName(TGiven given) {
    const char* names[] = {"nothing", "line",          "no line",   "ticket", "bet",
                           "tickets", "a clicked row", "compounds", "a bet",  "filter"};
    return names[static_cast<int>(given)];
}

// Everything a control can show, in one text.
QString Fingerprint(const QWidget* root) {
    QStringList parts;
    for (const auto* b : root->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            parts << QString::number(b->isChecked());
    for (const auto* list : root->findChildren<QListWidget*>())
        for (int i = 0; i < list->count(); ++i)
            parts << list->item(i)->text() + QString::number(list->item(i)->checkState()) +
                         QString::number(list->item(i)->isSelected());
    for (const auto* box : root->findChildren<QComboBox*>())
        parts << box->currentText();
    for (const auto* edit : root->findChildren<QLineEdit*>())
        parts << edit->text();
    for (const auto* spin : root->findChildren<QSpinBox*>())
        parts << QString::number(spin->value());
    for (const auto* panel : root->findChildren<TfraChipCode*>())
        parts << panel->GetSelected();
    for (const auto* label : root->findChildren<QLabel*>())
        parts << label->text();
    for (const auto* table : root->findChildren<QTableWidget*>())
        for (int r = 0; r < std::min(table->rowCount(), 8); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                parts << (table->item(r, c) ? table->item(r, c)->text() : QString());
    return parts.join('|');
}

// Drawn inside root: shown, or on a page of a tab that is not the current one.
bool Drawn(const QWidget* widget, const QWidget* root) {
    for (const QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        const auto* pages = qobject_cast<const QStackedWidget*>(w->parentWidget());
        if (w->isHidden() && !(pages && pages->indexOf(const_cast<QWidget*>(w)) >= 0))
            return false;
    }
    return true;
}

// Makes the pages holding widget the current ones.
void Reveal(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
            pages->setCurrentWidget(w);
}

using jdx::testing::WhenModal;

class WalkWindow : public MainFixture {
protected:
    void SetUp() override {
        MainFixture::SetUp();
        std::string error;
        ASSERT_TRUE(Workspace->OpenDatabase(&error)) << error;
        RegisterAdvancedFilters(Workspace->FilterClasses());
        ASSERT_TRUE(Main->LoadLottery(99)); // the sample lottery with its generated history
        Main->ApplyLottery();
        // Downloads go to a proxy nobody answers on.
        Workspace->Settings().WriteBool(SysSection, "rdbUseProxy", true);
        Workspace->Settings().WriteString(SysSection, "edtProxyIP", "127.0.0.1");
        Workspace->Settings().WriteString(SysSection, "edtProxyPort", "9");
        Hooks.FileDialog = [this](QWidget*, const TFileDialogRequest& request) {
            Folders << request.Folder;
            return TFileDialogAnswer{};
        };
        Workspace->SetUrlOpener([this](const std::string& url) {
            Urls.push_back(url);
            return true;
        });
        for (const char* program : {"actNotepad", "actCalc"})
            Main->Action(program)->setStatusTip("jdx-walk-no-such-program");
    }
    void TearDown() override {
        Workspace->SetUrlOpener(nullptr);
        MainFixture::TearDown();
        Workspace->CloseDatabase();
    }

    // Clicks (or triggers) the control with windows popping up closed again and what
    // happened recorded.
    struct TSeen {
        QStringList Dialogs;
        QStringList Windows;
        int Lines = -1;
        QString Fingerprint;
    };
    TSeen Observe(QWidget* host, const std::function<void()>& act) {
        TSeen seen;
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before.insert(w);
        auto sweep = [&](QStringList& into) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !before.count(w) && w != host &&
                    (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
                    into << w->windowTitle();
                    if (auto* dialog = qobject_cast<QDialog*>(w))
                        dialog->reject();
                    else
                        w->close();
                }
        };
        QTimer closer;
        closer.setInterval(1);
        QObject::connect(&closer, &QTimer::timeout, [&] { sweep(seen.Dialogs); });
        Prompt.Messages.clear();
        Folders.clear();
        Urls.clear();
        QApplication::clipboard()->clear();
        closer.start();
        act();
        closer.stop();
        sweep(seen.Windows);
        return seen;
    }

    // Checks what the click did against the row.
    void Expect(const TRow& row, const TSeen& seen, int linesBefore, int linesAfter,
                const QString& before, const QString& after) {
        const QString text = QString::fromUtf8(row.Text);
        auto said = [&] {
            for (const auto& m : Prompt.Messages)
                if (QString::fromStdString(m.Text).startsWith(text))
                    return true;
            return false;
        };
        switch (row.Does) {
        case TDoes::Dialog:
            EXPECT_TRUE(text.isEmpty() ? !seen.Dialogs.isEmpty() : seen.Dialogs.contains(text))
                << seen.Dialogs.join(',').toStdString();
            break;
        case TDoes::Window:
            EXPECT_TRUE(seen.Windows.contains(text)) << seen.Windows.join(',').toStdString();
            break;
        case TDoes::Message:
            EXPECT_TRUE(said()) << Prompt.LastText();
            break;
        case TDoes::Lines:
            EXPECT_GT(linesAfter, linesBefore);
            break;
        case TDoes::Fewer:
            EXPECT_LT(linesAfter, linesBefore);
            break;
        case TDoes::Changes:
            EXPECT_NE(after, before);
            break;
        case TDoes::Same:
            EXPECT_TRUE(seen.Dialogs.isEmpty() && seen.Windows.isEmpty())
                << seen.Dialogs.join(',').toStdString();
            EXPECT_TRUE(Prompt.Messages.empty()) << Prompt.LastText();
            EXPECT_EQ(linesAfter, linesBefore);
            break;
        case TDoes::File:
            ASSERT_FALSE(Folders.isEmpty());
            EXPECT_TRUE(text.isEmpty() || Folders.front().endsWith(text))
                << Folders.front().toStdString();
            break;
        case TDoes::Help:
            ASSERT_FALSE(Urls.empty());
            EXPECT_NE(Urls.front().find("/help/"), std::string::npos) << Urls.front();
            EXPECT_TRUE(text.isEmpty() || QString::fromStdString(Urls.front()).endsWith(text))
                << Urls.front();
            break;
        case TDoes::Copies:
            EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
            break;
        case TDoes::Closes:
            EXPECT_FALSE(Main->isVisible());
            break;
        }
    }

    // Puts the editor into the state the row asks for.
    static void Meet(QWidget* editor, const char* condition, TGiven given) {
        auto* form = qobject_cast<TfrmFltBase*>(editor);
        if (!form)
            return;
        form->SetCondition(QString::fromUtf8(condition));
        auto* list = editor->findChild<QListWidget*>("lstFilter");
        if (list && list->count() > 0) {
            list->clearSelection();
            list->setCurrentRow(-1);
            if (given != TGiven::NoLine) {
                list->setCurrentRow(0);
                list->item(0)->setSelected(true);
                emit list->itemClicked(list->item(0));
            }
        }
        if (given == TGiven::Ticket)
            if (auto* ticket = editor->findChild<QLineEdit*>("edtAChip"))
                ticket->setText("01 02 03 04 05 06 07");
    }

    // The control of the row, revealed, with its pop-up menu opened for a menu entry (its
    // entries are enabled as the menu opens). Null (after a failure) when there is none.
    static QObject* Control(QWidget* root, const QString& name) {
        if (name.startsWith("mnu")) {
            QAction* entry = nullptr;
            for (QAction* a : root->findChildren<QAction*>(name))
                entry = a;
            if (!entry) {
                ADD_FAILURE() << "no entry " << name.toStdString();
                return nullptr;
            }
            for (QMenu* menu : root->findChildren<QMenu*>())
                if (menu->actions().contains(entry))
                    if (auto* owner = qobject_cast<QWidget*>(menu->parent())) {
                        Reveal(owner);
                        emit owner->customContextMenuRequested(QPoint(1, 1));
                        menu->hide();
                    }
            return entry;
        }
        auto* button = root->findChild<QAbstractButton*>(name);
        if (!button) {
            ADD_FAILURE() << "no button " << name.toStdString();
            return nullptr;
        }
        Reveal(button);
        return button;
    }

    static int Lines(QWidget* root) {
        auto* list = root->findChild<QListWidget*>("lstFilter");
        return list ? list->count() : -1;
    }

    // Runs the rows on the editor that is open.
    void WalkEditor(QWidget* editor, const char* condition, const std::vector<const TRow*>& rows) {
        std::set<QString> named;
        for (const TRow* row : rows) {
            named.insert(row->Control);
            SCOPED_TRACE(std::string(row->Control) + " with " + GivenName(row->Given));
            Meet(editor, condition, row->Given);
            QObject* control = Control(editor, row->Control);
            if (!control)
                continue;
            auto* action = qobject_cast<QAction*>(control);
            auto* button = qobject_cast<QAbstractButton*>(control);
            EXPECT_TRUE(action ? action->isEnabled() : button->isEnabled()) << "disabled";
            if (action ? !action->isEnabled() : !button->isEnabled())
                continue;
            const int lines = Lines(editor);
            const QString before = Fingerprint(editor);
            const TSeen seen = Observe(editor, [&] {
                if (action)
                    action->trigger();
                else
                    button->click();
            });
            Expect(*row, seen, lines, Lines(editor), before, Fingerprint(editor));
        }
        // Every button the editor draws has its row and is enabled.
        Meet(editor, condition, TGiven::Line);
        for (QPushButton* button : editor->findChildren<QPushButton*>()) {
            const QString name = button->objectName();
            if (!Drawn(button, editor) || name == "btnOK" || name == "btnClose" ||
                QRegularExpression("^Num\\d$").match(name).hasMatch())
                continue;
            EXPECT_TRUE(named.count(name)) << "no row for " << name.toStdString() << " \""
                                           << button->text().toStdString() << "\"";
            EXPECT_TRUE(button->isEnabled()) << name.toStdString() << " disabled";
        }
    }

    // Opens the editor of the row (its condition given) and lets act drive it.
    void EditRow(const char* filter, const char* condition, std::function<void(TfrmFltBase*)> act) {
        const auto& specs = TFilterPanel::SupFltRows();
        size_t k = 0;
        while (k < specs.size() && QString::fromUtf8(specs[k].Name) != filter)
            ++k;
        ASSERT_LT(k, specs.size());
        const QString n = QString::number(k + 1);
        Main->findChild<QLineEdit*>("edtSupFlt" + n)->setText(condition);
        WhenModal<TfrmFltBase>([act](TfrmFltBase* editor) {
            act(editor);
            editor->findChild<QPushButton*>("btnClose")->click();
        });
        Main->findChild<QPushButton*>("btnSupFlt" + n)->click();
    }

    QStringList Folders;
    std::vector<std::string> Urls;
};

void SelectFirstLine(QWidget* editor) {
    auto* list = editor->findChild<QListWidget*>("lstFilter");
    ASSERT_GT(list->count(), 0);
    list->setCurrentRow(0);
    emit list->itemClicked(list->item(0));
}

TEST_F(WalkWindow, LineAssistantChartsTheSelectedLineAndHandsItsRangeBack) {
    Find<TfraChipCode>("fraChipCode1")->SetSelected("01 05 12 20 28");
    QString heading, range;
    int low = -1, high = -1;
    EditRow("冷号过滤", "K|01 05 12:1", [&](TfrmFltBase* editor) {
        // Only the numbers ticked in the bet panel can be picked.
        auto* numbers = editor->findChild<TfraChipCode*>("fraChipCode1");
        EXPECT_TRUE(numbers->IsClickable(5) && numbers->IsClickable(28));
        EXPECT_FALSE(numbers->IsClickable(7) || numbers->IsClickable(19));
        SelectFirstLine(editor);
        WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant* assistant) {
            heading = assistant->findChild<QLabel*>("lblHeading")->text();
            // One value per drawn issue of the range: how many of 01, 05, 12 it holds.
            EXPECT_EQ(assistant->Data().Points.size(), assistant->Draws().size());
            EXPECT_FALSE(assistant->Draws().empty());
            for (size_t i = 0; i < assistant->Draws().size(); ++i)
                EXPECT_EQ(assistant->Data().Points[i].Value,
                          std::popcount(assistant->Draws()[i].Numbers.Mask() & 0b1000000100010u));
            range = assistant->RangeText();
            assistant->findChild<QPushButton*>("btnOneFltOk")->click();
        });
        editor->findChild<QPushButton*>("btnHisFlt")->click();
        low = editor->findChild<QSpinBox*>("edtCanErr1")->value();
        high = editor->findChild<QSpinBox*>("edtCanErr2")->value();
    });
    EXPECT_EQ(heading, "历史数据分析");
    EXPECT_EQ(QString("%1-%2").arg(low).arg(high), range);
}

TEST_F(WalkWindow, MatchAssistantTablesWhetherThePastDrawsFollowTheLine) {
    QString page, range;
    int low = -1, high = -1;
    EditRow("数字特征过滤", "K|数字奇偶特征:1******", [&](TfrmFltBase* editor) {
        editor->findChild<QSpinBox*>("edtCanErr1")->setValue(3);
        SelectFirstLine(editor);
        WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant* assistant) {
            page = assistant->Browser()->toPlainText();
            range = assistant->RangeText();
            assistant->findChild<QPushButton*>("btnOneFltOk")->click();
        });
        editor->findChild<QPushButton*>("btnHisFlt")->click();
        low = editor->findChild<QSpinBox*>("edtCanErr1")->value();
        high = editor->findChild<QSpinBox*>("edtCanErr2")->value();
    });
    EXPECT_TRUE(page.contains("不匹配") && page.contains("匹配比率为:")) << page.toStdString();
    EXPECT_TRUE(page.contains("个开奖结果, 其中有:"));
    // The table computes no range: the labels still hold what they held when it opened.
    EXPECT_EQ(range, "0-0");
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 0);
}

// Pictures of the two assistants an editor's line opens (run with
// --gtest_also_run_disabled_tests, JDX_SHOT_DIR naming the folder).
TEST_F(WalkWindow, DISABLED_AssistantScreenshots) {
    const struct {
        const char* Filter;
        const char* Condition;
        const char* Shot;
    } cases[] = {{"冷号过滤", "K|01 05 12 20 28:1,2", "line-assistant"},
                 {"数字特征过滤", "K|数字奇偶特征:1******", "match-assistant"}};
    for (const auto& c : cases)
        EditRow(c.Filter, c.Condition, [&](TfrmFltBase* editor) {
            SelectFirstLine(editor);
            WhenModal<TfrmFltAssistant>([&](TfrmFltAssistant* assistant) {
                assistant->resize(1180, 720);
                jdx::testing::ShootWidget(*assistant, c.Shot);
                assistant->reject();
            });
            editor->findChild<QPushButton*>("btnHisFlt")->click();
        });
}

TEST_F(WalkWindow, EveryEditorOfTheCatalogue) {
    // The numbers the cold-number editor offers.
    Find<TfraChipCode>("fraChipCode1")->SetSelected("01 05 12 20 28");
    const auto& specs = TFilterPanel::SupFltRows();
    for (size_t k = 0; k < specs.size(); ++k) {
        const QString name = QString::fromUtf8(specs[k].Name);
        SCOPED_TRACE(name.toStdString());
        const char* condition = "";
        for (const auto& sample : Samples)
            if (name == sample.Editor)
                condition = sample.Condition;
        const QString n = QString::number(k + 1);
        Find<QLineEdit>(("edtSupFlt" + n).toUtf8().constData())->setText(condition);
        bool walked = false;
        auto* wait = new QTimer;
        wait->setInterval(5);
        QObject::connect(wait, &QTimer::timeout, [&, wait] {
            auto* editor = QApplication::activeModalWidget();
            if (!editor)
                return;
            wait->stop();
            wait->deleteLater();
            walked = true;
            EXPECT_EQ(editor->windowTitle(), name);
            const bool listEditor = editor->findChild<QListWidget*>("lstFilter") != nullptr;
            const bool simulates = editor->findChild<QWidget*>("tabFltValidate") &&
                                   Drawn(editor->findChild<QWidget*>("tabFltValidate"), editor);
            std::vector<const TRow*> rows;
            for (const TRow& row : EditorRows)
                if (name == row.Owner)
                    rows.push_back(&row);
            if (listEditor)
                for (const TRow& row : ListEditorRows)
                    rows.push_back(&row);
            if (simulates)
                for (const TRow& row : SimulationRows)
                    rows.push_back(&row);
            if (listEditor && simulates)
                for (const TRow& row : SimulationMenuRows)
                    rows.push_back(&row);
            bool errHelp = false;
            for (const QPushButton* b : editor->findChildren<QPushButton*>())
                errHelp = errHelp || (b->text() == ErrAssistant && Drawn(b, editor));
            if (listEditor && errHelp)
                rows.push_back(&ErrHelpEntry);
            WalkEditor(editor, condition, rows);
            if (listEditor && !errHelp) {
                auto* entry = qobject_cast<QAction*>(Control(editor, "mnuErrHelp"));
                EXPECT_FALSE(entry && entry->isEnabled()) << "容错助手 without its button";
            }
            if (auto* close = editor->findChild<QPushButton*>("btnClose"))
                close->click();
            else
                qobject_cast<QDialog*>(editor)->reject();
        });
        wait->start();
        Click(("btnSupFlt" + n).toUtf8().constData());
        EXPECT_TRUE(walked);
    }
}

TEST_F(WalkWindow, EveryEntryOfTheMenus) {
    std::set<QString> named;
    for (const TRow& row : MenuRows) {
        QString name = QString::fromUtf8(row.Control);
        named.insert(name);
        SCOPED_TRACE(name.toStdString() + " with " + GivenName(row.Given));
        switch (row.Given) {
        case TGiven::Bet:
            Find<TfraChipCode>("fraChipCode1")->SetSelected("01 02 03 04 05 06 07 08");
            break;
        case TGiven::Tickets:
        case TGiven::Clicked: {
            std::vector<std::string> tickets = Tickets(20);
            std::reverse(tickets.begin(), tickets.end()); // so that sorting changes them
            WriteStore(tickets);
            Main->RefreshResultList();
            auto* list = Find<QTableWidget>("lstResult");
            list->clearSelection();
            list->setRangeSelected(QTableWidgetSelectionRange(0, 0, 2, 1), true);
            list->setCurrentCell(0, 1);
            if (row.Given == TGiven::Clicked) {
                QTest::mousePress(list->viewport(), Qt::RightButton, {},
                                  list->visualItemRect(list->item(0, 1)).center());
                for (QMenu* menu : Main->findChildren<QMenu*>())
                    menu->hide();
            }
            break;
        }
        case TGiven::Compounds:
            WriteStore({"01 02 03 04 05 06 07 08", "02 03 04 05 06 07 08 09"});
            Main->RefreshResultList();
            break;
        case TGiven::Betted:
            WriteStore(Tickets(20));
            Main->RefreshResultList();
            Find<TfraChipCode>("fraChipCode1")->SetSelected("01 02 03 04 05 06 07 08");
            Trigger("actChip");
            break;
        case TGiven::Filter:
            Find<TfraChipCode>("fraChipCode1")->SetSelected("01 02 03 04 05 06 07 08");
            Find<QLineEdit>("edtSupFlt3")->setText("K|YYYYYYY:号码和值:20-150");
            Find<QCheckBox>("chkSupFlt3")->click();
            break;
        default:
            break;
        }
        QAction* action = nullptr;
        QAbstractButton* button = nullptr;
        if (name.startsWith("footer:"))
            button = Find<QPushButton>(name.mid(7).toUtf8().constData());
        else if (!(action = Main->Action(name)))
            action = Main->findChild<QAction*>(name); // an entry of a pop-up menu
        ASSERT_TRUE(action || button) << "no entry";
        EXPECT_TRUE(action ? action->isEnabled() : button->isEnabled()) << "disabled";
        const QString before = Fingerprint(Main.get());
        const TSeen seen = Observe(Main.get(), [&] {
            if (action)
                action->trigger();
            else
                button->click();
        });
        Expect(row, seen, 0, 0, before, Fingerprint(Main.get()));
        Prompt.Answers.clear();
    }
    // Every entry of the menus has its row; only the online services are drawn disabled.
    for (QMenu* menu : Main->findChildren<QMenu*>())
        for (QAction* entry : menu->actions()) {
            if (entry->isSeparator() || entry->menu() || entry->objectName().isEmpty())
                continue;
            const QString name = entry->objectName();
            if (OnlineEntries.count(name)) {
                EXPECT_FALSE(entry->isEnabled()) << name.toStdString();
                continue;
            }
            EXPECT_TRUE(named.count(name)) << "no row for " << name.toStdString();
        }
}

} // namespace
