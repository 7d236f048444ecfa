#pragma once
// What every offscreen UI test starts from: a fresh data home seeded from the staged
// defaults with a workspace on it, the settings file open, and a scripted prompt in place
// of the message boxes (the shared tests/support fixture); and the hooks the windows and
// dialogs of a test are built with, empty until the test fills what it needs.
#include "support/ScratchWorkspace.h"
#include "ui/shell/AppHooks.h"

#include <string>

class UiHomeFixture : public jdx::testing::TScratchWorkspace {
protected:
    // prefix keeps the homes of different test programs apart.
    explicit UiHomeFixture(std::string prefix) : TScratchWorkspace(std::move(prefix)) {}

    jdx::ui::TAppHooks Hooks;
};
