#pragma once
// What the shell layer serves the rest of the core for one session: the data home, the
// settings file with the SYSTEM keys cached from it, the prompt, the progress display and
// the desktop's handler of addresses. The workspace (core/workspace) is one; code below it
// takes the session, or the part of it that it needs, as a parameter.
#include "core/shell/DataHome.h"
#include "core/shell/ExtIniFile.h"
#include "core/shell/Progress.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/UserPrompt.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace jdx {

// Opens an address or a file with the desktop's handler; false when that failed.
using TUrlOpener = std::function<bool(const std::string& address)>;

class TShellSession {
public:
    explicit TShellSession(TDataHome home);
    ~TShellSession();
    TShellSession(const TShellSession&) = delete;
    TShellSession& operator=(const TShellSession&) = delete;

    const TDataHome& Home() const { return FHome; }
    // A file of the data home (the program folder); "\" in name is a folder separator.
    std::filesystem::path AppPath(const std::string& name) const;
    // A file of WorkDir.
    std::filesystem::path Work(const std::string& name) const { return FHome.Work(name); }
    // The folder above WorkDir's "boyuan/JDX".
    std::filesystem::path CommonDataFolder() const;

    // Opens "jdx.ini" in the data home (making it writable first) and reads the SYSTEM
    // keys; answers false when that failed, in which case an empty in-memory settings
    // object stands in.
    bool OpenSettings();
    void CloseSettings();
    // The open settings; "jdx.ini" of the home, unread, until OpenSettings.
    TExtIniFile& Settings();
    // Read at OpenSettings and updated by the configuration dialog.
    TSystemOptions& Options() { return FOptions; }
    void LoadOptions();

    // Never null: a silent prompt and a silent display stand in until the front end sets
    // its own (nullptr sets the silent one again).
    IUserPrompt& Prompt() { return FPrompt ? *FPrompt : FSilentPrompt; }
    void SetPrompt(IUserPrompt* prompt) { FPrompt = prompt; }
    IProgress& Progress() { return FProgress ? *FProgress : FSilentProgress; }
    void SetProgress(IProgress* progress) { FProgress = progress; }

    // Addresses and files go to xdg-open unless another opener was set (tests record them).
    void SetUrlOpener(TUrlOpener opener) { FUrlOpener = std::move(opener); }
    bool OpenUrl(const std::string& address) const;
    // Opens page topic of the home's help folder (the index for topics below 100).
    bool OpenHelp(int topic) const;

private:
    TDataHome FHome;
    std::unique_ptr<TExtIniFile> FSettings;
    TSystemOptions FOptions;
    IUserPrompt* FPrompt = nullptr;
    IProgress* FProgress = nullptr;
    TScriptedPrompt FSilentPrompt;
    TSilentProgress FSilentProgress;
    TUrlOpener FUrlOpener;
};

// The desktop's handler: xdg-open, started without a shell.
bool OpenWithDesktop(const std::string& address);

} // namespace jdx
