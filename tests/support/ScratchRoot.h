#pragma once
// A bare scratch data home for core tests that need neither the seeded defaults nor a
// database: Root as the program folder, Root/work as WorkDir, a session on it with the
// served game as the current lottery and a scripted prompt, no settings file open; and the
// store helpers.
#include "core/ServedLottery.h"
#include "core/lottery/Session.h"
#include "core/shell/DataHome.h"
#include "core/tickets/ChipResult.h"
#include "support/StoreBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace jdx::testing {

// A bare data home on root: root as the program folder, root/work as WorkDir, no defaults.
inline TDataHome BareHomeAt(const std::filesystem::path& root) {
    TDataHome home;
    home.Home = root;
    home.WorkDir = root / "work";
    home.Defaults = root / "no-defaults";
    return home;
}

class TScratchRoot : public ::testing::Test {
protected:
    explicit TScratchRoot(const std::string& prefix)
        : Root(RootPath(prefix)), Session(BareHomeAt(Root)) {}

    void SetUp() override {
        std::filesystem::remove_all(Root);
        ASSERT_TRUE(Session.Home().Prepare());
        Session.SetPrompt(&Prompt);
        Session.SetCurrentLottery(ServedLottery());
    }
    void TearDown() override { std::filesystem::remove_all(Root); }

    std::filesystem::path Work(const char* name) const { return Root / "work" / name; }
    std::filesystem::path Store() const { return Work(CurStoreName); }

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

    const std::filesystem::path Root;
    TScriptedPrompt Prompt;
    TSession Session;

private:
    static std::filesystem::path RootPath(const std::string& prefix) {
        return std::filesystem::temp_directory_path() /
               (prefix + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
};

} // namespace jdx::testing
