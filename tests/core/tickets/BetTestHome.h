#pragma once
// A scratch data home for the bet and shrink tests: working folder, program folder with its
// covering library, the 7-of-30 game, and store helpers.
#include "core/lottery/CurLottery.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/ChipResult.h"
#include "core/tickets/StoreFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace jdx::test {

class TBetHome : public ::testing::Test {
protected:
    void SetUp() override {
        Root = std::filesystem::temp_directory_path() /
               ("jdx-bet-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Root);
        TDataHome home;
        home.Home = Root;
        home.WorkDir = Root / "work";
        home.Defaults = Root / "no-defaults";
        ASSERT_TRUE(home.Prepare());
        TShareFunc::SetPrompt(&Prompt);
        CloseSettings();
        TLotteryInfo info;
        info.LotteryID = 1;
        info.CodeCountA = 7;
        info.RuleA.CodeMin = 1;
        info.RuleA.CodeMax = 30;
        info.RuleA.CodeCount = 7;
        SetCurrentLottery(info);
    }
    void TearDown() override {
        CloseSettings();
        TShareFunc::SetPrompt(nullptr);
        std::filesystem::remove_all(Root);
    }

    std::filesystem::path Store() const { return DataHome().Work(CurStoreName); }

    static void WriteStore(const std::filesystem::path& file,
                           const std::vector<std::string>& tickets) {
        TStoreWriter writer(file);
        ASSERT_TRUE(writer.Open());
        for (const std::string& t : tickets)
            ASSERT_TRUE(writer.WriteRecord(t));
        ASSERT_TRUE(writer.Commit());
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
    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A covering-library file of the program folder, e.g. "S7/C10S7E6.db".
    void WriteLibrary(const std::string& name, const std::string& text) const {
        const auto file = Root / "Matrix" / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path Root;
    TScriptedPrompt Prompt;
};

} // namespace jdx::test
