#pragma once
// A fresh database from the shipped schema and seed scripts in a temporary folder.
#include "core/lottery/DrawDate.h"
#include "core/lottery/Session.h"
#include "core/lottery/dmLottery.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace jdx::test {

class TLotteryDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/jdx-lottery-XXXXXX";
        Folder = mkdtemp(pattern);
        CreateLotteryDatabase(Folder / "jdx.db",
                              std::filesystem::path(JDX_DEFAULTS_BUILD_DIR) / "Data");
        Db.Open(Folder / "jdx.db");
    }
    void TearDown() override {
        Db.Close();
        std::filesystem::remove_all(Folder);
    }

    // One issue row of lottery id with its closing day relative to today.
    void AddIssue(int id, const std::string& issue, int dayFromToday, const std::string& a1 = "",
                  const std::string& a2 = "") {
        ASSERT_TRUE(
            Db.ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, ResultA1, "
                       "ResultA2) VALUES (?, ?, ?, ?, ?)",
                       {int64_t{id}, issue,
                        FormatDateTime(AddDays(testing::TestToday(), dayFromToday)), a1, a2}))
            << Db.LastError();
    }

    std::filesystem::path Folder;
    TdmLottery Db;
};

} // namespace jdx::test
