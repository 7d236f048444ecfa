// "历史回测": every row equals what "投注", "过滤" and "中奖查询" give for that issue one after
// another, with history filters and the total error window in the plan; the summary, the
// amounts and the CSV; refusals; and no file of the home changes.
#include "support/ScratchWorkspace.h"
#include "support/StoreBytes.h"

#include "core/commands/BacktestCommand.h"
#include "core/commands/BetCommands.h"
#include "core/commands/FilterCommand.h"
#include "core/commands/IssueCommand.h"
#include "core/commands/PlanFilters.h"
#include "core/commands/PrizeCommand.h"
#include "core/filters/FilterRun.h"
#include "core/filters/advanced/AdvancedFilters.h"
#include "core/tickets/LtcResult.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace jdx::testing {
namespace {

// Past the first draws of the sample history, so that every history filter has its draws.
constexpr const char* From = "2026110";
constexpr const char* To = "2026151";

constexpr const char* BetPart =
    "[投注]\r\n彩票期号=2026152\r\n"
    "投注复式=01 03 05 08 11 14 16 19 22 25 28\r\n投注方式=全排列\r\n"
    "投注设置=\r\n复式保留=nnnnnnnnnnnnnn\r\n投注类型=0\r\n位势号码=\r\n";
// The common filter, four history filters (the hot numbers and the draws before the issue,
// inheritance from the last draw, a fixed range of draws) and the window: off, or 1 to 2 with
// the common filter's two conditions and three history filters tolerated.
constexpr const char* Filters = "[过滤]\r\n常用过滤=奇号个数:2-5;号码和值:60-160;\r\n"
                                "冷温热号过滤=LWR:20;RH:1-4;LH:0-3\r\n"
                                "历史排除过滤=G0:号码和值;G1:AC值\r\n"
                                "遗传号码过滤=K|YYYYYYY:G1YC:0-2\r\n"
                                "开奖记录过滤=2026001-2026120;D0;D1;\r\n";
constexpr const char* WindowOff = "[容错]\r\n常用过滤=\r\n高级过滤=\r\n总容错=N|0-0\r\n";
constexpr const char* WindowOn = "[容错]\r\n常用过滤=奇号个数|号码和值|\r\n"
                                 "高级过滤=冷温热号过滤|历史排除过滤|遗传号码过滤|\r\n"
                                 "总容错=Y|1-2\r\n";

class Backtest : public TScratchWorkspace {
protected:
    Backtest() : TScratchWorkspace("jdx-backtest-", true) {}
    void SetUp() override {
        TScratchWorkspace::SetUp();
        RegisterAdvancedFilters(Workspace->FilterClasses());
        // The command's scratch folder goes into the test's own temporary folder.
        Temp = Home / "tmp";
        std::filesystem::create_directories(Temp);
        ::setenv("TMPDIR", Temp.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TMPDIR");
        TScratchWorkspace::TearDown();
    }

    std::filesystem::path WritePlan(const std::string& name, const std::string& text) {
        const std::filesystem::path file = Home / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    TBacktestResult Run(const std::filesystem::path& plan, bool useStore = false, int threads = 0,
                        const char* from = From, const char* to = To) {
        TBacktestCommand command;
        command.Plan = plan;
        command.From = from;
        command.To = to;
        command.UseStore = useStore;
        command.Threads = threads;
        return command.Execute(*Workspace);
    }

    // What the single commands give for issue: the tickets the store holds after "投注"
    // (or the store given) and "过滤", and the winners and amount of "中奖查询".
    struct TSingle {
        int64_t Tickets = 0;
        std::map<std::string, int64_t> Winners;
        int64_t Won = 0; // 元
    };
    TSingle Single(const std::filesystem::path& plan, const std::string& issue,
                   const std::string& store = {}) {
        EXPECT_TRUE(TIssueCommand(issue).Execute(*Workspace).Ok());
        if (store.empty()) {
            TLtcChip chip(*Workspace);
            EXPECT_TRUE(chip.LoadSettings(plan));
            EXPECT_TRUE(TBetCommand(chip).Execute(*Workspace).Ok());
        } else {
            WriteBytes(Store(), store);
        }
        TFilterFactory registry(*Workspace, Workspace->FilterClasses());
        TFilterRun run(registry);
        TFilterCommand filter;
        filter.Collect = [&] {
            registry.LoadFromFile(plan);
            return true;
        };
        filter.Execute(*Workspace, run);
        TSingle single;
        single.Tickets = TLtcResult::TicketCountOf(Store());
        EXPECT_NE(TPrizeCommand().Execute(*Workspace, {"", issue, ""}).Outcome,
                  TPrizeOutcome::Refused);
        for (const TShotQueryRow& row : TShotQuery::Rows(Workspace->Lottery())) {
            ++single.Winners[row.WinName];
            single.Won += row.WinBonus;
        }
        // The prize check split the compound records: count its single tickets.
        if (!store.empty())
            single.Tickets = TLtcResult::TicketCountOf(Store());
        return single;
    }
    void ExpectRowsEqualSingles(const std::filesystem::path& plan, const TBacktestResult& result,
                                const std::string& store = {}) {
        ASSERT_TRUE(result.Command.Ok()) << MessageText(result.Command);
        ASSERT_GE(result.Rows.size(), 30u);
        int64_t balance = 0, tickets = 0, won = 0;
        for (const TBacktestRow& row : result.Rows) {
            TSingle single = Single(plan, row.Issue, store);
            EXPECT_EQ(row.Tickets, single.Tickets) << row.Issue;
            EXPECT_EQ(row.Won, single.Won * 100) << row.Issue;
            for (size_t l = 0; l < result.Levels.size(); ++l)
                EXPECT_EQ(row.Winners[l], single.Winners[result.Levels[l]])
                    << row.Issue << " " << result.Levels[l];
            EXPECT_EQ(row.Cost, row.Tickets * result.Price);
            balance += row.Won - row.Cost;
            EXPECT_EQ(row.Balance, balance);
            tickets += row.Tickets;
            won += row.Won;
        }
        // Not a degenerate range: tickets kept and prizes won somewhere in it.
        EXPECT_GT(tickets, 0);
        EXPECT_GT(won, 0);
    }

    std::filesystem::path Temp;
};

TEST_F(Backtest, EveryRowEqualsBetFilterAndPrizeOfItsIssue) {
    for (const char* window : {WindowOff, WindowOn}) {
        const std::filesystem::path plan =
            WritePlan("plan.byp", std::string(BetPart) + Filters + window);
        SCOPED_TRACE(window);
        const TBacktestResult result = Run(plan);
        EXPECT_EQ(result.Price, DefaultTicketPrice);
        EXPECT_FALSE(result.FromStore);
        ExpectRowsEqualSingles(plan, result);
        // One worker judges as all of them do.
        const TBacktestResult single = Run(plan, false, 1);
        ASSERT_EQ(single.Rows.size(), result.Rows.size());
        for (size_t r = 0; r < result.Rows.size(); ++r) {
            EXPECT_EQ(single.Rows[r].Tickets, result.Rows[r].Tickets);
            EXPECT_EQ(single.Rows[r].Winners, result.Rows[r].Winners);
        }
    }
}

TEST_F(Backtest, FloatingLevelsPayWhatTheIssueStores) {
    // The example plan wins a floating third prize on 2026095.
    const std::filesystem::path plan = Workspace->HomePath("examples/sample-backtest.byp");
    const TBacktestResult result = Run(plan, false, 0, "2026066", "2026095");
    ExpectRowsEqualSingles(plan, result);
    ASSERT_EQ(result.Levels.at(2), "三等奖");
    EXPECT_EQ(result.Rows.back().Winners.at(2), 1);
    EXPECT_GT(result.Rows.back().Won, 1000 * 100);
}

TEST_F(Backtest, TheStorePlaysWithItsCompoundRecordsAsTheirTickets) {
    // Single tickets and compounds of eight numbers, each of which holds eight tickets.
    // The first record sets the record length.
    std::vector<std::string> tickets = {"01 02 03 04 05 06 07 08", "03 06 09 12 15 18 21 24"};
    for (const std::string& ticket : AllTicketsOf(11, 7, 200))
        tickets.push_back(ticket);
    WriteStoreOf(Store(), tickets);
    const std::string store = ReadBytes(Store());
    const std::filesystem::path plan = WritePlan("filters.flt", std::string(Filters) + WindowOn);
    // Judged as they are, or split into their tickets first as the filter run splits them.
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split);
        Workspace->Settings().WriteBool("SYSTEM", "UncombineBeforeFlt", split);
        WriteBytes(Store(), store); // the single commands of the round before rewrote it
        const TBacktestResult result = Run(plan);
        EXPECT_TRUE(result.FromStore); // the file has no bet part
        EXPECT_EQ(ReadBytes(Store()), store);
        ExpectRowsEqualSingles(plan, result, store);
    }
}

TEST_F(Backtest, ChangesNoFileOfTheHomeAndRemovesItsScratchFolder) {
    const std::filesystem::path plan =
        WritePlan("plan.byp", std::string(BetPart) + Filters + WindowOn);
    // Position selection sorts the bet's tickets through a file of its own.
    const std::filesystem::path positions = WritePlan(
        "positions.byp", "[投注]\r\n投注复式=01 02 03 04 05 06 07 08 09 10\r\n投注方式=全排列\r\n"
                         "投注类型=1\r\n位势号码=01 02,02 03 04,03 04 05,04 05 06,05 06 07 08,"
                         "06 07 08 09,07 08 09 10\r\n");
    WriteStoreOf(Store(), AllTicketsOf(9, 7));
    Workspace->Settings().WriteString("SYSTEM", BacktestText::PriceKey, "1.5");
    const auto snapshot = [this] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home))
            if (entry.is_regular_file())
                files[entry.path().string()] = ReadBytes(entry.path());
        return files;
    };
    const auto before = snapshot();
    const std::string issue = Workspace->CurrentIssue();
    const TBacktestResult result = Run(plan);
    ASSERT_TRUE(result.Command.Ok());
    EXPECT_EQ(result.Price, 150);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(Workspace->CurrentIssue(), issue);
    EXPECT_TRUE(std::filesystem::is_empty(Temp));
    const TBacktestResult positioned = Run(positions);
    ASSERT_TRUE(positioned.Command.Ok()) << MessageText(positioned.Command);
    EXPECT_GT(positioned.Summary.Tickets, 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(std::filesystem::is_empty(Temp));
}

TEST_F(Backtest, RefusesWhatItCannotPlay) {
    const std::filesystem::path plan =
        WritePlan("plan.byp", std::string(BetPart) + Filters + WindowOff);
    const std::filesystem::path filtersOnly = WritePlan("f.flt", std::string(Filters) + WindowOff);
    const std::filesystem::path badBet =
        WritePlan("bad.byp", "[投注]\r\n投注复式=01 02 03 04 05 06 07 08\r\n投注方式=分组叠加\r\n");
    struct TCase {
        std::filesystem::path Plan;
        std::string From, To;
        int64_t Price;
        std::string Message;
    } const cases[] = {
        {plan, To, From, 200, "对不起，起始期号不能大于截止期号！"},
        {plan, "2027001", "2027100", 200, "对不起，2027001 至 2027100 期之间没有开奖记录！"},
        {plan, From, To, -1, "对不起，请正确设置每注金额！"},
        {Home / "none.byp", From, To, 200, "投注方案调出失败，请检查文件是否正确！"},
        {filtersOnly, From, To, 200, "对不起，投注结果为空，请先进行投注操作！"},
        {badBet, From, To, 200, "对不起，过滤条件设置错误或不完整！"},
    };
    for (const TCase& c : cases) {
        TBacktestCommand command;
        command.Plan = c.Plan;
        command.From = c.From;
        command.To = c.To;
        command.Price = c.Price;
        const TBacktestResult result = command.Execute(*Workspace);
        EXPECT_EQ(result.Command.Outcome, TOutcome::Refused) << c.Message;
        EXPECT_EQ(MessageText(result.Command), c.Message);
        EXPECT_TRUE(result.Rows.empty());
    }
}

TEST_F(Backtest, ACancelKeepsTheIssuesPlayedBefore) {
    const std::filesystem::path plan =
        WritePlan("plan.byp", std::string(BetPart) + Filters + WindowOff);
    // Cancels once three issues are played.
    class TCancelAt : public TSilentProgress {
    public:
        void SetPosition(int64_t position, bool autoHide) override {
            TSilentProgress::SetPosition(position, autoHide);
            if (position == 3)
                SetCancelled(true);
        }
    } progress;
    Workspace->SetProgress(&progress);
    const TBacktestResult result = Run(plan);
    Workspace->SetProgress(nullptr);
    EXPECT_EQ(result.Command.Outcome, TOutcome::Cancelled);
    EXPECT_EQ(MessageText(result.Command), "历史回测被取消！");
    ASSERT_EQ(result.Rows.size(), 3u);
    EXPECT_EQ(result.Summary.Issues, 3);
}

TEST(BacktestSummary, AddsUpTheRowsFindsTheBestIssueAndTheLongestRunWithoutPrize) {
    const auto row = [](const char* issue, int64_t cost, int64_t won, int64_t winners) {
        TBacktestRow r;
        r.Issue = issue;
        r.Tickets = cost / 200;
        r.Cost = cost;
        r.Won = won;
        r.Winners = {0, winners};
        return r;
    };
    const std::vector<TBacktestRow> rows = {
        row("2026001", 2000, 500, 1), row("2026002", 2000, 0, 0), row("2026003", 2000, 0, 0),
        row("2026004", 2000, 500, 1), row("2026005", 2000, 0, 0), row("2026006", 2000, 0, 0),
        row("2026007", 2000, 0, 0),
    };
    const TBacktestSummary summary = SummarizeBacktest(rows, 2);
    EXPECT_EQ(summary.Issues, 7);
    EXPECT_EQ(summary.Tickets, 70);
    EXPECT_EQ(summary.Cost, 14000);
    EXPECT_EQ(summary.Won, 1000);
    EXPECT_NEAR(summary.ReturnPercent, 100.0 / 14, 1e-9);
    EXPECT_EQ(summary.Winners, (std::vector<int64_t>{0, 2}));
    EXPECT_EQ(summary.BestIssue, "2026001"); // the first of equals
    EXPECT_EQ(summary.LongestDry, 3);
    EXPECT_EQ(summary.DryFrom, "2026005");
    EXPECT_EQ(summary.DryTo, "2026007");
    const TBacktestSummary none = SummarizeBacktest({row("2026001", 0, 0, 0)}, 2);
    EXPECT_EQ(none.ReturnPercent, 0);
    EXPECT_TRUE(none.BestIssue.empty());

    TBacktestResult result;
    result.Levels = {"六等奖", "七等奖"};
    result.Rows = rows;
    result.Summary = summary;
    EXPECT_EQ(BacktestSummaryText(result),
              "回测 7 期，共 70 注，投入 140.00 元，中奖 10.00 元，回报率 7.14%\r\n"
              "中奖注数：七等奖×2\r\n最佳一期：2026001，中奖 5.00 元\r\n"
              "最长未中奖：3 期（2026005 至 2026007）");
    const std::string csv = BacktestCsv(result);
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(csv.substr(3, csv.find("\r\n") + 2 - 3),
              "期号,开奖号码,注数,投入(元),中奖(元),累计(元),六等奖,七等奖\r\n");
    EXPECT_NE(csv.find("\r\n2026001,,10,20.00,5.00,0.00,0,1\r\n"), std::string::npos);
}

TEST(BacktestAmounts, YuanTextAndParseYuanAgree) {
    const struct {
        int64_t Fen;
        const char* Text;
    } amounts[] = {{0, "0.00"},       {5, "0.05"},   {200, "2.00"},
                   {-6500, "-65.00"}, {-5, "-0.05"}, {123456, "1234.56"}};
    for (const auto& a : amounts)
        EXPECT_EQ(YuanText(a.Fen), a.Text);
    const struct {
        const char* Text;
        bool Ok;
        int64_t Fen;
    } parsed[] = {{"2", true, 200},      {" 2.5 ", true, 250}, {"0.05", true, 5},
                  {"10.00", true, 1000}, {"", false, 0},       {"2.", false, 0},
                  {".5", false, 0},      {"-2", false, 0},     {"2.555", false, 0},
                  {"2元", false, 0},     {"1e3", false, 0}};
    for (const auto& p : parsed) {
        int64_t fen = -1;
        EXPECT_EQ(ParseYuan(p.Text, fen), p.Ok) << p.Text;
        if (p.Ok) {
            EXPECT_EQ(fen, p.Fen) << p.Text;
        }
    }
}

TEST(PlanFilters, OnlyTheHistoryFiltersArePlayedPerIssue) {
    TSession session(TDataHome{});
    TFilterClasses classes;
    RegisterAdvancedFilters(classes);
    TPlanFilters all(session, classes);
    for (const char* name : {"常用过滤", "冷温热号过滤", "号码和值过滤", "开奖记录过滤",
                             "历史排除过滤", "遗漏总值过滤", "未知过滤"})
        all.FilterByName(name);
    all.SetTotalErr(true, 1, 3);
    TPlanFilters perIssue(session, classes);
    all.MoveIssueBound(perIssue);
    std::vector<std::string> once, each;
    for (int i = 0; i < all.Count(); ++i)
        once.push_back(all.Filters(i)->FName);
    for (int i = 0; i < perIssue.Count(); ++i)
        each.push_back(perIssue.Filters(i)->FName);
    EXPECT_EQ(once, (std::vector<std::string>{"常用过滤", "号码和值过滤", "开奖记录过滤"}));
    // A name no class serves is a placeholder of that name, judged (and failing) per issue.
    EXPECT_EQ(each, (std::vector<std::string>{"冷温热号过滤", "历史排除过滤", "遗漏总值过滤",
                                              "未知过滤"}));
    EXPECT_EQ(perIssue.TotalErrMin(), 1);
    EXPECT_EQ(perIssue.TotalErrMax(), 3);
}

} // namespace
} // namespace jdx::testing
