#include "core/commands/CommandsHome.h"
#include "core/commands/ValidateCommand.h"
#include "core/filters/FilterFactory.h"
#include "core/tickets/LtcResult.h"

#include <algorithm>
#include <numeric>

namespace jdx::test {
namespace {

// Removes tickets that hold a given number.
class THoldsFilter : public TFilter {
public:
    THoldsFilter(TSession& session, int number, std::string name)
        : TFilter(session), Number(number) {
        FName = std::move(name);
    }
    int ErrorCount(std::string_view) override {
        return std::count(CurTicket().begin(), CurTicket().end(), Number) > 0 ? 1 : 0;
    }
    void Debug(std::string_view ticket, bool showAll, TDebugResult& result) override {
        result.ErrCount = ErrorCount(ticket);
        if (showAll || result.ErrCount)
            result.Items.push_back({"holds " + std::to_string(Number), "", result.ErrCount});
    }
    bool Prepare() override { return true; }
    int Number;
};

class TValidateTest : public TCommandsHome {
protected:
    void SetUp() override {
        TCommandsHome::SetUp();
        Registry.Add(std::make_unique<THoldsFilter>(Session(), 1, "含01"));
        Registry.Add(std::make_unique<THoldsFilter>(Session(), 30, "含30"));
    }
    TValidateResult Run(TValidateMode mode, const std::string& from = "",
                        const std::string& to = "", bool efficiency = false, bool showAll = true) {
        TValidateInput input;
        input.Mode = mode;
        input.IssueFrom = from;
        input.IssueTo = to;
        input.Efficiency = efficiency;
        input.ShowAll = showAll;
        input.OnResult = [this](const std::string& ticket, const TDebugResult&) {
            Seen.push_back(ticket);
        };
        return TValidateCommand(Registry).Execute(input);
    }
    TFilterFactory Registry{Session(), Session().FilterClasses()};
    std::vector<std::string> Seen;
};

TEST_F(TValidateTest, HistoryTakesTheDrawsOfTheRangeOldestFirstAndSkipsDrawsWithoutNumbers) {
    AddDraw("2026004", "04 05 06 07 08 09 10");
    AddDraw("2026001", "01 02 03 04 05 06 07");
    AddDraw("2026002", "");
    AddDraw("2026003", nullptr);
    AddDraw("2026005", " 02 05 09 13 21 28 30 ");
    AddDraw("2026006", "03 05 09 13 21 28 30");
    EXPECT_EQ(TValidateCommand::HistoryTickets(Session(), "2026001", "2026005"),
              (std::vector<std::string>{"01 02 03 04 05 06 07", "04 05 06 07 08 09 10",
                                        "02 05 09 13 21 28 30"}));
    const TValidateResult result = Run(TValidateMode::History, "2026001", "2026005");
    EXPECT_EQ(result.Outcome, TValidateOutcome::Done);
    EXPECT_EQ(result.Tickets, 3);
    EXPECT_EQ(result.Report, Work(FltCheckName));
    EXPECT_NE(Text(result.Report).find("02 05 09 13 21 28 30"), std::string::npos);
}

TEST_F(TValidateTest, RefusalsNameWhatIsMissing) {
    // Mode is left at its default, which reads Ticket; six numbers are refused with the same text
    // as an empty ticket.
    TValidateInput single;
    single.Ticket = "01 02 03 04 05 06";
    EXPECT_EQ(TValidateCommand(Registry).Execute(single).Message, ValidateText::EmptyTicket);
    EXPECT_EQ(Run(TValidateMode::Store).Message, ValidateText::NoStore);
    EXPECT_EQ(Run(TValidateMode::Removed).Message, ValidateText::NoRemoved);
    // None of the refusals may leave a report file behind.
    EXPECT_FALSE(std::filesystem::exists(Work(FltCheckName)));
}

TEST_F(TValidateTest, ValidationLeavesEveryTicketFileByteIdentical) {
    WriteStore(Work(CurStoreName), {"01 05 08 09 11 13 21 28 30", "01 02 03 04 05 06 07",
                                    "02 03 04 05 06 07 08", "10 11 12 13 14 15 16"});
    WriteStore(Work(FltStoreName), {"01 02 03 04 05 06 30"});
    AddDraw("2026001", "01 02 03 04 05 06 07");
    const std::string store = Bytes(Work(CurStoreName)), removed = Bytes(Work(FltStoreName));
    const auto stamp = std::filesystem::last_write_time(Work(CurStoreName));
    EXPECT_EQ(Run(TValidateMode::Store).Tickets, 4);
    EXPECT_EQ(Seen.size(), 8u); // show-all: both filters on every ticket
    Seen.clear();
    EXPECT_EQ(Run(TValidateMode::Store, "", "", false, false).Tickets, 4);
    // Only the broken conditions: 01 in the first two tickets, 30 in the first.
    EXPECT_EQ(Seen,
              (std::vector<std::string>{"01 05 08 09 11 13 21 28 30", "01 05 08 09 11 13 21 28 30",
                                        "01 02 03 04 05 06 07"}));
    EXPECT_EQ(Run(TValidateMode::Removed).Tickets, 1);
    EXPECT_EQ(Run(TValidateMode::History, "2026001", "2026001").Tickets, 1);
    EXPECT_EQ(Bytes(Work(CurStoreName)), store);
    EXPECT_EQ(Bytes(Work(FltStoreName)), removed);
    EXPECT_EQ(std::filesystem::last_write_time(Work(CurStoreName)), stamp);
    EXPECT_FALSE(std::filesystem::exists(Work(TempStoreName)));
}

TEST_F(TValidateTest, EfficiencyAgreesWithADirectCountOverDrawsAndStore) {
    // The common filter next to the two number filters; every C(12, 7) ticket in the store.
    TFilter* comm = Registry.FilterByName("常用过滤");
    comm->FCondition = "号码和值:35-60";
    std::vector<std::string> store;
    std::vector<int> pick(12);
    std::iota(pick.begin(), pick.end(), 0);
    std::vector<bool> chosen(12, false);
    std::fill(chosen.begin(), chosen.begin() + 7, true);
    do {
        std::string ticket;
        for (int n = 0; n < 12; ++n)
            if (chosen[static_cast<size_t>(n)])
                ticket += (ticket.empty() ? "" : " ") + TLtcResult::RangeText(n + 1, n + 1);
        store.push_back(ticket);
    } while (std::prev_permutation(chosen.begin(), chosen.end()));
    WriteStore(Work(CurStoreName), store);
    const std::vector<std::string> draws = {"01 02 03 04 05 06 07", "05 10 15 20 25 28 30",
                                            "02 04 06 08 10 12 14", "01 11 21 22 23 24 30"};
    for (size_t i = 0; i < draws.size(); ++i)
        AddDraw("202600" + std::to_string(i + 1), draws[i]);

    const auto sum = [](const std::string& ticket) {
        int total = 0;
        for (uint8_t n : TLtcResult::TextToNumbers(ticket))
            total += n;
        return total;
    };
    const auto holds = [](const std::string& ticket, const char* number) {
        return ticket.find(number) != std::string::npos;
    };
    const std::vector<std::function<bool(const std::string&)>> removes = {
        [&](const std::string& t) { return holds(t, "01"); },
        [&](const std::string& t) { return holds(t, "30"); },
        [&](const std::string& t) { return sum(t) < 35 || sum(t) > 60; }};

    // Only when asked for: the store is not read for a plain history report.
    const TValidateResult plain = Run(TValidateMode::History, "2026001", "2026004");
    EXPECT_TRUE(plain.Efficiency.empty());
    EXPECT_EQ(Text(plain.Report).find(ValidateText::EfficiencyTitle), std::string::npos);

    const TValidateResult result = Run(TValidateMode::History, "2026001", "2026004", true);
    ASSERT_EQ(result.Efficiency.size(), 3u);
    for (size_t f = 0; f < removes.size(); ++f) {
        const TFilterEfficiency& row = result.Efficiency[f];
        EXPECT_EQ(row.WinnersRemoved, std::count_if(draws.begin(), draws.end(), removes[f]));
        EXPECT_EQ(row.StoreRemoved, std::count_if(store.begin(), store.end(), removes[f]));
        EXPECT_EQ(row.Draws, 4);
        EXPECT_EQ(row.StoreTickets, 792);
    }
    EXPECT_EQ(result.Efficiency[0].FilterName, "含01");
    EXPECT_NEAR(result.Efficiency[0].StoreShare(), 100.0 * 462 / 792, 1e-9);
    EXPECT_NEAR(result.Efficiency[0].Ratio(), (2.0 / 4) / (462.0 / 792), 1e-9);
    EXPECT_LT(result.Efficiency[1].Ratio(), 0); // no store ticket holds 30
    const std::string report = Text(result.Report);
    EXPECT_NE(report.find(ValidateText::EfficiencyTitle), std::string::npos);
    EXPECT_NE(report.find("<td>含01</td><td>2</td><td>4</td><td>58.33%</td><td>0.86</td>"),
              std::string::npos);
    EXPECT_LT(report.find("01 11 21 22 23 24 30"), report.find(ValidateText::EfficiencyTitle));
}

} // namespace
} // namespace jdx::test
