#pragma once
// A data home with its database for the command tests, opened once per test program; each
// test starts with an empty working folder and no draws of the served game.
#include "core/filters/Filter.h"
#include "core/lottery/CurLottery.h"
#include "core/lottery/LotterySession.h"
#include "core/lottery/LotteryState.h"
#include "core/shell/DataHome.h"
#include "core/shell/Gbk.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/tickets/StoreFile.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace jdx::test {

class TCommandsHome : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/jdx-commands-XXXXXX";
        Home() = ::mkdtemp(pattern);
        ::setenv("JDX_DEFAULTS", JDX_DEFAULTS_BUILD_DIR, 1);
        ASSERT_TRUE(TDataHome::Resolve(Home().string()).Prepare());
        OpenSettings();
        LotteryState().Clock = testing::TestClock();
        std::string error;
        ASSERT_TRUE(OpenLotterySession(&error)) << error;
        ASSERT_TRUE(SwitchLottery(1));
    }
    static void TearDownTestSuite() {
        CloseLotterySession();
        CloseSettings();
        std::filesystem::remove_all(Home());
    }
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(DataHome().WorkDir))
            std::filesystem::remove_all(entry.path());
        Lottery().ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
        TShareFunc::SetPrompt(&Prompt);
    }
    void TearDown() override { TShareFunc::SetPrompt(nullptr); }

    static std::filesystem::path& Home() {
        static std::filesystem::path home;
        return home;
    }
    static std::filesystem::path Work(const char* name) { return DataHome().Work(name); }

    static void AddDraw(const std::string& issue, const TSqlValue& basic,
                        const std::string& special = "") {
        ASSERT_TRUE(Lottery().ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, "
                                      "ResultA1, ResultA2) VALUES (1, ?, ?, ?, ?)",
                                      {issue, "2026-01-01 20:00:00", basic, special}))
            << Lottery().LastError();
    }
    static void WriteStore(const std::filesystem::path& file,
                           const std::vector<std::string>& tickets) {
        TStoreWriter writer(file, tickets.empty() ? 20 : 0);
        ASSERT_TRUE(writer.Open());
        for (const std::string& t : tickets)
            ASSERT_TRUE(writer.WriteRecord(t));
        ASSERT_TRUE(writer.Commit());
    }
    static std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A GBK file as UTF-8.
    static std::string Text(const std::filesystem::path& file) { return GbkToUtf8(Bytes(file)); }

    TScriptedPrompt Prompt;
};

// A filter whose debug record the test writes: its items are listed when they fail or when
// show-all is on, and it breaks as many conditions as its failed items.
class TScriptFilter : public TFilter {
public:
    explicit TScriptFilter(std::string name, std::vector<TOneDebugResult> items = {},
                           std::string info = {})
        : Items(std::move(items)), Info(std::move(info)) {
        FName = std::move(name);
    }
    int ErrorCount(std::string_view) override {
        int count = 0;
        for (const TOneDebugResult& item : Items)
            count += item.Failed != 0;
        return count;
    }
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override {
        for (const TOneDebugResult& item : Items)
            if (showAll || item.Failed != 0)
                result.Items.push_back(item);
        result.ErrCount = ErrorCount(ticket);
        result.Info = Info;
    }
    bool Prepare() override { return true; }
    std::vector<TOneDebugResult> Items;
    std::string Info;
};

} // namespace jdx::test
