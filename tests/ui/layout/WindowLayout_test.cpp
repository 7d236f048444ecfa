// Every window of the program, as the user opens it, at its default size and at its minimum
// size, on each page of its tabs: it fits the screen, and no control sticks out of its
// parent, overlaps a sibling or is cut off, and its charts keep their titles and axis labels
// whole. ctest runs it on the screens users have (tests/CMakeLists.txt): 1280 × 800 at
// 100 %, 1920 × 1080 at 150 %, 2560 × 1600 at 200 %.
//
// A window is one row of Rows(): how to open it from the main window (a command, a button,
// or a step from a window opened before), and what to show in it. With JDX_SHOT_DIR set,
// each window is also saved as a picture at both sizes.
#include "LayoutCheck.h"

#include "core/filters/BatFltSet.h"
#include "core/filters/BatchFltFactory.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/UserPrompt.h"
#include "core/stats/MediaTemplates.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"
#include "support/RandomTickets.h"
#include "support/TestClock.h"
#include "ui/filters/advanced/MediaSettingsEditor.h"
#include "ui/filters/frmBatFltSet.h"
#include "ui/filters/frmBatchFltValidate.h"
#include "ui/filters/frmFltModel.h"
#include "ui/lottery/frmDownLoad.h"
#include "ui/lottery/frmEditLot.h"
#include "ui/lottery/frmMediaEdit.h"
#include "ui/main/AppExtensions.h"
#include "ui/shell/HelpWindow.h"
#include "ui/shell/ResultListPanel.h"
#include "ui/shell/frmBase.h"
#include "ui/shell/frmMain.h"
#include "ui/stats/StatCommands.h"
#include "ui/stats/frmFltAssistant.h"
#include "ui/tickets/fraChipCode.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <vector>

using namespace jdx;
using namespace jdx::ui;

namespace {

// Opens the next window: from the main window for the first step, from the window the step
// before opened for the others.
using TStep = std::function<void(QWidget& from)>;

struct TWindowRow {
    std::string Name; // the test's name
    std::vector<TStep> Steps;
    std::function<void(QWidget& window)> Show = {}; // what to show in it before the check
};

constexpr int SampleLottery = 99;

void ShowLottery(QWidget& main, int lotteryId) {
    auto& window = static_cast<TfrmMain&>(main);
    ASSERT_TRUE(window.LoadLottery(lotteryId)) << lotteryId;
    window.ApplyLottery();
}

void PrintTo(const TWindowRow& row, std::ostream* out) {
    *out << row.Name;
}

TStep Command(std::string action) {
    return [action](QWidget& from) {
        QAction* command = from.findChild<QAction*>(QString::fromStdString(action));
        ASSERT_NE(command, nullptr) << action;
        command->trigger();
    };
}

TStep Button(std::string name) {
    return [name](QWidget& from) {
        auto* button = from.findChild<QAbstractButton*>(QString::fromStdString(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    };
}

// The main window a step starts from: the window itself or the one it was opened from.
TfrmMain& MainOf(QWidget& from) {
    QWidget* window = &from;
    while (!qobject_cast<TfrmMain*>(window))
        window = window->parentWidget();
    return *qobject_cast<TfrmMain*>(window);
}

// A window built by hand with args (taken when the table is built, before any home exists),
// for those the program opens deep inside another; on the main window's workspace first
// when it takes one.
template <class T, class... A> TStep Dialog(A... args) {
    return [=](QWidget& from) {
        if constexpr (std::is_constructible_v<T, TWorkspace&, A..., QWidget*>) {
            T dialog(MainOf(from).Workspace(), args..., &from);
            dialog.exec();
        } else {
            T dialog(args..., &from);
            dialog.exec();
        }
    };
}

// The plans of the examples as a batch's list.
TPlanList ExamplePlans(const TWorkspace& workspace) {
    TPlanList list;
    for (const char* file : {"sample-plan.byp", "sample-filters.flt"})
        list.Projects.push_back({workspace.AppPath("examples").string() + "/" + file, true});
    return list;
}

// The filter assistant as the number panels open it.
void OpenFilterAssistant(QWidget& main) {
    TfrmFltAssistant::OpenFilterAssistant(MainOf(main).Workspace(), MainOf(main).Hooks(), &main,
                                          "号码走势", "第1位", 0);
}

TWindowRow Menu(const char* name, const char* action, std::function<void(QWidget&)> show = {}) {
    return {name, {Command(action)}, std::move(show)};
}

TWindowRow Click(const char* name, const char* button, std::function<void(QWidget&)> show = {}) {
    return {name, {Button(button)}, std::move(show)};
}

std::function<void(QWidget&)> Press(const char* button) {
    return [button](QWidget& window) {
        if (auto* b = window.findChild<QAbstractButton*>(button))
            b->click();
        else
            ADD_FAILURE() << "no button " << button;
    };
}

// The windows of the program. A new window is one more line.
std::vector<TWindowRow> Rows() {
    std::vector<TWindowRow> rows = {
        {"frmMain", {}},
        {"frmMain36", {}, [](QWidget& main) { ShowLottery(main, 2); }}, // 36 numbers
        Menu("frmBaseConfig", "actSysConfig"),
        Menu("frmFltCallback", "actFltCallback"),
        Menu("frmBatchFlt", "actBatchFilter"),
        Menu("frmBatBatFlt", "actBatchBatchFilter"),
        Menu("frmFltValidate", "mnuFltValidate3"),
        Menu("frmBacktest", "actBacktest"),
        Menu("frmDllFltManage", "actSysFilterDll"),
        Click("frmFltModel", "RzBitBtn7"),
        Menu("frmValidate26", "actSecondPrizeCheck"),
        Menu("frmLotterySelect", "actSelectLottery"),
        Menu("frmLotteryData", "actDataBouns"),
        Menu("frmLotteryDataMedia", "actDataBounsMedia"),
        Menu("frmResultStat", "actResultStat", Press("btnStat")),
        Menu("frmResultStat2", "actResultStat2"),
        Menu("frmKJStat", "actDataStatView"),
        Menu("frmStatSet", "actStatSet"),
        Menu("frmShotQuery", "actQueryWinResult"),
        Menu("frmMTStat", "actMediaStat",
             [](QWidget& window) {
                 Press("btnStatCompany")(window);
                 Press("btnStatSup")(window);
             }),
        Menu("frmRandSelect", "actRandSelect"),
        Menu("frmResultUnite", "actResultUnite"),
        Menu("frmChipEdit", "actChipAdd"),
        Menu("frmPrintPreview", "actPrint"),
        Click("frmSelectBall", "btnPTDT"),
        Click("frmFZDJSet", "btnFZDJ"),
        Click("frmWHDJSet", "btnWHDJ"),
        Click("frmCoolImmit", "btnCoolImmit"),
        Click("frmSmartChip", "btnSmart"),
        Click("frmInput", "btnInput"),
        Menu("frmFltErrAssistant", "N51"),
        {"frmFltAssistant", {OpenFilterAssistant}},
        {"frmDataStat", {[](QWidget& main) { ShowDataStat(MainOf(main).Workspace(), &main); }}},
        {"frmEditLot", {Dialog<TfrmEditLot>(SampleLottery)}},
        {"frmMediaEdit", {Dialog<TfrmMediaEdit>(QStringList(), std::string(), std::string())}},
        {"frmFltModelDetail", {[](QWidget& main) {
             const auto plan = MainOf(main).Workspace().AppPath("examples/sample-plan.byp");
             TfrmFltModelDetail("模型", TShareFunc::ReadTextFile(plan), &main).exec();
         }}},
        {"frmBatchFltValidate", {[](QWidget& main) {
             TfrmMain& window = MainOf(main);
             TfrmBatchFltValidate(window.Workspace(), window.Hooks(),
                                  ExamplePlans(window.Workspace()), &main)
                 .exec();
         }}},
        {"frmBatFltSet", {[](QWidget& main) {
             TBatFltSet set;
             RunAideDialog(MainOf(main).Workspace(), MainOf(main).Hooks(), &main, set);
         }}},
        {"frmMediaSettings", {[](QWidget& main) {
             TWorkspace& workspace = MainOf(main).Workspace();
             SelectMod(workspace, workspace.AppPath(MediaTemplateFileName), &main);
         }}},
        {"frmDownLoad", {Dialog<TfrmDownLoad>()}},
        {"HelpWindow", {[](QWidget& main) {
             THelpWindow::Show(
                 QUrl::fromLocalFile(QString::fromStdString(
                                         MainOf(main).Workspace().AppPath("help/101.htm").string()))
                     .toString()
                     .toStdString());
         }}},
    };
    // The editors of the advanced filter rows.
    for (int slot = 1; slot <= 33; ++slot)
        rows.push_back(
            {"editor" + std::to_string(slot), {Button("btnSupFlt" + std::to_string(slot))}});
    return rows;
}

class WindowLayout : public ::testing::TestWithParam<TWindowRow> {
public:
    // One home and one main window for every row: the sample lottery with its history, a
    // store of 2000 tickets.
    static void SetUpTestSuite() {
        Home = std::filesystem::temp_directory_path() /
               ("jdx_ui_layout_" + std::to_string(::getpid()));
        std::filesystem::remove_all(Home);
        if (!std::getenv("JDX_DEFAULTS"))
            ::setenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR, 1);
        Workspace = std::make_unique<TWorkspace>(TDataHome::Resolve(Home.string()));
        Workspace->SetClock(jdx::testing::TestClock());
        ASSERT_TRUE(Workspace->PrepareHome());
        Workspace->OpenSettings();
        Workspace->SetPrompt(&Prompt);
        Workspace->Settings().WriteInteger(SysSection, "CurLotteryID", SampleLottery);
        std::string error;
        ASSERT_TRUE(Workspace->OpenDatabase(&error)) << error;
        RegisterAdvancedFilters(Workspace->FilterClasses());
        TStoreWriter store(Workspace->StorePath(), 20);
        ASSERT_TRUE(store.Open());
        for (const std::string& ticket : jdx::testing::RandomTickets(2000))
            ASSERT_TRUE(store.WriteRecord(ticket));
        ASSERT_TRUE(store.Commit());
        Main = std::make_unique<TfrmMain>(*Workspace, Hooks, false);
        InstallExtensions(*Main);
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
        Main->ResultList()->List()->selectRow(0);
    }
    static void TearDownTestSuite() {
        Main.reset();
        Workspace.reset();
        std::filesystem::remove_all(Home);
    }

protected:
    // The window's layout at its default size and at its minimum size, with every page of
    // its tabs shown.
    static void CheckWindow(QWidget& window, const std::function<void(QWidget&)>& show) {
        QTest::qWait(20);
        if (show) {
            show(window);
            QTest::qWait(20);
        }
        const QSize opened = window.size();
        const QRect screen = window.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(window.frameGeometry()))
            << "the window " << Size(window.frameGeometry().size()) << " does not fit the screen "
            << Size(screen.size());
        CheckPages(window, "default size " + Size(window.size()), "default");
        // What the user can shrink it to.
        const QSize least =
            window.minimumSize().isEmpty() ? window.minimumSizeHint() : window.minimumSize();
        EXPECT_LE(least.width() + window.frameGeometry().width() - window.width(), screen.width());
        EXPECT_LE(least.height() + window.frameGeometry().height() - window.height(),
                  screen.height());
        window.resize(least);
        QTest::qWait(20);
        CheckPages(window, "minimum size " + Size(window.size()), "minimum");
        // Closed as it opened: the next window of its kind opens where it would.
        window.resize(opened);
    }

    // With JDX_SHOT_DIR set, a picture of the window as checked, to look at.
    static void Shoot(QWidget& window, const std::string& state) {
        if (qEnvironmentVariableIsEmpty("JDX_SHOT_DIR"))
            return;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const QString file =
            qEnvironmentVariable("JDX_SHOT_DIR") + "/" +
            QString::fromStdString(name.substr(name.rfind('/') + 1) + "-" + state) + ".png";
        window.grab().save(file);
    }

    static void CheckPages(QWidget& window, const std::string& state, const std::string& shot) {
        Shoot(window, shot);
        Expect(window, state);
        for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            const int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                if (page == shown || !tabs->isTabEnabled(page))
                    continue;
                tabs->setCurrentIndex(page);
                QTest::qWait(10);
                Shoot(window, shot + "-" + tabs->objectName().toStdString() + std::to_string(page));
                Expect(window,
                       state + ", page \"" + tabs->tabText(page).trimmed().toStdString() + "\"");
            }
            tabs->setCurrentIndex(shown);
        }
    }

    static void Expect(QWidget& window, const std::string& state) {
        const QStringList problems = jdx::testing::LayoutProblems(window);
        EXPECT_TRUE(problems.isEmpty())
            << "at " << state << ":\n  " << problems.join("\n  ").toStdString();
    }

    static std::string Size(const QSize& size) {
        return std::to_string(size.width()) + "x" + std::to_string(size.height());
    }

    static std::set<QWidget*> OpenWindows() {
        std::set<QWidget*> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && !qobject_cast<QMenu*>(widget))
                open.insert(widget);
        return open;
    }

    // Runs step `at` from `from` and, once the window it opens shows, the next step from
    // there, or visit (the check, by default) on the last.
    static void Walk(const TWindowRow& row, size_t at, QWidget& from,
                     const std::function<void(QWidget&)>& visit = {}) {
        const std::set<QWidget*> before = OpenWindows();
        bool reached = false;
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            for (QWidget* window : OpenWindows()) {
                if (before.count(window) || window->windowType() == Qt::ToolTip)
                    continue;
                poll->stop();
                reached = true;
                if (at + 1 < row.Steps.size())
                    Walk(row, at + 1, *window, visit);
                else if (visit)
                    visit(*window);
                else
                    CheckWindow(*window, row.Show);
                if (auto* dialog = qobject_cast<QDialog*>(window))
                    dialog->reject();
                else
                    window->close();
                return;
            }
        });
        poll->start(10);
        row.Steps[at](from);
        const bool opened = QTest::qWaitFor([&reached] { return reached; }, 5000);
        delete poll;
        EXPECT_TRUE(opened) << "step " << at + 1
                            << " opened no window; last message: " << Prompt.LastText();
    }

    static inline std::filesystem::path Home;
    static inline TScriptedPrompt Prompt;
    static inline std::unique_ptr<TWorkspace> Workspace;
    static inline TAppHooks Hooks;
    static inline std::unique_ptr<TfrmMain> Main;
};

TEST_P(WindowLayout, FitsTheScreenAndShowsEveryControlWhole) {
    const TWindowRow& row = GetParam();
    const QSize mainSize = Main->size();
    if (row.Steps.empty()) {
        CheckWindow(*Main, row.Show);
        ShowLottery(*Main, SampleLottery);
    } else {
        Walk(row, 0, *Main);
    }
    Main->resize(mainSize);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowLayout, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<TWindowRow>& info) {
                             return info.param.Name;
                         });

// Pictures for the README at 150 %, written only on request:
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1.5
//       JDX_SHOT_DIR=docs test_ui_layout --gtest_also_run_disabled_tests
//       --gtest_filter='DocShots.*'
// Each window is shot as a user opens it on that screen; the main window also at its least
// size.
class DocShots : public WindowLayout {
protected:
    // Opens the window the step opens, lets show prepare it, and saves it as name.
    static void ShootOpened(const TStep& open, const char* name,
                            const std::function<void(QWidget&)>& show = {}) {
        Walk({name, {open}}, 0, *Main, [show, name](QWidget& window) {
            if (show)
                show(window);
            Save(window, name);
        });
    }
    static void Save(QWidget& window, const char* name) {
        QTest::qWait(300);
        const QString file = qEnvironmentVariable("JDX_SHOT_DIR") + "/" + name + ".png";
        EXPECT_TRUE(window.grab().save(file)) << name;
    }
};

TEST_F(DocShots, DISABLED_At150Percent) {
    if (qgetenv("QT_SCALE_FACTOR") != "1.5" || qEnvironmentVariableIsEmpty("JDX_SHOT_DIR"))
        GTEST_SKIP() << "run with QT_SCALE_FACTOR=1.5 and JDX_SHOT_DIR";
    // Ten numbers ticked and the example filter setting loaded, as a user sets up a bet.
    auto* numbers = Main->findChild<TfraChipCode*>("fraChipCode1");
    for (const int number : {2, 5, 8, 11, 14, 17, 20, 23, 26, 29})
        numbers->ClickNumber(number);
    Main->OpenFile(
        "actFileLoadFltSet",
        QString::fromStdString(Workspace->AppPath("examples/sample-filters.flt").string()));
    Main->FilterTabs()->setCurrentIndex(1);
    Save(*Main, "main-window-150");
    const QSize size = Main->size();
    Main->resize(Main->minimumSize());
    Save(*Main, "main-window-least-150");
    Main->resize(size);

    ShootOpened(Command("actResultStat2"), "result-stat-dist-150");
    ShootOpened(Command("actMediaStat"), "media-stat-summary-150", [](QWidget& window) {
        window.findChild<QTabWidget*>("pageMTStat")->setCurrentIndex(1);
        Press("btnStatCompany")(window);
    });
    ShootOpened(OpenFilterAssistant, "filter-assistant-150");
    ShootOpened(Command("actPrint"), "print-preview-150");
}

} // namespace
