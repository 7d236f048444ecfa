#pragma once
// A bare scratch data home for core tests that need neither the seeded defaults nor a
// database: Root as the program folder, Root/work as WorkDir, the served game as the
// current lottery, a scripted prompt, no settings file open; and the store helpers.
#include "core/ServedLottery.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/ShellSession.h"
#include "core/shell/SystemOptions.h"
#include "core/tickets/ChipResult.h"
#include "support/StoreBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace jdx::testing {

class TScratchRoot : public ::testing::Test {
protected:
    explicit TScratchRoot(std::string prefix) : FPrefix(std::move(prefix)) {}

    void SetUp() override {
        Root = std::filesystem::temp_directory_path() /
               (FPrefix + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Root);
        TDataHome home;
        home.Home = Root;
        home.WorkDir = Root / "work";
        home.Defaults = Root / "no-defaults";
        ASSERT_TRUE(home.Prepare());
        TShareFunc::SetPrompt(&Prompt);
        ShellSession().CloseSettings();
        UseServedLottery();
    }
    void TearDown() override {
        ShellSession().CloseSettings();
        TShareFunc::SetPrompt(nullptr);
        std::filesystem::remove_all(Root);
    }

    std::filesystem::path Work(const char* name) const { return Root / "work" / name; }

    static void WriteStore(const std::filesystem::path& file,
                           const std::vector<std::string>& tickets) {
        WriteStoreOf(file, tickets);
    }
    static std::vector<std::string> Tickets(const std::filesystem::path& file) {
        std::vector<std::string> list;
        EXPECT_TRUE(TChipResult::ReadStore(file, list, false));
        return list;
    }
    static TStoreHeader Header(const std::filesystem::path& file) {
        TStoreHeader header;
        EXPECT_EQ(InspectStore(file, &header), TStoreState::Ok) << file;
        return header;
    }
    static std::string Bytes(const std::filesystem::path& file) { return ReadBytes(file); }

    std::filesystem::path Root;
    TScriptedPrompt Prompt;

private:
    std::string FPrefix;
};

} // namespace jdx::testing
