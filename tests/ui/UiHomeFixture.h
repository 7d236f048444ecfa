#pragma once
// What every offscreen UI test starts from: a fresh data home seeded from the staged
// defaults, the settings file open, and a scripted prompt in place of the message boxes.
#include "core/shell/SystemOptions.h"
#include "core/shell/DataHome.h"
#include "core/shell/UserPrompt.h"
#include "core/shell/ShareFunc.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>
#include <string>

class UiHomeFixture : public ::testing::Test {
protected:
    // prefix keeps the homes of different test programs apart.
    explicit UiHomeFixture(std::string prefix) : FPrefix(std::move(prefix)) {}

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Home = std::filesystem::temp_directory_path() /
               (FPrefix + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(Home);
        if (qEnvironmentVariableIsEmpty("JDX_DEFAULTS"))
            qputenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR);
        ASSERT_TRUE(jdx::TDataHome::Resolve(Home.string()).Prepare());
        jdx::OpenSettings();
        jdx::TShareFunc::SetPrompt(&Prompt);
    }
    void TearDown() override {
        jdx::TShareFunc::SetPrompt(nullptr);
        jdx::CloseSettings();
        std::filesystem::remove_all(Home);
    }

    std::filesystem::path Home;
    jdx::TScriptedPrompt Prompt;

private:
    std::string FPrefix;
};
