#pragma once
// What the shell layer serves to the rest of the core for the session that runs: the data
// home, the settings file with the SYSTEM keys cached from it, the prompt and the progress
// display. The workspace (core/workspace) owns one and installs it while it is active; the
// accessors DataHome(), Settings(), SystemOptions(), Progress() and TShareFunc's prompt and
// folder calls read the installed one. Until a workspace is active a process default
// stands in, so a test that only prepares a home still runs.
#include "core/shell/DataHome.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/Progress.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/UserPrompt.h"

#include <memory>

namespace jdx {

struct TShellSession {
    TDataHome Home;
    std::unique_ptr<TExtIniFile> Settings;
    TSystemOptions Options;
    // Not owned; null means silent.
    IUserPrompt* Prompt = nullptr;
    IProgress* Progress = nullptr;
};

TShellSession& ShellSession();
// Answers the session installed before; nullptr reinstalls the process default.
TShellSession* InstallShellSession(TShellSession* session);

} // namespace jdx
