// The program: the one workspace (data home, settings, database), the hooks, the main
// window with its progress dialog, and the message loop.
#include "core/commands/CommandResult.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/lottery/DrawDate.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/WriteFailure.h"
#include "core/workspace/Workspace.h"
#include "ui/main/AppExtensions.h"
#include "ui/shell/AppHooks.h"
#include "ui/shell/MessageBoxPrompt.h"
#include "ui/shell/QtTranslation.h"
#include "ui/shell/frmMain.h"
#include "ui/shell/frmProgress.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// "--home DIR" or "--home=DIR"; empty when not given.
std::string HomeArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc)
            return argv[i + 1];
        if (std::strncmp(argv[i], "--home=", 7) == 0)
            return argv[i] + 7;
    }
    return std::string();
}

// JDX_STARTUP_PROBE=T, T the launch time in nanoseconds since the epoch (date +%s%N):
// once the main window is shown, prints the milliseconds since T and quits (bench/ratios).
void QuitWhenShownIfProbed(QApplication& app) {
    const char* launched = std::getenv("JDX_STARTUP_PROBE");
    if (!launched)
        return;
    const long long start = std::atoll(launched);
    QTimer::singleShot(0, &app, [start] {
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        std::printf("%.1f\n", static_cast<double>(now - start) / 1e6);
        std::fflush(stdout);
        QApplication::quit();
    });
}

} // namespace

int main(int argc, char** argv) {
    jdx::IgnoreFileSizeSignal();
    jdx::PinLocalTimeZone();
    QApplication app(argc, argv);
    const std::unique_ptr<QTranslator> qtTexts = jdx::ui::LoadQtTranslation();
    if (qtTexts)
        QApplication::installTranslator(qtTexts.get());
    jdx::TWorkspace workspace(jdx::TDataHome::Resolve(HomeArgument(argc, argv)));
    jdx::RegisterAdvancedFilters(workspace.FilterClasses());
    jdx::ui::TMessageBoxPrompt prompt;
    workspace.SetPrompt(&prompt);
    std::string error;
    if (!workspace.PrepareHome(&error)) {
        QMessageBox::critical(nullptr, jdx::ui::PromptCaption, QString::fromStdString(error));
        return 1;
    }
    if (!workspace.OpenSettings())
        workspace.Prompt().ShowWarning(jdx::IniOpenFailedText);
    QApplication::setApplicationName("金鼎星");
    QApplication::setApplicationDisplayName("金鼎星");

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
