#pragma once
// Shared fixtures of the filter tests: a scratch data home with the 30-number game, stores
// written from ticket lists, and small filters whose counts the test sets.
#include "core/ServedLottery.h"
#include "core/filters/Filter.h"
#include "core/filters/FilterClasses.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/tickets/StoreFile.h"
#include "support/ScratchRoot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace jdx::test {

// The shared scratch home (tests/support) with the store writer the filter tests use.
class TScratchHome : public jdx::testing::TScratchRoot {
protected:
    TScratchHome() : TScratchRoot("jdx-filters-") {}

    // An empty store is written with the record length of a ticket line.
    static void WriteStore(const std::filesystem::path& file,
                           const std::vector<std::string>& tickets) {
        TStoreWriter writer(file, tickets.empty() ? 20 : 0);
        ASSERT_TRUE(writer.Open());
        for (const std::string& t : tickets)
            ASSERT_TRUE(writer.WriteRecord(t));
        ASSERT_TRUE(writer.Commit());
    }

    TFilterClasses Classes;
};

// A session on no data home with no filter class: what filters and registries that read
// and write no file work on.
class TBareSession : public ::testing::Test {
protected:
    TSession Session{TDataHome{}};
    TFilterClasses Classes;
};

// A filter that breaks as many conditions as the test says.
class TCountFilter : public TFilter {
public:
    TCountFilter(TSession& session, int count, std::string name = "测试过滤")
        : TFilter(session), Count(count) {
        FName = std::move(name);
    }
    // A negative count marks a filter that must not be asked.
    int ErrorCount(std::string_view) override {
        if (Count < 0)
            throw std::logic_error(FName + " was asked");
        return Count;
    }
    void Debug(std::string_view, bool, TDebugResult& result) override {
        result.ErrCount = Count;
        result.SupErrCount = SupCount;
    }
    bool Prepare() override { return Prepared; }
    int Count;
    int SupCount = 0;
    bool Prepared = true;
};

// Removes tickets that hold a given number: a filter on the current-ticket array.
class THoldsFilter : public TFilter {
public:
    THoldsFilter(TSession& session, int number, std::string name)
        : TFilter(session), Number(number) {
        FName = std::move(name);
    }
    int ErrorCount(std::string_view) override {
        for (uint8_t n : CurTicket())
            if (n == Number)
                return 1;
        return 0;
    }
    void Debug(std::string_view, bool, TDebugResult&) override {}
    bool Prepare() override { return true; }
    int Number;
};

} // namespace jdx::test
