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
    explicit TScratchWorkspace(std::string prefix = "jdx-ws-", bool database = false)
        : FPrefix(std::move(prefix)), FDatabase(database) {}

    void SetUp() override {
        Home = ScratchHomePath(FPrefix);
        std::filesystem::remove_all(Home);
        if (!std::getenv("JDX_DEFAULTS"))
            ::setenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR, 1);
        Workspace = std::make_unique<TWorkspace>(TDataHome::Resolve(Home.string()));
        Workspace->SetClock(TestClock());
        ASSERT_TRUE(Workspace->PrepareHome());
        Workspace->OpenSettings();
        Workspace->SetPrompt(&Prompt);
        if (FDatabase) {
            std::string error;
            ASSERT_TRUE(Workspace->OpenDatabase(&error)) << error;
        }
    }
    void TearDown() override {
        Workspace.reset();
        std::filesystem::remove_all(Home);
    }

    std::filesystem::path Store() const { return Workspace->StorePath(); }

    std::filesystem::path Home;
    TScriptedPrompt Prompt;
    std::unique_ptr<TWorkspace> Workspace;

private:
    std::string FPrefix;
    bool FDatabase;
};

} // namespace jdx::testing
