#pragma once
// What every offscreen UI test starts from: a fresh data home seeded from the staged
// defaults with a workspace on it, the settings file open, and a scripted prompt in place
// of the message boxes (the shared tests/support fixture).
#include "support/ScratchWorkspace.h"

#include <string>

class UiHomeFixture : public jdx::testing::TScratchWorkspace {
protected:
    // prefix keeps the homes of different test programs apart.
    explicit UiHomeFixture(std::string prefix) : TScratchWorkspace(std::move(prefix)) {}
};
