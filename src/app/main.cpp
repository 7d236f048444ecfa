// The program: the one workspace (data home, settings, database), the hooks, the main
// window with its progress dialog, and the message loop.
#include "app/AppOptions.h"
#include "core/commands/CommandResult.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/lottery/DrawDate.h"
#include "core/shell/ProgramVersion.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/WriteFailure.h"
#include "core/workspace/Workspace.h"
#include "ui/main/AppExtensions.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/HelpWindow.h"
#include "ui/shell/MessageBoxPrompt.h"
#include "ui/shell/QtTranslation.h"
#include "ui/shell/frmMain.h"
#include "ui/shell/frmProgress.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// JDX_STARTUP_PROBE=T, T the launch time in nanoseconds since the epoch (date +%s%N):
// once the main window is shown, prints the milliseconds since T and quits (bench/ratios).
void QuitWhenShownIfProbed(QApplication& app) {
    const char* launched = std::getenv("JDX_STARTUP_PROBE");
    if (!launched)
        return;
    const long long start = std::atoll(launched);
    // A zero timer fires only once the event loop runs, which is where quit() takes effect; called
    // before exec() it would do nothing. start is captured by value because the lambda outlives
    // this function.
    QTimer::singleShot(0, &app, [start] {
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        // Nanoseconds divided by 1e6 are milliseconds: a difference of 1234567890 prints as
        // 1234.6.
        std::printf("%.1f\n", static_cast<double>(now - start) / 1e6);
        std::fflush(stdout);
        QApplication::quit();
    });
}

} // namespace

int main(int argc, char** argv) {
    const jdx::app::TAppOptions options = jdx::app::TAppOptions::Parse(argc, argv);
    if (!options.Error.empty()) {
        std::fprintf(stderr, "错误：%s\n%s", options.Error.c_str(),
                     jdx::app::AppUsageText().c_str());
        return 2;
    }
    if (options.Help || options.Version) {
        const std::string text = options.Help ? jdx::app::AppUsageText()
                                              : "jdx " + std::string(jdx::ProgramVersion()) + "\n";
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    jdx::IgnoreFileSizeSignal();
    jdx::PinLocalTimeZone();
    QApplication app(argc, argv);
    const std::unique_ptr<QTranslator> qtTexts = jdx::ui::LoadQtTranslation();
    if (qtTexts)
        QApplication::installTranslator(qtTexts.get());
    jdx::TWorkspace workspace(jdx::TDataHome::Resolve(options.Home));
    workspace.SetClock(jdx::TClock::FromEnvironment());
    workspace.SetUrlOpener(jdx::ui::HelpOpener(jdx::OpenWithDesktop));
    jdx::RegisterAdvancedFilters(workspace.FilterClasses());
    jdx::ui::TMessageBoxPrompt prompt;
    workspace.SetPrompt(&prompt);
    std::string error;
    if (!workspace.PrepareHome(&error)) {
        prompt.ShowWarning(error);
        return 1;
    }
    if (!workspace.OpenSettings())
        workspace.Prompt().ShowWarning(jdx::IniOpenFailedText);
    // No display name: the platform would append it to every title, and the main window's
    // title starts with the name already ("金鼎星 — <plan name>").
    QApplication::setApplicationName("金鼎星");

    int result = 0;
    {
        // The window and every dialog get the workspace and the hooks by reference; the
        // hooks are filled once, by InstallExtensions.
        jdx::ui::TAppHooks hooks;
        jdx::ui::TfrmMain main(workspace, hooks);
        jdx::ui::TfrmProgress progress(workspace, &main);
        jdx::ui::InstallExtensions(main);
        main.show();
        main.repaint();
        QuitWhenShownIfProbed(app);
        result = app.exec();
    }
    if (!workspace.Close())
        workspace.Prompt().ShowWarning(jdx::MessageText(jdx::TMsg::SettingsNotSaved));
    workspace.SetPrompt(nullptr);
    return result;
}
