#pragma once
// A scratch data home for the bet and shrink tests: working folder, program folder with its
// covering library, the 7-of-30 game, and store helpers.
#include "core/tickets/ChipResult.h"
#include "core/tickets/StoreFile.h"
#include "support/ScratchRoot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace jdx::test {

// The shared scratch home (tests/support) with the 7-of-30 game without a special number.
class TBetHome : public jdx::testing::TScratchRoot {
protected:
    TBetHome() : TScratchRoot("jdx-bet-") {}

    void SetUp() override {
        TScratchRoot::SetUp();
        TLotteryInfo info = ServedGame();
        info.RuleA.KjBaseCodeCount = 0;
        info.RuleA.KjSpecCodeCount = 0;
        info.RuleA.HasSpecCode = false;
        Session.SetCurrentLottery(info);
    }

    // A covering-library file of the program folder, e.g. "S7/C10S7E6.db".
    void WriteLibrary(const std::string& name, const std::string& text) const {
        const auto file = Root / "Matrix" / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

} // namespace jdx::test
