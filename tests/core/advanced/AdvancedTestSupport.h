#pragma once
// A scratch data home with a fresh draw database of the 30-number game, the current
// lottery loaded from it, and helpers to add draws and run one filter on tickets.
#include "core/filters/Filter.h"
#include "core/lottery/LotterySession.h"
#include "core/lottery/CurLottery.h"
#include "core/shell/UserPrompt.h"
#include "core/shell/ShareFunc.h"
#include "core/tickets/LtcResult.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace jdx::test {

class TAdvancedHome : public ::testing::Test {
protected:
    void SetUp() override {
        Root = std::filesystem::temp_directory_path() /
               ("jdx-adv-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root / "Data");
        TShareFunc::SetAppFolder(Root);
        TShareFunc::SetPrompt(&Prompt);
        CreateLotteryDatabase(Root / "Data" / "jdx.db",
                              std::filesystem::path(JDX_DEFAULTS_BUILD_DIR) / "Data");
        Lottery().Open(Root / "Data" / "jdx.db");
        TLotteryInfo info;
        Lottery().GetLotteryInfo(1, info);
        SetCurrentLottery(info);
        Lottery().ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
        Lottery().ExecSQL("DELETE FROM LotteryStat WHERE LotteryID = 1");
    }
    void TearDown() override {
        Lottery().Close();
        TShareFunc::SetPrompt(nullptr);
        std::filesystem::remove_all(Root);
    }

    // An empty draw text adds the issue as not drawn yet.
    static void AddDraw(const std::string& issue, const std::string& draw) {
        ASSERT_TRUE(Lottery().ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, "
                                      "ResultA1, ResultA2) VALUES (1, ?, '2020-01-01 20:00:00', "
                                      "?, '')",
                                      {issue, draw}))
            << Lottery().LastError();
    }
    // Draws 2020001, 2020002, ... in order, then the next issue on sale made current.
    static void UseHistory(const std::vector<std::string>& draws) {
        char issue[16];
        int i = 1;
        for (const std::string& draw : draws) {
            std::snprintf(issue, sizeof issue, "2020%03d", i++);
            AddDraw(issue, draw);
        }
        std::snprintf(issue, sizeof issue, "2020%03d", i);
        AddDraw(issue, "");
        SetCurrentIssue(issue);
    }

    static int Count(TFilter& filter, const std::string& ticket) {
        CurTicket() = TLtcResult::TextToNumbers(ticket);
        return filter.ErrorCount(ticket);
    }
    static bool Killed(TFilter& filter, const std::string& ticket) {
        CurTicket() = TLtcResult::TextToNumbers(ticket);
        return filter.Verdict(ticket) != 0;
    }

    std::filesystem::path Root;
    TScriptedPrompt Prompt;
};

} // namespace jdx::test
