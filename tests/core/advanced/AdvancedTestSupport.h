#pragma once
// A scratch data home with a fresh draw database of the 30-number game, the current
// lottery loaded from it, and helpers to add draws, run one filter on tickets and check
// tables of conditions against it.
#include "core/filters/Filter.h"
#include "core/filters/FilterFactory.h"
#include "core/filters/TicketBlock.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/lottery/Session.h"
#include "core/shell/UserPrompt.h"
#include "core/tickets/LtcResult.h"
#include "support/ScratchRoot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

namespace jdx::test {

// A condition, a ticket, and the count the filter gives the ticket under the condition.
struct TCountCase {
    std::string Condition, Ticket;
    int Count;
};

// A catalogue name and the class the factory must create for it.
struct TCatalogueEntry {
    const char* Name;
    const std::type_info& Type;
};

// Each name creates an object of its class that carries the name.
inline void ExpectCatalogueCreates(TFilterFactory& factory,
                                   std::initializer_list<TCatalogueEntry> entries) {
    for (const TCatalogueEntry& entry : entries) {
        TFilter* filter = factory.FilterByName(entry.Name);
        ASSERT_NE(filter, nullptr) << entry.Name;
        EXPECT_EQ(typeid(*filter), entry.Type) << entry.Name;
        EXPECT_EQ(filter->FName, entry.Name);
    }
}

class TAdvancedHome : public ::testing::Test {
protected:
    TAdvancedHome()
        : Root(std::filesystem::temp_directory_path() /
               ("jdx-adv-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          Session(jdx::testing::BareHomeAt(Root)) {
        RegisterAdvancedFilters(Classes);
    }

    void SetUp() override {
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root / "Data");
        Session.SetPrompt(&Prompt);
        CreateLotteryDatabase(Root / "Data" / "jdx.db",
                              std::filesystem::path(JDX_DEFAULTS_BUILD_DIR) / "Data");
        Db().Open(Root / "Data" / "jdx.db");
        TLotteryInfo info;
        Db().GetLotteryInfo(1, info);
        Session.SetCurrentLottery(info);
        Db().ExecSQL("DELETE FROM LotteryIssue WHERE LotteryID = 1");
        Db().ExecSQL("DELETE FROM LotteryStat WHERE LotteryID = 1");
    }
    void TearDown() override {
        Db().Close();
        std::filesystem::remove_all(Root);
    }

    TdmLottery& Db() { return Session.Lottery(); }

    // An empty draw text adds the issue as not drawn yet.
    void AddDraw(const std::string& issue, const std::string& draw) {
        ASSERT_TRUE(Db().ExecSQL("INSERT INTO LotteryIssue (LotteryID, Issue, EndTime, "
                                 "ResultA1, ResultA2) VALUES (1, ?, '2020-01-01 20:00:00', "
                                 "?, '')",
                                 {issue, draw}))
            << Db().LastError();
    }
    // Draws 2020001, 2020002, ... in order, then the next issue on sale made current.
    void UseHistory(const std::vector<std::string>& draws) {
        char issue[16];
        int i = 1;
        for (const std::string& draw : draws) {
            std::snprintf(issue, sizeof issue, "2020%03d", i++);
            AddDraw(issue, draw);
        }
        std::snprintf(issue, sizeof issue, "2020%03d", i);
        AddDraw(issue, "");
        Session.SetCurrentIssue(issue);
    }

    static int Count(TFilter& filter, const std::string& ticket) {
        CurTicket() = TLtcResult::TextToNumbers(ticket);
        return filter.ErrorCount(ticket);
    }
    static bool Killed(TFilter& filter, const std::string& ticket) {
        CurTicket() = TLtcResult::TextToNumbers(ticket);
        return filter.Verdict(ticket) != 0;
    }
    // The count of each ticket as the filter run asks for it: the tickets parsed into a
    // block (texts of one length), all of them asked at once.
    static std::vector<int> BlockCounts(TFilter& filter, const std::vector<std::string>& tickets) {
        std::string records;
        for (const std::string& ticket : tickets)
            records += ticket;
        std::vector<int> counts;
        const size_t length = tickets.empty() ? 1 : tickets.front().size();
        for (size_t first = 0; first < tickets.size(); first += TTicketBlock::Capacity) {
            const size_t size = std::min<size_t>(TTicketBlock::Capacity, tickets.size() - first);
            TTicketBlock block;
            block.Parse(records.data() + first * length, static_cast<int>(size), length);
            std::vector<int> part(size);
            filter.BlockErrorCounts(block, {TTicketBlock::Everyone.data(), size}, part.data());
            counts.insert(counts.end(), part.begin(), part.end());
        }
        return counts;
    }
    // Every condition prepares and gives its ticket the count of the case, one ticket at a
    // time and in a block.
    template <class Filter> void ExpectCounts(const std::vector<TCountCase>& cases) {
        for (const TCountCase& c : cases) {
            Filter filter(Session);
            filter.FCondition = c.Condition;
            ASSERT_TRUE(filter.ResetAndPrepare()) << c.Condition;
            EXPECT_EQ(Count(filter, c.Ticket), c.Count) << c.Condition << " / " << c.Ticket;
            EXPECT_EQ(BlockCounts(filter, {c.Ticket}), std::vector<int>{c.Count})
                << c.Condition << " / " << c.Ticket << " in a block";
        }
    }
    // Every condition fails to prepare, and a run that ignores the failure removes nothing.
    template <class Filter> void ExpectRefused(std::initializer_list<const char*> conditions) {
        for (const char* condition : conditions) {
            Filter filter(Session);
            filter.FCondition = condition;
            EXPECT_FALSE(filter.ResetAndPrepare()) << condition;
            EXPECT_EQ(Count(filter, "01 02 03 04 05 06 07"), 0) << condition;
        }
    }
    // The value Debug reports for each line, all lines shown.
    static std::vector<std::string> Values(TFilter& filter, const std::string& ticket) {
        TDebugResult result;
        filter.Debug(ticket, true, result);
        std::vector<std::string> values;
        for (const TOneDebugResult& item : result.Items)
            values.push_back(item.Value);
        return values;
    }

    const std::filesystem::path Root;
    TScriptedPrompt Prompt;
    TSession Session;
    // The catalogue with the advanced classes, as the programs install it.
    TFilterClasses Classes;
};

} // namespace jdx::test
