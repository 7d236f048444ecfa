#pragma once
// A fresh data home per test, seeded from the staged defaults, with a workspace on it: the
// settings open, a scripted prompt in place of the message boxes, and optionally the
// lottery database. What core, command and window tests start from.
#include "core/shell/UserPrompt.h"
#include "core/workspace/Workspace.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace jdx::testing {

// The home of the running test: <tmp>/<prefix><suite>_<test>_<pid>.
inline std::filesystem::path ScratchHomePath(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (prefix + info->test_suite_name() + "_" + info->name() + "_" +
            std::to_string(::getpid()));
}

class TScratchWorkspace : public ::testing::Test {
protected:
    // The workspace exists from the start, so that members of a fixture can be built on it.
    explicit TScratchWorkspace(const std::string& prefix = "jdx-ws-", bool database = false)
        : Home(ScratchHomePath(prefix)), Workspace(WorkspaceOn(Home)), FDatabase(database) {}
    ~TScratchWorkspace() override {
        Workspace.reset();
        std::filesystem::remove_all(Home);
    }

    void SetUp() override {
        std::filesystem::remove_all(Home);
        Workspace->SetClock(TestClock());
        ASSERT_TRUE(Workspace->PrepareHome());
        Workspace->OpenSettings();
        Workspace->SetPrompt(&Prompt);
        if (FDatabase) {
            std::string error;
            ASSERT_TRUE(Workspace->OpenDatabase(&error)) << error;
        }
    }
    std::filesystem::path Store() const { return Workspace->StorePath(); }

    const std::filesystem::path Home;
    TScriptedPrompt Prompt;
    std::unique_ptr<TWorkspace> Workspace;

private:
    static std::unique_ptr<TWorkspace> WorkspaceOn(const std::filesystem::path& home) {
        if (!std::getenv("JDX_DEFAULTS"))
            ::setenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR, 1);
        return std::make_unique<TWorkspace>(TDataHome::Resolve(home.string()));
    }

    bool FDatabase;
};

} // namespace jdx::testing
