#pragma once
// A data home with its database for the command tests, opened once per test program; each
// test starts with an empty working folder and no draws of the served game.
#include "core/filters/Filter.h"
#include "core/shell/DataHome.h"
#include "core/shell/Gbk.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/tickets/StoreFile.h"
#include "core/workspace/Workspace.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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
        Space() = std::make_unique<TWorkspace>(TDataHome::Resolve(Home().string()));
        ASSERT_TRUE(Space()->PrepareHome());
        Space()->OpenSettings();
        Space()->SetClock(testing::TestClock());
        std::string error;
        ASSERT_TRUE(Space()->OpenDatabase(&error)) << error;
        ASSERT_TRUE(Space()->SwitchLottery(1));
    }
    static void TearDownTestSuite() {
        Space().reset();
        std::filesystem::remove_all(Home());
    }
    void SetUp() override {
        for (const auto& entry : std::filesystem::directory_iterator(Session().Home().WorkDir))
            std::filesystem::remove_all(entry.path());
        Session().Lottery().ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
        Session().SetPrompt(&Prompt);
    }
    void TearDown() override { Session().SetPrompt(nullptr); }

    static std::filesystem::path& Home() {
        static std::filesystem::path home;
        return home;
    }
    static std::unique_ptr<TWorkspace>& Space() {
        static std::unique_ptr<TWorkspace> workspace;
        return workspace;
    }
    // The workspace of the test program.
    static TWorkspace& Session() { return *Space(); }
    static std::filesystem::path Work(const char* name) { return Session().Work(name); }

    static void AddDraw(const std::string& issue, const TSqlValue& basic,
                        const std::string& special = "") {
        ASSERT_TRUE(
            Session().Lottery().ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, "
                                        "ResultA1, ResultA2) VALUES (1, ?, ?, ?, ?)",
                                        {issue, "2026-01-01 20:00:00", basic, special}))
            << Session().Lottery().LastError();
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
    TScriptFilter(TSession& session, std::string name, std::vector<TOneDebugResult> items = {},
                  std::string info = {})
        : TFilter(session), Items(std::move(items)), Info(std::move(info)) {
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
